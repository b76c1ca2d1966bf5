#pragma once

#include "platform/Result.h"
#include "rates/RoomRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

class RoomStore;

// How a new installation's table Room is made: the program itself only reads and writes
// rows; the tool tools/roomdb and the tests create the table with these.
namespace RoomSchema {

// The statements of a script, comments dropped, one statement per entry.
QStringList SplitScript(const QString &script);

// The statements of rates/schema/sqlite.sql or postgresql.sql, chosen by the connection
// string's provider; a PostgreSQL server also gets those of postgresql-group.sql.
Result<QStringList> StatementsFor(const QString &connStr);

// What a hotel group's server needs beside table Room (rates/schema/postgresql-group.sql):
// the change notice to the boards and the table of their reports. A failure for any other
// database. Upgrade runs them on a server whose table Room is older; they may run again.
Result<QStringList> GroupStatementsFor(const QString &connStr);
Status Upgrade(RoomStore &store, const QString &connStr);

// Creates table Room in the open store's database.
Status CreateTable(RoomStore &store, const QString &connStr);

// The demo rooms: codes BJ, DJ, HDJ and TF, which the board has pictures for, and QZ,
// which it has none for.
QList<RoomRecord> SampleRooms();
Status AddSampleRooms(RoomStore &store);

} // namespace RoomSchema
