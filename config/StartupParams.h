#pragma once

#include "platform/Result.h"

#include <QString>

// The settings the main window takes from Params.ini while it is created, under the names
// the board gives them, and as they stand before the file is read.
struct StartupParams
{
    QString CityCode;
    QString ConnStr;
    QString BasePath;
    QString PicAlong = QStringLiteral("0");
    QString MoveMsg;
    QString WeatherHost; // empty: the board has no weather service
    // Opt-in features, off unless Params.ini turns them on ([Board] Live=1, Report=1).
    bool Live = false;
    bool Report = false;
    QString BoardName;
};

// The start-up read, in its order: CityCode, the two connection pieces, PicAlong, the weather
// host, the composed ConnStr, the program folder written back as "basename", then MoveMsg
// and the [Board] keys.
// Without Params.ini in `programFolder` it does nothing. A failed write of basename is the
// result: the values read before it stay in `params`, and MoveMsg is not read.
Status ReadStartupParams(const QString &programFolder, StartupParams &params);
