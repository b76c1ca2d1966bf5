#pragma once

#include <QString>

// The text of the last failure the board met: a default error report or a weather update
// that failed. The board's status report carries it to the group's server, so that head
// office sees why a board is wrong without walking to it.
namespace LastError {

void Record(const QString &text);
// Empty until a failure was recorded.
QString Text();
void ClearForTesting();

} // namespace LastError
