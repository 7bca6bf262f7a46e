#include "services/modUtilPos.h"
#include "services/placewatch.h"
#include "testsupport/qvtest.h"
#include "testsupport/windowmanager.h"

#include "platform/screen.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

// Runs body as an event handler of the program runs, inside an event loop: an object deleted
// later from there is deleted only once that loop has control again.
void inEventHandler(const std::function<void()>& body)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        body();
        loop.quit();
    });
    loop.exec();
}

// A modal dialog's event loop, nested in the one running: it runs until the window is on the
// screen with its frame (a desktop on a busy machine may take seconds to frame it), and a
// while longer, so that whatever waited for the frame has acted: thirty more rounds of this
// loop's ten-millisecond poll, not a time, so that the loop has run (and a watcher's timer of
// some tens of milliseconds come due in it) however seldom a busy machine lets it run.
void modalLoopUntilFramed(const QWidget& window)
{
    QEventLoop modal;
    QElapsedTimer running;
    running.start();
    int roundsFramed = -1;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &modal, [&] {
        const QWindow* handle = window.windowHandle();
        if (roundsFramed < 0 && window.isVisible() && handle && handle->isExposed()
            && !placewatch::frameOf(window).isNull())
            roundsFramed = 0;
        if (roundsFramed >= 0)
            ++roundsFramed;
        if (roundsFramed > 30 || running.hasExpired(20000))
            modal.quit();
    });
    poll.start();
    modal.exec();
}

}  // namespace

class TestPlaceWatch : public QObject
{
    Q_OBJECT

private slots:
    void init() { plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728)); }

    // A watcher stops for good where it is stopped (here: the window whose frame it waited for
    // is hidden again). Deleting it is deferred, and a modal dialog's loop that opens
    // meanwhile defers the delete until it closes: the stopped watcher must not act in that
    // loop when the frame comes. The fitting of an outer size would take the frame off the
    // window's size.
    void aStoppedFrameFittingResizesNothingWhileAModalLoopRuns()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Here a window has its frame as it is shown: nothing waits for it (the _wm test runs this)");
        qvtest::ProgramFolder pf;
        QWidget f;
        f.setObjectName(QStringLiteral("frmDir"));
        f.resize(400, 300);
        // 400 x 300 pixels with the frame, which is not known yet.
        modUtilPos::moveForm(f, 1500, 3000, 6000, 4500);
        QSize whenStopped;
        inEventHandler([&] {
            {
                // The desktop frames the window once it gets to it, which on a busy machine
                // may be before the next line: it is held off until the window has been seen
                // unframed, and has framed it when the window is hidden (the frame reaches
                // the program only in the loop below).
                const qvtest::WindowManagerHeldOff heldOff;
                f.show();
                QVERIFY(placewatch::frameOf(f).isNull());  // the fitting waits for the frame
            }
            f.hide();
            whenStopped = f.size();
            // A modal dialog's loop, in which the window comes again once the desktop has
            // seen it gone.
            QTimer::singleShot(0, &f, [&f] {
                qvtest::waitForWindowManager();
                f.show();
            });
            modalLoopUntilFramed(f);
        });
        QVERIFY(!placewatch::frameOf(f).isNull());
        QCOMPARE(f.size(), whenStopped);
    }
};

QTEST_MAIN(TestPlaceWatch)
#include "tst_placewatch.moc"
