#include "board/clock/HeaderLayout.h"

#include "config/GbkCodec.h"

namespace HeaderLayout {

HeaderLefts Compute(int width, const HeaderTexts &texts)
{
    // The reflection labels count the line break that ends their one line of text.
    const auto line = [](const QString &text) { return Gbk::NarrowedLength(text) + 2; };
    return HeaderLefts{
        width - 34 * line(texts.date),
        width - 62 * line(texts.time),
        width - 48 * Gbk::NarrowedLength(texts.todayCaption),
        width - 40 * Gbk::NarrowedLength(texts.todayTemps),
        width - 46 * Gbk::NarrowedLength(texts.tomorrowCaption),
        width - 20 * Gbk::NarrowedLength(texts.tomorrowTemps),
        width - 295,
        width - 140,
    };
}

} // namespace HeaderLayout
