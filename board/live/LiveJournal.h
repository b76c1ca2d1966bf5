#pragma once

#include <QString>
#include <functional>

// What a live board tells its administrator: one line on standard error, which the systemd
// unit's journal (or the launcher's) keeps. Said once per event, never once per second.
namespace LiveJournal {

// Writes "live updates: " and the line.
void Say(const QString &line);

// Tests collect the lines instead; an empty function writes them to standard error again.
void SetSinkForTesting(std::function<void(const QString &)> sink);

} // namespace LiveJournal
