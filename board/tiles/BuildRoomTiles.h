#pragma once

#include "rates/RoomRecord.h"

#include <QList>

class PictureContainer;
class RoomStore;
class TileList;

namespace Tiles {

// Fills the list from table Room, one tile per record in the order the database gives them.
// A failing read ends it with a BoardError and leaves the list as it was; a rate that is no
// number ends it too, after the tiles before it and the failing one, which keeps the markup
// assembled before that rate.
// Gives the rooms shown, in their order.
QList<RoomRecord> BuildRoomTiles(RoomStore &store, TileList &list);

// Puts the rooms' tiles into the list in one step, as BuildRoomTiles lays them out, so that
// a list on screen goes from the old tiles to the new ones without an empty moment. Gives
// the reason when a rate is no number (the tiles up to it are shown), else an empty text.
QString ShowRoomTiles(TileList &list, const QList<RoomRecord> &rooms);

// Adds the nine stored tile pictures (star rows "1.png" to "5.png", rooms "BJ.png",
// "DJ.png", "HDJ.png", "TF.png") in their order.
void LoadTilePictures(PictureContainer &container);

} // namespace Tiles
