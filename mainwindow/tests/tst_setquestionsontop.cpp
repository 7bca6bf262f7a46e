// The two questions of a set selection, asked while the main window is greyed for it: "You
// have changed your current IconBar Set" and the load mode question. Each belongs to the main
// window, as the real box and the real dialog are handed it (their transient parent, they
// themselves enabled, modal as before), so the desktop keeps each above the main window. On a
// Wayland desktop (the _wayland run, weston) the user clicks the greyed main window while the
// question is up: the question stays above it and keeps the keyboard, so Tab and then the
// answer's key reach it. A question of no window fell behind the main window there, and the
// program looked frozen until the desktop's window switcher brought it back.
#include "setselectionfixture.h"

#include "testsupport/weston.h"
#include "testsupport/windowmanager.h"
#include "testsupport/xinput.h"

#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

using namespace selectiontest;

namespace {

const QString kChangedLoad
    = QStringLiteral("You have changed your current IconBar Set.\r\n\r\nIf you load a new IconBar Set your changes "
                     "will be lost.\r\n\r\nDo you really want to load a new IconBar Set?");

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// What a question was handed, and what reached it while it was up.
struct Seen {
    bool up = false;
    QWindow* owner = nullptr;
    bool enabled = false;
    bool mainEnabled = true;
    Qt::WindowModality modality = Qt::NonModal;
    bool tabReachedIt = false;
    bool answered = false;
    // On the Wayland desktop, after the click on the main window: the question over it.
    bool aboveMain = false;
    QString desktop;
};

// Ends a question the keys did not reach, with the answer that changes nothing, so that the
// test goes on to its checks.
void endUnanswered(QWidget& question)
{
    if (auto* box = qobject_cast<QMessageBox*>(&question)) {
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(&question))
        dialog->reject();
}

// The user at the question: on the Wayland desktop a click on the greyed main window away from
// the question, then Tab and the answer's key from the keyboard, through the desktop; elsewhere
// Tab and the key as the desktop delivers them.
void actOn(QWidget& question, const Window& w, qvtest::XInput& hand, Qt::Key answer, Seen& seen)
{
    seen.up = true;
    seen.owner = question.windowHandle() ? question.windowHandle()->transientParent() : nullptr;
    seen.enabled = question.isEnabled();
    seen.mainEnabled = w.form->isEnabled();
    seen.modality = question.windowModality();
    const QPointer<QWidget> up(&question);
    const QPointer<QWidget> focusBefore(question.focusWidget());
    const auto key = [&](Qt::Key k) {
        if (onWayland()) {
            hand.press(k);
            hand.sync();
        } else if (up) {
            qvtest::pressAndReleaseApart(k, Qt::NoModifier, up->windowHandle());
        }
    };
    QList<qvtest::DesktopWindow> windows;
    const auto places = [&] {
        windows = qvtest::desktopWindows();
        return std::pair(qvtest::placeInStack(windows, question.size()), qvtest::placeInStack(windows, w.form->size()));
    };
    if (onWayland()) {
        const bool shown = QTest::qWaitFor(
            [&] {
                const auto [q, m] = places();
                return q >= 0 && m >= 0;
            },
            qvtest::kWindowManagerWaitMs);
        if (!shown) {
            seen.desktop = qvtest::describe(windows);
            endUnanswered(question);
            return;
        }
        const auto [q, m] = places();
        const QRect main = windows.at(m).rect;
        const QRect box = windows.at(q).rect;
        QPoint at(main.left() + 10, main.bottom() - 10);
        if (box.contains(at))
            at = QPoint(main.right() - 10, main.top() + 10);
        hand.moveTo(at);
        hand.button(true);
        hand.button(false);
        hand.sync();
    }
    // The desktop handles the click before the key that follows it: once Tab has reached the
    // question, its stacking after the click is there to read.
    key(Qt::Key_Tab);
    seen.tabReachedIt
        = QTest::qWaitFor([&] { return up && up->focusWidget() != focusBefore.data(); }, qvtest::kWindowManagerWaitMs);
    if (onWayland()) {
        const auto [q, m] = places();
        seen.aboveMain = q >= 0 && m >= 0 && q < m;
        seen.desktop = qvtest::describe(windows);
    }
    if (seen.tabReachedIt) {
        key(answer);
        seen.answered = QTest::qWaitFor([&] { return !up || !up->isVisible(); }, qvtest::kWindowManagerWaitMs);
    }
    if (up && up->isVisible())
        endUnanswered(*up);
}

}  // namespace

class TestSetQuestionsOnTop : public QObject
{
    Q_OBJECT
private slots:
    void aSetQuestionStaysAboveTheGreyedMainWindow_data()
    {
        QTest::addColumn<bool>("changed");  // the changed question, else the load mode question
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("bar0");
        // Tab takes the keyboard from Yes to No, which Return then presses: the changes stay.
        QTest::newRow("You have changed your current IconBar Set")
            << true << int(Qt::Key_Return) << QStringLiteral("A,B,E");
        QTest::newRow("the load mode question") << false << int(Qt::Key_Escape) << QStringLiteral("A,B");
    }
    void aSetQuestionStaysAboveTheGreyedMainWindow()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(QString, bar0);
        qvtest::XInput hand;
        if (onWayland()) {
            if (QStandardPaths::findExecutable(QStringLiteral("weston-debug")).isEmpty())
                QSKIP("weston-debug is not installed (the weston package has it)");
            QVERIFY2(hand.ok(), qPrintable(hand.whyNot()));
        }
        Window w;
        gbAskToOverwriteChanges = true;
        gbAutoClear = false;
        // The user works in the main window, as the click on its set button makes them.
        w.form->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get(), qvtest::kWindowManagerWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return w.form->isActiveWindow(); }, qvtest::kWindowManagerWaitMs));
        QVERIFY(qvtest::waitForWindowManager());
        w.showTest();
        if (changed)
            w.editBar0();

        Seen seen;
        const auto act = [&](QWidget& question) { actOn(question, w, hand, Qt::Key(answer), seen); };
        w.prompts.onBox = [&](const modPrompt::MsgBoxCall& call) {
            QTimer::singleShot(0, [&] {
                const QPointer<QWidget> box = QApplication::activeModalWidget();
                if (box && QTest::qWaitForWindowExposed(box.data(), qvtest::kWindowManagerWaitMs) && box)
                    act(*box);
            });
            return modPrompt::msgBoxShower()(call);
        };
        w.prompts.onShown = act;
        w.select(1);

        QVERIFY(seen.up);
        QCOMPARE(w.prompts.texts(), changed ? QStringList{kChangedLoad} : QStringList());
        QVERIFY2(seen.tabReachedIt,
            qPrintable(QStringLiteral("Tab did not reach the question; the desktop: ") + seen.desktop));
        if (onWayland())
            QVERIFY2(seen.aboveMain, qPrintable(QStringLiteral("the desktop: ") + seen.desktop));
        QVERIFY(seen.answered);
        // What the real question was handed.
        QCOMPARE(seen.owner, w.form->windowHandle());
        QVERIFY(seen.enabled);
        QVERIFY(!seen.mainEnabled);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        // Neither answer changes anything: the set shown stays, with its edit.
        QCOMPARE(giCurSet, qint16(0));
        QCOMPARE(w.places(0), bar0);
        QVERIFY(w.form->isEnabled());
    }
};

QTEST_MAIN(TestSetQuestionsOnTop)
#include "tst_setquestionsontop.moc"
