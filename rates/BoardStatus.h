#pragma once

#include "platform/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class RoomStore;

// Table board_status of a hotel group's server: one row a board, written again by the board
// at every report interval and read by roomdb status. Times are the server's own: the board
// sends how long ago something happened, measured on its own steady clock, so that a board
// whose clock is wrong still reports true ages.
namespace BoardStatus {

// What a board sends at each report.
struct Report
{
    QString boardId;
    QString version;
    double upSeconds = 0;                    // since the board started
    std::optional<qint64> rssKb;             // resident memory, where the system says
    std::optional<double> weatherAgoSeconds; // since the last weather update that went through
    QString lastError;                       // the last failure the board showed or met
    int rooms = 0;
    int pictures = 0;
    QString ratesHash;
    int intervalSeconds = 60;
};

// One row as roomdb status reads it, ages measured by the server at the read.
struct Row
{
    QString boardId;
    QString version;
    std::optional<double> reportAgeSeconds;
    std::optional<QDateTime> startedAt;
    std::optional<qint64> rssKb;
    std::optional<double> weatherAgeSeconds;
    QString lastError;
    std::optional<int> rooms;
    std::optional<int> pictures;
    QString ratesHash;
    std::optional<int> intervalSeconds; // empty in a row written before boards sent it
};

// Inserts the board's row or replaces what it holds, in one statement.
Status Write(RoomStore &store, const Report &report);

// Every board's row, in the order the server gives them.
Result<QList<Row>> ReadAll(RoomStore &store);

} // namespace BoardStatus
