#pragma once

#include <QByteArray>

// The service manager's notify protocol: one datagram per message ("READY=1", "WATCHDOG=1",
// lines joined by "\n") to the socket that NOTIFY_SOCKET names. systemd speaks it to a
// Type=notify unit, and so does the board's own launcher where no user manager runs, so
// the board has one way to say it is alive. Without the variable every message is dropped.
// These variables are the supervisor's word to its service; nothing else of the board comes
// from the environment.
class ServiceNotify
{
public:
    // NOTIFY_SOCKET, and WATCHDOG_USEC when WATCHDOG_PID is unset or names this process.
    static ServiceNotify FromEnvironment();

    ServiceNotify() = default;
    // `socketName` as NOTIFY_SOCKET writes it: a path, or "@name" in the abstract namespace.
    ServiceNotify(QByteArray socketName, qint64 watchdogUsec);

    bool Enabled() const { return !m_socket.isEmpty(); }
    // The supervisor's limit between two watchdog messages; 0 when it keeps no watchdog.
    qint64 WatchdogUsec() const { return m_watchdogUsec; }

    // False when there is no socket or the datagram could not be sent; the board runs on
    // either way.
    bool Send(const QByteArray &message) const;

private:
    QByteArray m_socket;
    qint64 m_watchdogUsec = 0;
};
