// The second list window of a mode opens in the top right corner of the free part of the
// screen, beside the first one, which stays where it was. Run under a window manager (the _wm
// run) it is judged by the frame the desktop gives it; a desktop places a new window and tells
// the program where it put it some time after it is shown, sooner or later from one opening
// to the next, so the two windows are opened many times over.
#include "commands/tests/listwindowfixture.h"

#include "testsupport/placecheck.h"
#include "testsupport/windowmanager.h"


namespace {

constexpr int kOpenings = 12;

QString place(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Shown, framed, and whatever the desktop and the program did about it handled.
bool settled(QWidget& w)
{
    if (!QTest::qWaitForWindowExposed(&w, qvtest::kWindowManagerWaitMs))
        return false;
    if (!qvtest::settledFaults([&] { return qvtest::offScreenFaults(w); }, w).isEmpty())
        return false;
    return qvtest::waitForWindowManager() && qvtest::waitForWindowManager();
}

}  // namespace

class TestListWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void secondWindowOpensInTheTopRightCorner_data()
    {
        QTest::addColumn<bool>("script");
        QTest::newRow("script") << true;
        QTest::newRow("menu") << false;
    }

    void secondWindowOpensInTheTopRightCorner()
    {
        QFETCH(bool, script);
        ListWindows lw;
        // All of the screen free, as under the window manager of the _wm run.
        qvtest::pinScreen(QSize(1280, 1024));
        // The list windows belong to the main window, as in the program.
        QWidget main;
        main.setObjectName(QStringLiteral("frmMain"));
        main.setGeometry(40, 60, 600, 400);
        main.show();
        QVERIFY(settled(main));
        for (int opening = 1; opening <= kOpenings; ++opening) {
            const QString which = QStringLiteral("opening %1: ").arg(opening);
            frmScriptCommandsList* first = lw.open(script, {}, &main);
            QVERIFY(first);
            QVERIFY2(settled(*first), qPrintable(which + QStringLiteral("the first window did not settle")));
            const QRect firstAt = qvtest::outerOf(*first);

            frmScriptCommandsList* second = lw.open(script, {}, &main);
            QVERIFY(second);
            const auto faults = [&] {
                QStringList out = qvtest::topRightFaults(*second);
                // Both at the size kept for the list windows.
                if (qvtest::outerOf(*second).size() != firstAt.size())
                    out << QStringLiteral("the second window's frame is %1, the first one's %2")
                               .arg(place(qvtest::outerOf(*second)), place(firstAt));
                if (qvtest::outerOf(*first) != firstAt)
                    out << QStringLiteral("the first window moved from %1 to %2")
                               .arg(place(firstAt), place(qvtest::outerOf(*first)));
                return out;
            };
            QStringList left = qvtest::settledFaults(faults, *second);
            QVERIFY2(left.isEmpty(), qPrintable(which + left.join(QStringLiteral("; "))));
            // And it stays there once the desktop and the program are done with it.
            QVERIFY(qvtest::waitForWindowManager() && qvtest::waitForWindowManager());
            left = faults();
            QVERIFY2(left.isEmpty(), qPrintable(which + QStringLiteral("later: ") + left.join(QStringLiteral("; "))));

            // The first closes last, so that the next opening starts from its place again.
            QVERIFY(second->close());
            QVERIFY(first->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

QTEST_MAIN(TestListWindowPlacement)
#include "tst_listwindowplacement.moc"
