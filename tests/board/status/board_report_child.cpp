// A board that only reports, for the tests that kill one: it reads table Room once, as a
// board without live updates does, and reports what it read until it is killed. Prints
// "reported" after each report that went through, "failed <why>" after one that did not.
// Usage: board_report_child <board id> <interval ms>; the server is ZORVANE_TEST_PG.
#include "board/status/BoardReporter.h"
#include "rates/RoomStore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString connStr = qEnvironmentVariable("ZORVANE_TEST_PG");
    if (args.size() != 3 || connStr.isEmpty()) {
        std::fprintf(stderr, "usage: ZORVANE_TEST_PG=<ConnStr> board_report_child <id> <ms>\n");
        return 2;
    }
    RoomStore store;
    const Status opened = store.Open(connStr);
    const Result<QList<RoomRecord>> rooms = store.ReadTileRooms();
    if (!opened || !rooms) {
        std::fprintf(stderr, "board_report_child: cannot read table Room\n");
        return 1;
    }
    const QList<RoomRecord> shown = rooms.value();
    BoardReporter reporter(connStr, args[1], args[2].toInt(), [shown] {
        return BoardShows{shown, 3};
    });
    QObject::connect(&reporter, &BoardReporter::reported,
                     [](bool ok, qint64, const QString &error) {
                         if (ok)
                             std::printf("reported\n");
                         else
                             std::printf("failed %s\n", error.simplified().toUtf8().constData());
                         std::fflush(stdout);
                     });
    return app.exec();
}
