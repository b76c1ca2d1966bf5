#pragma once

#include "platform/Result.h"
#include "rates/RoomRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// The rows of a read, fetched whole: the column names and, for each row, its values.
struct QueryRows
{
    QStringList columns;
    QList<QList<QVariant>> rows;

    // The column's position, matched without regard to case; -1 when there is none.
    int ColumnOf(const QString &name) const;
};

// The board's one database connection, and the only code of the program that speaks SQL.
// While the connection is closed (or an open failed), each statement opens it again with the
// same connection string first. A failure is the database's own text.
class RoomStore : public QObject
{
    Q_OBJECT
public:
    explicit RoomStore(QObject *parent = nullptr);
    ~RoomStore() override;

    Status Open(const QString &connStr);
    bool IsOpen() const;
    void Close();

    // Runs the statement and fetches its whole result.
    Result<QueryRows> Read(const QString &statement);
    // The lines joined by a line break; each parameter bound by its name (without the
    // colon) to a text, which the database converts to the column's type.
    Status Execute(const QStringList &lines, const QList<std::pair<QString, QString>> &params);

    // The room types of "Select * From Room ", taken by position (1 to 6 after ID) in the
    // order the database returns them, as the tiles read them.
    Result<QList<RoomRecord>> ReadTileRooms();
    // The room types of the editor's list read, taken by column name.
    Result<QList<RoomRecord>> ReadListRooms();

    // For a board that follows table Room live; none of it runs unless asked.
    // Connections opened from now on give up quickly on a server that is gone (see
    // ConnectionString::FailingFast).
    void SetFailFast(bool on) { m_failFast = on; }
    // The open connection's Qt SQL driver ("QSQLITE", "QPSQL"); empty while closed.
    QString DriverName() const;
    // PostgreSQL: listens on this connection for the change notice of table Room; each
    // notice that arrives is a roomsChanged(). A new connection listens only once asked.
    Status ListenForRoomChanges();
    bool IsListening() const;
    // PostgreSQL: whether the server sends that notice at all (the trigger roomdb makes).
    Result<bool> SendsRoomChanges();
    // SQLite: a number that changes whenever another connection commits to the file (the
    // connection's own commits leave it as it is).
    Result<qint64> DataVersion();

signals:
    // A change notice for table Room arrived (PostgreSQL, while listening).
    void roomsChanged();
    // A statement of Execute went through: this connection's own writes.
    void executed();

private:
    Status EnsureOpen();
    void NoticeArrived(const QString &name);

    QString m_connStr;
    QString m_connectionName;
    bool m_failFast = false;
};

// The statements of the board, exactly as the database receives them.
namespace RoomStatements {
extern const QString TileRead;
extern const QString ListRead;
extern const QStringList Add;
extern const QStringList Change;
extern const QStringList Delete;
// The change notice of table Room on a hotel group's server, and the checks of live boards.
extern const QString ChangeChannel;
extern const QString NoticeTriggerRead;
extern const QString DataVersionRead;
} // namespace RoomStatements
