// Prints the load that the status reports of a hotel group's boards put on its PostgreSQL
// server: simulated boards, each a BoardReporter with a thread and a connection of its own
// as on a real board, report at a compressed pace (every second instead of every minute),
// their starts spread over one interval as boards that start at different times are.
// Figures: upserts and server transactions per second, the upsert's latency (mean, p95, as
// the reporter's thread sees it), the server's CPU (the postmaster and all its processes,
// from /proc) per interval, which is one minute of beacons at the real pace, and the
// reporting side's CPU per report.
// Usage: tests/rates/pg-run.sh <pg bin> bench_board_status [boards [interval ms [seconds]]]
//        (defaults 50 boards, 1000 ms, 30 s); the server is ZORVANE_TEST_PG.
#include "board/status/BoardReporter.h"
#include "platform/Errors.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kRealIntervalS = 60.0;

// The reporters' journal lines, counted rather than printed.
int g_journalLines = 0;

void CountJournal(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text.startsWith(u"board status:"_s))
        ++g_journalLines;
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

struct ProcStat
{
    qint64 ppid = -1;
    qint64 ticks = 0; // utime + stime
};

// Fields 4 (ppid), 14 and 15 (utime, stime) of /proc/<pid>/stat, after the name in brackets.
std::optional<ProcStat> ReadStat(const QString &pid)
{
    QFile file(u"/proc/%1/stat"_s.arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    return ProcStat{fields[1].toLongLong(), fields[11].toLongLong() + fields[12].toLongLong()};
}

// CPU seconds used so far by the postmaster and every process it started.
double ServerCpuSeconds(qint64 postmaster)
{
    qint64 ticks = 0;
    for (const QString &pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
        if (!pid.front().isDigit())
            continue;
        const std::optional<ProcStat> stat = ReadStat(pid);
        if (stat && (pid.toLongLong() == postmaster || stat->ppid == postmaster))
            ticks += stat->ticks;
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

double OwnCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

qint64 ServerTransactions(RoomStore &store)
{
    OrThrow(store.Read(u"SELECT pg_stat_clear_snapshot()"_s));
    const QueryRows rows = OrThrow(store.Read(
        u"SELECT xact_commit + xact_rollback FROM pg_stat_database WHERE datname = current_database()"_s));
    return rows.rows.value(0).value(0).toLongLong();
}

qint64 PostmasterPid(RoomStore &store)
{
    const QueryRows rows = OrThrow(store.Read(u"SELECT pg_backend_pid()"_s));
    const std::optional<ProcStat> own = ReadStat(rows.rows.value(0).value(0).toString());
    if (!own)
        throw BoardError(u"the server's processes are not on this machine"_s);
    return own->ppid;
}

// Table Room and the group's tables, made where they are missing.
void PrepareServer(RoomStore &store, const QString &connStr)
{
    if (!store.Read(u"SELECT 1 FROM Room LIMIT 1"_s)) {
        OrThrow(RoomSchema::CreateTable(store, connStr));
        OrThrow(RoomSchema::AddSampleRooms(store));
    }
    OrThrow(RoomSchema::Upgrade(store, connStr));
}

struct Measure
{
    std::vector<double> latenciesMs;
    int failures = 0;
    bool counting = false;
};

void PrintFigures(Measure &m, int boards, int intervalMs, double seconds, qint64 transactions,
                  double serverCpu, double ownCpu)
{
    std::sort(m.latenciesMs.begin(), m.latenciesMs.end());
    const size_t n = m.latenciesMs.size();
    double sum = 0;
    for (double ms : m.latenciesMs)
        sum += ms;
    const double p95 = n ? m.latenciesMs[std::min(n - 1, size_t(double(n) * 0.95))] : 0;
    const double intervals = seconds * 1000.0 / intervalMs;
    std::printf(
        "boards %d, reporting every %d ms for %.1f s (%.1f intervals = minutes of beacons)\n",
        boards, intervalMs, seconds, intervals);
    std::printf("upserts: %zu (%.1f/s), failures %d\n", n, double(n) / seconds, m.failures);
    std::printf("server transactions: %.1f/s (%.2f per upsert)\n", transactions / seconds,
                n ? double(transactions) / double(n) : 0.0);
    std::printf("upsert latency: mean %.2f ms, p95 %.2f ms, max %.2f ms\n", n ? sum / n : 0.0, p95,
                n ? m.latenciesMs.back() : 0.0);
    const double cpuPerMinute = serverCpu / intervals;
    std::printf("server CPU: %.3f s over the run, %.4f s per minute of beacons "
                "(%.3f %% of one core at the real %g s interval)\n",
                serverCpu, cpuPerMinute, cpuPerMinute / kRealIntervalS * 100.0, kRealIntervalS);
    std::printf("reporting side CPU: %.3f ms per report\n", n ? ownCpu * 1000.0 / n : 0.0);
    std::printf("journal lines of the reporters: %d (a report still under way at the next "
                "tick is held back and said)\n",
                g_journalLines);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(CountJournal);
    const QString connStr = qEnvironmentVariable("ZORVANE_TEST_PG");
    if (connStr.isEmpty()) {
        std::fprintf(stderr,
                     "bench_board_status needs a server: run it under tests/rates/pg-run.sh\n");
        return 2;
    }
    const int boards = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int intervalMs = argc > 2 ? std::max(100, std::atoi(argv[2])) : 1000;
    const int seconds = argc > 3 ? std::max(2, std::atoi(argv[3])) : 30;
    try {
        RoomStore store;
        OrThrow(store.Open(connStr));
        PrepareServer(store, connStr);
        const QList<RoomRecord> rooms = OrThrow(store.ReadTileRooms());
        const qint64 postmaster = PostmasterPid(store);

        Measure measure;
        std::vector<std::unique_ptr<BoardReporter>> reporters;
        std::vector<bool> connected(size_t(boards), false);
        for (int i = 0; i < boards; ++i) {
            QTimer::singleShot(i * intervalMs / boards, &app, [&, i] {
                auto reporter = std::make_unique<BoardReporter>(
                    connStr, u"bench-board-%1"_s.arg(i, 2, 10, QChar(u'0')), intervalMs, [&rooms] {
                        return BoardShows{rooms, 12};
                    });
                QObject::connect(reporter.get(), &BoardReporter::reported,
                                 [&, i](bool ok, qint64 us, const QString &) {
                                     if (!measure.counting) {
                                         connected[size_t(i)] = connected[size_t(i)] || ok;
                                         return;
                                     }
                                     if (ok)
                                         measure.latenciesMs.push_back(us / 1000.0);
                                     else
                                         ++measure.failures;
                                 });
                reporters.push_back(std::move(reporter));
            });
        }
        // Each board's first report opens its connection: the run counts from after them.
        QElapsedTimer waited;
        waited.start();
        const auto allConnected = [&connected] {
            return std::all_of(connected.begin(), connected.end(), [](bool c) { return c; });
        };
        while (!allConnected() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        measure.counting = true;
        const qint64 transactions0 = ServerTransactions(store);
        const double server0 = ServerCpuSeconds(postmaster);
        const double own0 = OwnCpuSeconds();
        QElapsedTimer run;
        run.start();
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        const double elapsed = run.nsecsElapsed() / 1e9;
        measure.counting = false;
        const double serverCpu = ServerCpuSeconds(postmaster) - server0;
        const double ownCpu = OwnCpuSeconds() - own0;
        reporters.clear();
        const qint64 transactions = ServerTransactions(store) - transactions0;
        PrintFigures(measure, boards, intervalMs, elapsed, transactions, serverCpu, ownCpu);
        OrThrow(
            store.Execute({u"DELETE FROM board_status WHERE board_id LIKE 'bench-board-%'"_s}, {}));
    } catch (const BoardError &error) {
        std::fprintf(stderr, "bench_board_status: %s\n", error.what());
        return 1;
    }
    return 0;
}
