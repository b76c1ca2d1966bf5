/*
 * Picks the table script for the connection string's driver, splits it into statements and runs
 * them one at a time on a RoomStore. SchemaResource maps QSQLITE and QPSQL to their resource
 * scripts and fails for any other driver. StatementsFor appends the group script only after the
 * PostgreSQL script, and Upgrade runs the group script alone. AddSampleRooms inserts the demo rows
 * through RoomRates::Add, so they are bound exactly as the editor's entries are.
 */
#include "rates/RoomSchema.h"

#include "rates/ConnectionString.h"
#include "rates/RoomRates.h"
#include "rates/RoomStore.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace RoomSchema {

namespace {

Result<QString> SchemaResource(const QString &connStr)
{
    const ConnectionString::PlanResult result = ConnectionString::PlanFor(connStr);
    if (!result.plan)
        return Result<QString>::Failure(result.error);
    if (result.plan->driver == u"QSQLITE"_s)
        return u":/rates/schema/sqlite.sql"_s;
    if (result.plan->driver == u"QPSQL"_s)
        return u":/rates/schema/postgresql.sql"_s;
    return Result<QString>::Failure(
        u"没有 %1 的建表脚本: 请用数据库自己的工具建立 Room 表。"_s.arg(result.plan->engineName));
}

} // namespace

// The statements of a script, comments dropped, split at the semicolons that end them; a
// body quoted in $$ (a function's) is one piece, whatever semicolons it holds.
QStringList SplitScript(const QString &script)
{
    QStringList lines;
    // Only whole comment lines are dropped; a "--" after code on the same line stays in the
    // statement.
    for (const QString &line : script.split(u'\n')) {
        if (!line.trimmed().startsWith(u"--"_s))
            lines << line;
    }
    const QString text = lines.join(u'\n');
    QStringList statements;
    QString piece;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A $$ pair toggles the quoted state and is kept in the piece, and ++i skips its second
        // '$'. For example, "do $$ a; b $$;" gives the single statement "do $$ a; b $$".
        if (text.mid(i, 2) == u"$$"_s) {
            quoted = !quoted;
            piece += u"$$"_s;
            ++i;
            continue;
        }
        // Empty pieces, such as those from doubled semicolons, are dropped.
        if (text[i] == u';' && !quoted) {
            if (!piece.trimmed().isEmpty())
                statements << piece.trimmed();
            piece.clear();
            continue;
        }
        piece += text[i];
    }
    // The last statement does not need a closing semicolon.
    if (!piece.trimmed().isEmpty())
        statements << piece.trimmed();
    return statements;
}

Result<QStringList> ScriptStatements(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return Result<QStringList>::Failure(u"建表脚本 %1 无法读取。"_s.arg(file.fileName()));
    return SplitScript(QString::fromUtf8(file.readAll()));
}

Result<QStringList> StatementsFor(const QString &connStr)
{
    const Result<QString> resource = SchemaResource(connStr);
    if (!resource)
        return Result<QStringList>::Failure(resource.error());
    Result<QStringList> room = ScriptStatements(resource.value());
    // Only the PostgreSQL script is followed by the group script; a failed read is returned
    // unchanged.
    if (!room || resource.value() != u":/rates/schema/postgresql.sql"_s)
        return room;
    const Result<QStringList> group = GroupStatementsFor(connStr);
    if (!group)
        return group;
    // Room's statements come first, so the table exists before the group statements run.
    return room.value() + group.value();
}

Result<QStringList> GroupStatementsFor(const QString &connStr)
{
    const ConnectionString::PlanResult result = ConnectionString::PlanFor(connStr);
    if (!result.plan)
        return Result<QStringList>::Failure(result.error);
    // SQLite and ODBC connection strings fail here, so Upgrade runs nothing on them.
    if (result.plan->driver != u"QPSQL"_s)
        return Result<QStringList>::Failure(
            u"只有 PostgreSQL 服务器才有房价变更通知和各展示牌的状态表。"_s);
    return ScriptStatements(u":/rates/schema/postgresql-group.sql"_s);
}

namespace {

// Runs the statements one after the other; the first failure ends it.
Status RunAll(RoomStore &store, const Result<QStringList> &statements)
{
    // A script that could not be chosen or read fails before any statement runs.
    if (!statements)
        return Status::Failure(statements.error());
    for (const QString &statement : statements.value()) {
        // Empty params make Execute run the text unprepared, which the scripts need. Nothing here
        // rolls back the statements already run when a later one fails.
        if (Status done = store.Execute({statement}, {}); !done)
            return done;
    }
    return Succeeded();
}

} // namespace

Status Upgrade(RoomStore &store, const QString &connStr)
{
    return RunAll(store, GroupStatementsFor(connStr));
}

Status CreateTable(RoomStore &store, const QString &connStr)
{
    return RunAll(store, StatementsFor(connStr));
}

QList<RoomRecord> SampleRooms()
{
    // The rates are given as texts, as staff would type them, so they reach the database the same
    // way Add binds edited entries.
    return {
        {u"标准间"_s, u"BJ"_s, u"388"_s, u"268"_s, u"238"_s, u"4"_s},
        {u"大床房"_s, u"DJ"_s, u"428"_s, u"298"_s, u"268"_s, u"3"_s},
        {u"豪华大床房"_s, u"HDJ"_s, u"588"_s, u"428"_s, u"398"_s, u"5"_s},
        {u"行政套房"_s, u"TF"_s, u"988"_s, u"768"_s, u"698.5"_s, u"4"_s},
        {u"亲子主题房"_s, u"QZ"_s, u"498"_s, u"358"_s, u"328"_s, u"2"_s},
    };
}

Status AddSampleRooms(RoomStore &store)
{
    for (const RoomRecord &room : SampleRooms()) {
        // Stops at the first failed insert; rows added before it remain.
        if (Status added = RoomRates::Add(store, room); !added)
            return added;
    }
    return Succeeded();
}

} // namespace RoomSchema
