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
    const QString name = signalName(signalNumber);
    // The log says why the program ended: no button was pressed.
    if (gMsgHandler)
        gMsgHandler->LogMessageBrief(QStringLiteral("Received ") + name);
    if (frmMain* window = frmMain::instance(); window && window->isVisible()) {
        window->close();
        return;
    }
    modMain::Cleanup(name);
}

}  // namespace signalexit
