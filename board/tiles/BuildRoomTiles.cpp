/*
 * Lays the rooms of table Room out as tiles in a two-row grid and loads the pictures their markup
 * names; BuildRoomTiles reads the rows and hands them to ShowRoomTiles, which can also be called
 * with rows already read.
 */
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
    // OrThrow turns a failed read into an exception before any tile is replaced.
    const QList<RoomRecord> rooms = OrThrow(store.ReadTileRooms());
    if (const QString error = ShowRoomTiles(list, rooms); !error.isEmpty())
        throw BoardError(error);
    return rooms;
}

QString ShowRoomTiles(TileList &list, const QList<RoomRecord> &rooms)
{
    list.setRows(GridRows);
    const RoomTiles texts = BuildRoomTileTexts(rooms);
    QList<Tile> tiles;
    tiles.reserve(texts.markups.size());
    for (qsizetype i = 0; i < texts.markups.size(); ++i) {
        // With three markups and an error, tiles 0 and 1 get the custom place at 30, 10, and tile
        // 2 stays a plain Tile.
        Tile tile{texts.markups[i]};
        // The tile whose rate failed keeps its markup; its place was never set.
        if (texts.error.isEmpty() || i + 1 < texts.markups.size())
            tile = Tile{texts.markups[i], TileTextPosition::Custom, TextLeft, TextTop};
        tiles << tile;
    }
    // The columns follow the rooms read, not the tiles built: seven rooms give 3, which is odd, so
    // it is raised to 4.
    list.replaceTiles(tiles, TileColumnCount(int(rooms.size())));
    return texts.error;
}

void LoadTilePictures(PictureContainer &container)
{
    const QStringList names{u"1.png"_s,  u"2.png"_s,  u"3.png"_s,   u"4.png"_s, u"5.png"_s,
                            u"BJ.png"_s, u"DJ.png"_s, u"HDJ.png"_s, u"TF.png"_s};
    for (const QString &name : names)
        container.Add(name, QImage(Resources::Path(u"tiles/"_s + name)));
}

} // namespace Tiles
