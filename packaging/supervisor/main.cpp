// zorvane-supervise: keeps the board running.
//   zorvane-supervise run [options] -- <program> [arguments]
//       The session launcher's supervision where no systemd user manager runs. The options
//       change the unit's figures (the tests use short ones):
//       --watchdog-sec N  --start-timeout-sec N  --abort-timeout-sec N  --memory-high-mb N
//       --memory-max-mb N  --restart-sec N  --longest-pause-sec N  --healthy-after-sec N
//   zorvane-supervise before-start <state file>   the unit's ExecStartPre=
//   zorvane-supervise after-end <state file>      the unit's ExecStopPost=
#include "Supervisor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

int Usage()
{
    std::fputs("usage: zorvane-supervise run [options] -- <program> [arguments]\n"
               "       zorvane-supervise before-start|after-end <state file>\n",
               stderr);
    return 2;
}

// Reads the options up to "--"; the index of the program, or 0 when the line is wrong.
int ReadOptions(int argc, char **argv, Supervision::Settings &settings)
{
    const std::pair<std::string_view, long *> longs[] = {
        {"--memory-high-mb", &settings.memoryHighMb}, {"--memory-max-mb", &settings.memoryMaxMb}};
    const std::pair<std::string_view, int *> ints[] = {
        {"--watchdog-sec", &settings.watchdogSec},
        {"--start-timeout-sec", &settings.startTimeoutSec},
        {"--abort-timeout-sec", &settings.abortTimeoutSec},
        {"--restart-sec", &settings.firstPauseSec},
        {"--longest-pause-sec", &settings.longestPauseSec},
        {"--healthy-after-sec", &settings.healthyAfterSec}};
    for (int at = 2; at < argc; at += 2) {
        const std::string_view option = argv[at];
        if (option == "--")
            return at + 1 < argc ? at + 1 : 0;
        if (at + 1 >= argc)
            return 0;
        char *end = nullptr;
        const long value = std::strtol(argv[at + 1], &end, 10);
        if (*end != '\0' || value < 0)
            return 0;
        bool known = false;
        for (const auto &[name, field] : longs)
            if (name == option)
                *field = value, known = true;
        for (const auto &[name, field] : ints)
            if (name == option)
                *field = int(value), known = true;
        if (!known)
            return 0;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    Supervision::Settings settings = Supervision::UnitSettings();
    if (argc < 2)
        return Usage();
    const std::string_view mode = argv[1];
    if (mode == "run") {
        const int program = ReadOptions(argc, argv, settings);
        if (program == 0)
            return Usage();
        Supervision::LogToSyslog(true);
        return Supervision::Supervise(settings, argv + program);
    }
    if (argc != 3)
        return Usage();
    if (mode == "before-start")
        return Supervision::UnitBeforeStart(settings, argv[2]);
    if (mode == "after-end")
        return Supervision::UnitAfterEnd(settings, argv[2]);
    return Usage();
}
