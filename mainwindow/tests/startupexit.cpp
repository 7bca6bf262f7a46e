// A library ends the program in the middle of its start-up, as Qt's X11 platform does with
// exit() when the display goes while a start-up box waits or a set loads: the end is armed
// where the program arms it, before the start-up, and the log's handler is made and writes
// after that, as it does in the start-up. The log then has to be closed, its lines stamped.
//   qv_startup_exit <program folder, native>
// Ends with the exit's status 1.
#include "mainwindow/modMainStartup.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/exithook.h"
#include "services/core/globals.h"

#include "platform/winpath.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    services::AppInfo info;
    info.programFolder = plat::toWindows(QString::fromLocal8Bit(argv[1]));
    info.title = QStringLiteral("Quorvane");
    info.exeName = QStringLiteral("Quorvane");
    info.productName = info.title;
    info.major = 1;
    info.minor = 3;
    info.revision = 2;
    services::setAppInfo(info);

    services::setForeignExitHandler(
        [](int status) { modMain::EndFromOutside(QStringLiteral("exit(") + QString::number(status) + u')'); });
    services::armForeignExit();

    bStartingUp = true;
    gMsgHandler = std::make_unique<CMessageHandler>();
    gMsgHandler->LogMessage(QStringLiteral("The start-up is under way."));
    std::exit(1);
}
