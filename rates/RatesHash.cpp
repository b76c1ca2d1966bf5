#include "rates/RatesHash.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace RoomValues {

namespace {

// A rate as the tiles read it, in one spelling: 268, "268.00" and "268" are the same rate.
// A text that is no number (the tile shows nothing from it on) keeps its own text, marked.
QString RateText(const QVariant &value)
{
    const Result<double> rate = Rate(value);
    if (!rate)
        return u"!"_s + value.toString();
    const double number = rate.value() == 0.0 ? 0.0 : rate.value(); // -0 reads as 0
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString RowText(const RoomRecord &room)
{
    // The unit separator never occurs in what staff type into the editor.
    return QStringList{room.Roomname,
                       room.Code,
                       RateText(room.Stdprice),
                       RateText(room.Saleprice),
                       RateText(room.clubprice),
                       room.Flag}
        .join(QChar(0x1f));
}

} // namespace

QString RatesHash(const QList<RoomRecord> &rooms)
{
    QStringList rows;
    rows.reserve(rooms.size());
    for (const RoomRecord &room : rooms)
        rows << RowText(room);
    rows.sort();
    const QByteArray digest =
        QCryptographicHash::hash(rows.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(digest.toHex().left(12));
}

} // namespace RoomValues
