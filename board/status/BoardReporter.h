#pragma once

#include "rates/BoardStatus.h"
#include "rates/RoomRecord.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QThread;
class QTimer;
class ReportWriter;

// What the board shows, gathered on the main thread at each report.
struct BoardShows
{
    QList<RoomRecord> rooms; // the rows the tiles were built from
    int pictures = 0;
};

// Reports the board to the hotel group's server: at once, then every interval, one upsert
// of its row in board_status. The statement runs on a thread and a connection of its own,
// so a server that is slow, gone or never answers holds up neither the board's screen nor
// its tiles' connection nor the editor. A failure is said once in the journal (stderr),
// never in a box; the next interval tries again, and the journal says when reports go
// through again. It does not read or watch table Room: the board tells it what it shows.
class BoardReporter : public QObject
{
    Q_OBJECT
public:
    BoardReporter(const QString &connStr, const QString &boardId, int intervalMs,
                  std::function<BoardShows()> shows, QObject *parent = nullptr);
    // Waits a moment for a report under way; one that hangs on the server is left to end
    // on its own thread.
    ~BoardReporter() override;

    // A weather update with a configured service went through now.
    void WeatherSucceeded();

    // The report as it would go now.
    BoardStatus::Report Gather() const;

signals:
    // After each attempt, on the main thread: how long the upsert took (connecting included
    // when it had to), and the server's words when it failed.
    void reported(bool ok, qint64 microseconds, const QString &error);

private:
    void Tick();
    void Written(bool ok, qint64 microseconds, const QString &error);
    void SayFailing(const QString &why);

    QString m_boardId;
    int m_intervalMs;
    std::function<BoardShows()> m_shows;
    QElapsedTimer m_up;
    QElapsedTimer m_sinceWeather;
    QTimer *m_timer = nullptr;
    QThread *m_thread = nullptr;
    ReportWriter *m_writer = nullptr;
    bool m_busy = false;
    bool m_failing = false;
};
