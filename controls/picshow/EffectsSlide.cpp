/*
 * Draws the sliding, box and quarter transitions by copying rectangles of the old and new pictures
 * onto a canvas already filled with the old one. Axis holds the length along the chosen direction
 * and how much of it the progress covers, and it turns each move into bands. Each move either
 * copies a band of the new picture in place, squeezes a whole picture into a band, or shifts one
 * unscaled. Box and Quarters do the same with rectangles anchored at corners or the centre.
 * Unsupported combinations return false.
 */
#include "controls/picshow/EffectFamilies.h"

#include <cmath>

namespace PicShowEffects {
namespace {

class Axis
{
public:
    // L is the length along the axis, a the pixels covered, and half the share of each end. L =
    // 800 and t = 0.3 give a = 240 and half = 120.
    Axis(Canvas &c, bool vertical)
        : c(c), m_vertical(vertical), L(vertical ? c.height() : c.width()),
          a(int(std::lround(L * c.t()))), half(a / 2)
    {
    }
    // The band [from, from + length) along the axis, full across it.
    QRect band(int from, int length) const
    {
        return m_vertical ? QRect(0, from, c.width(), length) : QRect(from, 0, length, c.height());
    }
    void blit(const QImage &source, const QRect &from, const QRect &to, bool mirror = false)
    {
        // The mirror flips only along the axis.
        c.blit(source, from, to, mirror && !m_vertical, mirror && m_vertical);
    }
    bool fromEnd(Move move, bool far);
    bool outOfMiddle(Move move);
    bool inFromEnds(Move move);

    Canvas &c;

private:
    void unroll(bool far);
    void buildUp(bool far);

    bool m_vertical;
    int L;
    int a;
    int half;
};

bool Axis::fromEnd(Move move, bool far)
{
    const QImage &next = c.next(), &start = c.start();
    const QRect all = c.all();
    const QRect nearBand = band(0, a), farBand = band(L - a, a);
    // The near band is [0, a) and the far band is [L - a, L). The new picture enters at the
    // leading one.
    const QRect leading = far ? farBand : nearBand;
    switch (move) {
    case Move::Expand:
        // Expand squeezes the whole new picture into the leading band.
        blit(next, all, leading);
        break;
    case Move::SlideIn:
        // SlideIn shows the opposite end of the new picture unscaled, so it seems to move in. From
        // near with a = 240, new [560, 800) lands at [0, 240).
        blit(next, far ? nearBand : farBand, leading);
        break;
    case Move::Reveal:
        c.nextRect(leading);
        break;
    case Move::ExpandIn:
        blit(next, all, leading);
        blit(start, all, far ? band(0, L - a) : band(a, L - a));
        break;
    case Move::Unroll:
        unroll(far);
        break;
    case Move::BuildUp:
        buildUp(far);
        break;
    case Move::Push:
        blit(next, far ? nearBand : farBand, leading);
        // Push also moves the old picture along by a, unscaled. From near, old [0, 560) is drawn
        // at [240, 800).
        blit(start, far ? band(a, L - a) : band(0, L - a), far ? band(0, L - a) : band(a, L - a));
        break;
    case Move::PushSqueeze:
        blit(next, far ? nearBand : farBand, leading);
        blit(start, all, far ? band(0, L - a) : band(a, L - a));
        break;
    default:
        return false;
    }
    return true;
}

bool Axis::outOfMiddle(Move move)
{
    switch (move) {
    case Move::Expand:
        // The band is centred: L = 800 and a = 240 give [280, 520).
        blit(c.next(), c.all(), band((L - a) / 2, a));
        break;
    case Move::Reveal:
        c.nextRect(band((L - a) / 2, a));
        break;
    default:
        return false;
    }
    return true;
}

bool Axis::inFromEnds(Move move)
{
    const QImage &next = c.next();
    switch (move) {
    case Move::ExpandIn:
        // The old picture is squeezed into the middle, then the code falls through so Expand's
        // halves are drawn at the ends.
        blit(c.start(), c.all(), band(half, L - 2 * half));
        [[fallthrough]];
    case Move::Expand:
        // Splitting at L / 2 and L - L / 2 covers an odd length.
        blit(next, band(0, L / 2), band(0, half));
        blit(next, band(L / 2, L - L / 2), band(L - half, half));
        break;
    case Move::Reveal:
        c.nextRect(band(0, half));
        c.nextRect(band(L - half, half));
        break;
    case Move::SlideIn:
        // The parts of the halves next to the centre come in first. With L = 800 and half = 120,
        // the near end shows [280, 400) and the far end shows [400, 520) at [680, 800).
        blit(next, band(L / 2 - half, half), band(0, half));
        blit(next, band(L / 2, half), band(L - half, half));
        break;
    default:
        return false;
    }
    return true;
}

// The uncovered part lies flat; ahead of it the roll shows the next stretch of the new
// picture turned over and squeezed, as a rolled-up sheet does.
void Axis::unroll(bool far)
{
    // The roll is capped by what is still covered, so it shrinks to nothing at a = L. With L = 800
    // and a = 240, roll = 66: next [240, 372) is flipped into [240, 306).
    const int roll = std::min(std::max(1, L / 12), L - a);
    if (far) {
        c.nextRect(band(L - a, a));
        blit(c.next(), band(L - a - 2 * roll, 2 * roll), band(L - a - roll, roll), true);
    } else {
        c.nextRect(band(0, a));
        blit(c.next(), band(a, 2 * roll), band(a, roll), true);
    }
}

// The picture is laid down line by line; its leading line is drawn out ahead of it.
void Axis::buildUp(bool far)
{
    const int trail = std::min(std::max(1, L / 10), L - a);
    if (far) {
        c.nextRect(band(L - a, a));
        blit(c.next(), band(std::min(L - a, L - 1), 1), band(L - a - trail, trail));
    } else {
        c.nextRect(band(0, a));
        blit(c.next(), band(std::max(a - 1, 0), 1), band(a, trail));
    }
}

// A rectangle of w x h at a corner of the frame.
QRect Anchored(const Canvas &c, Place corner, int w, int h)
{
    const bool right = corner == Place::TopRight || corner == Place::BottomRight;
    const bool bottom = corner == Place::BottomLeft || corner == Place::BottomRight;
    return QRect(right ? c.width() - w : 0, bottom ? c.height() - h : 0, w, h);
}

Place Opposite(Place corner)
{
    return Place(3 - int(corner));
}

QRect Centered(const Canvas &c, int w, int h)
{
    // Integer halving gives an odd leftover pixel to the right or bottom.
    return QRect((c.width() - w) / 2, (c.height() - h) / 2, w, h);
}

QRect Placed(const Canvas &c, Place place, int w, int h)
{
    return place == Place::Centre ? Centered(c, w, h) : Anchored(c, place, w, h);
}

// The quarter of the picture at a corner.
QRect Quarter(const Canvas &c, Place corner)
{
    const bool right = corner == Place::TopRight || corner == Place::BottomRight;
    const bool bottom = corner == Place::BottomLeft || corner == Place::BottomRight;
    const int hw = c.width() / 2, hh = c.height() / 2;
    // With an odd width of 801, the left quarters get 400 columns and the right quarters 401.
    return QRect(right ? hw : 0, bottom ? hh : 0, right ? c.width() - hw : hw,
                 bottom ? c.height() - hh : hh);
}

} // namespace

bool Compose(const Slide &slide, Canvas &c)
{
    c.fill(c.start());
    Axis axis(c, slide.along == Along::Y);
    switch (slide.from) {
    case From::Near:
    case From::Far:
        return axis.fromEnd(slide.move, slide.from == From::Far);
    case From::Out:
        return axis.outOfMiddle(slide.move);
    case From::In:
        return axis.inFromEnds(slide.move);
    }
    // Any other From value draws nothing more and returns false.
    return false;
}

bool Compose(const Box &box, Canvas &c)
{
    // The box scales with t: 800x600 at t = 0.25 gives 200x150.
    const int w = int(std::lround(c.width() * c.t())), h = int(std::lround(c.height() * c.t()));
    const QImage &next = c.next(), &start = c.start();
    const QRect all = c.all();
    c.fill(start);
    switch (box.move) {
    case Move::Expand:
        c.blit(next, all, Placed(c, box.place, w, h));
        break;
    case Move::SlideIn:
        if (box.place == Place::Centre)
            return false;
        // The source is the same-sized piece of the new picture at Opposite(place), shown
        // unscaled.
        c.blit(next, Anchored(c, Opposite(box.place), w, h), Anchored(c, box.place, w, h));
        break;
    case Move::Reveal:
        c.nextRect(Placed(c, box.place, w, h));
        break;
    case Move::Contract:
        c.fill(next);
        // Contract makes the new picture the background and squeezes the old one into the rest:
        // 600x450 at t = 0.25.
        c.blit(start, all, Placed(c, box.place, c.width() - w, c.height() - h));
        break;
    case Move::Shrink:
        c.fill(next);
        // Shrink shows the old picture unscaled, cropped to the shrinking box.
        c.rect(start, Placed(c, box.place, c.width() - w, c.height() - h));
        break;
    default:
        return false;
    }
    return true;
}

bool Compose(const Quarters &quarters, Canvas &c)
{
    const Move move = quarters.move;
    if (move != Move::Reveal && move != Move::Expand && move != Move::SlideIn)
        return false;
    const int w = int(std::lround(c.width() * c.t())), h = int(std::lround(c.height() * c.t()));
    c.fill(c.start());
    for (Place corner : {Place::TopLeft, Place::TopRight, Place::BottomLeft, Place::BottomRight}) {
        // Each corner's box is half of w by h, so the four meet as the full frame at t = 1.
        const QRect to = Anchored(c, corner, w / 2, h / 2);
        const QRect quarter = Quarter(c, corner);
        if (move == Move::Reveal) {
            c.nextRect(to);
        } else if (move == Move::Expand) {
            c.blit(c.next(), quarter, to);
        } else {
            // The part of the quarter next to the centre comes in first.
            const bool right = corner == Place::TopRight || corner == Place::BottomRight;
            const bool bottom = corner == Place::BottomLeft || corner == Place::BottomRight;
            // From the top-left quarter, the piece starts at the quarter's right and bottom edges,
            // next to the centre.
            const int x = right ? quarter.left() : quarter.right() + 1 - to.width();
            const int y = bottom ? quarter.top() : quarter.bottom() + 1 - to.height();
            c.blit(c.next(), QRect(x, y, to.width(), to.height()), to);
        }
    }
    return true;
}

} // namespace PicShowEffects
