// The second list window of a mode opens in the top right corner of the free part of the
// screen, beside the first one, which stays where it was. Run under a window manager (the _wm
// run) it is judged by the frame the desktop gives it; a desktop places a new window and tells
// the program where it put it some time after it is shown, sooner or later from one opening
// to the next, so the two windows are opened many times over.
#include "commands/tests/listwindowfixture.h"

#include "testsupport/placecheck.h"
#include "testsupport/windowmanager.h"

#include "platform/screen.h"

#include <utility>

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

// The width of a window's title bar that another window leaves in view: the strip along the
// top of its frame, as high as its title bar (at least 20 pixels where it has none), less
// what the other covers of it.
int titleInView(const QWidget& window, const QWidget& other)
{
    const QRect frame = qvtest::outerOf(window);
    const int bar = qMax(20, window.geometry().top() - frame.top());
    const QRect strip(frame.left(), frame.top(), frame.width(), bar);
    const QRect covered = strip.intersected(qvtest::outerOf(other));
    return covered.height() < strip.height() ? strip.width() : strip.width() - covered.width();
}

// Enough of a title bar to see the window is there and to take hold of it.
constexpr int kEnoughTitle = 100;

QStringList coverFaults(const QWidget& first, const QWidget& second)
{
    QStringList out;
    for (const auto& [w, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
        const int shown = titleInView(*w, *other);
        if (shown < kEnoughTitle)
            out << QStringLiteral("the %1 window (%2) leaves %3 pixels of the %4 window's title bar (%5) in view")
                       .arg(w == &first ? QStringLiteral("second") : QStringLiteral("first"))
                       .arg(place(qvtest::outerOf(*other)))
                       .arg(shown)
                       .arg(w == &first ? QStringLiteral("first") : QStringLiteral("second"))
                       .arg(place(qvtest::outerOf(*w)));
    }
    return out;
}

// Within a pixel each way.
bool near(const QPoint& a, const QPoint& b) { return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1; }

// A window the user makes the active one, as a click on it does; false when the desktop did
// not make it active.
bool activate(QWidget& w)
{
    w.activateWindow();
    return QTest::qWaitFor([&] { return w.isActiveWindow(); }, qvtest::kWindowManagerWaitMs)
        && qvtest::waitForWindowManager();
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

    // All list windows share one saved placement. The second one of a mode goes to the top
    // right corner and keeps no placement of its own, so that a later start opens the first
    // window where the first one was, not where the second one went; and where that corner
    // would cover the first window (the placement saved is there), the second goes where it
    // covers none; so does a window of the other mode, which would open at the placement the
    // first one has. Two starts on one program folder: two windows opened, the second moved by
    // the user or left in its corner, each made active in turn, both closed, the second last
    // (a placement it kept would be the one saved); then, as the program starts again, two
    // opened once more.
    void twoListsInALaterStart_data()
    {
        QTest::addColumn<bool>("script");  // the first window's mode
        QTest::addColumn<bool>("secondScript");  // the second one's
        QTest::addColumn<bool>("savedInTheCorner");  // else at 100,120
        QTest::addColumn<QPoint>("moveSecondTo");  // (-1,-1): left in its corner
        const QPoint stays(-1, -1);
        QTest::newRow("script, the second moved") << true << true << false << QPoint(300, 240);
        QTest::newRow("script, the second left in its corner") << true << true << false << stays;
        QTest::newRow("script, the first saved in the corner") << true << true << true << stays;
        QTest::newRow("menu, the second moved") << false << false << false << QPoint(40, 300);
        QTest::newRow("menu, the first saved in the corner") << false << false << true << stays;
        QTest::newRow("a menu list beside a script list") << true << false << false << QPoint(300, 240);
        QTest::newRow("a script list beside a menu list, the first saved in the corner")
            << false << true << true << stays;
    }
    void twoListsInALaterStart()
    {
        QFETCH(bool, script);
        QFETCH(bool, secondScript);
        QFETCH(bool, savedInTheCorner);
        QFETCH(QPoint, moveSecondTo);
        // The windows' outer size, 714 x 600 pixels.
        const int width = 714;
        const int height = 600;
        const QSize screen(1280, 1024);
        const QPoint saved = savedInTheCorner ? QPoint(screen.width() - width, 0) : QPoint(100, 120);
        const auto twips = [](int pixels, float perPixel) { return QByteArray::number(qRound(pixels * perPixel)); };
        const float tx = plat::twipsPerPixelX();
        const float ty = plat::twipsPerPixelY();
        ListWindows lw("[POSITION]\r\nfrmScriptCommandsListWindowState=0\r\nfrmScriptCommandsListLeft="
            + twips(saved.x(), tx) + "\r\nfrmScriptCommandsListTop=" + twips(saved.y(), ty)
            + "\r\nfrmScriptCommandsListWidth=" + twips(width, tx)
            + "\r\nfrmScriptCommandsListHeight=" + twips(height, ty) + "\r\n");
        qvtest::pinScreen(screen);
        QWidget main;
        main.setObjectName(QStringLiteral("frmMain"));
        main.setGeometry(40, 60, 600, 400);
        main.show();
        QVERIFY(settled(main));

        // The first start.
        frmScriptCommandsList* first = lw.open(script, {}, &main);
        QVERIFY(first);
        QVERIFY(settled(*first));
        const QPoint firstAt = qvtest::outerOf(*first).topLeft();
        QVERIFY2(near(firstAt, saved),
            qPrintable(
                QStringLiteral("the first window opened at %1, not at its place").arg(place(qvtest::outerOf(*first)))));
        frmScriptCommandsList* second = lw.open(secondScript, {}, &main);
        QVERIFY(second);
        QVERIFY(settled(*second));
        QStringList left = qvtest::settledFaults([&] { return coverFaults(*first, *second); }, *second);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("the first start: ") + left.join(QStringLiteral("; "))));
        if (moveSecondTo.x() >= 0) {
            second->move(moveSecondTo);
            QVERIFY(QTest::qWaitFor(
                [&] { return near(qvtest::outerOf(*second).topLeft(), moveSecondTo); }, qvtest::kWindowManagerWaitMs));
            QVERIFY(qvtest::waitForWindowManager());
        }
        QVERIFY(activate(*first));
        QVERIFY(activate(*second));
        QVERIFY(activate(main));
        QVERIFY(first->close());
        QVERIFY(second->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(g_iScriptListFormCount + g_iMenuListFormCount, 0);

        // The next start: the first window where the first one was, the second where it
        // covers none of it.
        first = lw.open(script, {}, &main);
        QVERIFY(first);
        QVERIFY(settled(*first));
        QVERIFY2(near(qvtest::outerOf(*first).topLeft(), firstAt),
            qPrintable(QStringLiteral("the next start's first window opened at %1, the first one was at %2,%3")
                           .arg(place(qvtest::outerOf(*first)))
                           .arg(firstAt.x())
                           .arg(firstAt.y())));
        second = lw.open(secondScript, {}, &main);
        QVERIFY(second);
        const auto faults = [&] {
            QStringList out = qvtest::offScreenFaults(*second) + coverFaults(*first, *second);
            // By the rules where that corner is free.
            if (!savedInTheCorner)
                out += qvtest::topRightFaults(*second);
            if (!near(qvtest::outerOf(*first).topLeft(), firstAt))
                out << QStringLiteral("the first window moved to %1").arg(place(qvtest::outerOf(*first)));
            return out;
        };
        left = qvtest::settledFaults(faults, *second);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("the next start: ") + left.join(QStringLiteral("; "))));
        QVERIFY(qvtest::waitForWindowManager() && qvtest::waitForWindowManager());
        left = faults();
        QVERIFY2(
            left.isEmpty(), qPrintable(QStringLiteral("the next start, later: ") + left.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestListWindowPlacement)
#include "tst_listwindowplacement.moc"
