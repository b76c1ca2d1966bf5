// The boards of a hotel group report to its PostgreSQL server, and roomdb status reads the
// reports. Runs on the server named by ZORVANE_TEST_PG (pg-run.sh starts a throwaway one);
// without it only the cases that need no server run.
#include "ReportFixtures.h"
#include "TestHttpServer.h"
#include "board/Display_main.h"
#include "board/status/BoardReporter.h"
#include "board/weather/WeatherUpdater.h"
#include "platform/Errors.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"
#include "platform/LastError.h"
#include "platform/Messages.h"
#include "platform/Monitors.h"
#include "rates/BoardStatus.h"
#include "rates/RatesHash.h"
#include "rates/RoomRates.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The journal lines of the board status report.
QStringList &Journal()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler g_previousHandler = nullptr;
const QString kRoomdb = QStringLiteral(ROOMDB);

void KeepJournal(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(u"board status:"_s))
        Journal() << text;
    g_previousHandler(type, context, text);
}

int JournalCount(const QString &part)
{
    int count = 0;
    for (const QString &line : Journal())
        count += line.contains(part) ? 1 : 0;
    return count;
}

} // namespace

using namespace ReportFixtures;

// Skips the test without a server; gives it fresh tables with one.
#define NEED_SERVER()                                                                              \
    do {                                                                                           \
        if (m_pg.isEmpty())                                                                        \
            QSKIP("no PostgreSQL server (run under tests/rates/pg-run.sh)");                       \
        freshTables();                                                                             \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class tst_BoardReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void reportsAreOptIn_data();
    void reportsAreOptIn();
    void upgradeGivesAnOlderTableTheInterval();
    void theBoardReportsWhatItShows();
    void laterReportsCarryWeatherErrorsAndOldRates();
    void aKilledBoardShowsSilent();
    void aServerGoneIsSaidOnceAndReportsResume();
    void aServerThatNeverAnswersHoldsUpNothing();

private:
    void freshTables();
    QList<BoardStatus::Row> rows();
    std::unique_ptr<struct ReportingBoard> startReportingBoard();

    const QString m_pg = qEnvironmentVariable("ZORVANE_TEST_PG");
    QList<Messages::Shown> m_shown;
    std::unique_ptr<RoomStore> m_store;
};

void tst_BoardReport::initTestCase()
{
    g_previousHandler = qInstallMessageHandler(KeepJournal);
}

void tst_BoardReport::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
}

void tst_BoardReport::init()
{
    Journal().clear();
    m_shown.clear();
    LastError::ClearForTesting();
    Messages::SetPresenterForTesting([this](const Messages::Shown &box) {
        m_shown << box;
        return true;
    });
    Monitors::SetSourceForTesting([] { return QList<QRect>{QRect(0, 0, 1920, 1080)}; });
}

void tst_BoardReport::cleanup()
{
    m_store.reset();
    Messages::SetPresenterForTesting({});
    Monitors::SetSourceForTesting({});
}

// Table Room with the demo rooms, the group's script, and no report yet.
void tst_BoardReport::freshTables()
{
    m_store = std::make_unique<RoomStore>();
    QVERIFY(m_store->Open(m_pg));
    QVERIFY(m_store->Execute({u"DROP TABLE IF EXISTS Room CASCADE"_s}, {}));
    QVERIFY(m_store->Execute({u"DROP TABLE IF EXISTS board_status"_s}, {}));
    const Status made = RoomSchema::CreateTable(*m_store, m_pg);
    QVERIFY2(made, qPrintable(made.error()));
    QVERIFY(RoomSchema::AddSampleRooms(*m_store));
}

QList<BoardStatus::Row> tst_BoardReport::rows()
{
    const Result<QList<BoardStatus::Row>> read = BoardStatus::ReadAll(*m_store);
    return read ? read.value() : QList<BoardStatus::Row>{};
}

// Nothing of the report exists unless [Board] Report=1; a board on its own SQLite file says
// once in the journal that reports need the group's server, and nothing else.
void tst_BoardReport::reportsAreOptIn_data()
{
    QTest::addColumn<bool>("postgresql");
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("reporter");
    QTest::addColumn<int>("journalLines");
    QTest::newRow("sqlite, report on") << false << u"Report=1\r\n"_s << false << 1;
    QTest::newRow("sqlite, report off") << false << u"Report=0\r\n"_s << false << 0;
    QTest::newRow("postgresql, no key") << true << u"Name=x\r\n"_s << false << 0;
    QTest::newRow("postgresql, report on") << true << u"Report=1\r\n"_s << true << 0;
}

void tst_BoardReport::reportsAreOptIn()
{
    QFETCH(bool, postgresql);
    QFETCH(QString, board);
    Site site;
    site.writePicture(u"lobby.png"_s);
    if (postgresql) {
        NEED_SERVER();
        site.writeParams(m_pg + u";Workstation ID="_s, QString(), board);
    } else {
        site.writeParams(u"Provider=SQLite;Data Source="_s, u"/Database.accdb"_s, board);
        RoomStore store;
        const QString file = site.dir.filePath(u"Database.accdb"_s);
        QVERIFY(store.Open(u"Provider=SQLite;Data Source="_s + file));
        QVERIFY(RoomSchema::CreateTable(store, u"Provider=SQLite;Data Source="_s + file));
    }
    TDisplay_mainForm window(site.dir.path());
    QVERIFY(!window.StartupEnded());
    QTEST(window.findChild<BoardReporter *>() != nullptr, "reporter");
    QTEST(int(Journal().size()), "journalLines");
    if (!Journal().isEmpty())
        QVERIFY2(Journal().first().contains(u"PostgreSQL"_s), qPrintable(Journal().first()));
    QVERIFY2(m_shown.isEmpty(), qPrintable(m_shown.value(0).text));
}

// A server whose board_status came before the interval column gets it from roomdb
// --upgrade, which may run again; the rows already there stay.
void tst_BoardReport::upgradeGivesAnOlderTableTheInterval()
{
    NEED_SERVER();
    QVERIFY(m_store->Execute({u"DROP TABLE board_status"_s}, {}));
    QVERIFY(m_store->Execute(
        {u"CREATE TABLE board_status (board_id text PRIMARY KEY, version text,"
         " started_at timestamptz, last_report timestamptz, rss_kb bigint,"
         " last_weather_ok timestamptz, last_error text, rooms integer, pictures integer,"
         " rates_hash text)"_s},
        {}));
    QVERIFY(m_store->Execute({u"INSERT INTO board_status (board_id, last_report)"
                              " VALUES ('old-board', now())"_s},
                             {}));
    for (int run = 0; run < 2; ++run) {
        const Status upgraded = RoomSchema::Upgrade(*m_store, m_pg);
        QVERIFY2(upgraded, qPrintable(upgraded.error()));
    }
    BoardStatus::Report report;
    report.boardId = u"new-board"_s;
    report.intervalSeconds = 30;
    QVERIFY(BoardStatus::Write(*m_store, report));
    QList<BoardStatus::Row> read = rows();
    std::sort(read.begin(), read.end(),
              [](const auto &a, const auto &b) { return a.boardId < b.boardId; });
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[0].boardId, u"new-board"_s);
    QCOMPARE(read[0].intervalSeconds, 30);
    QCOMPARE(read[1].boardId, u"old-board"_s);
    QVERIFY(!read[1].intervalSeconds);
}

// The real board named lobby-a on the test server, reporting every second, with a weather
// service and two pictures.
struct ReportingBoard
{
    Site site;
    TestHttpServer weather;
    std::unique_ptr<TDisplay_mainForm> window;
    BoardReporter *reporter = nullptr;
};

std::unique_ptr<ReportingBoard> tst_BoardReport::startReportingBoard()
{
    auto board = std::make_unique<ReportingBoard>();
    board->weather.answerWith(TestHttpServer::Response(
        "HTTP/1.1 200 OK", uR"({"weatherinfo":{"city":"成都","temp1":"8~15℃","weather1":"晴",)"
                           uR"("temp2":"9~16℃","weather2":"多云"}})"_s.toUtf8()));
    board->site.writeParams(m_pg + u";Workstation ID="_s, QString(),
                            u"Report=1\r\nName=lobby-a\r\n"_s, board->weather.host());
    board->site.writePicture(u"lobby.png"_s);
    board->site.writePicture(u"pool.png"_s);
    BoardPace pace;
    pace.reportMs = 1000;
    board->window = std::make_unique<TDisplay_mainForm>(board->site.dir.path(), pace);
    board->reporter = board->window->findChild<BoardReporter *>(u"BoardReporter"_s);
    return board;
}

// The real board reports its row at start: the rooms and pictures it shows, the hash of
// its tiles' rates, its version, memory and interval, no weather success and no error yet.
void tst_BoardReport::theBoardReportsWhatItShows()
{
    NEED_SERVER();
    const std::unique_ptr<ReportingBoard> board = startReportingBoard();
    QVERIFY(board->reporter);
    QSignalSpy reported(board->reporter, &BoardReporter::reported);
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 20000);
    QVERIFY2(reported.first().at(0).toBool(), qPrintable(reported.first().at(2).toString()));

    const QList<BoardStatus::Row> read = rows();
    QCOMPARE(read.size(), 1);
    const BoardStatus::Row row = read.first();
    QCOMPARE(row.boardId, u"lobby-a"_s);
    QCOMPARE(row.version, QStringLiteral(ZORVANE_PROJECT_VERSION));
    QCOMPARE(row.rooms, 5);
    QCOMPARE(row.pictures, 2);
    QCOMPARE(row.ratesHash, RoomValues::RatesHash(m_store->ReadTileRooms().value()));
    QCOMPARE(row.intervalSeconds, 1);
    QVERIFY(row.rssKb && *row.rssKb > 1000);
    QVERIFY(row.startedAt && qAbs(row.startedAt->secsTo(QDateTime::currentDateTime())) < 120);
    QVERIFY(!row.weatherAgeSeconds);
    QVERIFY(row.lastError.isEmpty());
    const StatusRun run = RunStatus(kRoomdb, m_pg);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lineOf(u"lobby-a"_s).endsWith(u" -"_s), qPrintable(run.out)); // no error, no flag
    QVERIFY(m_shown.isEmpty() && Journal().isEmpty());
}

// Later reports of the same row carry the last weather success and the last failure's text;
// a rate changed afterwards leaves the board showing the old one, and roomdb status flags it.
void tst_BoardReport::laterReportsCarryWeatherErrorsAndOldRates()
{
    NEED_SERVER();
    const std::unique_ptr<ReportingBoard> board = startReportingBoard();
    QSignalSpy reported(board->reporter, &BoardReporter::reported);
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 20000);
    const std::optional<QDateTime> started = rows().value(0).startedAt;

    auto *updater = board->window->findChild<WeatherUpdater *>(u"IdHTTP1"_s);
    updater->SetConnectivityForTesting([] { return true; });
    QSignalSpy weatherDone(updater, &WeatherUpdater::finished);
    QMetaObject::invokeMethod(board->window->findChild<QTimer *>(u"Timer3"_s), "timeout");
    QVERIFY(weatherDone.wait(20000));
    QVERIFY(weatherDone.first().first().toBool());
    RunHandler([] { throw BoardError(u"数据库连接中断"_s); });
    reported.clear();
    QTRY_VERIFY_WITH_TIMEOUT(reported.size() >= 2, 20000);
    const QList<BoardStatus::Row> read = rows();
    QCOMPARE(read.size(), 1);
    QVERIFY(read.first().weatherAgeSeconds && *read.first().weatherAgeSeconds < 60);
    QCOMPARE(read.first().lastError, u"数据库连接中断"_s);
    // Sent as an age on the board's steady clock: it stays put from report to report.
    QVERIFY(started && qAbs(read.first().startedAt->msecsTo(*started)) < 5000);

    QVERIFY(
        RoomRates::Change(*m_store, {u"标准间"_s, u"BJ"_s, u"388"_s, u"199"_s, u"238"_s, u"4"_s}));
    const StatusRun run = RunStatus(kRoomdb, m_pg);
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.lineOf(u"lobby-a"_s).endsWith(u"RATES DIFFER"_s), qPrintable(run.out));
    QVERIFY2(run.lineOf(u"lobby-a"_s).contains(u"数据库连接中断"_s), qPrintable(run.out));
    QVERIFY(m_shown.size() == 1 && Journal().isEmpty());
}

// Two boards report; one is killed. roomdb status then calls it silent once two of its
// intervals have passed, and keeps the other unflagged.
void tst_BoardReport::aKilledBoardShowsSilent()
{
    NEED_SERVER();
    const auto start = [](QProcess &board, const QString &id) {
        board.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        board.start(QStringLiteral(BOARD_REPORT_CHILD), {id, u"1000"_s});
        QVERIFY(board.waitForStarted());
    };
    QProcess a;
    QProcess b;
    start(a, u"lobby-a"_s);
    start(b, u"lobby-b"_s);
    QByteArray outA;
    QByteArray outB;
    QTRY_VERIFY_WITH_TIMEOUT((outA += a.readAllStandardOutput()).contains("reported\n") &&
                                 (outB += b.readAllStandardOutput()).contains("reported\n"),
                             20000);

    StatusRun run = RunStatus(kRoomdb, m_pg);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lineOf(u"lobby-a"_s).contains(u"  3  "_s), qPrintable(run.out)); // pictures
    QVERIFY2(!run.lineOf(u"lobby-b"_s).contains(u"SILENT"_s), qPrintable(run.out));

    b.kill();
    QVERIFY(b.waitForFinished());
    run = StatusOnceItShows(kRoomdb, m_pg, [](const StatusRun &r) {
        return r.lineOf(u"lobby-b"_s).endsWith(u"SILENT"_s);
    });
    QVERIFY2(run.lineOf(u"lobby-b"_s).endsWith(u"SILENT"_s), qPrintable(run.out));
    QVERIFY2(!run.lineOf(u"lobby-a"_s).contains(u"SILENT"_s), qPrintable(run.out));
    QVERIFY2(!run.lineOf(u"lobby-a"_s).contains(u"RATES DIFFER"_s), qPrintable(run.out));
    QCOMPARE(run.exitCode, 3);
    // Sorted by id, under a header.
    QVERIFY2(run.out.startsWith(u"BOARD "_s), qPrintable(run.out));
    QVERIFY(run.out.indexOf(u"\nlobby-a "_s) < run.out.indexOf(u"\nlobby-b "_s));
    a.kill();
    a.waitForFinished();
}

// The server going away is said once in the journal, never in a box; reports go on by
// themselves once it is back, and the journal says so once.
void tst_BoardReport::aServerGoneIsSaidOnceAndReportsResume()
{
    NEED_SERVER();
    Relay relay(ServerPort(m_pg));
    BoardReporter reporter(WithPort(m_pg, relay.port()), u"lobby-c"_s, 1000,
                           [] { return BoardShows{}; });
    QSignalSpy reported(&reporter, &BoardReporter::reported);
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 20000);
    QVERIFY2(reported.first().first().toBool(), qPrintable(reported.first().at(2).toString()));

    relay.cut();
    const auto failures = [&reported] {
        return std::count_if(reported.begin(), reported.end(), [](const QList<QVariant> &signal) {
            return !signal.first().toBool();
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(failures() >= 3, 30000);
    QCOMPARE(JournalCount(u"cannot report"_s), 1);
    QVERIFY(m_shown.isEmpty());

    relay.forward();
    reported.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty() && reported.last().first().toBool(), 30000);
    QCOMPARE(JournalCount(u"reach the group's server again"_s), 1);
    QCOMPARE(JournalCount(u"cannot report"_s), 1);
    const QList<BoardStatus::Row> read = rows();
    QCOMPARE(read.size(), 1);
    QVERIFY(read.first().reportAgeSeconds && *read.first().reportAgeSeconds < 30);
}

// A server that takes the connection and never answers holds up neither the main thread
// nor the end of the program: the connect gives up after its timeout, reports held back
// meanwhile are said once with the failure, and a reporter ended during such a wait
// leaves the statement to end on its own thread.
void tst_BoardReport::aServerThatNeverAnswersHoldsUpNothing()
{
    NEED_SERVER();
    Relay relay(ServerPort(m_pg));
    relay.swallow();
    int ticks = 0;
    QTimer clock;
    connect(&clock, &QTimer::timeout, this, [&ticks] { ++ticks; });
    clock.start(50);
    auto reporter = std::make_unique<BoardReporter>(WithPort(m_pg, relay.port()), u"lobby-d"_s,
                                                    1000, [] { return BoardShows{}; });
    QSignalSpy reported(reporter.get(), &BoardReporter::reported);
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 30000);
    QVERIFY(!reported.first().first().toBool());
    QVERIFY2(ticks > 20, qPrintable(u"the clock ticked %1 times"_s.arg(ticks)));
    QCOMPARE(JournalCount(u"cannot report"_s), 1);

    const int accepted = relay.accepted();
    QTRY_VERIFY_WITH_TIMEOUT(relay.accepted() > accepted, 20000);
    reporter.reset();
    QCOMPARE(JournalCount(u"left to end on its own"_s), 1);
    QVERIFY(m_shown.isEmpty());
    // The abandoned statement ends at its connect timeout and its thread goes.
    QTRY_VERIFY_WITH_TIMEOUT(relay.open() == 0, 20000);
    QTest::qWait(200);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::InstallSubstitutes();
    tst_BoardReport test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_boardreport.moc"
