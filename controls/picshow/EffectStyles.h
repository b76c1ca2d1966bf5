#pragma once

#include "controls/picshow/EffectFamilies.h"
#include "controls/picshow/PicShowEffects.h"

#include <array>
#include <string_view>
#include <variant>

// The transition styles in one table: what each number is called and what it draws.
namespace PicShowEffects {

// A style's family, by the type, with that family's parameters.
using Effect =
    std::variant<Custom, Slide, Box, Quarters, Front, Bars, Blinds, RandomBars, CornerReveal,
                 CentreReveal, BowTie, DiagonalCross, Sweep, Pivot, Spin, Grid, Pixel, Speckle>;

struct Style
{
    int number;
    std::u16string_view name;
    Effect effect;
};

// Every style from 0 to LastStyle, once, in number order.
const std::array<Style, LastStyle + 1> &Styles();

// Draws the style at the canvas's progress with its family's composer; false when that
// composer does not draw the style's parameters.
bool Compose(const Style &style, Canvas &canvas);

} // namespace PicShowEffects
