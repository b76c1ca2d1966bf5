/*
 * Maps a style number and a progress percent to one transition frame, composed by that style's
 * entry in the style table over the start and the new picture converted to 32-bit RGB.
 */
#include "controls/picshow/PicShowEffects.h"

#include "controls/picshow/EffectStyles.h"

namespace PicShowEffects {

QString StyleName(int style)
{
    return style >= 0 && style <= LastStyle ? QStringView(Styles()[size_t(style)].name).toString()
                                            : QString();
}

void ComposeFrame(int style, const QImage &start, const QImage &next, int progress, QImage &frame)
{
    const QImage picture =
        next.format() == QImage::Format_RGB32 ? next : next.convertToFormat(QImage::Format_RGB32);
    Canvas canvas(frame, start, picture, qBound(0, progress, 100) / 100.0);
    if (progress <= 0) {
        canvas.fill(canvas.start());
        return;
    }
    // At 100 percent, or for a style outside 0..LastStyle, the frame is simply the new picture, so
    // an unknown style still ends on the right picture.
    if (progress >= 100 || style < 0 || style > LastStyle) {
        canvas.fill(picture);
        return;
    }
    const bool drawn = Compose(Styles()[size_t(style)], canvas);
    Q_ASSERT(drawn);
    Q_UNUSED(drawn);
}

QImage Frame(int style, const QImage &start, const QImage &next, int progress)
{
    QImage frame;
    ComposeFrame(style, start, next, progress, frame);
    return frame;
}

} // namespace PicShowEffects
