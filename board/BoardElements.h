#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QMenu;
class QWidget;
class PictureBox;

// How the board window's elements are made and dressed: the window assembles them.
namespace BoardElements {

// The board's typeface: 微软雅黑, or its substitute.
QString Face();

// A transparent header label for the weather service's texts, shown as text, never markup.
QLabel *MakeLabel(QWidget *parent, const QString &name, int pixelHeight, const QPoint &at);

PictureBox *MakePicture(QWidget *parent, const QString &name, const QRect &geometry);

// A banner or logo from `path`: a missing (or non-file) entry is skipped and keeps the
// element as it is; one that cannot be decoded leaves the element without a picture. The
// format is taken from the content, whatever the extension says.
void LoadPictureInto(PictureBox *element, const QString &path);

// The tray menu in the Office 2003 blue of the board's menus.
void DressTrayMenu(QMenu *menu);

} // namespace BoardElements
