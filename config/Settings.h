#pragma once

#include <QString>

// A key of Params.ini: its section, its name, and what a read gives when the section or the
// key is missing. Every read and write of the board's settings goes through one of these.
struct SettingKey
{
    QString section;
    QString key;
    QString fallback;
};

// The keys of Params.ini, each declared once.
namespace Settings {

extern const SettingKey CityCode;    // [City] Code: the weather city, "101270101"
extern const SettingKey ConnStr;     // [connection] constr: the connection string's front
extern const SettingKey BaseName;    // [connection] basename: the program folder, written back
extern const SettingKey BasePath;    // [connection] basepath: the rest after the folder
extern const SettingKey PicAlong;    // [PicAlong] Along: "1" pictures alone, "0" with tiles
extern const SettingKey MoveMsg;     // [MoveShow] Msg: the tip line
extern const SettingKey WeatherHost; // [Weather] Host: the weather service; empty, none
// Opt-in features beside what the board always does; without them, "0" and empty.
extern const SettingKey Live;        // [Board] Live: "1" follows rates, settings, pictures
extern const SettingKey Report;      // [Board] Report: "1" reports to the group's server
extern const SettingKey BoardName;   // [Board] Name: the board's name in its reports

// Params.ini in the program folder, and whether it is there as a file: every reader and
// writer asks first and leaves the settings alone without it.
QString ParamsPath(const QString &programFolder);
bool ParamsExists(const QString &programFolder);

} // namespace Settings
