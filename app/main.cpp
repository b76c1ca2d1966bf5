#include "app/StartupSequence.h"
#include "platform/Fonts.h"
#include "platform/Memory.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedIcons.h"

#include <QApplication>
#include <QToolTip>

int main(int argc, char *argv[])
{
    Memory::ReturnLargeBlocksToSystem();
    QApplication app(argc, argv);
    // Staff close dialogs all day; only the tray's exit command ends the board.
    QApplication::setQuitOnLastWindowClosed(false);
    Fonts::InstallSubstitutes();
    SharedIcons::Install();
    QFont hint = QToolTip::font();
    hint.setPointSize(10);
    QToolTip::setFont(hint);
    return RunStartup(ProgramFolder::Path());
}
