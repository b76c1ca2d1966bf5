#pragma once

#include "rates/BoardStatus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

// What roomdb status prints: one line per board, sorted by id, and the flags that call for
// someone to look. Pure: the rows and the table's rates hash come in, texts go out.
namespace StatusLines {

// A board whose row is older than this many of its own intervals is silent.
constexpr int kSilentIntervals = 2;
// Rows written before boards sent their interval.
constexpr int kDefaultIntervalSeconds = 60;
// roomdb's exit status when a board is flagged (1 is a failure, 2 a wrong command line).
constexpr int kExitFlagged = 3;

struct Flags
{
    bool silent = false;
    bool ratesDiffer = false;
    bool any() const { return silent || ratesDiffer; }
};

// SILENT: no report for more than two of the board's intervals (or never a report).
// RATES DIFFER: the rates it shows are not the table's now; unknown without the table's hash.
Flags FlagsOf(const BoardStatus::Row &row, const std::optional<QString> &tableHash);
QString FlagsText(const Flags &flags);

// "45s", "3m05s", "2h10m", "4d03h"; "-" when there is none.
QString AgeText(std::optional<double> seconds);
// "182 MB"; "-" when unknown.
QString MemoryText(std::optional<qint64> kb);
// Columns a text takes in a terminal: two for a wide (CJK) character.
int DisplayWidth(const QString &text);
// Runs of blanks and line breaks become one blank; cut to `columns` with "…".
QString Shorten(const QString &text, int columns);

// A header line, then one line per board sorted by id; columns padded to line up. Times
// are shown in `zone`.
QStringList Lines(QList<BoardStatus::Row> rows, const std::optional<QString> &tableHash,
                  const QTimeZone &zone);

// kExitFlagged when any board is flagged, else 0.
int ExitStatus(const QList<BoardStatus::Row> &rows, const std::optional<QString> &tableHash);

} // namespace StatusLines
