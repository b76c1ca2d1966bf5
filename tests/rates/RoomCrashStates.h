#pragma once

#include "rates/RoomRecord.h"

#include <QString>

// What the crash test's child writes: room A1 changed between two whole sets of fields, and
// a new room K<n> added after each change, its fields all made from n.
namespace RoomCrashStates {

inline RoomRecord Changed(bool toNew)
{
    if (toNew)
        return {QStringLiteral("豪华标准间"), QStringLiteral("A1"),  QStringLiteral("428"),
                QStringLiteral("298"),        QStringLiteral("268"), QStringLiteral("5")};
    return {QStringLiteral("标准间"), QStringLiteral("A1"),  QStringLiteral("388"),
            QStringLiteral("268"),    QStringLiteral("238"), QStringLiteral("4")};
}

inline RoomRecord Added(int n)
{
    return {QStringLiteral("加床房%1").arg(n), QStringLiteral("K%1").arg(n),
            QString::number(n * 10),           QString::number(n * 10 - 1),
            QString::number(n * 10 - 2),       QString::number(n % 5)};
}

} // namespace RoomCrashStates
