#pragma once

#include "platform/Result.h"

#include <QString>
#include <QVariant>

// One room type of table Room, under its column names; the key ID is never read. The name,
// the code and the recommendation index are texts, as the database renders them or as staff
// typed them. The rates stay as they stand (a number, a text, or NULL) because the tiles
// read them as numbers while the editor shows and writes them as texts.
struct RoomRecord
{
    QString Roomname;
    QString Code;
    QVariant Stdprice;
    QVariant Saleprice;
    QVariant clubprice;
    QString Flag;
    bool operator==(const RoomRecord &) const = default;
};

namespace RoomValues {

// A value as the database layer renders it as text: NULL is empty, a real number has its
// shortest form (268, 698.5), anything else its own text.
QString Text(const QVariant &value);

// A rate as the tiles read it: NULL is 0, a number is itself, a text is read as a decimal
// number; a text that is none is a failure.
Result<double> Rate(const QVariant &value);

} // namespace RoomValues
