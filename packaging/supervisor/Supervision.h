#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules by which the board is kept running, shared by the launcher (zorvane-supervise
// run) and the systemd unit's start and stop hooks: why a board ended, in words for the
// journal, and how long to wait before the next start. Pure; no system calls.
namespace Supervision {

// The unit's values (zorvane.service is written from the same figures at build time).
struct Settings
{
    int watchdogSec = 0;     // WatchdogSec=: the longest silence of a board on screen
    int startTimeoutSec = 0; // TimeoutStartSec=: until READY, unless the board asks for more
    int abortTimeoutSec = 0; // TimeoutAbortSec=: from SIGABRT to SIGKILL
    long memoryHighMb = 0;   // MemoryHigh=: noted in the journal
    long memoryMaxMb = 0;    // MemoryMax=: the board is killed past it
    int firstPauseSec = 0;   // RestartSec=
    int longestPauseSec = 0; // the pauses stop growing here
    int healthyAfterSec = 0; // a run this long starts the pauses again from the first
};

// The figures the build put into the unit.
Settings UnitSettings();

enum class Cause {
    Exited,       // ended with a status other than 0
    Signalled,    // killed by a signal it did not ask for (a crash, a kill)
    Hang,         // stopped reporting while on screen
    StartTimeout, // never came on screen and stopped asking for more time
    Memory,       // went past the memory ceiling
    Refused,      // the service manager could not start it at all
};

struct End
{
    Cause cause = Cause::Exited;
    int code = 0;      // the exit status, or the signal's number
    long memoryKb = 0; // for Memory: what it held when it was killed
};

// A board ended on purpose (the tray's exit command, a start-up check's message: status 0)
// or stopped by a signal that asks a program to end (SIGTERM, SIGINT, SIGHUP, SIGPIPE, as
// systemd's Restart=on-failure counts them) stays down.
bool EndedOnPurpose(bool exited, int codeOrSignal);

// The journal's line for a board that ended with status 0.
std::string StaysDown();

// The failures in a row once this one is counted: a board that had run for a while before it
// failed starts the count again.
int FailuresInRow(int before, long runSeconds, const Settings &settings);

// The pause before the next start after `failures` in a row: the first pause, doubled with
// every further failure, up to the longest pause. Never ends: it only stops growing.
int PauseSec(int failures, const Settings &settings);

// One line for the journal: what happened to the board, in words ("crash", "hang", "memory"
// come first, so that a search finds them).
std::string Describe(const End &end, const Settings &settings);

// The notify protocol's messages that supervision acts on.
struct Notice
{
    bool ready = false;
    bool ping = false;
    bool trigger = false; // WATCHDOG=trigger: the program asks to be treated as hung
    long long extendUsec = -1;
};
Notice ParseNotice(std::string_view datagram);

// Resident plus swapped-out memory in kB from the text of /proc/<pid>/status; -1 when the
// text has no VmRSS line.
long MemoryKb(std::string_view status);

// What systemd's ExecStopPost= hook is told ($SERVICE_RESULT, $EXIT_CODE, $EXIT_STATUS),
// as an End; nullopt when the board ended on purpose or was stopped.
std::optional<End> FromServiceResult(std::string_view result, std::string_view exitCode,
                                     std::string_view exitStatus);

// The name of a signal without "SIG" ("SEGV"), or its number.
std::string SignalName(int signal);
int SignalNumber(std::string_view name); // 0 when unknown

} // namespace Supervision
