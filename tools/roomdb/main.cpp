// Creates table Room for a new installation, optionally with the demo rooms.
//   roomdb <file> [--samples]                 a new SQLite file (Database.accdb of a board)
//   roomdb --connection <ConnStr> [--samples]  any database the board can open, for
//                                              example a central PostgreSQL server
//   roomdb --connection <ConnStr> --upgrade    a hotel group's server whose table Room is
//                                              older: adds the change notice for live boards
//                                              and the table of the boards' reports
//   roomdb --connection <ConnStr> status       one line per board that reports to the
//                                              server, with the flags that need a look
// An existing file is never touched, so a hotel's rates cannot be overwritten by mistake.
#include "rates/BoardStatus.h"
#include "rates/ConnectionString.h"
#include "rates/RatesHash.h"
#include "rates/RoomSchema.h"
#include "rates/RoomStore.h"
#include "tools/roomdb/StatusLines.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: roomdb <file> [--samples]\n"
                         "       roomdb --connection <connection string> [--samples]\n"
                         "       roomdb --connection <connection string> --upgrade\n"
                         "       roomdb --connection <connection string> status\n"
                         "  <file>        a new SQLite database file, e.g. Database.accdb\n"
                         "  --connection  e.g. \"Provider=PostgreSQL;Host=db;Port=5432;"
                         "Database=rates;User ID=board;Password=…\"\n"
                         "  --samples     add the demo rooms BJ, DJ, HDJ, TF and QZ\n"
                         "  --upgrade     add what a hotel group's boards need to an existing\n"
                         "                PostgreSQL rate table (may run again)\n"
                         "  status        one line per board of a hotel group that reports to the\n"
                         "                server ([Board] Report=1), sorted by board id; flags:\n"
                         "                SILENT        no report for two of its intervals\n"
                         "                RATES DIFFER  its tiles show rates other than table\n"
                         "                              Room's now (restart it, or use Live=1)\n"
                         "exit status: 0 done (status: no board flagged), 1 failed, 2 wrong\n"
                         "             command line, 3 (status) a board is flagged\n");
    return 2;
}

int Fail(const QString &text)
{
    std::fprintf(stderr, "roomdb: %s\n", text.toUtf8().constData());
    return 1;
}

// A monitoring script must not wait minutes for a server that is gone.
QString WithConnectTimeout(const QString &connStr)
{
    const ConnectionString::ParseResult parsed = ConnectionString::Parse(connStr);
    if (parsed.pairs &&
        (parsed.pairs->Has(u"Connect Timeout"_s) || parsed.pairs->Has(u"Connection Timeout"_s)))
        return connStr;
    return connStr + u";Connect Timeout=10"_s;
}

int PrintStatus(const QString &connStr)
{
    RoomStore store;
    if (const Status opened = store.Open(WithConnectTimeout(connStr)); !opened)
        return Fail(opened.error());
    const Result<QList<BoardStatus::Row>> rows = BoardStatus::ReadAll(store);
    if (!rows) {
        return Fail(rows.error() +
                    u"\n(roomdb --connection … --upgrade adds the board status table)"_s);
    }
    const Result<QList<RoomRecord>> rooms = store.ReadTileRooms();
    const std::optional<QString> tableHash =
        rooms ? std::optional(RoomValues::RatesHash(rooms.value())) : std::nullopt;
    if (rows->isEmpty())
        std::printf("no board has reported to this server yet\n");
    else
        for (const QString &line :
             StatusLines::Lines(rows.value(), tableHash, QTimeZone::systemTimeZone()))
            std::printf("%s\n", line.toUtf8().constData());
    if (!rooms)
        return Fail(u"table Room cannot be read, rates not compared: "_s + rooms.error());
    std::printf("table Room: %d rooms, rates %s\n", int(rooms->size()),
                tableHash->toUtf8().constData());
    return StatusLines::ExitStatus(rows.value(), tableHash);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool samples = args.removeAll(u"--samples"_s) > 0;
    const bool upgrade = args.removeAll(u"--upgrade"_s) > 0;
    const bool status = args.removeAll(u"status"_s) > 0;
    QString connStr;
    QString newFile;
    if (args.size() == 2 && args.first() == u"--connection"_s)
        connStr = args.at(1);
    else if (args.size() == 1 && !args.first().startsWith(u"--"_s))
        newFile = args.first();
    else
        return Usage();
    if (status) {
        if (connStr.isEmpty() || samples || upgrade)
            return Usage();
        return PrintStatus(connStr);
    }
    if (upgrade) {
        if (connStr.isEmpty() || samples)
            return Usage();
        RoomStore store;
        Status upgraded = store.Open(connStr);
        if (upgraded)
            upgraded = RoomSchema::Upgrade(store, connStr);
        if (!upgraded)
            return Fail(upgraded.error());
        std::printf("roomdb: change notice and board status table in place\n");
        return 0;
    }

    if (!newFile.isEmpty()) {
        if (QFileInfo::exists(newFile))
            return Fail(u"%1 already exists; it is left as it is."_s.arg(newFile));
        QFile file(newFile);
        if (!file.open(QIODevice::NewOnly))
            return Fail(u"cannot create %1: %2"_s.arg(newFile, file.errorString()));
        file.close();
        connStr = u"Provider=SQLite;Data Source=\"%1\""_s.arg(
            QString(newFile).replace(u'"', u"\"\""_s));
    }
    RoomStore store;
    Status made = store.Open(connStr);
    if (made)
        made = RoomSchema::CreateTable(store, connStr);
    if (made && samples)
        made = RoomSchema::AddSampleRooms(store);
    if (!made) {
        store.Close();
        if (!newFile.isEmpty())
            QFile::remove(newFile);
        return Fail(made.error());
    }
    std::printf("roomdb: table Room created%s\n", samples ? " with the demo rooms" : "");
    return 0;
}
