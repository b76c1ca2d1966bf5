#include "controls/picshow/EffectFamilies.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace PicShowEffects {
namespace {

// Strips of equal thickness, each uncovering the new picture along its length by its own
// fraction. Row strips run along x, column strips along y.
struct Strips
{
    int count = 1;
    std::function<double(int)> progress;
    std::function<From(int)> from;
};

std::function<From(int)> Always(From from)
{
    return [from](int) { return from; };
}

std::function<From(int)> Alternate(From even, From odd)
{
    return [even, odd](int i) { return i % 2 ? odd : even; };
}

void DrawColumns(Canvas &c, const Strips &s)
{
    const int w = c.width(), h = c.height();
    const size_t n = static_cast<size_t>(w);
    std::vector<int> lo1(n), len1(n), lo2(n, 0), len2(n, 0);
    int strip = -1, f = 0;
    From from = From::Near;
    for (int x = 0; x < w; ++x) {
        const int i = int(qint64(x) * s.count / w);
        if (i != strip) {
            strip = i;
            f = int(std::lround(Clamp01(s.progress(i)) * h));
            from = s.from(i);
        }
        const size_t k = size_t(x);
        switch (from) {
        case From::Near:
            lo1[k] = 0, len1[k] = f;
            break;
        case From::Far:
            lo1[k] = h - f, len1[k] = f;
            break;
        case From::Out:
            lo1[k] = (h - f) / 2, len1[k] = f;
            break;
        case From::In:
            // The far end takes the odd pixel, or a finished strip keeps a seam.
            lo1[k] = 0, len1[k] = f / 2, lo2[k] = h - (f - f / 2), len2[k] = f - f / 2;
            break;
        }
    }
    c.columns(lo1, len1, lo2, len2);
}

void DrawRows(Canvas &c, const Strips &s)
{
    const int w = c.width(), h = c.height();
    for (int y = 0; y < h; ++y) {
        const int i = int(qint64(y) * s.count / h);
        const int f = int(std::lround(Clamp01(s.progress(i)) * w));
        switch (s.from(i)) {
        case From::Near:
            c.nextSpan(y, 0, f);
            break;
        case From::Far:
            c.nextSpan(y, w - f, w);
            break;
        case From::Out:
            c.nextSpan(y, (w - f) / 2, (w - f) / 2 + f);
            break;
        case From::In:
            c.nextSpan(y, 0, f / 2);
            c.nextSpan(y, w - (f - f / 2), w);
            break;
        }
    }
}

// The new picture where either set of strips has uncovered it.
void Draw(Canvas &c, const Strips *rows, const Strips *columns)
{
    if (columns)
        DrawColumns(c, *columns);
    else
        c.fill(c.start());
    if (rows)
        DrawRows(c, *rows);
}

// A front across the whole picture, one strip per line of pixels, whose shape `lag`
// (0..1 along the strips, 0 leading) gives: the front covers the picture by progress 1.
Strips FrontStrips(double t, int lines, double depth, From from, std::function<double(double)> lag)
{
    return {lines, [=](int i) { return t * (1 + depth) - depth * lag((i + 0.5) / lines); },
            Always(from)};
}

double Bulge(double v)
{
    return 1 - std::sin(std::numbers::pi * v);
}
double Vee(double v)
{
    return std::abs(2 * v - 1);
}
double Teeth(double v)
{
    const double phase = v * 6 - std::floor(v * 6);
    return std::abs(2 * phase - 1);
}

// Bars uncovered one after another from the first.
Strips Staggered(double t, int count, From from)
{
    return {count, [=](int i) { return Delayed(t, 0.5 * i / (count - 1), 0.5); }, Always(from)};
}

// Even bars first, odd bars after them, overlapping in the middle of the transition.
Strips ThenOther(double t, int count, From first, From second)
{
    return {count, [=](int i) { return i % 2 ? Clamp01((t - 0.4) / 0.6) : Clamp01(t / 0.6); },
            Alternate(first, second)};
}

Strips Uneven(double t, int count, quint32 seed, From from)
{
    return {count, [=](int i) { return Delayed(t, 0.6 * Scatter(i, seed), 0.6); }, Always(from)};
}

// Criss-cross bars: odd bars lag behind even ones, which draws the lattice.
Strips Lattice(double t, int count, std::function<From(int)> from)
{
    return {count, [=](int i) { return Clamp01(1.5 * t - (i % 2 ? 0.5 : 0)); }, std::move(from)};
}

Strips Even(double t, int count, std::function<From(int)> from)
{
    return {count, [=](int) { return t; }, std::move(from)};
}

// The strips of a set of bars; uneven ones scatter by `seed`.
Strips BarStrips(const BarSet &set, double t, quint32 seed)
{
    switch (set.pace) {
    case Pace::Staggered:
        return Staggered(t, set.count, set.even);
    case Pace::EvenFirst:
        return ThenOther(t, set.count, set.even, set.odd);
    case Pace::Together:
        return Even(t, set.count, Alternate(set.even, set.odd));
    case Pace::Lattice:
        return Lattice(t, set.count, Alternate(set.even, set.odd));
    case Pace::Uneven:
        return Uneven(t, set.count, seed, set.even);
    }
    Q_UNREACHABLE();
}

// Whether the strips draw what the set says: Staggered and Uneven bars all come from
// one side, and staggering needs two bars.
bool Drawable(const BarSet &set)
{
    const bool oneSide = set.pace == Pace::Staggered || set.pace == Pace::Uneven;
    return set.count == 0 || (set.count >= (set.pace == Pace::Staggered ? 2 : 1) &&
                              (!oneSide || set.even == set.odd));
}

// How far the front's trailing part lags behind its leading part, and its shape.
struct FrontShape
{
    double depth;
    double (*lag)(double);
};

FrontShape ShapeOf(Curve curve)
{
    switch (curve) {
    case Curve::Bulge:
        return {0.35, Bulge};
    case Curve::Vee:
        return {0.5, Vee};
    case Curve::Teeth:
        return {0.15, Teeth};
    }
    Q_UNREACHABLE();
}

} // namespace

bool Compose(const Front &front, Canvas &c)
{
    const bool rows = front.along == Along::X;
    const FrontShape shape = ShapeOf(front.curve);
    const Strips strips =
        FrontStrips(c.t(), rows ? c.height() : c.width(), shape.depth, front.from, shape.lag);
    Draw(c, rows ? &strips : nullptr, rows ? nullptr : &strips);
    return true;
}

// Uneven rows and columns scatter by seeds of their own, so that they do not open alike.
bool Compose(const Bars &bars, Canvas &c, quint32 seed)
{
    if ((bars.rows.count == 0 && bars.columns.count == 0) || !Drawable(bars.rows) ||
        !Drawable(bars.columns))
        return false;
    const Strips rows = BarStrips(bars.rows, c.t(), seed * 2 + 1);
    const Strips columns = BarStrips(bars.columns, c.t(), seed * 2 + 2);
    Draw(c, bars.rows.count ? &rows : nullptr, bars.columns.count ? &columns : nullptr);
    return true;
}

bool Compose(const Blinds &blinds, Canvas &c, quint32 seed)
{
    const double t = c.t();
    const bool uneven = blinds.pace == Pace::Uneven;
    if ((!uneven && blinds.pace != Pace::Together) ||
        (blinds.from != From::Near && blinds.from != From::Far) || blinds.count < 1)
        return false;
    const bool vertical = blinds.along == Along::X, far = blinds.from == From::Far;
    const int count = blinds.count;
    c.fill(c.start());
    const int length = vertical ? c.width() : c.height();
    for (int i = 0; i < count; ++i) {
        const double progress = uneven ? Delayed(t, 0.6 * Scatter(i, seed), 0.6) : t;
        const int a = int(qint64(i) * length / count), b = int(qint64(i + 1) * length / count);
        int f = int(std::lround(Clamp01(progress) * (b - a)));
        if (f > 0 && b - a - f < ClosingBorder(b - a))
            f = b - a;
        const int from = far ? b - f : a;
        if (vertical) {
            for (int y = 0; y < c.height(); ++y)
                c.nextSpan(y, from, from + f);
        } else {
            c.nextRect(QRect(0, from, c.width(), f));
        }
    }
    return true;
}

bool Compose(const RandomBars &bars, Canvas &c, quint32 seed)
{
    const double t = c.t();
    const bool rows = bars.along == Along::X;
    const Strips strips = {std::max(8, (rows ? c.height() : c.width()) / 3),
                           [=](int i) { return Scatter(i, seed) < t ? 1.0 : 0.0; },
                           Always(From::Near)};
    Draw(c, rows ? &strips : nullptr, rows ? nullptr : &strips);
    return true;
}

} // namespace PicShowEffects
