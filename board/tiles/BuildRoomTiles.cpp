#include "board/tiles/BuildRoomTiles.h"

#include "board/tiles/TileText.h"
#include "controls/tiles/PictureContainer.h"
#include "controls/tiles/TileList.h"
#include "platform/Errors.h"
#include "platform/Result.h"
#include "rates/RoomStore.h"
#include "resources/Resources.h"

#include <QImage>

using namespace Qt::Literals::StringLiterals;

namespace Tiles {
namespace {

constexpr int GridRows = 2;
constexpr int TextLeft = 30;
constexpr int TextTop = 10;

} // namespace

QList<RoomRecord> BuildRoomTiles(RoomStore &store, TileList &list)
{
    list.setRows(GridRows);
    const QList<RoomRecord> rooms = OrThrow(store.ReadTileRooms());
    list.clearTiles();
    list.setColumns(TileColumnCount(int(rooms.size())));
    const RoomTiles tiles = BuildRoomTileTexts(rooms);
    for (qsizetype i = 0; i < tiles.markups.size(); ++i) {
        const int tile = list.appendTile();
        list.setTileContent(tile, tiles.markups[i]);
        // The tile whose rate failed keeps its markup; its place was never set.
        if (tiles.error.isEmpty() || i + 1 < tiles.markups.size())
            list.setTileTextPosition(tile, TileTextPosition::Custom, TextLeft, TextTop);
    }
    if (!tiles.error.isEmpty())
        throw BoardError(tiles.error);
    return rooms;
}

void LoadTilePictures(PictureContainer &container)
{
    const QStringList names{u"1.png"_s,  u"2.png"_s,  u"3.png"_s,   u"4.png"_s, u"5.png"_s,
                            u"BJ.png"_s, u"DJ.png"_s, u"HDJ.png"_s, u"TF.png"_s};
    for (const QString &name : names)
        container.Add(name, QImage(Resources::Path(u"tiles/"_s + name)));
}

} // namespace Tiles
