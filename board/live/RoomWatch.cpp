#include "board/live/RoomWatch.h"

#include "board/live/LiveJournal.h"
#include "board/live/LiveRules.h"
#include "rates/RoomStore.h"

#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

RoomWatch::RoomWatch(RoomStore &store, QString connStr, QObject *parent)
    : QObject(parent), m_store(store), m_connStr(std::move(connStr))
{
    m_poll.setInterval(kPollMs);
    m_poll.callOnTimeout(this, &RoomWatch::Poll);
    m_gather.setSingleShot(true);
    m_gather.setInterval(kGatherMs);
    m_gather.callOnTimeout(this, &RoomWatch::ReadRooms);
    m_retry.setSingleShot(true);
    m_retry.callOnTimeout(this, &RoomWatch::TryAgain);
    m_pool.setMaxThreadCount(1);
    connect(&m_probe, &QFutureWatcher<Status>::finished, this,
            [this] { Reached(m_probe.result()); });
    connect(&m_store, &RoomStore::roomsChanged, this, &RoomWatch::ChangeSeen);
    // PostgreSQL sends the notice for the connection's own writes as well.
    connect(&m_store, &RoomStore::executed, this, [this] {
        if (!m_notices)
            ChangeSeen();
    });
}

RoomWatch::~RoomWatch()
{
    m_probe.disconnect();
    m_pool.waitForDone();
}

void RoomWatch::Start()
{
    if (!m_store.IsOpen()) {
        TryAgain();
        return;
    }
    if (const Status followed = Follow(); !followed) {
        Lost(followed.error());
        return;
    }
    m_poll.start();
    // A change between the creation's read and the first notice or version is not lost.
    ChangeSeen();
}

Status RoomWatch::Follow()
{
    m_notices = m_store.DriverName() == u"QPSQL"_s;
    if (m_notices) {
        if (const Status listening = m_store.ListenForRoomChanges(); !listening)
            return listening;
        CheckNotice();
        return Succeeded();
    }
    const Result<qint64> version = m_store.DataVersion();
    if (!version)
        return Status::Failure(version.error());
    m_version = version.value();
    return Succeeded();
}

// A server whose table is older than live boards sends no notice: say how to add it, once.
void RoomWatch::CheckNotice()
{
    if (m_noticeChecked)
        return;
    const Result<bool> sends = m_store.SendsRoomChanges();
    if (!sends)
        return;
    m_noticeChecked = true;
    if (!sends.value())
        LiveJournal::Say(u"the server sends no change notice for table Room, so rate changes "
                         "show only after a restart; run \"roomdb --connection <constr> "
                         "--upgrade\" once to add it"_s);
}

void RoomWatch::Poll()
{
    if (m_notices) {
        // The driver reads the connection's socket as notices come: a server that closed the
        // connection, or a network that keepalives found cut, leaves it no longer open.
        if (!m_store.IsOpen()) {
            Lost(u"the connection to the server was closed"_s);
            return;
        }
        // Opened again by one of the editor's statements: not listening yet, and changes
        // may have come in between.
        if (!m_store.IsListening()) {
            if (const Status followed = Follow(); !followed) {
                Lost(followed.error());
                return;
            }
            ChangeSeen();
        }
        return;
    }
    const Result<qint64> version = m_store.DataVersion();
    if (!version) {
        Lost(version.error());
        return;
    }
    if (version.value() != m_version) {
        m_version = version.value();
        ChangeSeen();
    }
}

void RoomWatch::ChangeSeen()
{
    if (m_lost.isValid() || m_gather.isActive())
        return;
    m_gather.start();
}

void RoomWatch::ReadRooms()
{
    Result<QList<RoomRecord>> rooms = m_store.ReadTileRooms();
    if (rooms) {
        m_readError.clear();
        emit roomsRead(rooms.value());
        return;
    }
    if (!m_store.IsOpen()) {
        Lost(rooms.error());
        return;
    }
    // The database answers but the read failed (a table missing, say): the next change
    // reads again.
    if (rooms.error() != m_readError)
        LiveJournal::Say(u"the rooms could not be read: %1"_s.arg(rooms.error()));
    m_readError = rooms.error();
}

void RoomWatch::Lost(const QString &why)
{
    m_poll.stop();
    m_gather.stop();
    m_store.Close();
    if (!m_lost.isValid()) {
        m_lost.start();
        LiveJournal::Say(u"the rate database does not answer (%1); the board keeps the rooms "
                         "it shows and tries again, after 1 s first and then at pauses growing "
                         "to a minute"_s.arg(why.simplified()));
    }
    m_retry.start(LiveRules::RetryPauseMs(++m_attempts));
}

// A connection of its own, opened on the pool's thread and closed again: the board's own
// connection is opened only once the database has answered it.
void RoomWatch::TryAgain()
{
    if (m_probe.isRunning())
        return;
    m_probe.setFuture(QtConcurrent::run(&m_pool, [connStr = m_connStr] {
        RoomStore probe;
        probe.SetFailFast(true);
        return probe.Open(connStr);
    }));
}

void RoomWatch::Reached(const Status &probe)
{
    Status followed = probe;
    if (followed)
        followed = m_store.Open(m_connStr);
    if (followed)
        followed = Follow();
    if (!followed) {
        Lost(followed.error());
        return;
    }
    if (m_lost.isValid()) {
        LiveJournal::Say(u"the rate database answers again after %1 s; the rooms are read "
                         "afresh"_s.arg(qMax<qint64>(1, (m_lost.elapsed() + 500) / 1000)));
        m_lost.invalidate();
    }
    m_attempts = 0;
    m_poll.start();
    ChangeSeen();
}
