#pragma once

#include "controls/picshow/EffectCanvas.h"

// The effects grouped by how they draw, each family with the parameters that tell its
// styles apart. The style table (EffectStyles.h) gives every style its family and
// parameters; a composer returns false for parameters it does not draw.
namespace PicShowEffects {

// The axis an effect moves along: along x it uncovers from the left or right, in rows or
// in vertical slats; along y from the top or bottom.
enum class Along { X, Y };
// Where along its axis an effect starts: the near end (left or top), the far end, out of
// the middle, or in from both ends.
enum class From { Near, Far, Out, In };
enum class Place { TopLeft, TopRight, BottomLeft, BottomRight, Centre };
enum class Turn { Clockwise, Anticlockwise };

// Style 0: the starting frame stays until the last frame.
struct Custom
{
};

// --- Slides (EffectsSlide.cpp) ---

enum class Move {
    Expand,      // the new picture squeezed into the uncovered part
    SlideIn,     // the new picture slides in, its leading edge first
    Reveal,      // the new picture in place
    ExpandIn,    // as Expand, with the old picture squeezed into the rest
    Unroll,      // revealed, with a roll ahead of the uncovered part
    BuildUp,     // revealed, with its leading line drawn out ahead
    Push,        // the new picture pushes the old one out
    PushSqueeze, // the new picture slides in and squeezes the old one
    Contract,    // the old picture shrinks, scaled, towards a place
    Shrink,      // the old picture shrinks, in place, towards a place
};
// A move along one axis.
struct Slide
{
    Move move;
    Along along;
    From from;
};
// A rectangle growing at a corner or in the centre, or the old one shrinking to it.
struct Box
{
    Move move;
    Place place;
};
// The four quarters, each growing from its corner to the middle.
struct Quarters
{
    Move move;
};

bool Compose(const Slide &slide, Canvas &canvas);
bool Compose(const Box &box, Canvas &canvas);
bool Compose(const Quarters &quarters, Canvas &canvas);

// --- Wipes (EffectsWipe.cpp) ---

// The shape of a front running across the picture.
enum class Curve { Bulge, Vee, Teeth };
// How the bars of a set move against each other.
enum class Pace {
    Staggered, // one after another from the first
    EvenFirst, // even bars first, odd ones after, overlapping halfway
    Together,  // all alike
    Lattice,   // odd bars lag behind even ones
    Uneven,    // each starts at its own random time
};

// A front of the given shape; along x it runs in rows.
struct Front
{
    Curve curve;
    Along along;
    From from;
};
// `count` bars moving at `pace`, even ones uncovering from `even`, odd ones from `odd`;
// no bars when count is 0.
struct BarSet
{
    Pace pace = Pace::Together;
    int count = 0;
    From even = From::Near;
    From odd = From::Near;
};
// Row bars (running along x) and column bars; the new picture shows where either has
// uncovered it.
struct Bars
{
    BarSet rows;
    BarSet columns;
};
// Slats that each uncover their own width from their near or far edge.
struct Blinds
{
    Along along;
    int count;
    Pace pace;
    From from;
};
// Bars of three lines, each appearing whole at its own random time; along x in rows.
struct RandomBars
{
    Along along;
};

// Styles that scatter their pieces take their number as the seed.
bool Compose(const Front &front, Canvas &canvas);
bool Compose(const Bars &bars, Canvas &canvas, quint32 seed);
bool Compose(const Blinds &blinds, Canvas &canvas, quint32 seed);
bool Compose(const RandomBars &bars, Canvas &canvas, quint32 seed);

// --- Shapes (EffectsShape.cpp) ---

enum class Outline { Round, Straight };
enum class Hands {
    Diagonal,  // two hands from opposite corners
    Starburst, // twelve short hands
    Dial,      // one hand, slowing down as it comes round
};
enum class Spinner { Rectangle, Star };
// The piece of the new picture that grows in each cell of a grid.
enum class Piece { Whole, Grow, Circle, Diamond, Triangles };
// The order in which the cells of a grid open.
enum class Order {
    Random,    // each cell appears whole at its own time
    Scattered, // each grows from its own time on
    LeftToRight,
    RightToLeft,
    TopToBottom,
    BottomToTop,
    Spiral, // from the outer ring inwards, whole
    OutFromCentre,
};

// A quarter circle or a diagonal growing from a corner.
struct CornerReveal
{
    Outline outline;
    Place corner;
};
// An ellipse or a diamond opening out of the centre or closing in to it.
struct CentreReveal
{
    Outline outline;
    From from;
};
// Two wedges with their tips in the centre, opening towards the ends of the axis.
struct BowTie
{
    Along along;
};
// The two diagonals widening (Out), or the rest closing in on them (In).
struct DiagonalCross
{
    From from;
};
struct Sweep
{
    Hands hands;
    Turn turn;
};
// The new picture swings in about a corner.
struct Pivot
{
    Place corner;
};
// The new picture, or a star cut out of it, turning and growing out of the centre.
struct Spin
{
    Spinner spinner;
};
struct Grid
{
    Piece piece;
    Order order;
};

bool Compose(const CornerReveal &reveal, Canvas &canvas);
bool Compose(const CentreReveal &reveal, Canvas &canvas);
bool Compose(const BowTie &bowTie, Canvas &canvas);
bool Compose(const DiagonalCross &cross, Canvas &canvas);
bool Compose(const Sweep &sweep, Canvas &canvas);
bool Compose(const Pivot &pivot, Canvas &canvas);
bool Compose(const Spin &spin, Canvas &canvas);
bool Compose(const Grid &grid, Canvas &canvas, quint32 seed);

// --- Pixels (EffectsPixel.cpp) ---

enum class PixelEffect {
    Fade,
    ChannelMix, // red moves first, then green, then blue
    Pixelate,
    Dissolve,
};
struct Pixel
{
    PixelEffect effect;
};
// A speckled front: noise lets the new pixels through first near where it comes from.
struct Speckle
{
    Along along;
    From from;
};

bool Compose(const Pixel &pixel, Canvas &canvas);
bool Compose(const Speckle &speckle, Canvas &canvas);

} // namespace PicShowEffects
