#include "board/tiles/TileText.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace Tiles {
namespace {

// Pieces 1 to 9: the name, the room picture, the star row and the caption of the rates.
QString Head(const RoomRecord &r)
{
    return u"<b><font size=\"28\" face=\"黑体\">"_s + r.Roomname + u"</font></B>"_s +
           u"<IMG src=\""_s + r.Code + u".png\"  width=\"150\" height=\"60\" align=\"right\"/>"_s +
           u"<br/><br/><font size=\"16\" face=\"黑体\">推荐指数:</font> <IMG src=\""_s + r.Flag +
           u".png\"/><br/><br/><font size=\"16\" face=\"黑体\">房价:</font><ul>"_s;
}

struct RateItem
{
    QVariant RoomRecord::*rate;
    QString opening; // pieces 10, 13 and 16
    QString closing; // pieces 12, 15 and 18
};

const QString kPriceItem =
    u"<li type=\"SQUARE\" color=\"clRed\"><b><font size=\"26\" face=\"黑体\">￥"_s;

const RateItem kRates[] = {
    {&RoomRecord::Stdprice,
     u"<li  type=\"SQUARE\" color=\"clRed\"> <font size=\"26\" face=\"黑体\"><b>￥"_s,
     u"</b> (挂牌价)</font>"_s},
    {&RoomRecord::Saleprice, kPriceItem, u"</b> (执行价)</font>"_s},
    {&RoomRecord::clubprice, kPriceItem, u"</b> (会员价)</font>"_s},
};

} // namespace

int TileColumnCount(int records)
{
    // Half of an odd count lies between q and q + 1; the even one of the two wins.
    int columns = records / 2;
    if (records % 2 != 0 && records > 0 && columns % 2 != 0)
        ++columns;
    return std::max(columns, 1);
}

QString FormatRoomPrice(double rate)
{
    return FormatRoomPrice(rate, QLocale::system());
}

QString FormatRoomPrice(double rate, const QLocale &locale)
{
    // printf's "%6.2f" always writes '.'; the system may separate decimals otherwise.
    return QString::asprintf("%6.2f", rate).trimmed().replace(u'.', locale.decimalPoint());
}

RoomTile RoomTileText(const RoomRecord &record)
{
    RoomTile tile{Head(record), {}};
    for (const RateItem &item : kRates) {
        tile.markup += item.opening;
        const Result<double> rate = RoomValues::Rate(record.*item.rate);
        if (!rate) {
            tile.error = rate.error();
            break;
        }
        tile.markup += FormatRoomPrice(rate.value()) + item.closing;
    }
    return tile;
}

QString BuildRoomTileText(const RoomRecord &record)
{
    return RoomTileText(record).markup;
}

RoomTiles BuildRoomTileTexts(const QList<RoomRecord> &rooms)
{
    RoomTiles tiles;
    for (const RoomRecord &room : rooms) {
        RoomTile tile = RoomTileText(room);
        tiles.markups << std::move(tile.markup);
        if (!tile.error.isEmpty()) {
            tiles.error = std::move(tile.error);
            break;
        }
    }
    return tiles;
}

bool TileListVisible(const QString &picAlong)
{
    return picAlong != u"1"_s;
}

} // namespace Tiles
