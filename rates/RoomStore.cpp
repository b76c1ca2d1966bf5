/*
 * Wraps one named QSqlDatabase connection, opened from a connection string through
 * ConnectionString::PlanFor, and reads and writes table Room over it. Read, Execute and
 * ListenForRoomChanges each call EnsureOpen first, so a connection that is no longer open is
 * rebuilt from the stored string on the next call; Open stores a new string and forces a fresh
 * connect. Read gathers a whole result set into QueryRows, which ReadTileRooms maps to RoomRecord
 * by position and ReadListRooms by column name. Execute emits executed after each successful
 * statement, and notices on the change channel are re-emitted as roomsChanged.
 */
#include "rates/RoomStore.h"

#include "rates/ConnectionString.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each store gets its own name in Qt's process-wide connection registry, so two stores do not
// close or remove each other's connection. The atomic counter keeps the names distinct when stores
// are made on several threads.
QString NewConnectionName()
{
    static QAtomicInt counter;
    return u"RoomStore-%1"_s.arg(counter.fetchAndAddRelaxed(1));
}

// The database's own words where it gave any, else the driver's.
QString ErrorText(const QSqlError &error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.text().trimmed() : own;
}

} // namespace

RoomStore::RoomStore(QObject *parent) : QObject(parent), m_connectionName(NewConnectionName()) {}

RoomStore::~RoomStore()
{
    Close();
}

Status RoomStore::Open(const QString &connStr)
{
    // The string is stored before Close so that EnsureOpen plans from the new one.
    m_connStr = connStr;
    Close();
    return EnsureOpen();
}

bool RoomStore::IsOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
           && QSqlDatabase::database(m_connectionName, false).isOpen();
}

void RoomStore::Close()
{
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    // The temporary handle ends with this statement, so no QSqlDatabase copy is left in use when
    // the name is removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

Status RoomStore::EnsureOpen()
{
    if (IsOpen())
        return Succeeded();
    // A registered but closed connection is removed first so that addDatabase can take the name
    // again.
    Close();
    const ConnectionString::PlanResult result = ConnectionString::PlanFor(m_connStr);
    if (!result.plan)
        return Status::Failure(result.error);
    // FailingFast changes only PostgreSQL plans, so for other drivers both branches give the same
    // plan.
    const ConnectionString::Plan plan =
        m_failFast ? ConnectionString::FailingFast(*result.plan) : *result.plan;
    if (!QSqlDatabase::isDriverAvailable(plan.driver))
        return Status::Failure(u"本机没有安装 %1 的数据库驱动 (%2),无法打开数据库。"_s.arg(
            plan.engineName, plan.driver));
    // Checked before addDatabase so that SQLite never creates an empty file at a mistyped path.
    if (plan.fileMustExist && !QFileInfo(plan.databaseName).isFile())
        return Status::Failure(u"无法打开数据库: 数据文件 %1 不存在。"_s.arg(plan.databaseName));

    QSqlDatabase db = QSqlDatabase::addDatabase(plan.driver, m_connectionName);
    db.setDatabaseName(plan.databaseName);
    // Empty fields and a port of -1 are left unset, so the driver keeps its own defaults.
    if (!plan.host.isEmpty())
        db.setHostName(plan.host);
    if (plan.port > 0)
        db.setPort(plan.port);
    if (!plan.user.isEmpty())
        db.setUserName(plan.user);
    if (!plan.password.isEmpty())
        db.setPassword(plan.password);
    db.setConnectOptions(plan.connectOptions);
    if (db.open())
        return Succeeded();
    QString text = ErrorText(db.lastError());
    if (plan.driver == u"QODBC"_s)
        text = u"无法通过 %1 打开数据库 (引擎未安装或文件无法打开): %2"_s.arg(plan.engineName, text);
    // The local handle is cleared before removeDatabase so that no copy of the failed connection
    // is still in use when its name goes.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    return Status::Failure(text);
}

Result<QueryRows> RoomStore::Read(const QString &statement)
{
    if (const Status open = EnsureOpen(); !open)
        return Result<QueryRows>::Failure(open.error());
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    // Forward-only lets the driver avoid caching rows for seeking; the loop below only walks
    // forward.
    query.setForwardOnly(true);
    if (!query.exec(statement))
        return Result<QueryRows>::Failure(ErrorText(query.lastError()));
    QueryRows result;
    const QSqlRecord record = query.record();
    // Column names come from the record even when there are no rows, which ReadListRooms relies on
    // to report a missing field.
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(result.columns.size());
        for (int i = 0; i < result.columns.size(); ++i)
            row << query.value(i);
        result.rows << std::move(row);
    }
    // A fetch error also ends next(), just as the last row does; this check tells the two apart.
    if (query.lastError().isValid())
        return Result<QueryRows>::Failure(ErrorText(query.lastError()));
    return result;
}

Status RoomStore::Execute(const QStringList &lines, const QList<std::pair<QString, QString>> &params)
{
    if (const Status open = EnsureOpen(); !open)
        return open;
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    const QString statement = lines.join(u'\n');
    // PostgreSQL prepares row statements only; one without parameters (the table scripts)
    // runs as it is.
    if (params.isEmpty()) {
        if (!query.exec(statement))
            return Status::Failure(ErrorText(query.lastError()));
        emit executed();
        return Succeeded();
    }
    // Every value is bound as a text under its ':'-prefixed name, leaving the database to convert
    // it to the column type.
    if (!query.prepare(statement))
        return Status::Failure(ErrorText(query.lastError()));
    for (const auto &[name, text] : params)
        query.bindValue(u':' + name, text);
    if (!query.exec())
        return Status::Failure(ErrorText(query.lastError()));
    emit executed();
    return Succeeded();
}

Result<QList<RoomRecord>> RoomStore::ReadTileRooms()
{
    // Worked cases: a table with rows and 5 columns fails naming column 6 (Flag), and one with 2
    // columns names column 2 (Code). An empty table passes whatever its columns are.
    Result<QueryRows> read = Read(RoomStatements::TileRead);
    if (!read)
        return Result<QList<RoomRecord>>::Failure(read.error());
    // ID, Roomname, Code, Stdprice, Saleprice, clubprice, Flag: a row must reach Flag. The
    // message names the first missing column in the order the tiles always read them: the
    // name and the code, then Flag, then the rates.
    if (!read->rows.isEmpty() && read->columns.size() < 7)
        return Result<QList<RoomRecord>>::Failure(
            u"查询结果没有第 %1 列。"_s.arg(read->columns.size() <= 2 ? read->columns.size() : 6));
    QList<RoomRecord> rooms;
    rooms.reserve(read->rows.size());
    for (const QList<QVariant> &row : read->rows) {
        // Positions follow Select *, where index 0 is ID and is skipped. The rates keep their
        // QVariant, so a number stays a number for Rate.
        rooms << RoomRecord{RoomValues::Text(row[1]), RoomValues::Text(row[2]), row[3], row[4],
                            row[5], RoomValues::Text(row[6])};
    }
    return rooms;
}

Result<QList<RoomRecord>> RoomStore::ReadListRooms()
{
    Result<QueryRows> read = Read(RoomStatements::ListRead);
    if (!read)
        return Result<QList<RoomRecord>>::Failure(read.error());
    const QStringList names{u"Roomname"_s,  u"Code"_s,      u"Stdprice"_s,
                            u"Saleprice"_s, u"clubprice"_s, u"Flag"_s};
    QList<int> at;
    for (const QString &name : names) {
        // ColumnOf ignores case, so a driver reporting ROOMNAME still matches. The first name not
        // found fails the whole read.
        at << read->ColumnOf(name);
        if (at.back() < 0)
            return Result<QList<RoomRecord>>::Failure(u"查询结果没有字段 %1。"_s.arg(name));
    }
    QList<RoomRecord> rooms;
    rooms.reserve(read->rows.size());
    for (const QList<QVariant> &row : read->rows) {
        rooms << RoomRecord{RoomValues::Text(row[at[0]]), RoomValues::Text(row[at[1]]),
                            row[at[2]], row[at[3]], row[at[4]], RoomValues::Text(row[at[5]])};
    }
    return rooms;
}

QString RoomStore::DriverName() const
{
    return IsOpen() ? QSqlDatabase::database(m_connectionName, false).driverName() : QString();
}

Status RoomStore::ListenForRoomChanges()
{
    if (const Status open = EnsureOpen(); !open)
        return open;
    // SQLite's driver notifies too, but only of the connection's own writes.
    QSqlDriver *driver = QSqlDatabase::database(m_connectionName, false).driver();
    // Any driver but PostgreSQL fails here rather than appearing to listen while no notice ever
    // arrives.
    if (driver->dbmsType() != QSqlDriver::PostgreSQL)
        return Status::Failure(u"%1 sends no change notices."_s.arg(DriverName()));
    if (!driver->subscribeToNotification(RoomStatements::ChangeChannel))
        return Status::Failure(ErrorText(driver->lastError()));
    // One connection per driver: a connection opened again has a driver of its own.
    connect(driver, &QSqlDriver::notification, this, &RoomStore::NoticeArrived,
            Qt::UniqueConnection);
    return Succeeded();
}

void RoomStore::NoticeArrived(const QString &name)
{
    // The driver reports every subscribed channel; only the room channel becomes roomsChanged.
    if (name == RoomStatements::ChangeChannel)
        emit roomsChanged();
}

bool RoomStore::IsListening() const
{
    // This is false after a reconnect, because the new driver holds no subscriptions until
    // ListenForRoomChanges runs again.
    return IsOpen() && QSqlDatabase::database(m_connectionName, false)
                           .driver()
                           ->subscribedToNotifications()
                           .contains(RoomStatements::ChangeChannel);
}

Result<bool> RoomStore::SendsRoomChanges()
{
    Result<QueryRows> read = Read(RoomStatements::NoticeTriggerRead);
    if (!read)
        return Result<bool>::Failure(read.error());
    // The trigger read gives one count, and any count above 0 means the notice trigger exists.
    return !read->rows.isEmpty() && read->rows.first().value(0).toInt() > 0;
}

Result<qint64> RoomStore::DataVersion()
{
    Result<QueryRows> read = Read(RoomStatements::DataVersionRead);
    if (!read)
        return Result<qint64>::Failure(read.error());
    if (read->rows.isEmpty() || read->rows.first().isEmpty())
        return Result<qint64>::Failure(u"PRAGMA data_version gave no value."_s);
    return read->rows.first().first().toLongLong();
}

int QueryRows::ColumnOf(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        // The first match wins when two columns share a name ignoring case; a name not found gives
        // -1.
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
