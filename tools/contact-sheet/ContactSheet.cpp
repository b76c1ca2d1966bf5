// Draws pages that show every transition style at 25 %, 50 %, 75 % and 92 % (the third
// frame from the end, where pieces close up) between two sample pictures, with the style's
// number and name, so that a person can check all effects at a glance.
// Usage: contact-sheet <output folder>; writes contact-sheet-1.png, -2.png, ...
// `cmake --build build --target contact-sheets` writes them into docs/.
#include "controls/picshow/PicShowEffects.h"
#include "tools/contact-sheet/SlideArt.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace {

// Progress values in percent passed to PicShowEffects::Frame; their count sets how many thumbnails
// each row holds and so, through kColumnWidth, the sheet's width.
constexpr int kProgress[] = {25, 50, 75, 92};
constexpr int kFrames = int(std::size(kProgress));
constexpr int kPerColumn = 12;
constexpr int kColumns = 2;
const QSize kThumb(192, 108);
constexpr int kLabelWidth = 250;
constexpr int kGap = 6;
// The literals 108 and 192 must match kThumb's height and width. A row is a thumbnail plus a gap
// above and below, 120 pixels, and a column is 250 + 4 × 198 + 12 = 1054 pixels.
constexpr int kRowHeight = 108 + 2 * kGap;
const int kColumnWidth = kLabelWidth + kFrames * (192 + kGap) + 2 * kGap;

// The label is word-wrapped into the left kLabelWidth minus a gap and centred vertically on the
// row; the frames follow to its right.
void DrawStyle(QPainter &p, int style, const QPoint &at, const QImage &a, const QImage &b)
{
    p.setPen(Qt::black);
    p.drawText(QRect(at.x(), at.y(), kLabelWidth - kGap, kRowHeight),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               u"%1  %2"_s.arg(style).arg(PicShowEffects::StyleName(style)));
    for (int i = 0; i < kFrames; ++i) {
        const QImage frame = PicShowEffects::Frame(style, a, b, kProgress[i]);
        const QRect place(at.x() + kLabelWidth + i * (kThumb.width() + kGap), at.y() + kGap,
                          kThumb.width(), kThumb.height());
        p.drawImage(place, frame);
        // Shrunk by one pixel so the outline's right and bottom edges fall inside the thumbnail
        // rather than one pixel past it.
        p.drawRect(place.adjusted(0, 0, -1, -1));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built so the tool draws without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: contact-sheet <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage a = SlideArt::Sample(0, kThumb), b = SlideArt::Sample(1, kThumb);
    const int perPage = kPerColumn * kColumns;
    // Styles are numbered 0 to LastStyle inclusive.
    const int styles = PicShowEffects::LastStyle + 1;
    const QStringList families = {u"DejaVu Sans"_s, u"WenQuanYi Zen Hei"_s};
    // With 24 styles per page, 50 styles give pages starting at 0, 24 and 48; the last one holds
    // two.
    for (int page = 0; page * perPage < styles; ++page) {
        QImage sheet(kColumns * kColumnWidth, kRowHeight * kPerColumn + 40, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        QFont font;
        font.setFamilies(families);
        font.setPixelSize(15);
        p.setFont(font);
        p.drawText(
            QRect(kGap, 0, sheet.width(), 36), Qt::AlignVCenter,
            u"Transition styles — frames at 25 %, 50 %, 75 %, 92 %  (page %1)"_s.arg(page + 1));
        for (int k = 0; k < perPage && page * perPage + k < styles; ++k) {
            // k fills the first column top to bottom, then the second: k = 13 lands in column 1,
            // row 1; the top 40 pixels hold the title.
            const QPoint at(kGap + (k / kPerColumn) * kColumnWidth,
                            40 + (k % kPerColumn) * kRowHeight);
            DrawStyle(p, page * perPage + k, at, a, b);
        }
        // Painting must end before the sheet is saved.
        p.end();
        const QString path = out.filePath(u"contact-sheet-%1.png"_s.arg(page + 1));
        // Stops at the first page that cannot be written; pages saved before it stay on disk.
        if (!sheet.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
