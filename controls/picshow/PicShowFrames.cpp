/*
 * Geometry and images for the slideshow control: the inner area inside the bevels, a picture's
 * place in it, the backdrop over the whole control and the frame a transition starts from. The
 * functions keep no state; the control places pictures with InnerRect and then PictureRect, and
 * hands the result of Backdrop to StartingFrame.
 */
#include "controls/picshow/PicShowFrames.h"

#include <QPainter>

namespace PicShowFrames {

QRect InnerRect(const QSize &control, int bevels, int bevelWidth)
{
    // A negative product, such as from a negative bevel width, is clamped to no inset.
    const int inset = qMax(0, bevels * bevelWidth);
    return QRect(QPoint(0, 0), control).adjusted(inset, inset, -inset, -inset);
}

QRect PictureRect(const QRect &area, const QSize &picture, bool center, bool stretch,
                  bool proportional)
{
    QSize size = picture;
    if (stretch && !picture.isEmpty())
        size = proportional ? picture.scaled(area.size(), Qt::KeepAspectRatio) : area.size();
    if (!center)
        return QRect(area.topLeft(), size);
    // Centring uses integer halves: a 100-wide picture in a 301-wide area whose left edge is 2
    // lands at 2 + 201 / 2 = 102; a picture larger than the area overhangs it on both sides.
    return QRect(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

QImage Backdrop(const QImage &picture, const QSize &control, BgMode mode, const QColor &fill)
{
    // At least 1x1, so that an empty control still gets a valid image to fill and paint.
    QImage backdrop(control.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    backdrop.fill(fill);
    if (picture.isNull() || mode == bmNone)
        return backdrop;
    QPainter painter(&backdrop);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (mode) {
    case bmTiled:
        // Tiles start at the top left; those on the right and bottom edges are cut off at the
        // image bounds.
        for (int y = 0; y < control.height(); y += picture.height())
            for (int x = 0; x < control.width(); x += picture.width())
                painter.drawImage(x, y, picture);
        break;
    case bmStretched:
        painter.drawImage(backdrop.rect(), picture);
        break;
    case bmCentered:
        painter.drawImage((control.width() - picture.width()) / 2,
                          (control.height() - picture.height()) / 2, picture);
        break;
    case bmNone:
        break;
    }
    return backdrop;
}

QImage StartingFrame(const QImage &onScreen, const QSize &onScreenSize, const QImage &backdrop,
                     const QRect &place, const QSize &pictureSize, const QSize &frameSize,
                     bool overDraw)
{
    // The fast scaling throughout: this frame shows for one transition only, and a smooth
    // one of a 2160p picture would hold up the transition's first frame.
    if (overDraw && !onScreen.isNull() && onScreenSize == pictureSize)
        return onScreen.size() == frameSize
                   ? onScreen
                   : onScreen.scaled(frameSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Only the part of the place inside the backdrop can be copied, so a picture overhanging the
    // control starts from its visible part, stretched to the frame size.
    const QRect behind = place.intersected(backdrop.rect());
    if (behind.isEmpty() || frameSize.isEmpty()) {
        QImage black(frameSize, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return backdrop.copy(behind)
        .scaled(frameSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace PicShowFrames
