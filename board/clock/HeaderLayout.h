#pragma once

#include <QString>
#include <QStringView>

// Where the header's date, time and weather elements stand: at distances from the window's
// right edge that grow with the length of their texts in GBK bytes.
namespace HeaderLayout {

// The texts shown at the moment of the re-layout.
struct HeaderTexts
{
    QString date;            // AdvReflectionLabel1
    QString time;            // AdvReflectionLabel2
    QString todayCaption;    // Label1
    QString todayTemps;      // Label2
    QString tomorrowCaption; // Label4
    QString tomorrowTemps;   // Label5
};

// The new left edges; tops, widths and heights stay as they are.
struct HeaderLefts
{
    int date;            // AdvReflectionLabel1
    int time;            // AdvReflectionLabel2
    int todayCaption;    // Label1
    int todayTemps;      // Label2
    int tomorrowCaption; // Label4
    int tomorrowTemps;   // Label5
    int todayIcon;       // AdvGDIPPicture1
    int tomorrowIcon;    // AdvGDIPPicture2
    bool operator==(const HeaderLefts &) const = default;
};

// The left edges for a window `width` pixels wide; each text counts its length in the code
// page the old boards held it in (Gbk::NarrowedLength).
HeaderLefts Compute(int width, const HeaderTexts &texts);

} // namespace HeaderLayout
