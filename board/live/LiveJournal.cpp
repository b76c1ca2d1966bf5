/*
 * Prefixes each line with "live updates: ", then hands it to the test sink if one is set, else
 * writes it to standard error.
 */
#include "board/live/LiveJournal.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace LiveJournal {
namespace {

std::function<void(const QString &)> &Sink()
{
    static std::function<void(const QString &)> sink;
    return sink;
}

} // namespace

void Say(const QString &line)
{
    const QString text = u"live updates: "_s + line;
    if (Sink()) {
        Sink()(text);
        return;
    }
    // Flushed at once so each line is written when it is said.
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void SetSinkForTesting(std::function<void(const QString &)> sink)
{
    Sink() = std::move(sink);
}

} // namespace LiveJournal
