#include "mainwindow/signalexit.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/modMainStartup.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"

#include <QString>

#include <csignal>

namespace signalexit {
namespace {

QString signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    default:
        return QStringLiteral("signal ") + QString::number(signalNumber);
    }
}

}  // namespace

void onTerminationSignal(int signalNumber)
{
    // A signal that arrives while an earlier one waits in the exit's question.
    static bool gAsking = false;
    const QString name = signalName(signalNumber);
    // The log says why the program ended: no button was pressed.
    if (gMsgHandler)
        gMsgHandler->LogMessageBrief(QStringLiteral("Received ") + name);
    if (gAsking || qEnvironmentVariableIsSet(kUnseenDisplay)) {
        modMain::EndFromOutside(name);
        return;
    }
    gAsking = true;
    if (frmMain* window = frmMain::instance(); window && window->isVisible())
        window->close();
    else
        modMain::Cleanup(name);
    // The user kept the program (a No to the question): the next signal asks again.
    gAsking = false;
}

}  // namespace signalexit
