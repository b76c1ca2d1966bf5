// The boards of a hotel group report to its PostgreSQL server, and roomdb status reads the
// reports. Runs on the server named by ZORVANE_TEST_PG (pg-run.sh starts a throwaway one);
// without it only the cases that need no server run.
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
#include "rates/ConnectionString.h"
#include "rates/RatesHash.h"
#include "rates/RoomRates.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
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

// A board installation whose database is the test server (or an SQLite file).
struct Site
{
    QTemporaryDir dir;

    void write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void writePicture(const QString &name) const
    {
        QDir().mkpath(dir.filePath(u"images"_s));
        QImage image(32, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(dir.filePath(u"images/"_s + name), "PNG"));
    }
    // The board checks for Database.accdb beside it whatever its database is.
    void writeParams(const QString &constr, const QString &basepath, const QString &board,
                     const QString &weatherHost = {}) const
    {
        QDir().mkpath(dir.filePath(u"images"_s));
        write(u"Database.accdb"_s, {});
        QString text = u"[City]\r\nCode=101270101\r\n[connection]\r\nconstr="_s + constr +
                       u"\r\nbasepath="_s + basepath + u"\r\n[Board]\r\n"_s + board;
        if (!weatherHost.isEmpty())
            text += u"[Weather]\r\nHost="_s + weatherHost + u"\r\n"_s;
        write(u"Params.ini"_s, text.toUtf8());
    }
};

// roomdb status, run as a person or a monitoring script runs it.
struct StatusRun
{
    int exitCode = -1;
    QString out;

    // The line of the board `id`, empty when there is none.
    QString lineOf(const QString &id) const
    {
        for (const QString &line : out.split(u'\n')) {
            if (line.startsWith(id + u' '))
                return line;
        }
        return {};
    }
};

StatusRun RunStatus(const QString &connStr)
{
    QProcess roomdb;
    roomdb.start(QStringLiteral(ROOMDB), {u"--connection"_s, connStr, u"status"_s});
    StatusRun run;
    if (!roomdb.waitForFinished(30000))
        return run;
    run.exitCode = roomdb.exitCode();
    run.out = QString::fromUtf8(roomdb.readAllStandardOutput());
    return run;
}

// Runs roomdb status until `done` holds, or the time is up; gives the last run.
StatusRun StatusOnceItShows(const QString &connStr,
                            const std::function<bool(const StatusRun &)> &done)
{
    QDeadlineTimer deadline(20000);
    StatusRun run = RunStatus(connStr);
    while (!done(run) && !deadline.hasExpired()) {
        QTest::qWait(300);
        run = RunStatus(connStr);
    }
    return run;
}

quint16 ServerPort(const QString &connStr)
{
    const ConnectionString::PlanResult result = ConnectionString::PlanFor(connStr);
    return result.plan ? quint16(result.plan->port) : 0;
}

// A TCP relay in front of the test server: it forwards, swallows what it gets (a server
// that never answers), or is gone (connections refused, open ones cut).
class Relay : public QObject
{
public:
    explicit Relay(quint16 target) : m_target(target)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &Relay::onConnection);
        forward();
    }
    quint16 port() const { return m_port; }
    void forward() { listen(true); }
    void swallow() { listen(false); }
    void cut()
    {
        m_server.close();
        for (QTcpSocket *socket : std::as_const(m_incoming)) {
            for (QTcpSocket *out : socket->findChildren<QTcpSocket *>())
                out->abort();
            socket->abort();
        }
    }
    int accepted() const { return int(m_incoming.size()); }
    // Connections from the client still open.
    int open() const
    {
        return int(std::count_if(m_incoming.begin(), m_incoming.end(), [](QTcpSocket *socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        }));
    }

private:
    void listen(bool forwarding)
    {
        m_forwarding = forwarding;
        if (!m_server.isListening())
            QVERIFY(m_server.listen(QHostAddress::LocalHost, m_port));
        m_port = m_server.serverPort();
    }
    void onConnection()
    {
        while (QTcpSocket *in = m_server.nextPendingConnection()) {
            in->setParent(this);
            m_incoming << in;
            if (!m_forwarding) {
                connect(in, &QTcpSocket::readyRead, in, [in] { in->readAll(); });
                continue;
            }
            auto *out = new QTcpSocket(in);
            out->connectToHost(QHostAddress::LocalHost, m_target);
            connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
            connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
            connect(in, &QTcpSocket::disconnected, out, &QTcpSocket::disconnectFromHost);
            connect(out, &QTcpSocket::disconnected, in, &QTcpSocket::disconnectFromHost);
        }
    }

    QTcpServer m_server;
    quint16 m_target;
    quint16 m_port = 0;
    bool m_forwarding = true;
    QList<QTcpSocket *> m_incoming;
};

} // namespace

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
    void aKilledBoardShowsSilent();
    void aServerGoneIsSaidOnceAndReportsResume();
    void aServerThatNeverAnswersHoldsUpNothing();

private:
    void freshTables();
    QList<BoardStatus::Row> rows();
    QString connStrVia(quint16 port) const;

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

// The test server's connection string with its port replaced.
QString tst_BoardReport::connStrVia(quint16 port) const
{
    QStringList pieces = m_pg.split(u';');
    for (QString &piece : pieces) {
        if (piece.startsWith(u"Port="_s))
            piece = u"Port=%1"_s.arg(port);
    }
    return pieces.join(u';');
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

// The real board reports its row at start and at every interval: the rooms and pictures it
// shows, the hash of its tiles' rates, its last weather success and last error. A rate
// changed afterwards leaves it showing the old rate, and roomdb status flags it.
void tst_BoardReport::theBoardReportsWhatItShows()
{
    NEED_SERVER();
    TestHttpServer weather;
    weather.answerWith(TestHttpServer::Response(
        "HTTP/1.1 200 OK", uR"({"weatherinfo":{"city":"成都","temp1":"8~15℃","weather1":"晴",)"
                           uR"("temp2":"9~16℃","weather2":"多云"}})"_s.toUtf8()));
    Site site;
    site.writeParams(m_pg + u";Workstation ID="_s, QString(), u"Report=1\r\nName=lobby-a\r\n"_s,
                     weather.host());
    site.writePicture(u"lobby.png"_s);
    site.writePicture(u"pool.png"_s);
    BoardPace pace;
    pace.reportMs = 1000;
    TDisplay_mainForm window(site.dir.path(), pace);
    auto *reporter = window.findChild<BoardReporter *>(u"BoardReporter"_s);
    QVERIFY(reporter);
    QSignalSpy reported(reporter, &BoardReporter::reported);
    QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), 20000);
    QVERIFY2(reported.first().at(0).toBool(), qPrintable(reported.first().at(2).toString()));

    QList<BoardStatus::Row> read = rows();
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
    QCOMPARE(RunStatus(m_pg).exitCode, 0);

    // A weather update that goes through, then a failure shown by the default error report.
    auto *updater = window.findChild<WeatherUpdater *>(u"IdHTTP1"_s);
    updater->SetConnectivityForTesting([] { return true; });
    QSignalSpy weatherDone(updater, &WeatherUpdater::finished);
    QMetaObject::invokeMethod(window.findChild<QTimer *>(u"Timer3"_s), "timeout");
    QVERIFY(weatherDone.wait(20000));
    QVERIFY(weatherDone.first().first().toBool());
    RunHandler([] { throw BoardError(u"数据库连接中断"_s); });
    reported.clear();
    QTRY_VERIFY_WITH_TIMEOUT(reported.size() >= 2, 20000);
    read = rows();
    QCOMPARE(read.size(), 1);
    QVERIFY(read.first().weatherAgeSeconds && *read.first().weatherAgeSeconds < 60);
    QCOMPARE(read.first().lastError, u"数据库连接中断"_s);
    // Sent as an age on the board's steady clock: it stays put from report to report.
    QVERIFY(qAbs(read.first().startedAt->msecsTo(*row.startedAt)) < 5000);

    QVERIFY(
        RoomRates::Change(*m_store, {u"标准间"_s, u"BJ"_s, u"388"_s, u"199"_s, u"238"_s, u"4"_s}));
    const StatusRun run = RunStatus(m_pg);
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

    StatusRun run = RunStatus(m_pg);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.lineOf(u"lobby-a"_s).contains(u"  3  "_s), qPrintable(run.out)); // pictures
    QVERIFY2(!run.lineOf(u"lobby-b"_s).contains(u"SILENT"_s), qPrintable(run.out));

    b.kill();
    QVERIFY(b.waitForFinished());
    run = StatusOnceItShows(
        m_pg, [](const StatusRun &r) { return r.lineOf(u"lobby-b"_s).endsWith(u"SILENT"_s); });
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
    BoardReporter reporter(connStrVia(relay.port()), u"lobby-c"_s, 1000,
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
    auto reporter = std::make_unique<BoardReporter>(connStrVia(relay.port()), u"lobby-d"_s, 1000,
                                                    [] { return BoardShows{}; });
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
