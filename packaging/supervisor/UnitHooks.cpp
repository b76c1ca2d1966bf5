/*
 * Implements the unit's ExecStartPre= and ExecStopPost= hooks around a state file that holds the
 * failures in a row and the start time as two numbers on one line. UnitBeforeStart sleeps the part
 * of the growing pause that RestartSec= did not cover, then stamps the start. UnitAfterEnd uses
 * that stamp to measure the run, updates the count and logs the reason.
 */
#include "Supervisor.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace Supervision {

namespace {

struct State
{
    int failures = 0;
    long long startedAt = 0; // seconds since the epoch; 0 before the first start
};

State ReadState(const std::string &path)
{
    State state;
    std::ifstream in(path);
    in >> state.failures >> state.startedAt;
    // A missing file, unreadable text or a lone number fails the stream, and the state falls back
    // to zero failures and no start.
    if (!in)
        return {};
    return state;
}

// Written to a file beside it and renamed over it, so that a kill never leaves half a count.
void WriteState(const std::string &path, const State &state)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << state.failures << ' ' << state.startedAt << '\n';
        if (!out)
            return;
    }
    std::rename(temporary.c_str(), path.c_str());
}

std::string_view Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int UnitBeforeStart(const Settings &settings, const std::string &stateFile)
{
    State state = ReadState(stateFile);
    if (state.failures > 0) {
        // Example: if PauseSec gives 40 and RestartSec= is 5, the hook sleeps 35 s; 0 or less
        // means systemd's own wait was enough.
        const int rest = PauseSec(state.failures, settings) - settings.firstPauseSec;
        if (rest > 0)
            ::sleep(unsigned(rest));
    }
    state.startedAt = std::time(nullptr);
    WriteState(stateFile, state);
    return 0;
}

int UnitAfterEnd(const Settings &settings, const std::string &stateFile)
{
    State state = ReadState(stateFile);
    const auto end = FromServiceResult(Variable("SERVICE_RESULT"), Variable("EXIT_CODE"),
                                       Variable("EXIT_STATUS"));
    // No reason to restart: the state is cleared so the next start adds no pause, and only an
    // ordinary exit is logged as staying down.
    if (!end) {
        if (Variable("EXIT_CODE") == "exited")
            Log(StaysDown());
        WriteState(stateFile, {});
        return 0;
    }
    // With no stamped start the run counts as 0 s.
    const long run = state.startedAt > 0 ? long(std::time(nullptr) - state.startedAt) : 0;
    state.failures = FailuresInRow(state.failures, run, settings);
    WriteState(stateFile, state);
    Log(Describe(*end, settings) + "; starting it again in " +
        std::to_string(PauseSec(state.failures, settings)) + " s");
    return 0;
}

} // namespace Supervision
