#include "controls/picshow/EffectStyles.h"
#include "controls/picshow/PicShowEffects.h"
#include "controls/picshow/PicShowFrames.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <climits>

using namespace Qt::Literals::StringLiterals;
using namespace PicShowEffects;

namespace {

// Two pictures in which almost every pixel differs from its neighbours and from the other
// picture, so that a moved, scaled or mirrored copy never looks like the original.
QImage Pattern(int which, QSize size = QSize(240, 135))
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           which == 0 ? qRgb(x, (y * 3) & 255, (x * y) & 255)
                                      : qRgb(255 - y, (x * 5 + 40) & 255, 128 ^ x));
    return image;
}

size_t Key(const QImage &image)
{
    return qHashBits(image.constBits(), size_t(image.sizeInBytes()));
}

QImage Flat(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The shortest run of `colour` along a row or a column of `frame`, and where it starts;
// INT_MAX when the colour does not occur.
int ThinnestRun(const QImage &frame, QRgb colour, QPoint *at)
{
    int thinnest = INT_MAX;
    auto scan = [&](int lines, int length, auto pixel, auto place) {
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < length;) {
                if (pixel(line, i) != colour) {
                    ++i;
                    continue;
                }
                int e = i;
                while (e < length && pixel(line, e) == colour)
                    ++e;
                if (e - i < thinnest) {
                    thinnest = e - i;
                    *at = place(line, i);
                }
                i = e;
            }
        }
    };
    auto pixel = [&frame](int x, int y) {
        return reinterpret_cast<const QRgb *>(frame.constScanLine(y))[x];
    };
    const int w = frame.width(), h = frame.height();
    scan(
        h, w, [&](int y, int x) { return pixel(x, y); }, [](int y, int x) { return QPoint(x, y); });
    scan(
        w, h, [&](int x, int y) { return pixel(x, y); }, [](int x, int y) { return QPoint(x, y); });
    return thinnest;
}

// The frame that an effect composes at exactly progress 1, before the last frame's
// shortcut to the new picture.
QImage AtTheEnd(int style, const QImage &start, const QImage &next)
{
    QImage frame;
    PicShowEffects::Canvas canvas(frame, start, next, 1.0);
    const bool drawn = Compose(Styles()[size_t(style)], canvas);
    Q_ASSERT(drawn);
    return frame;
}

} // namespace

Q_DECLARE_METATYPE(PicShowEffects::Effect)

class tst_PicShowEffects : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ends();
    void middle();
    void custom();
    void tinyAndMismatchedSizes();
    void semantics_data();
    void semantics();
    void names();
    void styleTable();
    void composersRefuse_data();
    void composersRefuse();
    void overDraw_data();
    void overDraw();
    void noHairlines_data();
    void noHairlines();
    void finishedPiecesCover_data();
    void finishedPiecesCover();

private:
    QImage m_start;
    QImage m_next;
};

void tst_PicShowEffects::initTestCase()
{
    m_start = Pattern(0);
    m_next = Pattern(1);
}

// Every style starts exactly at the starting frame and ends exactly at the new picture.
void tst_PicShowEffects::ends()
{
    for (int style = 0; style <= LastStyle; ++style) {
        QCOMPARE(Frame(style, m_start, m_next, 0), m_start);
        QCOMPARE(Frame(style, m_start, m_next, 100), m_next);
    }
}

// Halfway, every built-in style shows something of both pictures, and styles with
// different names never draw the same frame.
void tst_PicShowEffects::middle()
{
    QHash<size_t, int> seen;
    for (int style = 1; style <= LastStyle; ++style) {
        const QImage frame = Frame(style, m_start, m_next, 50);
        QVERIFY2(frame != m_start, qPrintable(u"style %1 equals the start"_s.arg(style)));
        QVERIFY2(frame != m_next, qPrintable(u"style %1 equals the new picture"_s.arg(style)));
        const size_t key = Key(frame);
        if (seen.contains(key)) {
            const int other = seen.value(key);
            QVERIFY2(StyleName(other) == StyleName(style),
                     qPrintable(u"styles %1 and %2 draw alike"_s.arg(other).arg(style)));
        }
        seen.insert(key, style);
    }
}

// Style 0 holds the old picture until the last frame.
void tst_PicShowEffects::custom()
{
    for (int progress : {4, 50, 96})
        QCOMPARE(Frame(CustomStyle, m_start, m_next, progress), m_start);
}

// Pictures of one or a few pixels, and a starting frame of another size, must neither
// crash nor give a frame of the wrong size; a reused buffer of the wrong size is replaced.
void tst_PicShowEffects::tinyAndMismatchedSizes()
{
    const QList<QSize> sizes = {QSize(1, 1), QSize(7, 3), QSize(3, 7), QSize(33, 17)};
    for (const QSize &size : sizes) {
        const QImage next = Pattern(1, size);
        const QImage start = Pattern(0, QSize(50, 40));
        QImage frame(5, 5, QImage::Format_ARGB32);
        for (int style = 0; style <= LastStyle; ++style) {
            for (int progress = 0; progress <= 100; progress += 12) {
                ComposeFrame(style, start, next, progress, frame);
                QCOMPARE(frame.size(), size);
                QCOMPARE(frame.format(), QImage::Format_RGB32);
            }
        }
    }
    // A null starting frame counts as black.
    const QImage frame = Frame(5, QImage(), m_next, 50);
    QCOMPARE(frame.pixel(frame.width() - 1, 0), qRgb(0, 0, 0));
}

// A few pixels per kind of effect, showing that it moves what its name says.
void tst_PicShowEffects::semantics_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("which"); // 0 start, 1 new picture
    QTest::addColumn<QPoint>("from");
    // 240 x 135 at 50 %.
    QTest::newRow("5 reveal: new picture in place on the left")
        << 5 << QPoint(10, 60) << 1 << QPoint(10, 60);
    QTest::newRow("5 reveal: start on the right") << 5 << QPoint(200, 60) << 0 << QPoint(200, 60);
    QTest::newRow("3 slide in from right: left edge arrives mid")
        << 3 << QPoint(120, 60) << 1 << QPoint(0, 60);
    QTest::newRow("1 expand from right: squeezed by half")
        << 1 << QPoint(160, 60) << 1 << QPoint(80, 60);
    QTest::newRow("129 push right: old left edge pushed to mid")
        << 129 << QPoint(120, 60) << 0 << QPoint(0, 60);
    QTest::newRow("129 push right: new right edge at mid")
        << 129 << QPoint(119, 60) << 1 << QPoint(239, 60);
    QTest::newRow("22 reveal from top") << 22 << QPoint(100, 10) << 1 << QPoint(100, 10);
    QTest::newRow("53 reveal out from centre: centre")
        << 53 << QPoint(120, 67) << 1 << QPoint(120, 67);
    QTest::newRow("53 reveal out from centre: corner") << 53 << QPoint(2, 2) << 0 << QPoint(2, 2);
    QTest::newRow("54 reveal in to centre: corner") << 54 << QPoint(2, 2) << 1 << QPoint(2, 2);
    QTest::newRow("51 contract to middle: old picture halved")
        << 51 << QPoint(60, 34) << 0 << QPoint(0, 0);
    QTest::newRow("84 ellipse out: centre") << 84 << QPoint(120, 67) << 1 << QPoint(120, 67);
    QTest::newRow("85 ellipse in: centre keeps the old")
        << 85 << QPoint(120, 67) << 0 << QPoint(120, 67);
    QTest::newRow("110 diagonal from top left") << 110 << QPoint(3, 3) << 1 << QPoint(3, 3);
    QTest::newRow("110 diagonal: far corner") << 110 << QPoint(236, 131) << 0 << QPoint(236, 131);
    QTest::newRow("144 sweep clockwise: right of top centre")
        << 144 << QPoint(180, 20) << 1 << QPoint(180, 20);
    QTest::newRow("144 sweep clockwise: left of top centre")
        << 144 << QPoint(60, 20) << 0 << QPoint(60, 20);
}

void tst_PicShowEffects::semantics()
{
    QFETCH(int, style);
    QFETCH(QPoint, at);
    QFETCH(int, which);
    QFETCH(QPoint, from);
    const QImage frame = Frame(style, m_start, m_next, 50);
    const QImage &source = which ? m_next : m_start;
    QCOMPARE(frame.pixel(at), source.pixel(from));
}

void tst_PicShowEffects::names()
{
    QCOMPARE(StyleName(0), u"Custom"_s);
    QCOMPARE(StyleName(1), u"Expand from right"_s);
    QCOMPARE(StyleName(76), u"Unven shred from bottom"_s);
    QCOMPARE(StyleName(146), u"Rectangles apear from left and disapear to right"_s);
    QCOMPARE(StyleName(172), u"Channel Mix"_s);
    QCOMPARE(StyleName(33), StyleName(18));
    QCOMPARE(StyleName(34), StyleName(25));
    QVERIFY(StyleName(173).isEmpty());
    QVERIFY(StyleName(-1).isEmpty());
}

// The table holds every style once, in number order, under its catalogue name, and the
// composer of its family draws it.
void tst_PicShowEffects::styleTable()
{
    QFile file(QStringLiteral(ZORVANE_TEST_DATA "/picshow/style-names.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList catalogue =
        QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(catalogue.size(), LastStyle + 1);
    for (int number = 0; number <= LastStyle; ++number) {
        const Style &style = Styles()[size_t(number)];
        QCOMPARE(style.number, number);
        QCOMPARE(QStringView(style.name), catalogue[number]);
        QCOMPARE(StyleName(number), catalogue[number]);
        QImage frame;
        Canvas canvas(frame, m_start, m_next, 0.5);
        QVERIFY2(Compose(style, canvas), qPrintable(u"style %1"_s.arg(number)));
    }
}

void tst_PicShowEffects::composersRefuse_data()
{
    QTest::addColumn<Effect>("effect");
    QTest::newRow("unroll out of the middle") << Effect(Slide{Move::Unroll, Along::X, From::Out});
    QTest::newRow("push in from both ends") << Effect(Slide{Move::Push, Along::Y, From::In});
    QTest::newRow("box sliding in from the centre") << Effect(Box{Move::SlideIn, Place::Centre});
    QTest::newRow("box pushed") << Effect(Box{Move::Push, Place::TopLeft});
    QTest::newRow("quarters contracting") << Effect(Quarters{Move::Contract});
    QTest::newRow("no bars") << Effect(Bars{});
    QTest::newRow("staggered bars from two sides")
        << Effect(Bars{{Pace::Staggered, 12, From::Near, From::Far}, {}});
    QTest::newRow("one staggered bar")
        << Effect(Bars{{}, {Pace::Staggered, 1, From::Near, From::Near}});
    QTest::newRow("blinds in a lattice") << Effect(Blinds{Along::X, 16, Pace::Lattice, From::Near});
    QTest::newRow("blinds out of the middle")
        << Effect(Blinds{Along::Y, 12, Pace::Together, From::Out});
    QTest::newRow("no blinds") << Effect(Blinds{Along::Y, 0, Pace::Together, From::Near});
    QTest::newRow("corner reveal at the centre")
        << Effect(CornerReveal{Outline::Round, Place::Centre});
    QTest::newRow("centre reveal from an end") << Effect(CentreReveal{Outline::Round, From::Near});
    QTest::newRow("diagonal cross from an end") << Effect(DiagonalCross{From::Far});
    QTest::newRow("pivot about the centre") << Effect(Pivot{Place::Centre});
    QTest::newRow("speckle out of the middle") << Effect(Speckle{Along::X, From::Out});
}

// A composer refuses parameters it has no drawing for, so that a wrong entry in the table
// shows in the table's test instead of drawing something else.
void tst_PicShowEffects::composersRefuse()
{
    QFETCH(Effect, effect);
    QImage frame;
    Canvas canvas(frame, m_start, m_next, 0.5);
    QVERIFY(!Compose(Style{1, u"", effect}, canvas));
}

// The rule compares the pictures' own sizes, whatever the sizes of the copies held: same
// own size, the transition starts from the frame on screen (scaled to the frames' size);
// another own size, nothing on screen yet or OverDraw off: from the backdrop behind the
// picture's place, scaled to the frames' size.
void tst_PicShowEffects::overDraw_data()
{
    QTest::addColumn<bool>("somethingShown");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<bool>("overDrawOn");
    QTest::addColumn<bool>("fromScreen");
    QTest::newRow("same size") << true << QSize(20, 10) << QSize(20, 10) << QSize(20, 10) << true
                               << true;
    QTest::newRow("other size") << true << QSize(20, 10) << QSize(30, 15) << QSize(30, 15) << true
                                << false;
    QTest::newRow("copies of one size, area grown")
        << true << QSize(800, 400) << QSize(800, 400) << QSize(40, 20) << true << true;
    QTest::newRow("copies alike, own sizes differ")
        << true << QSize(800, 400) << QSize(801, 400) << QSize(20, 10) << true << false;
    QTest::newRow("nothing shown")
        << false << QSize() << QSize(20, 10) << QSize(20, 10) << true << false;
    QTest::newRow("OverDraw off") << true << QSize(20, 10) << QSize(20, 10) << QSize(20, 10)
                                  << false << false;
}

void tst_PicShowEffects::overDraw()
{
    QFETCH(bool, somethingShown);
    QFETCH(QSize, shownSize);
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, frameSize);
    QFETCH(bool, overDrawOn);
    QFETCH(bool, fromScreen);
    QImage backdrop(100, 80, QImage::Format_RGB32);
    backdrop.fill(Qt::red);
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 60; ++x)
            backdrop.setPixel(x, y, qRgb(0, 255, 0));
    const QRect place(10, 10, 50, 40);
    const QImage screen = somethingShown ? Pattern(0, QSize(20, 10)) : QImage();

    const QImage start = PicShowFrames::StartingFrame(screen, shownSize, backdrop, place,
                                                      pictureSize, frameSize, overDrawOn);
    QCOMPARE(start.size(), frameSize);
    if (fromScreen) {
        QCOMPARE(start, screen.scaled(frameSize));
    } else {
        // Only the place's green, corner to corner: the part behind the place alone.
        QCOMPARE(start.pixel(0, 0), qRgb(0, 255, 0));
        QCOMPARE(start.pixel(frameSize.width() - 1, frameSize.height() - 1), qRgb(0, 255, 0));
    }
}

void tst_PicShowEffects::noHairlines_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QSize>("size");
    for (int style : {137, 138, 139, 140, 141, 142, 143, 146, 147, 148, 149, 153, 164, 167}) {
        // The contact sheet's thumbnails, and a size whose cells differ by a pixel.
        for (QSize size : {QSize(192, 108), QSize(251, 141), QSize(1023, 767)})
            QTest::addRow("%d at %dx%d", style, size.width(), size.height()) << style << size;
    }
}

// The blinds, and the shreds whose pieces grow inside a grid of cells: whatever is left of
// the old picture is a whole piece or a band at least two pixels wide, never a hairline
// that draws the grid like graph paper while the pieces close up.
void tst_PicShowEffects::noHairlines()
{
    QFETCH(int, style);
    QFETCH(QSize, size);
    const QRgb old = qRgb(200, 40, 40);
    const QImage start = Flat(size, old), next = Flat(size, qRgb(30, 60, 160));
    QImage frame;
    for (int progress = 4; progress < 100; progress += 4) {
        ComposeFrame(style, start, next, progress, frame);
        QPoint at;
        const int thinnest = ThinnestRun(frame, old, &at);
        QVERIFY2(thinnest >= 2, qPrintable(u"%1 %: a line %2 px wide at (%3, %4)"_s.arg(progress)
                                               .arg(thinnest)
                                               .arg(at.x())
                                               .arg(at.y())));
    }
}

void tst_PicShowEffects::finishedPiecesCover_data()
{
    QTest::addColumn<int>("style");
    const QList<int> pieces = {60,  61,  62,  63,  64,  65,  66,  67,  68,  71,  72,  73,  74,
                               75,  76,  77,  78,  79,  118, 128, 137, 138, 139, 140, 141, 142,
                               143, 146, 147, 148, 149, 152, 153, 164, 167, 170, 171};
    for (int style : pieces)
        QTest::addRow("%d", style) << style;
    for (int style = 86; style <= 109; ++style)
        QTest::addRow("%d", style) << style;
}

// Effects made of bars, strips or cells finish their pieces one by one, and a finished piece
// stays as it is until the last frame: at the end of its course each piece must have
// uncovered the whole of its place, or a seam of the old picture shows for the rest of the
// transition. Odd sizes, since halves taken by integer division lose a pixel there.
void tst_PicShowEffects::finishedPiecesCover()
{
    QFETCH(int, style);
    for (QSize size : {QSize(241, 135), QSize(240, 135), QSize(1023, 767), QSize(7, 3)}) {
        const QImage next = Flat(size, qRgb(30, 60, 160));
        QCOMPARE(AtTheEnd(style, Flat(size, qRgb(200, 40, 40)), next), next);
    }
}

QTEST_APPLESS_MAIN(tst_PicShowEffects)
#include "tst_PicShowEffects.moc"
