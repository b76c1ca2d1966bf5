/*
 * Converts the QVariant rates of a RoomRecord for two readers: Text gives the editor's and the
 * bound parameters' spelling, and Rate gives the number the tiles read.
 */
#include "rates/RoomRecord.h"

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

namespace RoomValues {

QString Text(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Only floating types get the shortest form, so 268.0 reads "268". Integers and texts keep
    // toString's spelling.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

Result<double> Rate(const QVariant &value)
{
    if (value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    default:
        break;
    }
    const QString text = value.toString();
    bool ok = false;
    // The C locale and the trim make " 698.5 " read as 698.5 whatever the system locale is.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return Result<double>::Failure(u"“%1”不是有效的数值。"_s.arg(text));
    return number;
}

} // namespace RoomValues
