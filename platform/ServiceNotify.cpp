#include "platform/ServiceNotify.h"

#include <QCoreApplication>
#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

ServiceNotify ServiceNotify::FromEnvironment()
{
    const QByteArray socket = qgetenv("NOTIFY_SOCKET");
    const QByteArray forPid = qgetenv("WATCHDOG_PID");
    qint64 watchdog = 0;
    // A watchdog meant for another process (a shell that started the board) is not ours.
    if (forPid.isEmpty() || forPid.toLongLong() == QCoreApplication::applicationPid())
        watchdog = qMax<qint64>(0, qgetenv("WATCHDOG_USEC").toLongLong());
    return ServiceNotify(socket, watchdog);
}

ServiceNotify::ServiceNotify(QByteArray socketName, qint64 watchdogUsec)
    : m_socket(std::move(socketName)), m_watchdogUsec(watchdogUsec)
{
}

bool ServiceNotify::Send(const QByteArray &message) const
{
#if defined(Q_OS_UNIX)
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_socket.size() < 2 || size_t(m_socket.size()) >= sizeof(address.sun_path))
        return false;
    const bool abstract = m_socket.startsWith('@');
    if (!abstract && !m_socket.startsWith('/'))
        return false;
    std::memcpy(address.sun_path, m_socket.constData(), size_t(m_socket.size()));
    socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(m_socket.size()));
    if (abstract)
        address.sun_path[0] = '\0';
    else
        ++length; // the path's terminating zero

    // Never waits: a supervisor that stopped reading (its queue holds ten messages) must not
    // hold up the main thread; the message is dropped instead.
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const ssize_t sent = ::sendto(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr *>(&address), length);
    ::close(fd);
    return sent == message.size();
#else
    Q_UNUSED(message);
    return false;
#endif
}
