// Saves Params.ini through the parameters dialog for the crash test, as staff do, until it is
// killed: opens the dialog on the folder, types one set of fields, confirms, and so on with
// the other set.   params_dialog_child <program folder>
#include "CrashStates.h"
#include "config/sysParams.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (bool toNew = true;; toNew = !toNew) {
        const CrashStates::DialogFields fields =
            toNew ? CrashStates::NewFields() : CrashStates::OldFields();
        TsysParamsForm dialog(folder, nullptr);
        dialog.show();
        dialog.findChild<QLineEdit *>(u"Edit1"_s)->setText(fields.code);
        dialog.findChild<QLineEdit *>(u"Edit5"_s)->setText(fields.tip);
        dialog.findChild<QCheckBox *>(u"AdvOfficeCheckBox1"_s)->setChecked(fields.picturesAlone);
        dialog.findChild<QPushButton *>(u"AdvGlassButton4"_s)->click();
        if (dialog.isVisible())
            return 3; // the save failed
        std::fputs("saved\n", stdout);
        std::fflush(stdout);
    }
}
