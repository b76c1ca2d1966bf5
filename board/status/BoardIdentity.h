#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Who a board is and what it holds, for its status report. Pure parts apart from the
// readers of the system that say so.
namespace BoardIdentity {

// The board's id in its reports: [Board] Name when set, else the host's name and the
// program folder ("lobby-pc:/opt/zorvane"), which tell two boards of one PC apart.
QString BoardId(const QString &name, const QString &host, const QString &folder);
// The same for this PC.
QString BoardIdHere(const QString &name, const QString &folder);

// The resident size in kB from the text of /proc/<pid>/status (its VmRSS line).
std::optional<qint64> VmRssKb(const QByteArray &procStatus);
// This process's; empty where the system has no /proc.
std::optional<qint64> ResidentKb();

// Reports need the hotel group's PostgreSQL server: a board on its own SQLite file has
// nobody to report to.
bool ServerTakesReports(const QString &connStr);

// The project's version, as the build gives it.
QString Version();

} // namespace BoardIdentity
