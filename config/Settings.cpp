/*
 * Defines each Params.ini key once, with its section, name and fallback, and finds Params.ini
 * inside a given program folder.
 */
#include "config/Settings.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace Settings {

const SettingKey CityCode{u"City"_s, u"Code"_s, u"101270101"_s};
// The connection keys fall back to empty, so a missing key adds nothing when ReadStartupParams
// runs the pieces together.
const SettingKey ConnStr{u"connection"_s, u"constr"_s, QString()};
const SettingKey BaseName{u"connection"_s, u"basename"_s, QString()};
const SettingKey BasePath{u"connection"_s, u"basepath"_s, QString()};
const SettingKey PicAlong{u"PicAlong"_s, u"Along"_s, u"0"_s};
const SettingKey MoveMsg{u"MoveShow"_s, u"Msg"_s, QString()};
const SettingKey WeatherHost{u"Weather"_s, u"Host"_s, QString()};
// Live and Report fall back to "0", and ReadStartupParams reads them as off, since only "1" turns
// them on.
const SettingKey Live{u"Board"_s, u"Live"_s, u"0"_s};
const SettingKey Report{u"Board"_s, u"Report"_s, u"0"_s};
const SettingKey BoardName{u"Board"_s, u"Name"_s, QString()};

QString ParamsPath(const QString &programFolder)
{
    return ProgramFolder::Join(programFolder, u"\\Params.ini"_s);
}

bool ParamsExists(const QString &programFolder)
{
    // A folder of that name is no parameter file.
    return QFileInfo(ParamsPath(programFolder)).isFile();
}

} // namespace Settings
