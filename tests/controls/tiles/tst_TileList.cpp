/*
 * Tests for a paged tile grid that render it with grab() and check pixels against its appearance:
 * fills, border, gradients, pointer-over and selection, text placement and wrapping, clearing, and
 * replacing every tile in one step. Each test gets a fresh 851 x 923 list with a 2 x 2 grid,
 * sharing one picture container that holds a 40 x 20 pure-blue picture. Counting pure-blue pixels
 * therefore tells how many pictures were drawn. The helpers below blend and compare colours with a
 * small tolerance for rounding.
 */
#include "controls/tiles/PictureContainer.h"
#include "controls/tiles/TileGeometry.h"
#include "controls/tiles/TileList.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QColor Over(const QColor &top, const QColor &below)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a),
                            top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

bool Near(const QColor &a, const QColor &b)
{
    // Allows up to 3 per channel and ignores alpha, so gradient and blending rounding still match.
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 &&
           qAbs(a.blue() - b.blue()) <= 3;
}

void Move(QWidget &widget, QPoint at)
{
    // A move with no buttons, sent straight to the widget, drives pointer-over tracking without a
    // real pointer.
    QMouseEvent event(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

class tst_TileList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fillsBorderAndBackground();
    void pointerOverAndSelectedFills();
    void laterPagesAreNotDrawn();
    void textBoxAndWrappingWidth();
    void clearRemovesEverything();
    void replaceInOneStep_data();
    void replaceInOneStep();

private:
    QImage Grab() { return m_list->grab().toImage(); }
    TileList *m_list = nullptr;
    // Outlives every list; init hands each new list a pointer to it.
    PictureContainer m_pictures;
};

void tst_TileList::initTestCase()
{
    // Runs once, before any list exists, so every test draws its text with the same substitute
    // fonts.
    Fonts::InstallSubstitutes();
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 255));
    m_pictures.Add(u"BLUE.png"_s, picture);
}

void tst_TileList::init()
{
    m_list = new TileList;
    m_list->setPictureContainer(&m_pictures);
    m_list->resize(851, 923);
    m_list->setRows(2);
    m_list->setColumns(2);
}

void tst_TileList::cleanup()
{
    delete m_list;
    m_list = nullptr;
}

void tst_TileList::fillsBorderAndBackground()
{
    m_list->appendTile();
    const QImage image = Grab();
    const TileListAppearance &look = m_list->appearance();
    QCOMPARE(image.pixelColor(1, 1), look.background);
    // An empty slot of the grid shows the list's background.
    QCOMPARE(image.pixelColor(600, 600), look.background);
    // The normal fill is blended over the background before it is compared.
    QVERIFY(Near(image.pixelColor(200, 200), Over(look.normal.top, look.background)));
    // These points lie on the first tile's left and bottom edges.
    QVERIFY(Near(image.pixelColor(2, 200), look.border));
    QVERIFY(Near(image.pixelColor(200, 459), look.border));
}

void tst_TileList::pointerOverAndSelectedFills()
{
    m_list->appendTile();
    m_list->appendTile();
    const TileListAppearance &look = m_list->appearance();
    // This point lies in the right-hand tile of the first row.
    Move(*m_list, QPoint(600, 100));
    QCOMPARE(m_list->hoveredTile(), 1);
    QTest::mouseClick(m_list, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(m_list->selectedTile(), 0);
    const QImage image = Grab();
    // The gradients run from the tile's top to its bottom.
    QVERIFY(Near(image.pixelColor(600, 4), Over(look.hovered.top, look.background)));
    QVERIFY(Near(image.pixelColor(600, 456), look.hovered.bottom));
    QVERIFY(Near(image.pixelColor(100, 4), look.selected.top));
    QVERIFY(Near(image.pixelColor(100, 456), look.selected.bottom));
    // Nothing lies here, because the second row of the grid is empty.
    Move(*m_list, QPoint(600, 900));
    QCOMPARE(m_list->hoveredTile(), -1);
}

// Five tiles in a 2 x 2 grid: the fifth lies on the second page, right of the list.
void tst_TileList::laterPagesAreNotDrawn()
{
    for (int i = 0; i < 5; ++i) {
        const int tile = m_list->appendTile();
        m_list->setTileContent(tile, u"<img src=\"blue.png\"/>"_s);
    }
    // A 2 x 2 page holds four tiles, so the fifth starts at or beyond the list's right edge.
    QVERIFY(m_list->tileRect(4).left() >= m_list->width());
    QCOMPARE(m_list->tileAt(QPoint(10, 10)), 0);
    QCOMPARE(m_list->tileAt(QPoint(850, 10)), -1);
    const QImage image = Grab();
    int bluePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bluePixels += image.pixel(x, y) == qRgb(0, 0, 255);
    // The four tiles on the first page each show one whole 40 x 20 picture; the fifth tile adds no
    // pixels.
    QCOMPARE(bluePixels, 4 * 40 * 20);
}

// A custom text box starts at TextLeft, TextTop inside the inner rectangle and wraps at
// the inner rectangle's right edge.
void tst_TileList::textBoxAndWrappingWidth()
{
    const int tile = m_list->appendTile();
    m_list->setTileContent(tile, QString(u"word "_s).repeated(200));
    m_list->setTileTextPosition(tile, TileTextPosition::Custom, 30, 10);
    // The inner rectangle starts 4 pixels inside the tile, and the custom offset of 30, 10 is
    // added to that.
    QCOMPARE(m_list->textOrigin(tile), QPoint(4 + 30, 4 + 10));
    const Markup::LayoutResult &layout = m_list->tileLayout(tile);
    QVERIFY(layout.lineCount > 5);
    for (const Markup::TextRun &run : layout.texts)
        QVERIFY2(run.box.right() - 4 <= 418 - 30, qPrintable(run.text));
    const QImage image = Grab();
    int dark = 0;
    // This region starts at the text origin (34, 14); dark pixels there show that text was drawn.
    for (int y = 14; y < 40; ++y)
        for (int x = 34; x < 200; ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    QVERIFY(dark > 50);
    // The margin above and left of the text origin stays light.
    for (int y = 5; y < 14; ++y)
        for (int x = 5; x < 34; ++x)
            QVERIFY(qGray(image.pixel(x, y)) > 150);
}

void tst_TileList::clearRemovesEverything()
{
    m_list->appendTile();
    QTest::mouseClick(m_list, Qt::LeftButton, {}, QPoint(100, 100));
    // Clearing must also drop the selection made by the click.
    m_list->clearTiles();
    QCOMPARE(m_list->tileCount(), 0);
    QCOMPARE(m_list->selectedTile(), -1);
    const QImage image = Grab();
    QCOMPARE(image.pixelColor(200, 200), m_list->appearance().background);
}

// A list on screen that gets new tiles is painted once, with the new tiles only: never empty
// or half filled in between. A selected tile that still exists stays selected.
void tst_TileList::replaceInOneStep_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::newRow("more tiles, selection kept") << 5 << 1;
    QTest::newRow("fewer tiles, selection gone") << 1 << -1;
    QTest::newRow("none") << 0 << -1;
}

void tst_TileList::replaceInOneStep()
{
    QFETCH(int, count);
    QFETCH(int, selected);
    for (int i = 0; i < 3; ++i)
        m_list->setTileContent(m_list->appendTile(), u"old"_s);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list));
    QTest::mouseClick(m_list, Qt::LeftButton, {}, QPoint(600, 100));
    QCOMPARE(m_list->selectedTile(), 1);

    // Records the tile count seen at each paint and returns false, so painting still happens.
    struct PaintCounter : QObject
    {
        const TileList *list;
        QList<int> tilesAtPaint;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                tilesAtPaint << list->tileCount();
            return false;
        }
    } counter;
    counter.list = m_list;
    // Flushes the paints left over from show and the click, so only paints caused by the
    // replacement are counted.
    QCoreApplication::processEvents();
    m_list->installEventFilter(&counter);
    QList<Tile> tiles;
    for (int i = 0; i < count; ++i)
        tiles << Tile{u"<img src=\"blue.png\"/> new %1"_s.arg(i), TileTextPosition::Custom, 30, 10};
    m_list->replaceTiles(tiles, 3);
    // Exactly one paint occurs, and it already sees the new count; the second check confirms that
    // no later paint follows.
    QTRY_COMPARE(counter.tilesAtPaint, QList<int>{count});
    QCoreApplication::processEvents();
    QCOMPARE(counter.tilesAtPaint, QList<int>{count});
    m_list->removeEventFilter(&counter);

    QCOMPARE(m_list->tileCount(), count);
    QCOMPARE(m_list->columns(), 3);
    // Tile 1 stays selected only when the new list still has a tile 1.
    QCOMPARE(m_list->selectedTile(), selected);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(m_list->tile(i).content, tiles[i].content);
        QCOMPARE(m_list->textOrigin(i),
                 TileGeometry::InnerRect(m_list->tileRect(i)).topLeft() + QPoint(30, 10));
    }
    const QImage image = Grab();
    int bluePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bluePixels += image.pixel(x, y) == qRgb(0, 0, 255);
    // With 3 columns and 2 rows, a page holds 6 tiles, so at most 6 pictures are drawn; five tiles
    // give 5 x 800 blue pixels.
    QCOMPARE(bluePixels, std::min(count, 6) * 40 * 20);
}

QTEST_MAIN(tst_TileList)
#include "tst_TileList.moc"
