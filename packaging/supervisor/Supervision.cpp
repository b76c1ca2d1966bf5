/*
 * Turns a board's end into a cause, a journal line and the pause before the next start, and parses
 * the text that the board and the system hand over. The launcher and the systemd hooks both use
 * these functions. ParseNotice reads notify datagrams, MemoryKb reads a process status file, and
 * FromServiceResult turns the hook's variables into an End. FailuresInRow feeds PauseSec to space
 * out restarts. Signal names and numbers convert both ways through one table, and no function
 * keeps state between calls.
 */
#include "Supervision.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <utility>

namespace Supervision {

namespace {

// The signals known by name; SignalName and SignalNumber both search this table, and any other
// signal is written and read as its plain number.
constexpr std::array<std::pair<int, std::string_view>, 15> kSignals{{
    {SIGHUP, "HUP"},
    {SIGINT, "INT"},
    {SIGQUIT, "QUIT"},
    {SIGILL, "ILL"},
    {SIGTRAP, "TRAP"},
    {SIGABRT, "ABRT"},
    {SIGBUS, "BUS"},
    {SIGFPE, "FPE"},
    {SIGKILL, "KILL"},
    {SIGUSR1, "USR1"},
    {SIGSEGV, "SEGV"},
    {SIGUSR2, "USR2"},
    {SIGPIPE, "PIPE"},
    {SIGALRM, "ALRM"},
    {SIGTERM, "TERM"},
}};

// Parses the whole text as a decimal integer; an empty text, a value out of range or any trailing
// character ("12 " or "12kB") gives nullopt.
std::optional<long long> Number(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The number after "<field>:" in /proc/<pid>/status (kB), or nullopt.
std::optional<long> StatusField(std::string_view status, std::string_view field)
{
    size_t at = 0;
    while (at < status.size()) {
        size_t end = status.find('\n', at);
        if (end == std::string_view::npos)
            end = status.size();
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        // The name must be followed directly by a colon, so "VmRSS" does not match a line starting
        // "VmRSSx:"; the length test keeps that index inside the line.
        if (line.size() <= field.size() || line.substr(0, field.size()) != field ||
            line[field.size()] != ':')
            continue;
        // For a line "VmRSS:   1234 kB", the name, the colon and the leading blanks go, the cut at
        // the next space drops " kB", and 1234 is returned.
        line.remove_prefix(field.size() + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        line = line.substr(0, line.find(' '));
        if (const auto value = Number(line))
            return long(*value);
        // Only the first line with this name counts: if its number does not parse, later lines are
        // not searched.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

Settings UnitSettings()
{
    Settings settings;
    settings.watchdogSec = ZORVANE_WATCHDOG_SEC;
    settings.startTimeoutSec = ZORVANE_START_TIMEOUT_SEC;
    settings.abortTimeoutSec = ZORVANE_ABORT_TIMEOUT_SEC;
    settings.memoryHighMb = ZORVANE_MEMORY_HIGH_MB;
    settings.memoryMaxMb = ZORVANE_MEMORY_MAX_MB;
    settings.firstPauseSec = ZORVANE_RESTART_SEC;
    settings.longestPauseSec = ZORVANE_LONGEST_PAUSE_SEC;
    settings.healthyAfterSec = ZORVANE_HEALTHY_AFTER_SEC;
    return settings;
}

std::string SignalName(int signal)
{
    for (const auto &[number, name] : kSignals)
        if (number == signal)
            return std::string(name);
    // A signal missing from the table is written as its number, e.g. 34 gives "34".
    return std::to_string(signal);
}

int SignalNumber(std::string_view name)
{
    // Accepts both "SIGTERM" and "TERM"; a number such as "9" falls through to the parse below.
    if (name.substr(0, 3) == "SIG")
        name.remove_prefix(3);
    for (const auto &[number, known] : kSignals)
        if (known == name)
            return number;
    const auto value = Number(name);
    // Only 1 through 64 are taken as numbers; zero, negatives, larger values and text that is
    // neither a name nor a number give 0.
    return value && *value > 0 && *value < 65 ? int(*value) : 0;
}

bool EndedOnPurpose(bool exited, int codeOrSignal)
{
    if (exited)
        return codeOrSignal == 0;
    // Only these four signals count as a requested stop; SIGKILL, SIGABRT or SIGSEGV is a failure
    // and leads to a restart.
    return codeOrSignal == SIGTERM || codeOrSignal == SIGINT || codeOrSignal == SIGHUP ||
           codeOrSignal == SIGPIPE;
}

std::string StaysDown()
{
    return "the board ended with status 0 (the tray's exit command, or a start-up message "
           "that staff confirmed); it stays down";
}

int FailuresInRow(int before, long runSeconds, const Settings &settings)
{
    // A run of at least healthyAfterSec makes this failure the first again; otherwise the count
    // grows, with a negative count treated as 0. With healthyAfterSec 60, a 10 s run after 3
    // failures gives 4 and a 90 s run gives 1.
    return runSeconds >= settings.healthyAfterSec ? 1 : std::max(0, before) + 1;
}

int PauseSec(int failures, const Settings &settings)
{
    // Starts from at least 1 s, so a firstPauseSec of 0 still doubles.
    long long pause = std::max(1, settings.firstPauseSec);
    // Doubles once for each failure after the first and stops once the longest pause is reached;
    // long long holds the last doubling past int. With first 2 and longest 60, 4 failures give 16
    // and 6 give 64, which is cut to 60 below.
    for (int i = 1; i < failures && pause < settings.longestPauseSec; ++i)
        pause *= 2;
    // The cap is the larger of first and longest, so a longest pause set below the first never
    // shortens the first pause.
    return int(
        std::min<long long>(pause, std::max(settings.firstPauseSec, settings.longestPauseSec)));
}

std::string Describe(const End &end, const Settings &settings)
{
    switch (end.cause) {
    case Cause::Exited:
        return "error: the board ended with status " + std::to_string(end.code);
    case Cause::Signalled:
        return "crash: the board was killed by signal " + SignalName(end.code);
    case Cause::Hang:
        return "hang: the board gave no sign of life for " + std::to_string(settings.watchdogSec) +
               " s (its clock stopped or its screen was no longer drawn)";
    case Cause::StartTimeout:
        return "hang: the board stopped answering while it started";
    case Cause::Memory:
        // memoryKb is filled only when the launcher measured it; from the service hook it stays 0
        // and the shorter line is used. 600000 kB prints as 585 MB, whole MB rounded down.
        if (end.memoryKb > 0)
            return "memory: the board held " + std::to_string(end.memoryKb / 1024) +
                   " MB, past its ceiling of " + std::to_string(settings.memoryMaxMb) + " MB";
        return "memory: the board went past its ceiling of " +
               std::to_string(settings.memoryMaxMb) + " MB";
    case Cause::Refused:
        return "start: the board could not be started";
    }
    // Reached only for a Cause value outside the enumerators.
    return {};
}

Notice ParseNotice(std::string_view datagram)
{
    Notice notice;
    size_t at = 0;
    // Uses <= so the text after the last newline is still read; a trailing newline then yields an
    // empty last line, which matches nothing.
    while (at <= datagram.size()) {
        size_t end = datagram.find('\n', at);
        if (end == std::string_view::npos)
            end = datagram.size();
        const std::string_view line = datagram.substr(at, end - at);
        at = end + 1;
        if (line == "READY=1")
            notice.ready = true;
        else if (line == "WATCHDOG=1")
            notice.ping = true;
        else if (line == "WATCHDOG=trigger")
            notice.trigger = true;
        else if (line.substr(0, 20) == "EXTEND_TIMEOUT_USEC=") {
            // A negative or malformed value is ignored and extendUsec stays -1; when several valid
            // ones arrive, the last one wins.
            if (const auto usec = Number(line.substr(20)); usec && *usec >= 0)
                notice.extendUsec = *usec;
        }
    }
    return notice;
}

long MemoryKb(std::string_view status)
{
    const auto resident = StatusField(status, "VmRSS");
    // Without a VmRSS line (an empty text when the process is gone, for example) the result is -1;
    // a missing VmSwap counts as 0.
    if (!resident)
        return -1;
    return *resident + StatusField(status, "VmSwap").value_or(0);
}

std::optional<End> FromServiceResult(std::string_view result, std::string_view exitCode,
                                     std::string_view exitStatus)
{
    // The overall result is checked before the exit details, so a watchdog or out-of-memory kill
    // is named as such even though the process also died by a signal.
    if (result == "success")
        return std::nullopt;
    if (result == "watchdog")
        return End{Cause::Hang};
    if (result == "oom-kill")
        return End{Cause::Memory};
    if (result == "timeout")
        return End{Cause::StartTimeout};
    if (result == "resources" || result == "start-limit-hit")
        return End{Cause::Refused};
    if (exitCode == "exited") {
        // An unreadable status counts as 1, an error, rather than as an end on purpose.
        const int status = int(Number(exitStatus).value_or(1));
        if (EndedOnPurpose(true, status))
            return std::nullopt;
        return End{Cause::Exited, status};
    }
    if (exitCode == "killed" || exitCode == "dumped") {
        // An unknown signal name gives 0, which is not an end on purpose, so it is reported as
        // Signalled with code 0.
        const int signal = SignalNumber(exitStatus);
        if (EndedOnPurpose(false, signal))
            return std::nullopt;
        return End{Cause::Signalled, signal};
    }
    // Any other exit code counts as a failed start.
    return End{Cause::Refused};
}

} // namespace Supervision
