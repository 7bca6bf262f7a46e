#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStartupProbe.h"
#include "mainwindow/modMainStartup.h"
#include "mainwindow/secondstart.h"
#include "mainwindow/signalexit.h"

#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/exithook.h"
#include "services/core/globals.h"

#include "platform/singleinstance.h"
#include "platform/termsignals.h"

#include <QApplication>

namespace {

// What a start measured from outside shows: the set and pool slots and what they hold.
QByteArray describeStart(QWidget*)
{
    frmMain* form = frmMain::instance();
    if (!form)
        return QByteArray();
    qint32 buttons = 0;
    for (IconBar* bar : std::as_const(form->cc2IconBar))
        buttons += bar->model().ButtonCount();
    return "set=" + QByteArray::number(giCurSet) + " buttons=" + QByteArray::number(buttons) + " pool="
        + QByteArray::number(giCurPool) + " pictures=" + QByteArray::number(form->pools().PoolImageView->ImageCount());
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    services::initAppInfo(QStringLiteral("Quorvane"), QUORVANE_VERSION_MAJOR, QUORVANE_VERSION_MINOR,
        QUORVANE_VERSION_PATCH, QStringLiteral("Copyright (c) 2026 the Quorvane developers"));

    // One copy per program folder, decided before anything reads or writes in it.
    const QString programFolder = QCoreApplication::applicationDirPath();
    plat::SingleInstance instance(programFolder, QStringLiteral("Quorvane"));
    if (!instance.claim())
        return secondstart::endSecondStart(instance, programFolder);
    QObject::connect(&instance, &plat::SingleInstance::showRequested, &secondstart::bringForward);

    // Watched from the start, so a signal during start-up's dialogs ends the program too.
    plat::TerminationSignals termination;
    QObject::connect(&termination, &plat::TerminationSignals::received, &signalexit::onTerminationSignal);
    // The display going away ends the program through exit() in Qt's X11 platform: it ends
    // as a TERM on a display nobody sees does. Armed again once the start-up has made what
    // that end uses.
    services::setForeignExitHandler(
        [](int status) { modMain::EndFromOutside(QStringLiteral("exit(") + QString::number(status) + u')'); });
    services::armForeignExit();

    modMain::Main();
    services::armForeignExit();
    startupprobe::quitAtFirstPaint(frmMain::instance(), &describeStart);
    const int rc = QApplication::exec();
    // The program ends through modMain::Cleanup; should the event loop end some other way
    // (the session closing), the log still gets its closing lines.
    gMsgHandler.reset();
    services::endProcess(rc);
    return rc;
}
