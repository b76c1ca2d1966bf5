#pragma once

#include "rates/RoomRecord.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// What a room tile shows, computed from its record alone.
namespace Tiles {

// Columns of the two-row grid for `records` tiles: half the count, halves to the even
// neighbour, at least 1.
int TileColumnCount(int records);

// A rate as the tile shows it: two decimals, the system's decimal separator, no thousands
// separator, no blanks.
QString FormatRoomPrice(double rate);
// The same with the decimal separator of `locale`.
QString FormatRoomPrice(double rate, const QLocale &locale);

// The markup of a record's tile, its rates read as numbers. A rate that is no number ends
// the markup before it, as far as it was assembled, and `error` says why.
struct RoomTile
{
    QString markup;
    QString error; // empty when the whole tile was built
};
RoomTile RoomTileText(const RoomRecord &record);

// The whole markup of the record's tile. Field values go in unescaped, as the board has
// always done: a name holding markup changes the tile's layout.
QString BuildRoomTileText(const RoomRecord &record);

// The tiles of the rooms in their order, up to the first whose rate is no number: that
// tile keeps the markup before the rate, and `error` is the reason the rest are not built.
struct RoomTiles
{
    QStringList markups;
    QString error;
};
RoomTiles BuildRoomTileTexts(const QList<RoomRecord> &rooms);

// The list is hidden only when PicAlong is exactly "1".
bool TileListVisible(const QString &picAlong);

} // namespace Tiles
