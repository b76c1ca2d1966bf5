#include "board/status/BoardReporter.h"

#include "board/status/BoardIdentity.h"
#include "platform/LastError.h"
#include "rates/RatesHash.h"
#include "rates/RoomStore.h"

#include <QThread>
#include <QTimer>
#include <QtDebug>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// An unreachable server fails the connect within this, rather than after the system's
// minutes of retries.
const QString kConnectTimeout = u";Connect Timeout=5"_s;
// The end of the program waits this long for a report under way.
constexpr int kExitWaitMs = 2000;

} // namespace

// Lives on the reporter's thread, with the connection it opened there.
class ReportWriter : public QObject
{
    Q_OBJECT
public:
    explicit ReportWriter(const QString &connStr) : m_connStr(connStr), m_store(this) {}

    void Write(const BoardStatus::Report &report)
    {
        QElapsedTimer took;
        took.start();
        Status done = m_store.IsOpen() ? Succeeded() : m_store.Open(m_connStr);
        if (done)
            done = BoardStatus::Write(m_store, report);
        // A connection the server dropped still looks open: the next report opens afresh.
        if (!done)
            m_store.Close();
        emit written(bool(done), took.nsecsElapsed() / 1000, done.error());
    }

signals:
    void written(bool ok, qint64 microseconds, const QString &error);

private:
    QString m_connStr;
    RoomStore m_store;
};

BoardReporter::BoardReporter(const QString &connStr, const QString &boardId, int intervalMs,
                             std::function<BoardShows()> shows, QObject *parent)
    : QObject(parent), m_boardId(boardId), m_intervalMs(std::max(1, intervalMs)),
      m_shows(std::move(shows))
{
    m_up.start();
    m_thread = new QThread;
    m_thread->setObjectName(u"BoardReporter"_s);
    m_writer = new ReportWriter(connStr + kConnectTimeout);
    m_writer->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    connect(m_writer, &ReportWriter::written, this, &BoardReporter::Written);
    m_thread->start();

    m_timer = new QTimer(this);
    m_timer->setInterval(m_intervalMs);
    connect(m_timer, &QTimer::timeout, this, &BoardReporter::Tick);
    m_timer->start();
    QTimer::singleShot(0, this, &BoardReporter::Tick);
}

BoardReporter::~BoardReporter()
{
    m_timer->stop();
    disconnect(m_writer, nullptr, this, nullptr);
    m_thread->quit();
    if (m_thread->wait(kExitWaitMs)) {
        delete m_thread;
        return;
    }
    // The thread deletes itself and its writer once the statement returns.
    qWarning().noquote()
        << u"board status: the last report has not returned; left to end on its own"_s;
}

void BoardReporter::WeatherSucceeded()
{
    m_sinceWeather.start();
}

BoardStatus::Report BoardReporter::Gather() const
{
    const BoardShows shows = m_shows ? m_shows() : BoardShows{};
    BoardStatus::Report report;
    report.boardId = m_boardId;
    report.version = BoardIdentity::Version();
    report.upSeconds = double(m_up.elapsed()) / 1000.0;
    report.rssKb = BoardIdentity::ResidentKb();
    if (m_sinceWeather.isValid())
        report.weatherAgoSeconds = double(m_sinceWeather.elapsed()) / 1000.0;
    report.lastError = LastError::Text();
    report.rooms = int(shows.rooms.size());
    report.pictures = shows.pictures;
    report.ratesHash = RoomValues::RatesHash(shows.rooms);
    report.intervalSeconds = std::max(1, int(std::lround(m_intervalMs / 1000.0)));
    return report;
}

void BoardReporter::Tick()
{
    // A report still under way holds this one back, so reports never pile up behind a
    // server that stopped answering.
    if (m_busy) {
        SayFailing(u"the last report has had no answer for %1 s"_s.arg(m_intervalMs / 1000.0));
        return;
    }
    m_busy = true;
    const BoardStatus::Report report = Gather();
    QMetaObject::invokeMethod(
        m_writer, [writer = m_writer, report] { writer->Write(report); }, Qt::QueuedConnection);
}

void BoardReporter::Written(bool ok, qint64 microseconds, const QString &error)
{
    m_busy = false;
    if (!ok) {
        SayFailing(error);
    } else if (m_failing) {
        m_failing = false;
        qWarning().noquote() << u"board status: reports reach the group's server again"_s;
    }
    emit reported(ok, microseconds, error);
}

void BoardReporter::SayFailing(const QString &why)
{
    if (m_failing)
        return;
    m_failing = true;
    qWarning().noquote()
        << u"board status: cannot report to the group's server (%1); trying again every %2 s"_s
               .arg(why.simplified())
               .arg(m_intervalMs / 1000.0);
}

#include "BoardReporter.moc"
