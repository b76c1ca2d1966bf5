// Writes the rate table for the crash test as the room-rate editor does, until it is killed:
// changes room A1 to one set of fields, adds the next room K<n>, changes A1 to the other set,
// and so on.   room_save_child <database file>
#include "RoomCrashStates.h"
#include "rates/RoomRates.h"
#include "rates/RoomStore.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    RoomStore store;
    if (!store.Open(u"Provider=SQLite;Data Source="_s + QString::fromLocal8Bit(argv[1])))
        return 1;
    int next = int(store.Read(u"Select Code From Room Where Code Like 'K%'"_s)->rows.size()) + 1;
    for (bool toNew = true;; toNew = !toNew) {
        RoomRates::Change(store, RoomCrashStates::Changed(toNew));
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
        RoomRates::Add(store, RoomCrashStates::Added(next++));
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
}
