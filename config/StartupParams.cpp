#include "config/StartupParams.h"

#include "config/IniFile.h"
#include "config/Settings.h"

Status ReadStartupParams(const QString &programFolder, StartupParams &params)
{
    if (!Settings::ParamsExists(programFolder))
        return Succeeded();
    IniFile ini(Settings::ParamsPath(programFolder));
    params.CityCode = ini.Read(Settings::CityCode);
    params.ConnStr = ini.Read(Settings::ConnStr);
    params.BasePath = ini.Read(Settings::BasePath);
    params.PicAlong = ini.Read(Settings::PicAlong);
    // Before the write-back, which may fail: the board must still ask its own service.
    params.WeatherHost = ini.Read(Settings::WeatherHost).trimmed();
    // The pieces run together as they stand: basepath brings its own leading separator.
    params.ConnStr = params.ConnStr + programFolder + params.BasePath;
    if (Status written = ini.Write(Settings::BaseName, programFolder); !written)
        return written;
    params.MoveMsg = ini.Read(Settings::MoveMsg);
    params.Live = ini.Read(Settings::Live) == u"1";
    params.Report = ini.Read(Settings::Report) == u"1";
    params.BoardName = ini.Read(Settings::BoardName).trimmed();
    return Succeeded();
}
