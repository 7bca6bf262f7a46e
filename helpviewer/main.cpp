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
#include <QWidget>

namespace {

// Leaves the event loop once the window the start showed has been painted.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QMetaObject::invokeMethod(
                this, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    bool m_done = false;
};

void quitAtFirstPaint()
{
    QWidget* shown = QApplication::activeWindow();
    if (!shown) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                shown = w;
                break;
            }
    }
    if (shown)
        new FirstPaint(shown);
    else
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
}

}  // namespace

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
    // The start-up benchmark times the start until the viewer's window has been painted
    // once with its list, and the program ends there, as its floor program does.
    if (qEnvironmentVariableIsSet("QV_BENCH_QUIT_WHEN_SHOWN"))
        quitAtFirstPaint();
    const int rc = QApplication::exec();
    gMsgHandler.reset();
    services::endProcess(rc);
    return rc;
}
