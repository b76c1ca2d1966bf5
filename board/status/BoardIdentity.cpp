/*
 * Builds the parts of a board's status report that come from the system: the board's id, its
 * resident memory from /proc, whether its connection string leads to a server that takes reports,
 * and the build's version.
 */
#include "board/status/BoardIdentity.h"

#include "rates/ConnectionString.h"

#include <QFile>
#include <QSysInfo>

using namespace Qt::Literals::StringLiterals;

namespace BoardIdentity {

QString BoardId(const QString &name, const QString &host, const QString &folder)
{
    if (!name.trimmed().isEmpty())
        return name.trimmed();
    // A blank host still gives an id, as "localhost:<folder>"; the folder goes in as given,
    // untrimmed.
    const QString machine = host.trimmed().isEmpty() ? u"localhost"_s : host.trimmed();
    return machine + u':' + folder;
}

QString BoardIdHere(const QString &name, const QString &folder)
{
    return BoardId(name, QSysInfo::machineHostName(), folder);
}

std::optional<qint64> VmRssKb(const QByteArray &procStatus)
{
    for (const QByteArray &line : procStatus.split('\n')) {
        if (!line.startsWith("VmRSS:"))
            continue;
        // "VmRSS:	  183204 kB"
        const QList<QByteArray> words = line.mid(6).simplified().split(' ');
        bool ok = false;
        const qint64 kb = words.value(0).toLongLong(&ok);
        if (ok && kb >= 0 && words.value(1) == "kB")
            return kb;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<qint64> ResidentKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    return VmRssKb(status.readAll());
}

bool ServerTakesReports(const QString &connStr)
{
    const ConnectionString::PlanResult result = ConnectionString::PlanFor(connStr);
    return result.plan && result.plan->driver == u"QPSQL"_s;
}

QString Version()
{
    return QStringLiteral(ZORVANE_VERSION);
}

} // namespace BoardIdentity
