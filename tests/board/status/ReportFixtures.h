#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>

class QTcpSocket;

// What the report tests set up around a board: its installation, roomdb status run as a
// process, and a relay that stands in for a server going away.
namespace ReportFixtures {

// A board installation whose database is the test server (or an SQLite file).
struct Site
{
    QTemporaryDir dir;

    void write(const QString &name, const QByteArray &bytes) const;
    void writePicture(const QString &name) const;
    // The board checks for Database.accdb beside it whatever its database is.
    void writeParams(const QString &constr, const QString &basepath, const QString &board,
                     const QString &weatherHost = {}) const;
};

// roomdb status, run as a person or a monitoring script runs it.
struct StatusRun
{
    int exitCode = -1;
    QString out;

    // The line of the board `id`, empty when there is none.
    QString lineOf(const QString &id) const;
};

StatusRun RunStatus(const QString &roomdb, const QString &connStr);
// Runs roomdb status until `done` holds, or the time is up; gives the last run.
StatusRun StatusOnceItShows(const QString &roomdb, const QString &connStr,
                            const std::function<bool(const StatusRun &)> &done);

quint16 ServerPort(const QString &connStr);
// The connection string with its port replaced.
QString WithPort(const QString &connStr, quint16 port);

// A TCP relay in front of the test server: it forwards, swallows what it gets (a server
// that never answers), or is gone (connections refused, open ones cut).
class Relay : public QObject
{
public:
    explicit Relay(quint16 target);
    quint16 port() const { return m_port; }
    void forward() { listen(true); }
    void swallow() { listen(false); }
    void cut();
    int accepted() const { return int(m_incoming.size()); }
    // Connections from the client still open.
    int open() const;

private:
    void listen(bool forwarding);
    void onConnection();

    QTcpServer m_server;
    quint16 m_target;
    quint16 m_port = 0;
    bool m_forwarding = true;
    QList<QTcpSocket *> m_incoming;
};

} // namespace ReportFixtures
