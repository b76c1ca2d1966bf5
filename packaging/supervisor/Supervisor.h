#pragma once

#include "Supervision.h"

#include <string>

// The launcher's supervision where no systemd user manager runs, by the unit's rules: the
// board gets a notify socket of its own (NOTIFY_SOCKET, WATCHDOG_USEC, WATCHDOG_PID, the
// protocol systemd speaks), is killed when it stops reporting or passes the memory ceiling,
// and is started again after every end but one on purpose, with a pause that grows up to the
// longest and never gives up. Each end and its reason goes to the journal (syslog) and to
// standard error.
namespace Supervision {

// Runs the program `argv` until it ends on purpose, its display is gone, or this process is
// asked to end (SIGTERM, SIGINT, SIGHUP: the board is then ended too). Returns the status
// for main.
int Supervise(const Settings &settings, char *const argv[]);

// The unit's hooks. Before each start (ExecStartPre=): the rest of the growing pause that
// RestartSec= did not cover. After each end (ExecStopPost=): the reason in the journal, and
// the count of failures in a row, kept in `stateFile` between the two.
int UnitBeforeStart(const Settings &settings, const std::string &stateFile);
int UnitAfterEnd(const Settings &settings, const std::string &stateFile);

// One line to standard error, and to syslog when `toSyslog` was set.
void Log(const std::string &line);
void LogToSyslog(bool toSyslog);

} // namespace Supervision
