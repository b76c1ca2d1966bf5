// The board with [Board] Live=1 on a real database: an SQLite file by default, or the
// PostgreSQL server named by ZORVANE_TEST_PG (pg-run.sh starts a throwaway one and gives
// ZORVANE_TEST_PG_CTL to stop and start it).
#include "TestHttpServer.h"
#include "board/Display_main.h"
#include "board/live/LiveJournal.h"
#include "board/tiles/TileText.h"
#include "board/weather/WeatherUpdater.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "controls/tiles/TileList.h"
#include "controls/tiplabel/TipLabel.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

void WritePicture(const QString &path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// Counts the tile list's paints and how many tiles each one showed.
struct PaintLog : QObject
{
    explicit PaintLog(TileList *list) : list(list) { list->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            tiles << list->tileCount();
        return false;
    }
    TileList *list;
    QList<int> tiles;
};

} // namespace

class tst_LiveBoard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void changeFromAnotherConnectionReachesTheTiles_data();
    void changeFromAnotherConnectionReachesTheTiles();
    void editorsOwnWriteReachesTheTiles();
    void liveOffKeepsTheTilesOfTheStart();
    void paramsEditAppliesWhileRunning();
    void picturesJoinAndLeaveTheSlideshow();
    void serverStoppedAndStartedAgain();
    void serverDownAtStart();
    void serverWithoutTheNoticeIsNamed();

private:
    bool OnPostgres() const { return !m_pg.isEmpty(); }
    void WriteParams(bool live, const QString &weatherHost = {});
    std::unique_ptr<TDisplay_mainForm> StartBoard();
    QStringList ExpectedMarkups();
    static QStringList Markups(const TileList &list);
    static bool Control(const char *command);
    int Said(const QString &part) const;

    QString m_pg = qEnvironmentVariable("ZORVANE_TEST_PG");
    std::unique_ptr<QTemporaryDir> m_site;
    QString m_connStr;
    std::unique_ptr<RoomStore> m_office; // another program's connection to the same table
    QList<Messages::Shown> m_boxes;
    QStringList m_journal;
};

void tst_LiveBoard::init()
{
    m_boxes.clear();
    m_journal.clear();
    Messages::SetPresenterForTesting([this](const Messages::Shown &box) {
        m_boxes.append(box);
        return true;
    });
    Monitors::SetSourceForTesting([] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; });
    LiveJournal::SetSinkForTesting([this](const QString &line) { m_journal << line; });
    m_site = std::make_unique<QTemporaryDir>();
    // The board checks for the file whatever its database.
    QFile database(m_site->filePath(u"Database.accdb"_s));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.close();
    m_connStr = OnPostgres() ? m_pg : u"Provider=SQLite;Data Source="_s + database.fileName();
    m_office = std::make_unique<RoomStore>();
    QVERIFY(m_office->Open(m_connStr));
    if (OnPostgres())
        QVERIFY(m_office->Execute({u"Drop Table If Exists Room"_s}, {}));
    QVERIFY(RoomSchema::CreateTable(*m_office, m_connStr));
    QVERIFY(RoomSchema::AddSampleRooms(*m_office));
    WritePicture(m_site->filePath(u"images/a.png"_s), Qt::darkCyan);
    WritePicture(m_site->filePath(u"images/b.png"_s), Qt::darkRed);
}

void tst_LiveBoard::cleanup()
{
    m_office.reset();
    m_site.reset();
    LiveJournal::SetSinkForTesting({});
    Messages::SetPresenterForTesting({});
    Monitors::SetSourceForTesting({});
}

void tst_LiveBoard::WriteParams(bool live, const QString &weatherHost)
{
    const QString constr =
        OnPostgres() ? m_pg + u";Workstation ID="_s : u"Provider=SQLite;Data Source="_s;
    const QString basepath = OnPostgres() ? QString() : u"/Database.accdb"_s;
    QString text = u"[City]\nCode=101270101\n[connection]\nconstr="_s + constr +
                   u"\nbasename=old\nbasepath="_s + basepath +
                   u"\n[PicAlong]\nAlong=2\n[MoveShow]\nMsg=欢迎光临\n"_s;
    if (!weatherHost.isEmpty())
        text += u"[Weather]\nHost="_s + weatherHost + u"\n"_s;
    if (live)
        text += u"[Board]\nLive=1\n"_s;
    QFile file(Settings::ParamsPath(m_site->path()));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

std::unique_ptr<TDisplay_mainForm> tst_LiveBoard::StartBoard()
{
    auto board = std::make_unique<TDisplay_mainForm>(m_site->path());
    board->resize(1920, 1080);
    board->show();
    return board;
}

QStringList tst_LiveBoard::ExpectedMarkups()
{
    const Result<QList<RoomRecord>> rooms = m_office->ReadTileRooms();
    if (!rooms)
        qFatal("the office cannot read: %s", qPrintable(rooms.error()));
    return Tiles::BuildRoomTileTexts(rooms.value()).markups;
}

QStringList tst_LiveBoard::Markups(const TileList &list)
{
    QStringList markups;
    for (int i = 0; i < list.tileCount(); ++i)
        markups << list.tile(i).content;
    return markups;
}

bool tst_LiveBoard::Control(const char *command)
{
    return QProcess::execute(qEnvironmentVariable("ZORVANE_TEST_PG_CTL"),
                             {QString::fromLatin1(command)}) == 0;
}

int tst_LiveBoard::Said(const QString &part) const
{
    return int(std::count_if(m_journal.cbegin(), m_journal.cend(),
                             [&](const QString &line) { return line.contains(part); }));
}

#define TILES board->findChild<TileList *>(u"AdvSmoothTileList1"_s)

// What another program does to table Room shows on the tiles while the board runs: the list
// goes from the old tiles to the new ones without a paint in between, and the slideshow
// goes on with its pictures.
void tst_LiveBoard::changeFromAnotherConnectionReachesTheTiles_data()
{
    QTest::addColumn<QStringList>("statement");
    QTest::addColumn<QList<QPair<QString, QString>>>("params");
    using Params = QList<QPair<QString, QString>>;
    QTest::newRow("rate changed") << RoomStatements::Change
                                  << Params{{u"Roomname"_s, u"标准间"_s}, {u"Std"_s, u"588"_s},
                                            {u"sale"_s, u"466"_s},        {u"club"_s, u"399"_s},
                                            {u"Flag"_s, u"4"_s},          {u"Code"_s, u"BJ"_s}};
    QTest::newRow("room added") << RoomStatements::Add
                                << Params{
                                       {u"Roomname"_s, u"总统套房"_s}, {u"Code"_s, u"ZT"_s},
                                       {u"Stdprice"_s, u"3888"_s},     {u"Saleprice"_s, u"2888"_s},
                                       {u"clubprice"_s, u"2588"_s},    {u"Flag"_s, u"5"_s}};
    QTest::newRow("room deleted") << RoomStatements::Delete << Params{{u"Code"_s, u"DJ"_s}};
}

void tst_LiveBoard::changeFromAnotherConnectionReachesTheTiles()
{
    QFETCH(QStringList, statement);
    using Params = QList<QPair<QString, QString>>;
    QFETCH(Params, params);
    WriteParams(true);
    auto board = StartBoard();
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    const QStringList before = ExpectedMarkups();
    QCOMPARE(Markups(*TILES), before);
    const SlideshowState slides = board->Slides();
    PaintLog paints(TILES);

    QList<std::pair<QString, QString>> bound(params.cbegin(), params.cend());
    QVERIFY(m_office->Execute(statement, bound));
    const QStringList after = ExpectedMarkups();
    QVERIFY(after != before);
    QTRY_COMPARE_WITH_TIMEOUT(Markups(*TILES), after, 5000);
    QTRY_VERIFY(!paints.tiles.isEmpty());
    QVERIFY2(!paints.tiles.contains(0), "the tile list was painted empty");
    QCOMPARE(board->Slides().ImageFiles, slides.ImageFiles);
    QCOMPARE(board->Slides().NextImage, slides.NextImage);
    QVERIFY(m_boxes.isEmpty());
}

// The board's own room-rate editor writes on the board's connection, whose commits SQLite's
// change counter does not count; they show as well.
void tst_LiveBoard::editorsOwnWriteReachesTheTiles()
{
    WriteParams(true);
    auto board = StartBoard();
    const QStringList before = Markups(*TILES);
    auto *store = board->findChild<RoomStore *>(u"ADOConnection1"_s);
    QVERIFY(store->Execute(RoomStatements::Delete, {{u"Code"_s, u"TF"_s}}));
    QTRY_COMPARE_WITH_TIMEOUT(Markups(*TILES), ExpectedMarkups(), 5000);
    QCOMPARE(TILES->tileCount(), before.size() - 1);
}

// Without [Board] Live the board is what it always was: the tiles of the start stay, nothing
// is said, and (on PostgreSQL, where the server shows it) the board's connection runs no
// statement after the creation's read.
void tst_LiveBoard::liveOffKeepsTheTilesOfTheStart()
{
    WriteParams(false);
    auto board = StartBoard();
    const QStringList before = Markups(*TILES);
    QCOMPARE(before, ExpectedMarkups());
    const auto boardSession = [this] {
        return m_office->Read(u"Select query, state_change From pg_stat_activity Where "
                              "datname = current_database() And pid <> pg_backend_pid() "
                              "And backend_type = 'client backend'"_s);
    };
    QList<QList<QVariant>> session;
    if (OnPostgres()) {
        session = boardSession()->rows;
        QCOMPARE(session.size(), 1);
        QCOMPARE(session[0][0].toString(), RoomStatements::TileRead);
    }
    QVERIFY(m_office->Execute(RoomStatements::Delete, {{u"Code"_s, u"BJ"_s}}));
    QVERIFY(ExpectedMarkups() != before);
    QTest::qWait(2500);
    QCOMPARE(Markups(*TILES), before);
    QVERIFY(m_journal.isEmpty());
    if (OnPostgres())
        QCOMPARE(boardSession()->rows, session);
}

// A tip text, a picture mode and a city code saved into Params.ini (replaced by a rename,
// as the parameters dialog does) apply while the board runs; the city's weather is asked
// at once.
void tst_LiveBoard::paramsEditAppliesWhileRunning()
{
    TestHttpServer weather;
    weather.answerWith(TestHttpServer::Response(
        "HTTP/1.1 200 OK", uR"({"weatherinfo":{"city":"北京","temp1":"-3~5℃","weather1":"晴",)"
                           uR"("temp2":"-2~6℃","weather2":"多云"}})"_s.toUtf8()));
    WriteParams(true, weather.host());
    auto board = StartBoard();
    board->findChild<WeatherUpdater *>(u"IdHTTP1"_s)->SetConnectivityForTesting([] {
        return true;
    });
    auto *tip = board->findChild<TipLabel *>(u"Label3"_s);
    QCOMPARE(tip->text(), u"欢迎光临"_s);
    QVERIFY(TILES->isVisible());

    IniFile ini(Settings::ParamsPath(m_site->path()));
    const QString longer = u"温馨提示:早餐时间 6:30-10:00，欢迎品尝！"_s;
    QVERIFY(ini.Write({{Settings::MoveMsg, longer},
                       {Settings::PicAlong, u"1"_s},
                       {Settings::CityCode, u"101010100"_s}}));
    QTRY_COMPARE_WITH_TIMEOUT(tip->text(), longer, 5000);
    QCOMPARE(tip->size(), tip->sizeHint());
    QVERIFY(!TILES->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!weather.requests().isEmpty(), 5000);
    QVERIFY(weather.requests().last().contains("cityCode=101010100"));
    QCOMPARE(board->Settings().CityCode, u"101010100"_s);
    QCOMPARE(board->Settings().PicAlong, u"1"_s);
    // The line scrolls on with its new width.
    const int left = tip->x();
    QMetaObject::invokeMethod(board->findChild<QTimer *>(u"Timer2"_s), "timeout");
    QCOMPARE(tip->x(), left - 1);
    if (const QString folder = qEnvironmentVariable("ZORVANE_SCREENSHOTS"); !folder.isEmpty())
        board->grab().save(folder + u"/live-params-applied.png"_s);

    QVERIFY(ini.Write(Settings::PicAlong, u"0"_s));
    QTRY_VERIFY_WITH_TIMEOUT(TILES->isVisible(), 5000);
    QVERIFY(m_boxes.isEmpty());
}

// Pictures copied into images/ join the slideshow and removed ones leave it; the picture
// that was to come next is replaced by another, and no box ever opens, not even when the
// folder runs empty.
void tst_LiveBoard::picturesJoinAndLeaveTheSlideshow()
{
    WriteParams(true);
    auto board = StartBoard();
    QCOMPARE(board->Slides().ImageFiles, (QStringList{u"a.png"_s, u"b.png"_s}));
    const auto images = [this](const QString &name) {
        return m_site->filePath(u"images/"_s + name);
    };
    WritePicture(images(u"c.png"_s), Qt::darkGreen);
    QTRY_COMPARE_WITH_TIMEOUT(board->Slides().ImageFiles,
                              (QStringList{u"a.png"_s, u"b.png"_s, u"c.png"_s}), 5000);

    auto *slide = board->findChild<QTimer *>(u"Timer"_s);
    for (int round = 0; round < 2; ++round) {
        const QString next = board->Slides().NextImage;
        QVERIFY(!next.isEmpty());
        QVERIFY(QFile::remove(images(next)));
        QTRY_VERIFY_WITH_TIMEOUT(!board->Slides().ImageFiles.contains(next), 5000);
        QVERIFY(!board->Slides().NextImage.isEmpty());
        QVERIFY(board->Slides().NextImage != next);
        QMetaObject::invokeMethod(slide, "timeout");
        QVERIFY(board->Slides().CurrentImage != next);
    }
    QCOMPARE(board->Slides().ImageFiles.size(), 1);
    QVERIFY(QFile::remove(images(board->Slides().ImageFiles.first())));
    QTRY_VERIFY_WITH_TIMEOUT(board->Slides().ImageFiles.isEmpty(), 5000);
    QMetaObject::invokeMethod(slide, "timeout");
    QVERIFY2(m_boxes.isEmpty(), m_boxes.isEmpty() ? "" : qPrintable(m_boxes[0].text));

    WritePicture(images(u"d.png"_s), Qt::darkBlue);
    QTRY_COMPARE_WITH_TIMEOUT(board->Slides().ImageFiles, QStringList{u"d.png"_s}, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(board->Slides().NextImage, u"d.png"_s, 5000);
    QMetaObject::invokeMethod(slide, "timeout");
    QCOMPARE(board->Slides().CurrentImage, u"d.png"_s);
    QVERIFY(m_boxes.isEmpty());
}

// The server goes down and comes back while the board runs: the board keeps its tiles and
// its clock, opens no box, says so once each way, and follows the table again by itself.
void tst_LiveBoard::serverStoppedAndStartedAgain()
{
    if (!OnPostgres())
        QSKIP("an SQLite file does not go away; run under pg-run.sh for a server");
    WriteParams(true);
    auto board = StartBoard();
    const QStringList before = Markups(*TILES);
    auto *clock = board->findChild<QTimer *>(u"Timer1"_s);
    QElapsedTimer sinceTick;
    qint64 longestGapMs = 0;
    connect(clock, &QTimer::timeout, this, [&] {
        if (sinceTick.isValid())
            longestGapMs = qMax(longestGapMs, sinceTick.restart());
        else
            sinceTick.start();
    });

    QVERIFY(Control("stop"));
    QTRY_COMPARE_WITH_TIMEOUT(Said(u"does not answer"_s), 1, 5000);
    QTest::qWait(4000); // tries at 1 s and 2 s fail
    QCOMPARE(Markups(*TILES), before);
    QVERIFY(Control("start"));
    QTRY_COMPARE_WITH_TIMEOUT(Said(u"answers again"_s), 1, 30000);
    QCOMPARE(Said(u"does not answer"_s), 1);
    QVERIFY(m_boxes.isEmpty());
    qInfo("longest pause of the clock during the outage: %lld ms", longestGapMs);

    QVERIFY(m_office->Open(m_connStr));
    QVERIFY(m_office->Execute(RoomStatements::Delete, {{u"Code"_s, u"HDJ"_s}}));
    QTRY_COMPARE_WITH_TIMEOUT(Markups(*TILES), ExpectedMarkups(), 5000);
    QVERIFY(Markups(*TILES) != before);
    QVERIFY(m_boxes.isEmpty());
}

// A live board that starts while its server is down comes up without a box and shows the
// rooms once the server answers.
void tst_LiveBoard::serverDownAtStart()
{
    if (!OnPostgres())
        QSKIP("an SQLite file does not go away; run under pg-run.sh for a server");
    WriteParams(true);
    m_office->Close();
    QVERIFY(Control("stop"));
    auto board = StartBoard();
    QVERIFY2(m_boxes.isEmpty(), m_boxes.isEmpty() ? "" : qPrintable(m_boxes[0].text));
    QCOMPARE(TILES->tileCount(), 0);
    QCOMPARE(board->findChild<TipLabel *>(u"Label3"_s)->text(), u"欢迎光临"_s);
    QCOMPARE(board->Slides().ImageFiles.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(Said(u"does not answer"_s), 1, 10000);
    QVERIFY(Control("start"));
    QVERIFY(m_office->Open(m_connStr));
    QTRY_COMPARE_WITH_TIMEOUT(Markups(*TILES), ExpectedMarkups(), 30000);
    QCOMPARE(TILES->rows(), 2);
    QVERIFY(m_boxes.isEmpty());
}

// A server whose table Room is older than live boards sends no change notice: the journal
// says how to add it, once, and the board runs on with its tiles.
void tst_LiveBoard::serverWithoutTheNoticeIsNamed()
{
    if (!OnPostgres())
        QSKIP("SQLite needs no notice");
    QVERIFY(m_office->Execute({u"Drop Trigger room_changed On Room"_s}, {}));
    WriteParams(true);
    auto board = StartBoard();
    QCOMPARE(Said(u"--upgrade"_s), 1);
    QCOMPARE(Markups(*TILES), ExpectedMarkups());
    QVERIFY(m_boxes.isEmpty());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::InstallSubstitutes();
    tst_LiveBoard test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_LiveBoard.moc"
