/*
 * Builds the fixed-size parameters dialog, whose five text fields and check box mirror keys of the
 * params file in the program folder. The constructor lays out the controls and then the tab order.
 * A show started by the program fills the fields from the file when it exists, and each window
 * activation calls SetFormMonitor. Confirm writes back only the region code, the tip text and the
 * pictures-alone switch in one Write call and then accepts; close rejects. Every handler runs
 * inside RunHandler.
 */
#include "config/sysParams.h"

#include "config/IniFile.h"
#include "config/Settings.h"
#include "controls/GlassButton.h"
#include "platform/FormMonitor.h"
#include "platform/Handler.h"
#include "platform/Result.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// The installation's own front-desk number and extension follow the fixed opening words.
const QString kGreeting =
    u"各位小主您们好，欢迎您下榻酒店，有事请咨询前台，电话028-85561234转8001。"_s;

// Puts a 60 x 13 caption at x 32 and the given top, and the edit at `field`, both children of
// `box` so Qt parentage owns them. setBuddy ties the caption to the edit, so an access key in the
// caption would move focus to it.
QLineEdit *AddField(QWidget *box, const QString &name, const QString &caption, int labelTop,
                    const QRect &field)
{
    auto *label = new QLabel(caption, box);
    label->setGeometry(32, labelTop, 60, 13);
    auto *edit = new QLineEdit(box);
    edit->setObjectName(name);
    edit->setGeometry(field);
    label->setBuddy(edit);
    return edit;
}

} // namespace

// CustomizeWindowHint with only the title and close hints leaves a title bar and a close button,
// with no minimise or maximise. The fixed-size hint and setFixedSize keep the dialog at 530 x 212.
TsysParamsForm::TsysParamsForm(const QString &programFolder, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_programFolder(programFolder)
{
    setObjectName(u"sysParamsForm"_s);
    setWindowTitle(u"系统参数设置"_s);
    QFont font(u"MS Sans Serif"_s);
    font.setPointSize(8);
    setFont(font);
    setFixedSize(530, 212);
    // createTabOrder reads the pointers that createControls fills, so this order is required;
    // swapped, setTabOrder would get null widgets.
    createControls();
    createTabOrder();
}

void TsysParamsForm::createControls()
{
    auto *group = new QGroupBox(u"系统执行参数"_s, this);
    group->setObjectName(u"GroupBox1"_s);
    group->setGeometry(4, 2, 523, 207);

    Edit1 = AddField(group, u"Edit1"_s, u"区域编号"_s, 28, {96, 24, 185, 21});
    Edit2 = AddField(group, u"Edit2"_s, u"数据驱动"_s, 52, {96, 50, 329, 21});
    Edit3 = AddField(group, u"Edit3"_s, u"数据路径"_s, 78, {96, 77, 225, 21});
    Edit4 = AddField(group, u"Edit4"_s, u"读取方式"_s, 106, {96, 102, 305, 21});
    Edit5 = AddField(group, u"Edit5"_s, u"温馨提示"_s, 132, {96, 130, 417, 21});
    // These two fields only display the connection string and base path from the file; the confirm
    // handler never writes them.
    Edit2->setReadOnly(true);
    Edit4->setReadOnly(true);
    // The greeting stays only when no params file exists; otherwise FormShow replaces it with the
    // stored tip text. setText leaves the cursor at the end, and moving it to 0 shows the start of
    // the long line.
    Edit5->setText(kGreeting);
    Edit5->setCursorPosition(0);

    AdvOfficeCheckBox1 = new QCheckBox(u"展示图片可以单独显示"_s, group);
    AdvOfficeCheckBox1->setObjectName(u"AdvOfficeCheckBox1"_s);
    AdvOfficeCheckBox1->setGeometry(96, 154, 147, 20);

    auto *confirm = new GlassButton(u"确认&A"_s, group);
    confirm->setObjectName(u"AdvGlassButton4"_s);
    confirm->setGeometry(226, 173, 91, 28);
    // In a QDialog, push buttons are auto-default by default. With this off, neither button
    // becomes the default one, so Enter in a field presses nothing.
    confirm->setAutoDefault(false);
    connect(confirm, &QPushButton::clicked, this,
            [this] { RunHandler([this] { AdvGlassButton4Click(); }); });
    AdvGlassButton4 = confirm;

    auto *close = new GlassButton(u"关闭&Q"_s, group);
    close->setObjectName(u"AdvGlassButton2"_s);
    close->setGeometry(326, 173, 91, 28);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this,
            [this] { RunHandler([this] { AdvGlassButton2Click(); }); });
    AdvGlassButton2 = close;
}

void TsysParamsForm::createTabOrder()
{
    // Each widget is linked to the one before it, so these 8 widgets take 7 setTabOrder calls,
    // starting at index 1.
    const QList<QWidget *> order{Edit1, AdvGlassButton4, AdvGlassButton2, Edit2,
                                 Edit3, Edit4,           Edit5,           AdvOfficeCheckBox1};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Focus set before the dialog is shown makes Edit1 the focus widget once the dialog appears.
    Edit1->setFocus();
}

void TsysParamsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example a restore after minimising.
    // Only a show from show() or exec() reloads the file, so a restore keeps what was typed.
    if (!event->spontaneous())
        RunHandler([this] { FormShow(); });
}

bool TsysParamsForm::event(QEvent *event)
{
    // This fires each time the dialog becomes the active window, before the base class handles the
    // event; the base result is still returned.
    if (event->type() == QEvent::WindowActivate)
        RunHandler([this] { FormActivate(); });
    return QDialog::event(event);
}

void TsysParamsForm::FormShow()
{
    // Without the file the fields keep their defaults: empty, the greeting, and unchecked.
    if (!Settings::ParamsExists(m_programFolder))
        return;
    const IniFile ini(Settings::ParamsPath(m_programFolder));
    Edit1->setText(ini.Read(Settings::CityCode));
    Edit2->setText(ini.Read(Settings::ConnStr));
    Edit3->setText(ini.Read(Settings::BaseName));
    Edit4->setText(ini.Read(Settings::BasePath));
    Edit5->setText(ini.Read(Settings::MoveMsg));
    // Any stored value other than exactly "0" checks the box.
    AdvOfficeCheckBox1->setChecked(ini.Read(Settings::PicAlong) != u"0"_s);
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5})
        edit->setCursorPosition(0);
}

void TsysParamsForm::FormActivate()
{
    SetFormMonitor(this, 0);
}

void TsysParamsForm::AdvGlassButton4Click()
{
    // With no params file nothing is written, yet the dialog still accepts below.
    if (Settings::ParamsExists(m_programFolder)) {
        // One replace of the file for the three fields: a crash or a kill during the save
        // leaves all of them old or all new. A failed write changes nothing and its report
        // leaves the dialog open.
        OrThrow(IniFile(Settings::ParamsPath(m_programFolder))
                    .Write({{Settings::CityCode, Edit1->text()},
                            {Settings::MoveMsg, Edit5->text()},
                            {Settings::PicAlong,
                             AdvOfficeCheckBox1->isChecked() ? u"1"_s : u"0"_s}}));
    }
    accept();
}

void TsysParamsForm::AdvGlassButton2Click()
{
    // Closes without writing, so anything typed is dropped.
    reject();
}
