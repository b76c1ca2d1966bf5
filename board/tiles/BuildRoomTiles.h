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

// Adds the nine stored tile pictures (star rows "1.png" to "5.png", rooms "BJ.png",
// "DJ.png", "HDJ.png", "TF.png") in their order.
void LoadTilePictures(PictureContainer &container);

} // namespace Tiles
