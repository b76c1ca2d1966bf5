/*
 * Keeps the table of every transition style, indexed by number from 0 to LastStyle. Each entry
 * pairs a number and a display name with the effect-family value and parameters that draw it. The
 * using-enum lines let entries name enumerators bare, such as X or Far. A compile-time check
 * proves that each entry sits at the index of its own number, so Styles()[n] is style n.
 * Compose(Style) dispatches on the family held in the variant and passes the style number as the
 * seed to the families that take one. Style 0 is drawn here by repeating the starting frame.
 */
#include "controls/picshow/EffectStyles.h"

namespace PicShowEffects {
namespace {

using enum Along;
using enum From;
using enum Place;
using enum Turn;
using enum Move;
using enum Curve;
using enum Pace;
using enum Outline;
using enum Hands;
using enum Spinner;
using enum Piece;
using enum Order;
using enum PixelEffect;

// Styles 33 and 34 repeat 18 and 25, names and all.
// clang-format off
constexpr std::array<Style, LastStyle + 1> kStyles = {{
    {0, u"Custom",                                                    Custom{}},
    {1, u"Expand from right",                                         Slide{Expand, X, Far}},
    {2, u"Expand from left",                                          Slide{Expand, X, Near}},
    {3, u"Slide in from right",                                       Slide{SlideIn, X, Far}},
    {4, u"Slide in from left",                                        Slide{SlideIn, X, Near}},
    {5, u"Reveal from left",                                          Slide{Reveal, X, Near}},
    {6, u"Reveal from right",                                         Slide{Reveal, X, Far}},
    {7, u"Expand in from right",                                      Slide{ExpandIn, X, Far}},
    {8, u"Expand in from left",                                       Slide{ExpandIn, X, Near}},
    {9, u"Expand in to middle",                                       Slide{Expand, X, In}},
    {10, u"Expand out from middle",                                   Slide{Expand, X, Out}},
    {11, u"Reveal out from middle",                                   Slide{Reveal, X, Out}},
    {12, u"Reveal in from sides",                                     Slide{Reveal, X, In}},
    {13, u"Expand in from sides",                                     Slide{ExpandIn, X, In}},
    {14, u"Unroll from left",                                         Slide{Unroll, X, Near}},
    {15, u"Unroll from right",                                        Slide{Unroll, X, Far}},
    {16, u"Build up from right",                                      Slide{BuildUp, X, Far}},
    {17, u"Build up from left",                                       Slide{BuildUp, X, Near}},
    {18, u"Expand from bottom",                                       Slide{Expand, Y, Far}},
    {19, u"Expand from top",                                          Slide{Expand, Y, Near}},
    {20, u"Slide in from bottom",                                     Slide{SlideIn, Y, Far}},
    {21, u"Slide in from top",                                        Slide{SlideIn, Y, Near}},
    {22, u"Reveal from top",                                          Slide{Reveal, Y, Near}},
    {23, u"Reveal from bottom",                                       Slide{Reveal, Y, Far}},
    {24, u"Expand in from bottom",                                    Slide{ExpandIn, Y, Far}},
    {25, u"Expand in from top",                                       Slide{ExpandIn, Y, Near}},
    {26, u"Expand in to middle (horiz)",                              Slide{Expand, Y, In}},
    {27, u"Expand out from middle (horiz)",                           Slide{Expand, Y, Out}},
    {28, u"Reveal from middle (horiz)",                               Slide{Reveal, Y, Out}},
    {29, u"Slide in from top / bottom",                               Slide{SlideIn, Y, In}},
    {30, u"Expand in from top / bottom",                              Slide{ExpandIn, Y, In}},
    {31, u"Unroll from top",                                          Slide{Unroll, Y, Near}},
    {32, u"Unroll from bottom",                                       Slide{Unroll, Y, Far}},
    {33, u"Expand from bottom",                                       Slide{Expand, Y, Far}},
    {34, u"Expand in from top",                                       Slide{ExpandIn, Y, Near}},
    {35, u"Expand from bottom right",                                 Box{Expand, BottomRight}},
    {36, u"Expand from top right",                                    Box{Expand, TopRight}},
    {37, u"Expand from top left",                                     Box{Expand, TopLeft}},
    {38, u"Expand from bottom left",                                  Box{Expand, BottomLeft}},
    {39, u"Slide in from bottom right",                               Box{SlideIn, BottomRight}},
    {40, u"Slide in from top right",                                  Box{SlideIn, TopRight}},
    {41, u"Slide in from top left",                                   Box{SlideIn, TopLeft}},
    {42, u"Slide in from bottom left",                                Box{SlideIn, BottomLeft}},
    {43, u"Reveal from top left",                                     Box{Reveal, TopLeft}},
    {44, u"Reveal from bottom left",                                  Box{Reveal, BottomLeft}},
    {45, u"Reveal from bottom right",                                 Box{Reveal, BottomRight}},
    {46, u"Reveal from top right",                                    Box{Reveal, TopRight}},
    {47, u"Appear and Contract to top left",                          Box{Contract, TopLeft}},
    {48, u"Appear and Contract to bottom left",                       Box{Contract, BottomLeft}},
    {49, u"Appear and Contract to bottom right",                      Box{Contract, BottomRight}},
    {50, u"Appear and Contract to top right",                         Box{Contract, TopRight}},
    {51, u"Appear and Contract to middle",                            Box{Contract, Centre}},
    {52, u"Expand out from centre",                                   Box{Expand, Centre}},
    {53, u"Reveal out from centre",                                   Box{Reveal, Centre}},
    {54, u"Reveal in to centre",                                      Box{Shrink, Centre}},
    {55, u"Quarters Reveal in to middle",                             Quarters{Reveal}},
    {56, u"Quarters Expand to middle",                                Quarters{Expand}},
    {57, u"Quarters Slide in to middle",                              Quarters{SlideIn}},
    {58, u"Curved Reveal from left",                                  Front{Bulge, X, Near}},
    {59, u"Curved Reveal from right",                                 Front{Bulge, X, Far}},
    {60, u"Bars in from right",                                       Bars{{Staggered, 12, Far, Far}, {}}},
    {61, u"Bars in from left",                                        Bars{{Staggered, 12, Near, Near}, {}}},
    {62, u"Bars left then right",                                     Bars{{EvenFirst, 12, Near, Far}, {}}},
    {63, u"Bars right then left",                                     Bars{{EvenFirst, 12, Far, Near}, {}}},
    {64, u"Bars from both sides",                                     Bars{{Together, 12, Near, Far}, {}}},
    {65, u"Uneven shred from right",                                  Bars{{Uneven, 48, Far, Far}, {}}},
    {66, u"Uneven shred from left",                                   Bars{{Uneven, 48, Near, Near}, {}}},
    {67, u"Uneven shred out from middle (horiz)",                     Bars{{Uneven, 48, Out, Out}, {}}},
    {68, u"Uneven shred in to middle (horiz)",                        Bars{{Uneven, 48, In, In}, {}}},
    {69, u"Curved Reveal from top",                                   Front{Bulge, Y, Near}},
    {70, u"Curved Reveal from bottom",                                Front{Bulge, Y, Far}},
    {71, u"Bars from bottom",                                         Bars{{}, {Staggered, 16, Far, Far}}},
    {72, u"Bars from top",                                            Bars{{}, {Staggered, 16, Near, Near}}},
    {73, u"Bars top then bottom",                                     Bars{{}, {EvenFirst, 16, Near, Far}}},
    {74, u"Bars bottom then top",                                     Bars{{}, {EvenFirst, 16, Far, Near}}},
    {75, u"Bars from top and bottom",                                 Bars{{}, {Together, 16, Near, Far}}},
    {76, u"Unven shred from bottom",                                  Bars{{}, {Uneven, 48, Far, Far}}},
    {77, u"Uneven shred from top",                                    Bars{{}, {Uneven, 48, Near, Near}}},
    {78, u"Uneven shred from horizon",                                Bars{{}, {Uneven, 48, Out, Out}}},
    {79, u"Uneven shred in to horizon",                               Bars{{}, {Uneven, 48, In, In}}},
    {80, u"Curved reveal from top left",                              CornerReveal{Round, TopLeft}},
    {81, u"Curved reveal from top right",                             CornerReveal{Round, TopRight}},
    {82, u"Curved reveal from bottom left",                           CornerReveal{Round, BottomLeft}},
    {83, u"Curved reveal from bottom right",                          CornerReveal{Round, BottomRight}},
    {84, u"Elliptic reveal out from centre",                          CentreReveal{Round, Out}},
    {85, u"Elliptic reveal in to centre",                             CentreReveal{Round, In}},
    {86, u"Criss Cross reveal from bottom right",                     Bars{{Lattice, 10, Far, Far}, {Lattice, 16, Far, Far}}},
    {87, u"Criss Cross reveal from top right",                        Bars{{Lattice, 10, Far, Far}, {Lattice, 16, Near, Near}}},
    {88, u"Criss Cross reveal from bottom left",                      Bars{{Lattice, 10, Near, Near}, {Lattice, 16, Far, Far}}},
    {89, u"Criss Cross reveal from top left",                         Bars{{Lattice, 10, Near, Near}, {Lattice, 16, Near, Near}}},
    {90, u"Criss Cross reveal bounce from top left",                  Bars{{Lattice, 10, Near, Far}, {Lattice, 16, Near, Far}}},
    {91, u"Criss Cross reveal bounce from bottom left",               Bars{{Lattice, 10, Near, Far}, {Lattice, 16, Far, Near}}},
    {92, u"Criss Cross reveal bounce from top right",                 Bars{{Lattice, 10, Far, Near}, {Lattice, 16, Near, Far}}},
    {93, u"Criss Cross reveal bounce from bottom right",              Bars{{Lattice, 10, Far, Near}, {Lattice, 16, Far, Near}}},
    {94, u"Criss Cross reveal from right top and bottom",             Bars{{Lattice, 10, Far, Far}, {Together, 16, Near, Far}}},
    {95, u"Criss Cross reveal from left top and bottom",              Bars{{Lattice, 10, Near, Near}, {Together, 16, Near, Far}}},
    {96, u"Criss Cross reveal from left right and bottom",            Bars{{Together, 10, Near, Far}, {Lattice, 16, Far, Far}}},
    {97, u"Criss Cross reveal from left right and top",               Bars{{Together, 10, Near, Far}, {Lattice, 16, Near, Near}}},
    {98, u"Criss Cross reveal from top left right and bottom",        Bars{{Together, 10, Near, Far}, {Together, 16, Near, Far}}},
    {99, u"Criss Cross reveal from bottom left top right",            Bars{{EvenFirst, 10, Near, Far}, {EvenFirst, 16, Far, Near}}},
    {100, u"Uneven shred from bottom and right",                      Bars{{Uneven, 48, Far, Far}, {Uneven, 48, Far, Far}}},
    {101, u"Uneven shred from top and right",                         Bars{{Uneven, 48, Far, Far}, {Uneven, 48, Near, Near}}},
    {102, u"Uneven shred from bottom and left",                       Bars{{Uneven, 48, Near, Near}, {Uneven, 48, Far, Far}}},
    {103, u"Uneven shred from top and left",                          Bars{{Uneven, 48, Near, Near}, {Uneven, 48, Near, Near}}},
    {104, u"Uneven shred from horiz and right",                       Bars{{Uneven, 48, Far, Far}, {Uneven, 48, Out, Out}}},
    {105, u"Uneven shred from horiz and left",                        Bars{{Uneven, 48, Near, Near}, {Uneven, 48, Out, Out}}},
    {106, u"Uneven shred from bottom and vert middle",                Bars{{Uneven, 48, Out, Out}, {Uneven, 48, Far, Far}}},
    {107, u"Uneven shred from top and vert middle",                   Bars{{Uneven, 48, Out, Out}, {Uneven, 48, Near, Near}}},
    {108, u"Uneven shred from centre",                                Bars{{Uneven, 48, Out, Out}, {Uneven, 48, Out, Out}}},
    {109, u"Uneven shred to centre",                                  Bars{{Uneven, 48, In, In}, {Uneven, 48, In, In}}},
    {110, u"Reveal diagonal from top left",                           CornerReveal{Straight, TopLeft}},
    {111, u"Reveal diagonal from top right",                          CornerReveal{Straight, TopRight}},
    {112, u"Reveal diagonal from bottom left",                        CornerReveal{Straight, BottomLeft}},
    {113, u"Reveal diagonal from bottom right",                       CornerReveal{Straight, BottomRight}},
    {114, u"Diagonal sweep from top left bottom right anticlockwise", Sweep{Diagonal, Anticlockwise}},
    {115, u"Diagonal sweep from top left bottom right clockwise",     Sweep{Diagonal, Clockwise}},
    {116, u"Starburst clockwise from center",                         Sweep{Starburst, Clockwise}},
    {117, u"Starburst anticlockwise from center",                     Sweep{Starburst, Anticlockwise}},
    {118, u"Triangular shred",                                        Grid{Triangles, Random}},
    {119, u"Fade",                                                    Pixel{Fade}},
    {120, u"Pivot from top left",                                     Pivot{TopLeft}},
    {121, u"Pivot from bottom left",                                  Pivot{BottomLeft}},
    {122, u"Pivot from top right",                                    Pivot{TopRight}},
    {123, u"Pivot from bottom right",                                 Pivot{BottomRight}},
    {124, u"Speckle appear from right",                               Speckle{X, Far}},
    {125, u"Speckle appear from left",                                Speckle{X, Near}},
    {126, u"Speckle appear from bottom",                              Speckle{Y, Far}},
    {127, u"Speckle appear from top",                                 Speckle{Y, Near}},
    {128, u"Random squares appear",                                   Grid{Whole, Random}},
    {129, u"Push right",                                              Slide{Push, X, Near}},
    {130, u"Push left",                                               Slide{Push, X, Far}},
    {131, u"Push and squeeze right",                                  Slide{PushSqueeze, X, Near}},
    {132, u"Push and squeeze left",                                   Slide{PushSqueeze, X, Far}},
    {133, u"Push down",                                               Slide{Push, Y, Near}},
    {134, u"Push up",                                                 Slide{Push, Y, Far}},
    {135, u"Push and sqeeze down",                                    Slide{PushSqueeze, Y, Near}},
    {136, u"Push and sqeeze up",                                      Slide{PushSqueeze, Y, Far}},
    {137, u"Blind vertically",                                        Blinds{X, 16, Together, Near}},
    {138, u"Blind horizontally",                                      Blinds{Y, 12, Together, Near}},
    {139, u"Uneven blind from left",                                  Blinds{X, 16, Uneven, Near}},
    {140, u"Uneven blind from right",                                 Blinds{X, 16, Uneven, Far}},
    {141, u"Uneven blind from top",                                   Blinds{Y, 12, Uneven, Near}},
    {142, u"Uneven blind from bottom",                                Blinds{Y, 12, Uneven, Far}},
    {143, u"Rectangular shred",                                       Grid{Grow, Scattered}},
    {144, u"Sweep clockwise",                                         Sweep{Dial, Clockwise}},
    {145, u"Sweep anticlockwise",                                     Sweep{Dial, Anticlockwise}},
    {146, u"Rectangles apear from left and disapear to right",        Grid{Grow, LeftToRight}},
    {147, u"Rectangles apear from right and disapear to left",        Grid{Grow, RightToLeft}},
    {148, u"Rectangles apear from up and disapear to bottom",         Grid{Grow, TopToBottom}},
    {149, u"Rectangles apear from bottom and disapear to up",         Grid{Grow, BottomToTop}},
    {150, u"Rotational rectangle in center",                          Spin{Rectangle}},
    {151, u"Rotational star in center",                               Spin{Star}},
    {152, u"Spiral rectangle",                                        Grid{Whole, Spiral}},
    {153, u"Circular shred",                                          Grid{Circle, Scattered}},
    {154, u"Reveal V from left",                                      Front{Vee, X, Near}},
    {155, u"Reveal V from right",                                     Front{Vee, X, Far}},
    {156, u"Reveal V from top",                                       Front{Vee, Y, Near}},
    {157, u"Reveal V from bottom",                                    Front{Vee, Y, Far}},
    {158, u"Bow Tie Horizontal",                                      BowTie{X}},
    {159, u"Bow Tie Vertical",                                        BowTie{Y}},
    {160, u"Diagonal Cross In",                                       DiagonalCross{In}},
    {161, u"Diagonal Cross Out",                                      DiagonalCross{Out}},
    {162, u"Zigzag Horizontal",                                       Front{Teeth, X, Near}},
    {163, u"Zigzag Vertical",                                         Front{Teeth, Y, Near}},
    {164, u"Diamond shred",                                           Grid{Diamond, Scattered}},
    {165, u"Reveal diamond out from centre",                          CentreReveal{Straight, Out}},
    {166, u"Reveal diamond in to centre",                             CentreReveal{Straight, In}},
    {167, u"Diagonal Box Out",                                        Grid{Grow, OutFromCentre}},
    {168, u"Pixelate",                                                Pixel{Pixelate}},
    {169, u"Dissolve",                                                Pixel{Dissolve}},
    {170, u"Random Bars Horizontal",                                  RandomBars{X}},
    {171, u"Random Bars Vertical",                                    RandomBars{Y}},
    {172, u"Channel Mix",                                             Pixel{ChannelMix}},
}};
// clang-format on

constexpr bool InNumberOrder()
{
    // The loop runs from 0 to LastStyle inclusive, which matches the array size of LastStyle + 1.
    for (int i = 0; i <= LastStyle; ++i) {
        // A gap or a duplicate makes this false: a row inserted after 33, for example, leaves
        // index 34 holding number 35. That entry fails the test and, through the static_assert,
        // the build.
        if (kStyles[size_t(i)].number != i)
            return false;
    }
    // Reaching here means entry i carries number i for every i.
    return true;
}
// kStyles is constexpr, so the check runs while compiling and costs nothing at run time. Callers
// can index Styles() by style number without searching.
static_assert(InNumberOrder(), "the table lists every style once, in number order");

// Ignores progress and draws the starting frame whole at every t, so this composer never declines
// and always returns true. It lives in the unnamed namespace and is declared before
// Compose(Style), so the visit lambda below finds it for the Custom alternative.
bool Compose(const Custom &, Canvas &c)
{
    c.fill(c.start());
    return true;
}

} // namespace

// A reference to the constexpr table of static storage, valid for the whole program, so callers
// may keep it or pointers into it.
const std::array<Style, LastStyle + 1> &Styles()
{
    return kStyles;
}

// The result is the family composer's: true when it drew the frame, false when it does not draw
// these parameters.
bool Compose(const Style &style, Canvas &canvas)
{
    // The style number is the seed. Styles of one family with the same parameters apart from their
    // direction, such as 65 and 66, scatter their pieces differently. A given style gives the same
    // pattern on every run, because the scatter depends only on its inputs.
    const quint32 seed = quint32(style.number);
    // std::visit calls the generic lambda with the alternative that the variant holds. The lambda
    // is instantiated once per alternative, so the branch inside is chosen at compile time for
    // each family, and both branches return bool, which gives visit one return type.
    return std::visit(
        [&](const auto &effect) {
            // The requires-expression checks whether a three-argument overload exists for this
            // family. Bars, Blinds, RandomBars and Grid have one and get the seed, so style 100
            // calls Compose(Bars, canvas, 100). Every other family takes the two-argument form. A
            // family with neither overload would fail to compile here.
            if constexpr (requires { Compose(effect, canvas, seed); })
                return Compose(effect, canvas, seed);
            else
                return Compose(effect, canvas);
        },
        style.effect);
}

} // namespace PicShowEffects
