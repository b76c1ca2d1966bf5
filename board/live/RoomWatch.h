#pragma once

#include "platform/Result.h"
#include "rates/RoomRecord.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

class RoomStore;

// Follows table Room for a live board, on the board's own connection: on PostgreSQL by the
// server's change notice, on SQLite by the file's data version, asked every half second, and
// after each of the connection's own writes (the editor's), which the data version does not
// count. After a change the rows are read afresh and handed on; a burst of changes is one
// read.
//
// When the database stops answering, the board keeps what it shows: the watch says so once
// in the journal, tries again after 1 s, 2 s, 4 s … up to a minute, each try made on a thread
// of its own so that a server that is gone never holds up the screen, says once that the
// database answers again, listens again and reads the rows afresh, since changes may have
// been missed. It never shows a message box.
class RoomWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 500;  // SQLite's data version; PostgreSQL's connection state
    static constexpr int kGatherMs = 50; // changes this close together are read once

    RoomWatch(RoomStore &store, QString connStr, QObject *parent = nullptr);
    ~RoomWatch() override;

    // Starts following; a store that is not open is a database that does not answer yet.
    void Start();
    bool Answering() const { return !m_lost.isValid(); }

signals:
    // The rows of table Room, read afresh after a change or after the database came back.
    void roomsRead(const QList<RoomRecord> &rooms);

private:
    Status Follow();
    void Poll();
    void ChangeSeen();
    void ReadRooms();
    void Lost(const QString &why);
    void TryAgain();
    void Reached(const Status &probe);
    void CheckNotice();

    RoomStore &m_store;
    QString m_connStr;
    QTimer m_poll;
    QTimer m_gather;
    QTimer m_retry;
    bool m_notices = false; // PostgreSQL: changes come as notices
    qint64 m_version = -1;  // SQLite: the data version last seen
    int m_attempts = 0;
    QElapsedTimer m_lost; // running while the database does not answer
    bool m_noticeChecked = false;
    QString m_readError; // the last failed read's text, said once
    QThreadPool m_pool;
    QFutureWatcher<Status> m_probe;
};
