/*
 * Draws the shape-based transitions: corner and centre reveals, bow ties, diagonal crosses,
 * clock-hand sweeps, a pivoting door, spinning shapes and a grid of cells. Each public Compose
 * first fills the frame with the old picture, then uncovers parts of the new one for the canvas's
 * progress t, using row spans, polygons or an inverse affine mapping. A Compose returns false when
 * its style's parameters name a case it does not draw, such as a centre pivot. The grid path goes
 * through Cells, which splits the frame, asks CellProgress for each cell's progress and closes
 * hairline slivers of the old picture per cell.
 */
#include "controls/picshow/EffectFamilies.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace PicShowEffects {
namespace {

constexpr double kPi = std::numbers::pi;

// Row y's vertical position from 0 to 1, taken from the top or the bottom.
double RowPosition(const Canvas &c, int y, bool fromBottom)
{
    // The half pixel samples the row's centre: with height 100, row 0 gives 0.005 and row 99 gives
    // 0.995.
    const double v = (y + 0.5) / c.height();
    return fromBottom ? 1 - v : v;
}

// Uncovers, in every row, a span of `fraction` of the width from the left or right edge.
void FromEdge(Canvas &c, bool right, bool bottom, const std::function<double(double)> &fraction)
{
    const int w = c.width();
    for (int y = 0; y < c.height(); ++y) {
        // Clamping keeps f within 0..w. With w = 800 and a fraction of 0.25, f = 200, and a
        // right-edge reveal shows [600, 800).
        const int f =
            int(std::lround(std::clamp(fraction(RowPosition(c, y, bottom)), 0.0, 1.0) * w));
        c.nextSpan(y, right ? w - f : 0, right ? w : f);
    }
}

// In every row the centred span whose half width, as a part of half the picture's width,
// `half` gives for the row's distance from the middle (0..1). Inside shows `inside`.
void Centred(Canvas &c, const QImage &inside, const std::function<double(double)> &half)
{
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    for (int y = 0; y < c.height(); ++y) {
        // 0 at the middle row, near 1 at the top and bottom rows. Rows whose half width is not
        // positive keep the background.
        const double h = half(std::abs(y + 0.5 - cy) / cy);
        if (h <= 0)
            continue;
        const double d = h * cx;
        c.span(inside, y, int(std::lround(cx - d)), int(std::lround(cx + d)));
    }
}

// Angles run clockwise from twelve o'clock, in radians.
QVector<QPointF> Wedge(const Canvas &c, double from, double to)
{
    const QPointF centre(c.width() / 2.0, c.height() / 2.0);
    // hypot(w, h) is twice the distance from the centre to a corner, so the arc lies outside the
    // frame everywhere and the wedge covers its whole sector of the picture.
    const double radius = std::hypot(c.width(), c.height());
    QVector<QPointF> polygon{centre};
    // One arc point per 3 degrees, and at least one step. A quarter turn gives 30 steps, or 31 arc
    // points plus the centre.
    const int steps = std::max(1, int(std::ceil(std::abs(to - from) / (kPi / 60))));
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        // With y growing downward, (sin a, -cos a) points up at a = 0 and right at a = pi/2, which
        // makes increasing angles run clockwise.
        polygon.append(centre + radius * QPointF(std::sin(a), -std::cos(a)));
    }
    return polygon;
}

// Places count hands evenly round the circle from `first`. Each hand uncovers a wedge of `span`
// radians, growing forward from the hand when clockwise and backward otherwise.
void Sweeps(Canvas &c, int count, double first, double span, bool clockwise)
{
    for (int i = 0; i < count; ++i) {
        const double a = first + 2 * kPi * i / count;
        c.nextPolygon(clockwise ? Wedge(c, a, a + span) : Wedge(c, a - span, a));
    }
}

void RotatingStar(Canvas &c)
{
    const QPointF centre(c.width() / 2.0, c.height() / 2.0);
    // The outer radius grows to t times the full diagonal, and the star turns through 144 degrees
    // by t = 1.
    const double outer = c.t() * 2 * std::hypot(centre.x(), centre.y());
    const double turn = c.t() * 0.8 * kPi;
    QVector<QPointF> star;
    for (int i = 0; i < 10; ++i) {
        // Odd vertices sit at half the radius, 36 degrees after the even ones, which gives five
        // points.
        const double r = i % 2 ? outer / 2 : outer;
        const double a = turn + kPi * i / 5;
        star.append(centre + r * QPointF(std::sin(a), -std::cos(a)));
    }
    c.nextPolygon(star);
}

void RotatingRectangle(Canvas &c)
{
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    // place scales the new picture by t and turns it 180(1 - t) degrees about the centre. At t =
    // 0.5 it is half size and a quarter turn round; at t = 1 it is the identity. affine is handed
    // the inverse.
    const QTransform place = QTransform()
                                 .translate(cx, cy)
                                 .rotate(180 * (1 - c.t()))
                                 .scale(c.t(), c.t())
                                 .translate(-cx, -cy);
    c.affine(c.next(), place.inverted());
}

// A grid of roughly square cells; each uncovers its piece of the new picture by its own
// progress (for triangles, two halves of the cell with progress from piece 2k and 2k+1).
class Cells
{
public:
    explicit Cells(const Canvas &c)
    {
        // A cell's side is a sixteenth of the longer side, and ceiling division counts the cells.
        // A 640x480 frame gets sides of 40 and 16x12 = 192 cells.
        const int side = std::max(1, std::max(c.width(), c.height()) / 16);
        columns = std::max(1, (c.width() + side - 1) / side);
        rows = std::max(1, (c.height() + side - 1) / side);
    }
    int count() const { return columns * rows; }
    void draw(Canvas &c, Piece piece, const std::function<double(int)> &progress) const;

    int columns = 1;
    int rows = 1;

private:
    void cell(Canvas &c, const QRect &r, Piece piece, double p) const;
};

void Cells::draw(Canvas &c, Piece piece, const std::function<double(int)> &progress) const
{
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Integer division makes the cells tile the frame with no gaps or overlaps. A width of
            // 100 in 3 columns gives edges 0, 33, 66 and 100.
            const int x0 = i * c.width() / columns, x1 = (i + 1) * c.width() / columns;
            const int y0 = j * c.height() / rows, y1 = (j + 1) * c.height() / rows;
            const QRect r(x0, y0, x1 - x0, y1 - y0);
            const int k = j * columns + i;
            if (piece == Piece::Triangles) {
                // Triangles are all or nothing. The split runs from near the cell's top right to
                // its bottom left: left of it uses progress 2k, right of it uses 2k+1.
                const bool upper = progress(2 * k) >= 1, lower = progress(2 * k + 1) >= 1;
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const int split =
                        r.left() + int(std::lround((1 - (y - y0 + 0.5) / r.height()) * r.width()));
                    if (upper)
                        c.nextSpan(y, r.left(), split);
                    if (lower)
                        c.nextSpan(y, split, r.left() + r.width());
                }
            } else {
                cell(c, r, piece, Clamp01(progress(k)));
            }
        }
    }
}

// The half width of a piece in the row `dy` from the middle of its cell; it shrinks
// towards the cell's top and bottom, as the pieces are convex and centred.
double PieceHalf(Piece piece, double p, double dy, double hw, double hh)
{
    double half = 0;
    switch (piece) {
    case Piece::Whole:
        half = p >= 1 ? hw : 0;
        break;
    case Piece::Grow:
        // Grow is the cell's rectangle scaled by p about its centre.
        half = dy < hh * p ? hw * p : 0;
        break;
    case Piece::Circle: {
        // At p = 1 the circle reaches the cell's corners.
        const double radius = p * std::hypot(hw, hh);
        half = dy < radius ? std::sqrt(radius * radius - dy * dy) : 0;
        break;
    }
    case Piece::Diamond:
        // At p = 0.5 the middle row spans the whole cell and the tips touch its top and bottom; at
        // p = 1 every row is full.
        half = hw * (2 * p - dy / hh);
        break;
    case Piece::Triangles:
        Q_UNREACHABLE();
    }
    return std::clamp(half, 0.0, hw);
}

// Widens the rows' spans [from, to) of a piece, relative to its cell, until what is left of
// the old picture is nowhere thinner than `border` pixels across or down (ClosingBorder).
// The spans must widen towards the middle row (empty ones have from >= to).
void CloseHairlines(std::vector<std::pair<int, int>> &spans, int width, int border)
{
    const int rows = int(spans.size());
    // Merges `by` into `span`. An empty `by` changes nothing, and an empty `span` is replaced
    // outright. The return value says whether anything changed, so the outer loop runs again.
    auto widen = [](std::pair<int, int> &span, const std::pair<int, int> &by) {
        if (by.first >= by.second)
            return false;
        const std::pair<int, int> before = span;
        span = span.first >= span.second
                   ? by
                   : std::pair(std::min(span.first, by.first), std::max(span.second, by.second));
        return span != before;
    };
    // Spans only grow and stay within [0, width], so repeating until nothing changes ends.
    for (bool changed = true; changed;) {
        changed = false;
        // Down a column the old part runs from the top (or bottom) edge to the first row
        // that covers it; where that is too short the rows above take that row's span.
        const int reach = std::min(border, rows) - 1;
        for (int i = 0; i < reach; ++i) {
            changed |= widen(spans[size_t(i)], spans[size_t(reach)]);
            changed |= widen(spans[size_t(rows - 1 - i)], spans[size_t(rows - 1 - reach)]);
        }
        for (std::pair<int, int> &span : spans) {
            if (span.first >= span.second)
                continue;
            // A sliver of the old picture narrower than the border at either side is covered. With
            // width 40 and border 3, [2, 38) becomes [0, 40).
            if (span.first > 0 && span.first < border)
                span.first = 0, changed = true;
            if (span.second < width && width - span.second < border)
                span.second = width, changed = true;
        }
    }
}

void Cells::cell(Canvas &c, const QRect &r, Piece piece, double p) const
{
    if (p <= 0)
        return;
    const double hw = r.width() / 2.0, hh = r.height() / 2.0;
    // The buffer is kept per thread and reused for every cell, and it is resized to the cell's
    // height each time.
    thread_local std::vector<std::pair<int, int>> spans;
    spans.resize(size_t(r.height()));
    for (int i = 0; i < r.height(); ++i) {
        const double half = PieceHalf(piece, p, std::abs(i + 0.5 - hh), hw, hh);
        // Spans are relative to the cell's left edge: hw 20 and half 5 give [15, 25).
        spans[size_t(i)] = half > 0
                               ? std::pair(int(std::lround(hw - half)), int(std::lround(hw + half)))
                               : std::pair(0, 0);
    }
    CloseHairlines(spans, r.width(), ClosingBorder(std::min(r.width(), r.height())));
    for (int i = 0; i < r.height(); ++i)
        c.nextSpan(r.top() + i, r.left() + spans[size_t(i)].first,
                   r.left() + spans[size_t(i)].second);
}

// Cell indices in the order of a rectangular spiral from the outer ring inwards.
std::vector<int> SpiralRanks(int columns, int rows)
{
    // For 3x3 the top row gets ranks 0..2, the right column 3 and 4, the bottom row 5 and 6, the
    // left 7 and the centre 8.
    std::vector<int> rank(size_t(columns * rows), 0);
    int left = 0, top = 0, right = columns - 1, bottom = rows - 1, n = 0;
    auto put = [&](int i, int j) { rank[size_t(j * columns + i)] = n++; };
    while (left <= right && top <= bottom) {
        for (int i = left; i <= right; ++i)
            put(i, top);
        for (int j = top + 1; j <= bottom; ++j)
            put(right, j);
        // The guards stop a single remaining row or column from being visited twice. For 3x1 only
        // the top row is walked, giving 0, 1, 2.
        if (top < bottom)
            for (int i = right - 1; i >= left; --i)
                put(i, bottom);
        if (left < right)
            for (int j = bottom - 1; j > top; --j)
                put(left, j);
        ++left, ++top, --right, --bottom;
    }
    return rank;
}

// The progress of cell k of `cells` for the order in which the grid opens.
std::function<double(int)> CellProgress(Order order, const Cells &cells, double t, quint32 seed)
{
    const int cols = cells.columns, rows = cells.rows;
    auto wave = [t](double position) { return Delayed(t, 0.6 * position, 0.6); };
    // These map an index to 0..1 across the grid. With a single column or row every cell gets 0.
    auto column = [cols](int k) { return cols > 1 ? double(k % cols) / (cols - 1) : 0.0; };
    auto row = [cols, rows](int k) { return rows > 1 ? double(k / cols) / (rows - 1) : 0.0; };
    switch (order) {
    case Order::Random:
        // A cell shows whole once its scatter value falls below t. There is no partial state.
        return [t, seed](int k) { return Scatter(k, seed) < t ? 1.0 : 0.0; };
    case Order::Scattered:
        return [t, seed](int k) { return Delayed(t, 0.6 * Scatter(k, seed), 0.6); };
    case Order::LeftToRight:
        return [=](int k) { return wave(column(k)); };
    case Order::RightToLeft:
        return [=](int k) { return wave(1 - column(k)); };
    case Order::TopToBottom:
        return [=](int k) { return wave(row(k)); };
    case Order::BottomToTop:
        return [=](int k) { return wave(1 - row(k)); };
    case Order::Spiral:
        // Ranks are computed once per call. With 192 cells at t = 0.5, ranks 0..95 show, so the
        // outer rings open first.
        return [rank = SpiralRanks(cols, rows), shown = t * cells.count()](int k) {
            return rank[size_t(k)] < shown ? 1.0 : 0.0;
        };
    case Order::OutFromCentre:
        return [=](int k) {
            // Normalised distances of the cell's centre from the grid's centre: with 16 columns,
            // column 0 gives |0.5 - 8| / 8 = 0.9375. Their mean makes the centre cells open first.
            const double dx = std::abs(k % cols + 0.5 - cols / 2.0) / (cols / 2.0);
            const double dy = std::abs(k / cols + 0.5 - rows / 2.0) / (rows / 2.0);
            return wave((dx + dy) / 2);
        };
    }
    Q_UNREACHABLE();
}

bool IsCorner(Place place)
{
    return place != Place::Centre;
}
bool IsRight(Place corner)
{
    return corner == Place::TopRight || corner == Place::BottomRight;
}
bool IsBottom(Place corner)
{
    return corner == Place::BottomLeft || corner == Place::BottomRight;
}

} // namespace

bool Compose(const CornerReveal &reveal, Canvas &c)
{
    if (!IsCorner(reveal.corner))
        return false;
    const double t = c.t();
    // The quarter circle's radius is t times sqrt 2 in picture units, so it reaches the opposite
    // corner at t = 1. The diagonal at t = 0.5 fills the row at v = 0 and nothing at v = 1.
    auto quarterCircle = [t](double v) { return std::sqrt(std::max(0.0, 2 * t * t - v * v)); };
    auto diagonal = [t](double v) { return 2 * t - v; };
    c.fill(c.start());
    const bool right = IsRight(reveal.corner), bottom = IsBottom(reveal.corner);
    if (reveal.outline == Outline::Round)
        FromEdge(c, right, bottom, quarterCircle);
    else
        FromEdge(c, right, bottom, diagonal);
    return true;
}

bool Compose(const CentreReveal &reveal, Canvas &c)
{
    const bool out = reveal.from == From::Out;
    if (!out && reveal.from != From::In)
        return false;
    const double t = c.t();
    c.fill(c.start());
    // Inward, the new picture is the background and the old one shrinks inside.
    if (!out)
        c.fill(c.next());
    const QImage &inside = out ? c.next() : c.start();
    if (reveal.outline == Outline::Round) {
        // Reaching sqrt 2 at full keeps the corner rows full: sqrt(2 - 1) = 1.
        const double r = (out ? t : 1 - t) * std::numbers::sqrt2;
        Centred(c, inside, [r](double d) { return d < r ? std::sqrt(r * r - d * d) : 0; });
    } else {
        const double size = out ? t : 1 - t;
        // At size 0.5 the middle row is full and the top and bottom rows are empty.
        Centred(c, inside, [size](double d) { return 2 * size - d; });
    }
    return true;
}

bool Compose(const BowTie &bowTie, Canvas &c)
{
    const bool horizontal = bowTie.along == Along::X;
    // k is 0 at t = 0, 1 at t = 0.5, and grows without bound towards t = 1.
    const double k = std::tan(c.t() * kPi / 2);
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.fill(c.start());
    for (int y = 0; y < c.height(); ++y) {
        const double dy = std::abs(y + 0.5 - cy) / cy;
        if (horizontal) {
            // Two wedges opening to the left and right edges.
            const int d = int(std::lround(std::min(1.0, dy / k) * cx));
            c.nextSpan(y, 0, int(cx) - d);
            c.nextSpan(y, int(cx) + d, c.width());
        } else {
            const int d = int(std::lround(std::min(1.0, dy * k) * cx));
            c.nextSpan(y, int(cx) - d, int(cx) + d);
        }
    }
    return true;
}

bool Compose(const DiagonalCross &cross, Canvas &c)
{
    const bool out = cross.from == From::Out;
    if (!out && cross.from != From::In)
        return false;
    // s is each band's half width as a fraction of the width, from 0 to 0.5.
    const double s = out ? 0.5 * c.t() : 0.5 * (1 - c.t());
    const int w = c.width();
    c.fill(c.start());
    for (int y = 0; y < c.height(); ++y) {
        const double v = (y + 0.5) / c.height();
        // Band a is centred on x = v, the top-left to bottom-right diagonal, and band b on x = 1 -
        // v. The swap puts the left band first once v passes 0.5.
        double a0 = v - s, a1 = v + s, b0 = 1 - v - s, b1 = 1 - v + s;
        if (b0 < a0) {
            std::swap(a0, b0);
            std::swap(a1, b1);
        }
        const int bounds[4] = {int(std::lround(a0 * w)), int(std::lround(a1 * w)),
                               int(std::lround(b0 * w)), int(std::lround(b1 * w))};
        if (out) {
            c.nextSpan(y, bounds[0], bounds[1]);
            c.nextSpan(y, bounds[2], bounds[3]);
        } else {
            // Inward, the new picture shows outside both bands as they narrow.
            c.nextOutside(y, bounds, 2);
        }
    }
    return true;
}

bool Compose(const Sweep &sweep, Canvas &c)
{
    const double t = c.t();
    const bool clockwise = sweep.turn == Turn::Clockwise;
    c.fill(c.start());
    switch (sweep.hands) {
    case Hands::Diagonal:
        // In the clockwise-from-twelve convention the first hand points at the top-left corner and
        // the second at the bottom-right. Each sweeps pi times t, so together they close at t = 1.
        Sweeps(c, 2, std::atan2(-c.width() / 2.0, c.height() / 2.0), kPi * t, clockwise);
        break;
    case Hands::Starburst:
        // Twelve hands 30 degrees apart, each wedge growing to 30 degrees.
        Sweeps(c, 12, 0, 2 * kPi / 12 * t, clockwise);
        break;
    // The hand slows down as it comes round, like a dial settling.
    case Hands::Dial:
        // At t = 0.5 the hand has covered 1.5 pi.
        Sweeps(c, 1, 0, 2 * kPi * (1 - (1 - t) * (1 - t)), clockwise);
        break;
    }
    return true;
}

// Like a door closing.
bool Compose(const Pivot &pivot, Canvas &c)
{
    if (!IsCorner(pivot.corner))
        return false;
    const bool right = IsRight(pivot.corner), bottom = IsBottom(pivot.corner);
    const double px = right ? c.width() : 0, py = bottom ? c.height() : 0;
    // The sign swings the new picture wholly out of the frame at t = 0. At the top left, +90
    // degrees puts it to the left of the frame.
    const double sign = right == bottom ? 1 : -1;
    const QTransform place =
        QTransform().translate(px, py).rotate(sign * 90 * (1 - c.t())).translate(-px, -py);
    c.fill(c.start());
    c.affine(c.next(), place.inverted());
    return true;
}

bool Compose(const Spin &spin, Canvas &c)
{
    c.fill(c.start());
    if (spin.spinner == Spinner::Rectangle)
        RotatingRectangle(c);
    else
        RotatingStar(c);
    return true;
}

bool Compose(const Grid &grid, Canvas &c, quint32 seed)
{
    const Cells cells(c);
    c.fill(c.start());
    // The seed is read only by the Random and Scattered orders.
    cells.draw(c, grid.piece, CellProgress(grid.order, cells, c.t(), seed));
    return true;
}

} // namespace PicShowEffects
