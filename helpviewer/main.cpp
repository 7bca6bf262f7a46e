#include "helpviewer/core/helpglobals.h"
#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/modMainViewer.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/exithook.h"
#include "services/core/globals.h"

#include "platform/termsignals.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexovia"));
    services::initAppInfo(QStringLiteral("Lexovia"), LEXOVIA_VERSION_MAJOR, LEXOVIA_VERSION_MINOR,
        LEXOVIA_VERSION_PATCH, QStringLiteral("Copyright (c) 2026 the Quorvane developers"));
    // The main program passes the whole help line as one argument; a line split by
    // whoever started the viewer by hand is joined again.
    gsHelpCommandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));

    plat::TerminationSignals termination;
    QObject::connect(&termination, &plat::TerminationSignals::received,
        [] { modMain::EndViewerFromOutside(QStringLiteral("TerminationSignal")); });
    // The display going away ends the viewer through exit() in Qt's X11 platform: it ends
    // as a TERM does. Armed again once the start-up has made what that end uses.
    services::setForeignExitHandler([](int status) {
        modMain::EndViewerFromOutside(QStringLiteral("exit(") + QString::number(status) + u')');
    });
    services::armForeignExit();

    modMain::Main();
    services::armForeignExit();
    // The start-up benchmark times the start to the first shown list, then ends here.
    if (qEnvironmentVariableIsSet("QV_BENCH_QUIT_WHEN_SHOWN"))
        QTimer::singleShot(0, [] { modMain::CleanupViewer(QStringLiteral("benchmark")); });
    const int rc = QApplication::exec();
    gMsgHandler.reset();
    services::endProcess(rc);
    return rc;
}
