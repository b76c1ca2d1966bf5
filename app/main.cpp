/*
 * Returns large freed blocks to the system, makes and configures the application, then runs the
 * whole start-up.
 */
#include "app/StartupSequence.h"
#include "platform/Memory.h"
#include "platform/ProgramFolder.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Memory::ReturnLargeBlocksToSystem();
    QApplication app(argc, argv);
    ConfigureApplication();
    return RunStartup(ProgramFolder::Path());
}
