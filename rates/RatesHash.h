#pragma once

#include "rates/RoomRecord.h"

#include <QList>
#include <QString>

namespace RoomValues {

// A short fingerprint of the rates a board shows: the first 12 hex digits of a SHA-1 over the
// fields a tile shows (name, code, the three rates read as numbers as the tiles read them,
// the recommendation index). The order of the rows does not count, since the tile read has
// none; a repeated row does. The board reports it and roomdb status compares it with the
// table's, so both must use this one function.
QString RatesHash(const QList<RoomRecord> &rooms);

} // namespace RoomValues
