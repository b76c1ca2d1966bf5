/*
 * Drives Tiles::BuildRoomTiles against SQLite files, made either by the roomdb tool or by
 * NewDatabase from schema statements plus inserts, and checks the TileList it fills: tile count,
 * rows and columns, each tile's markup against BuildRoomTileText, the text position and the
 * layout. init gives every case a fresh list, sized like the board's tile area, and a fresh
 * RoomStore, and cleanup deletes both, so a case only has to open the store on its own file. Cases
 * cover replaced tiles, a hidden list, empty and null data, a rate that fails to convert, a
 * missing table, and screenshots.
 */
#include "board/tiles/BuildRoomTiles.h"
#include "board/tiles/TileText.h"
#include "controls/tiles/PictureContainer.h"
#include "controls/tiles/TileList.h"
#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every case builds its connection string here, so the demo file, NewDatabase's files and the
// schema lookup all share one quoted form.
QString SqliteConnection(const QString &file)
{
    return u"Provider=SQLite;Data Source=\"%1\""_s.arg(file);
}

// The statements of rates/schema/sqlite.sql, as tools/roomdb runs them.
QStringList SqliteSchema()
{
    // value() is taken unchecked, so the cases rely on StatementsFor returning statements for a
    // SQLite connection string.
    return RoomSchema::StatementsFor(SqliteConnection(u"Database.accdb"_s)).value();
}

} // namespace

// BuildRoomTiles on real SQLite files: the demo database that tools/roomdb makes, and
// files with the rows each case needs.
class tst_BuildRoomTiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void demoRooms();
    void replacesWhatTheListHeld();
    void hiddenListStillGetsItsTiles();
    void emptyTable();
    void nullFieldsReadAsEmptyAndZero();
    void conversionErrorKeepsEarlierTiles_data();
    void conversionErrorKeepsEarlierTiles();
    void missingTableLeavesTheListAlone();
    void fiveRoomsScreenshot();
    void sixRoomsWrapInNarrowerTiles();

private:
    QString NewDatabase(const QString &name, const QStringList &statements);
    void Screenshot(const QString &name);

    // One temporary folder for the whole run; each case names its own file in it, and the files
    // stay until the test object goes.
    QTemporaryDir m_folder;
    // Loaded once in initTestCase; each new TileList points at this container, which outlives the
    // lists deleted in cleanup.
    PictureContainer m_pictures;
    // Owned raw pointers, created in init and deleted in cleanup, so no tile or open connection
    // carries from one case to the next.
    TileList *m_list = nullptr;
    RoomStore *m_store = nullptr;
};

void tst_BuildRoomTiles::initTestCase()
{
    QVERIFY(m_folder.isValid());
    Fonts::InstallSubstitutes();
    Tiles::LoadTilePictures(m_pictures);
}

void tst_BuildRoomTiles::init()
{
    m_list = new TileList;
    m_list->setPictureContainer(&m_pictures);
    // 851 by 923 pixels, the height being 1080 less 103 and 54; demoRooms relies on this width to
    // put the fifth tile past the right edge.
    m_list->resize(851, 1080 - 103 - 54);
    m_store = new RoomStore;
}

void tst_BuildRoomTiles::cleanup()
{
    delete m_store;
    delete m_list;
}

// A new SQLite file holding whatever the statements make.
QString tst_BuildRoomTiles::NewDatabase(const QString &name, const QStringList &statements)
{
    const QString file = m_folder.filePath(name);
    // Opening for writing creates the empty file; the QFile temporary closes it again at the end
    // of the statement, before RoomStore opens it.
    QFile(file).open(QIODevice::WriteOnly);
    // A store of its own that ends with this function, separate from m_store, which the case opens
    // afterwards on the returned string.
    RoomStore store;
    store.Open(SqliteConnection(file));
    // Statements run one by one in the given order, so a later Update or Insert sees the rows of
    // earlier ones.
    for (const QString &statement : statements)
        store.Execute({statement}, {});
    // Returns the connection string, not the path, ready for RoomStore::Open.
    return SqliteConnection(file);
}

void tst_BuildRoomTiles::Screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
    // Screenshots are written only when ZORVANE_SCREENSHOTS names a folder; otherwise the case
    // saves nothing and still passes.
    if (!folder.isEmpty())
        QVERIFY(m_list->grab().save(QDir(folder).filePath(name)));
}

void tst_BuildRoomTiles::demoRooms()
{
    const QString file = m_folder.filePath(u"Database.accdb"_s);
    // tools/roomdb must build the demo file with --samples and exit with 0 before the tiles are
    // read.
    QCOMPARE(QProcess::execute(QStringLiteral(ZORVANE_ROOMDB), {file, u"--samples"_s}), 0);
    m_store->Open(SqliteConnection(file));
    Tiles::BuildRoomTiles(*m_store, *m_list);

    // Tile i is compared with room i, so the tiles must come out in the order SampleRooms lists
    // them.
    const QList<RoomRecord> rooms = RoomSchema::SampleRooms();
    QCOMPARE(m_list->tileCount(), rooms.size());
    QCOMPARE(m_list->rows(), 2);
    // Five sample rooms give TileColumnCount(5) = 2 columns over the two rows.
    QCOMPARE(m_list->columns(), Tiles::TileColumnCount(int(rooms.size())));
    for (int i = 0; i < rooms.size(); ++i) {
        const Tile &tile = m_list->tile(i);
        QCOMPARE(tile.content, Tiles::BuildRoomTileText(rooms[i]));
        QCOMPARE(tile.textPosition, TileTextPosition::Custom);
        QCOMPARE(tile.textLeft, 30);
        QCOMPARE(tile.textTop, 10);
    }
    // Five rooms: a 2 x 2 page on screen, the fifth beyond the right edge.
    QVERIFY(m_list->tileRect(3).right() < m_list->width());
    QVERIFY(m_list->tileRect(4).left() >= m_list->width());
    Screenshot(u"tiles-demo.png"_s);
}

void tst_BuildRoomTiles::replacesWhatTheListHeld()
{
    m_store->Open(NewDatabase(
        u"one.db"_s, SqliteSchema() + QStringList{u"Insert into Room (Roomname) values ('A')"_s}));
    // Three leftover tiles and seven columns must both be replaced: one room gives one tile and
    // TileColumnCount(1) = 1 column.
    for (int i = 0; i < 3; ++i)
        m_list->appendTile();
    m_list->setColumns(7);
    Tiles::BuildRoomTiles(*m_store, *m_list);
    QCOMPARE(m_list->tileCount(), 1);
    QCOMPARE(m_list->columns(), 1);
}

// PicAlong "1" hides the list before the build; the tiles are built all the same and
// the build leaves the visibility alone.
void tst_BuildRoomTiles::hiddenListStillGetsItsTiles()
{
    m_store->Open(NewDatabase(
        u"hidden.db"_s, SqliteSchema() + QStringList{u"Insert into Room (Code) values ('BJ')"_s}));
    // TileListVisible("1") is false, so the list is hidden before BuildRoomTiles runs.
    m_list->setVisible(Tiles::TileListVisible(u"1"_s));
    Tiles::BuildRoomTiles(*m_store, *m_list);
    QVERIFY(m_list->isHidden());
    QCOMPARE(m_list->tileCount(), 1);
}

void tst_BuildRoomTiles::emptyTable()
{
    m_store->Open(NewDatabase(u"empty.db"_s, SqliteSchema()));
    // The earlier tile must go although no row replaces it, and the columns fall to
    // TileColumnCount(0) = 1, never 0.
    m_list->appendTile();
    Tiles::BuildRoomTiles(*m_store, *m_list);
    QCOMPARE(m_list->tileCount(), 0);
    QCOMPARE(m_list->columns(), 1);
}

void tst_BuildRoomTiles::nullFieldsReadAsEmptyAndZero()
{
    // Roomname and Code are NULL and the later columns are left out; the tile must match a record
    // with empty strings and zero rates.
    m_store->Open(NewDatabase(u"nulls.db"_s,
                              SqliteSchema() +
                                  QStringList{u"Insert into Room (Roomname, Code, Stdprice) values "
                                              u"(NULL, NULL, 99.5)"_s}));
    Tiles::BuildRoomTiles(*m_store, *m_list);
    QCOMPARE(m_list->tileCount(), 1);
    QCOMPARE(m_list->tile(0).content,
             Tiles::BuildRoomTileText({QString(), QString(), 99.5, 0, 0, QString()}));
    QVERIFY(m_list->tile(0).content.contains(u"￥0.00</b> (执行价)"_s));
}

void tst_BuildRoomTiles::conversionErrorKeepsEarlierTiles_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cut"); // what the partial tile ends with
    // Each row breaks one rate of the second room; cut is the markup that tile must end with,
    // stopping right after the currency sign of the broken rate, so the three rows check the three
    // places a rate is formatted.
    QTest::newRow("listed rate not a number")
        << u"Stdprice"_s << u"'abc'"_s
        << u"房价:</font><ul><li  type=\"SQUARE\" color=\"clRed\"> "
           u"<font size=\"26\" face=\"黑体\"><b>￥"_s;
    QTest::newRow("executed rate empty")
        << u"Saleprice"_s << u"''"_s
        << u"(挂牌价)</font><li type=\"SQUARE\" color=\"clRed\"><b>"
           u"<font size=\"26\" face=\"黑体\">￥"_s;
    // '12,5' must fail like plain text rather than read as 12.5.
    QTest::newRow("member rate with a comma")
        << u"clubprice"_s << u"'12,5'"_s
        << u"(执行价)</font><li type=\"SQUARE\" color=\"clRed\"><b>"
           u"<font size=\"26\" face=\"黑体\">￥"_s;
}

// An older database with rates in text columns: the room whose rate is no number ends the
// build; the tiles before it stay and it keeps the markup assembled up to that rate.
void tst_BuildRoomTiles::conversionErrorKeepsEarlierTiles()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, cut);
    const QString insert = u"Insert into Room (Roomname,Code,Stdprice,Saleprice,clubprice,Flag) "
                           u"values (%1)"_s;
    // Rooms are inserted as 甲, 乙, 丙; only 乙 gets the bad value, so 甲 is complete, 乙 is cut and 丙
    // is never reached.
    m_store->Open(NewDatabase(
        u"text-rates-%1.db"_s.arg(column),
        {u"Create Table Room (ID Integer Primary Key, Roomname Text, Code Text, Stdprice "
         u"Text, Saleprice Text, clubprice Text, Flag Text)"_s,
         insert.arg(u"'甲', 'BJ', '268', '198', '168', '3'"_s),
         insert.arg(u"'乙', 'DJ', '300', '200', '100', '4'"_s),
         u"Update Room Set %1 = %2 Where Code = 'DJ'"_s.arg(column, value),
         insert.arg(u"'丙', 'TF', '1', '2', '3', '5'"_s)}));
    // The bad rate throws BoardError instead of skipping the room, and the list keeps what was
    // appended before the throw.
    QVERIFY_THROWS_EXCEPTION(BoardError, Tiles::BuildRoomTiles(*m_store, *m_list));
    QCOMPARE(m_list->tileCount(), 2);
    QCOMPARE(m_list->tile(0).content,
             Tiles::BuildRoomTileText({u"甲"_s, u"BJ"_s, 268, 198, 168, u"3"_s}));
    QCOMPARE(m_list->tile(0).textPosition, TileTextPosition::Custom);
    const QString whole = Tiles::BuildRoomTileText({u"乙"_s, u"DJ"_s, 300, 200, 100, u"4"_s});
    const QString partial = m_list->tile(1).content;
    QVERIFY2(partial.endsWith(cut), qPrintable(partial));
    // The partial tile is a true prefix of the complete text for the same room.
    QVERIFY(whole.startsWith(partial));
    // Only finished tiles get the Custom position; the cut tile stays at TopLeft.
    QCOMPARE(m_list->tile(1).textPosition, TileTextPosition::TopLeft);
}

void tst_BuildRoomTiles::missingTableLeavesTheListAlone()
{
    m_store->Open(NewDatabase(u"no-room.db"_s, {u"Create Table Other (ID Integer)"_s}));
    m_list->appendTile();
    // With no Room table the read throws before the list is touched, so the tile appended here is
    // still the only one.
    QVERIFY_THROWS_EXCEPTION(BoardError, Tiles::BuildRoomTiles(*m_store, *m_list));
    QCOMPARE(m_list->tileCount(), 1);
}

// Five rooms of our own, among them the description's example, a name holding a line
// break and an index outside 1 to 5; the fifth lies on the second page.
void tst_BuildRoomTiles::fiveRoomsScreenshot()
{
    const QString insert = u"Insert into Room (Roomname,Code,Stdprice,Saleprice,clubprice,Flag) "
                           u"values (%1)"_s;
    m_store->Open(NewDatabase(
        u"five.db"_s,
        SqliteSchema() +
            QStringList{insert.arg(u"'商务标间', 'BJ', 268, 198, 168, 3"_s),
                        insert.arg(u"'商务<br/>大床房', 'dj', 1234567.891, 99.5, 0, 5"_s),
                        insert.arg(u"'豪华大床房', 'HDJ', 588, 428, 398, 0"_s),
                        insert.arg(u"'总统套房', 'TF', 1888, 1688, 1588, 1"_s),
                        insert.arg(u"'第二页', 'QZ', 1, 2, 3, 2"_s)}));
    Tiles::BuildRoomTiles(*m_store, *m_list);
    // Five rooms give TileColumnCount(5) = 2 columns, so with two rows the fifth falls on the
    // second page.
    QCOMPARE(m_list->tileCount(), 5);
    QCOMPARE(m_list->columns(), 2);
    Screenshot(u"tiles-five.png"_s);
}

// Six rooms make three columns 281 px wide: with the real fonts the rate lines wrap at
// their space and nothing but a single word passes the wrapping width.
void tst_BuildRoomTiles::sixRoomsWrapInNarrowerTiles()
{
    const QString file = m_folder.filePath(u"six.accdb"_s);
    // The demo rooms plus the one inserted below make six, and TileColumnCount(6) gives 3 columns.
    QCOMPARE(QProcess::execute(QStringLiteral(ZORVANE_ROOMDB), {file, u"--samples"_s}), 0);
    m_store->Open(SqliteConnection(file));
    m_store->Execute({u"Insert into Room (Roomname,Code,Stdprice,Saleprice,clubprice,Flag) "
                      u"values ('经济单人间', 'TF', 128, 98, 88, 1)"_s},
                     {});
    Tiles::BuildRoomTiles(*m_store, *m_list);
    QCOMPARE(m_list->columns(), 3);
    for (int i = 0; i < m_list->tileCount(); ++i) {
        // Two pixels come off each side of the tile; right() + 1 turns QRect's inclusive right
        // edge into the exclusive edge the wrap width is measured to.
        const QRect inner = m_list->tileRect(i).adjusted(2, 2, -2, -2);
        const qreal wrap = inner.right() + 1 - m_list->textOrigin(i).x();
        const Markup::LayoutResult &layout = m_list->tileLayout(i);
        for (const Markup::TextRun &run : layout.texts)
            QVERIFY2(run.box.right() <= wrap || !run.text.trimmed().contains(u' '),
                     qPrintable(run.text));
        QVERIFY(layout.lineCount > 8); // the rate lines wrapped
    }
    Screenshot(u"tiles-six.png"_s);
}

QTEST_MAIN(tst_BuildRoomTiles)
#include "tst_BuildRoomTiles.moc"
