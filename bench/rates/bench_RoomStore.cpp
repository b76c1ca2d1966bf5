// Prints how long the board's statements take on an SQLite file (or on the server named
// by ZORVANE_TEST_PG): the open, a whole tile read, and one add or change as the editor
// runs it. Usage: bench_RoomStore [rows]   (default 1000 rows in the table)
#include "platform/Errors.h"
#include "rates/RoomRates.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// The row for number i. Its second field repeats every 200 numbers (C0 to C199), so with more than
// 200 rows several rows share that value.
RoomRecord Numbered(int i)
{
    return {u"房型%1"_s.arg(i), u"C%1"_s.arg(i % 200), u"388.00"_s, u"268"_s, u"238.5"_s, u"3"_s};
}

// Calls work(i) for i from 0 to repeats - 1 and returns the mean wall time per call in
// milliseconds.
template <typename F> double Millis(int repeats, F &&work)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < repeats; ++i)
        work(i);
    return clock.nsecsElapsed() / 1e6 / repeats;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Without an argument the table gets 1000 rows. An argument that is not a number reads as 0.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir dir;
    QString connStr = qEnvironmentVariable("ZORVANE_TEST_PG");
    const bool sqlite = connStr.isEmpty();
    // For SQLite, an empty file is created in the temporary folder before the open, and the
    // connection string names it.
    if (sqlite) {
        const QString file = dir.filePath(u"Database.accdb"_s);
        QFile(file).open(QIODevice::WriteOnly);
        connStr = u"Provider=SQLite;Data Source="_s + file;
    }
    try {
        RoomStore store;
        const double open = Millis(1, [&](int) { OrThrow(store.Open(connStr)); });
        // On a server the table can survive an earlier run, so it is dropped before it is created
        // again.
        if (!sqlite)
            OrThrow(store.Execute({u"Drop Table If Exists Room"_s}, {}));
        OrThrow(RoomSchema::CreateTable(store, connStr));
        // The adds run first so that the changes and reads find rows. The changes use numbers 0 to
        // 99, which match rows the adds made when there are at least 100 rows.
        const double add =
            Millis(rows, [&](int i) { OrThrow(RoomRates::Add(store, Numbered(i))); });
        const double change =
            Millis(100, [&](int i) { OrThrow(RoomRates::Change(store, Numbered(i))); });
        double sum = 0;
        // Twenty whole tile reads. Adding each row's parsed rate and name length uses the results,
        // which are printed as the checksum.
        const double read = Millis(20, [&](int) {
            for (const RoomRecord &room : OrThrow(store.ReadTileRooms()))
                sum += OrThrow(RoomValues::Rate(room.Stdprice)) + room.Roomname.size();
        });
        std::printf("%s, %d rows\n", sqlite ? "SQLite file" : "PostgreSQL", rows);
        std::printf("  open                 %8.3f ms\n", open);
        std::printf("  add (one row)        %8.3f ms\n", add);
        std::printf("  change (by code)     %8.3f ms\n", change);
        std::printf("  tile read, all rows  %8.3f ms  (checksum %.0f)\n", read, sum);
    } catch (const BoardError &error) {
        std::fprintf(stderr, "bench_RoomStore: %s\n", error.text().toUtf8().constData());
        return 1;
    }
    return 0;
}
