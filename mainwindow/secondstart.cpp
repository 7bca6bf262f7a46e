/*
 * Handles both sides of a second start on one program folder. In the running copy, bringForward
 * lifts the main window, or the box it waits on, to the front. In the later start, endSecondStart
 * asks the running copy to show itself, writes the sentence from sSecondStartText to standard
 * error and returns the exit status.
 */
#include "mainwindow/secondstart.h"

#include "mainwindow/frmMain.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"

#include "platform/singleinstance.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace secondstart {
namespace {

void toFront(QWidget* w)
{
    // Only the minimised bit is cleared, so a window that was maximised comes back maximised.
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

void bringForward()
{
    if (gMsgHandler)
        gMsgHandler->LogMessageBrief(QStringLiteral("Another start on this program folder: this window comes forward"));
    QWidget* window = frmMain::instance();
    QWidget* modal = QApplication::activeModalWidget();
    if (!window && !modal) {
        // Start-up has no main window yet: whatever it shows (a first-run box, the folder
        // dialog) is what the user has to see.
        const QWidgetList all = QApplication::topLevelWidgets();
        // The last visible top-level widget in the list wins; with none, nothing comes forward.
        for (QWidget* w : all) {
            if (w->isVisible() && w->isWindow())
                modal = w;
        }
    }
    if (window)
        toFront(window);
    // A box or dialog the main window waits for stays in front of it.
    if (modal && modal != window)
        toFront(modal);
}

QString sSecondStartText(const QString& programFolder, qint64 runningProcess, bool shown)
{
    const QString title = services::appInfo().title;
    QString text = title + QStringLiteral(" already runs on the program folder ") + programFolder;
    // Zero or a negative value means the process is unknown and adds nothing; 4242 adds " (process
    // 4242)".
    if (runningProcess > 0)
        text += QStringLiteral(" (process ") + QString::number(runningProcess) + QLatin1Char(')');
    if (shown)
        text += QStringLiteral(": its window has been brought forward. This start ends; one ") + title
            + QStringLiteral(" at a time works on a program folder.");
    else
        text += QStringLiteral(", but did not answer. This start ends; one ") + title
            + QStringLiteral(" at a time works on a program folder.");
    return text;
}

int endSecondStart(const plat::SingleInstance& running, const QString& programFolder)
{
    const bool shown = running.askRunningToShow();
    // The newline ends the terminal line, and the flush makes the sentence appear before this
    // start ends.
    const QByteArray text = sSecondStartText(programFolder, running.runningProcess(), shown).toLocal8Bit() + '\n';
    std::fputs(text.constData(), stderr);
    std::fflush(stderr);
    return shown ? 0 : 1;
}

}  // namespace secondstart
