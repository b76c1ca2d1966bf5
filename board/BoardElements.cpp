/*
 * Makes and dresses the board window's labels and picture boxes, and loads banner and logo files
 * into them. Each maker creates its widget as a child of the given parent, which owns it, and sets
 * its object name and place.
 */
#include "board/BoardElements.h"

#include "controls/PictureBox.h"
#include "platform/Fonts.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenu>

using namespace Qt::Literals::StringLiterals;

namespace BoardElements {

QString Face()
{
    return u"微软雅黑"_s;
}

QLabel *MakeLabel(QWidget *parent, const QString &name, int pixelHeight, const QPoint &at)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // The label's font is the board face at the given pixel height, made bold by the true
    // argument.
    label->setFont(Fonts::Pixel(Face(), pixelHeight, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setTextFormat(Qt::PlainText);
    label->move(at);
    // Sizes the label to its text at this moment; text set later only grows it after another
    // adjustSize.
    label->adjustSize();
    return label;
}

PictureBox *MakePicture(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *picture = new PictureBox(parent);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    return picture;
}

void LoadPictureInto(PictureBox *element, const QString &path)
{
    const QFileInfo info(path);
    // Returning here, before any decoding, is what leaves the element's current picture in place.
    if (!info.isFile())
        return;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // A failed read yields a null image, and that null image replaces the current picture.
    element->setPicture(reader.read());
}

void DressTrayMenu(QMenu *menu)
{
    // The menu face is 12 pixels high, without the bold flag the labels pass.
    menu->setFont(Fonts::Pixel(Face(), 12));
    // A pale blue gradient gutter and an amber highlight.
    menu->setStyleSheet(
        u"QMenu { background: #F6F6F6; border: 1px solid #002D96; padding: 2px; }"
        "QMenu::item { padding: 5px 28px 5px 30px; color: black; }"
        "QMenu::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #FFF4CC, stop:1 #FFD58C); border: 1px solid #000080; }"
        "QMenu::separator { height: 1px; background: #6A8CCB; margin: 2px 4px; }"_s);
}

} // namespace BoardElements
