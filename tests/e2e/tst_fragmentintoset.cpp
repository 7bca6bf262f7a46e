// Write Menu Fragment into the host's own set file, as a user may pick it: the program started
// on a copy of the demo host, an edit of the CC2 set saved, then Commands > Script Commands
// List, Scan For Scripts, and the fragment written into fcw32.mnu again and again. The question
// whether to delete the file comes as a real box: Return keeps the file and appends, and when
// the user does say Yes, the set stays in the backup however often a fragment replaces the
// file, so Restore Previous Backup brings it back into the file and the bars.
#include "commands/frmScriptCommandsList.h"
#include "grid/core/Spread.h"
#include "mainwindow/tests/scriptlistwindows.h"
#include "testsupport/windowmanager.h"
#include "tests/e2e/installation.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

const QString kMenu = QStringLiteral("C:\\CC2\\fcw32.mnu");
const QString kSetBackup = QStringLiteral("C:\\Quorvane\\Backup\\fcw32.mnu");
const QByteArray kFragment = "Scripts:\r\nLegend:|ScriptM #Scripts\\Legend;\r\nTrees:|ScriptM #Scripts\\Trees;\r\n"
                             "Village:|ScriptM #Scripts\\Village;\r\n";

// What a real box was handed, read off it while it was up.
struct Handed {
    QString text;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Every box from now on is shown for real, as the program shows it without a test. Once it
// holds the keyboard, what it was handed is read off it, and it is answered by the next of
// clicks: NoButton presses Return as a user presses it, any other button is clicked.
struct RealBoxes {
    qvtest::Prompts& prompts;
    QList<Handed> handed;
    QList<QMessageBox::StandardButton> clicks;
    int withoutKeyboard = 0;

    explicit RealBoxes(qvtest::Prompts& seam) : prompts(seam)
    {
        prompts.onBox = [this](const modPrompt::MsgBoxCall& call) {
            QTimer poll;
            poll.setInterval(20);
            int waited = 0;
            QObject::connect(&poll, &QTimer::timeout, [this, &poll, &waited] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || QGuiApplication::focusWindow() != box->windowHandle()) {
                    if (++waited * poll.interval() < qvtest::kWindowManagerWaitMs)
                        return;
                    poll.stop();
                    ++withoutKeyboard;
                    if (box)
                        box->done(-1);
                    return;
                }
                poll.stop();
                Handed h{box->text(), {}, box->standardButton(box->defaultButton())};
                for (QAbstractButton* b : box->buttons())
                    h.buttons << box->standardButton(b);
                std::sort(h.buttons.begin(), h.buttons.end());
                handed << h;
                const QMessageBox::StandardButton click = clicks.isEmpty() ? QMessageBox::NoButton : clicks.takeFirst();
                if (click == QMessageBox::NoButton)
                    qvtest::pressAndReleaseApart(Qt::Key_Return, Qt::NoModifier, box->windowHandle());
                else
                    QTest::mouseClick(box->button(click), Qt::LeftButton);
            });
            poll.start();
            return modPrompt::msgBoxShower()(call);
        };
    }
    ~RealBoxes() { prompts.onBox = nullptr; }
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;
};

// Commands > Script Commands List, and its Scan For Scripts on the host's scripts.
frmScriptCommandsList* openScannedList(frmMain& form)
{
    form.findChild<QAction*>(QStringLiteral("mnuScriptCommandsList"))->trigger();
    frmScriptCommandsList* list = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<frmScriptCommandsList*>(w); shown && shown->isVisible())
            list = shown;
    if (!list)
        return nullptr;
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdScanForScripts")), Qt::LeftButton);
    return list;
}

}  // namespace

class TestFragmentIntoSet : public QObject
{
    Q_OBJECT
private slots:
    void theSetOutlastsFragmentsWrittenIntoItsFile()
    {
        e2e::Installation inst;
        frmMain* form = inst.start();
        QVERIFY(form);
        QCOMPARE(giCurSet, qint16(0));
        QCOMPARE(e2e::panelText(*form, "MnuFile"), QStringLiteral("IconBar Set: ") + kMenu);

        // The tooltip of a bar's first button edited and the set saved: the file holds the
        // edit, the backup the set as it was before.
        IconBar& bar = *form->cc2IconBar[5];
        bar.focusElement(1, false);
        auto* tip = form->findChild<QLineEdit*>(QStringLiteral("txtTooltip"));
        QVERIFY(tip);
        const QString edited = tip->text() + QStringLiteral(" edited");
        tip->setFocus();
        tip->end(false);
        QTest::keyClicks(tip, QStringLiteral(" edited"));
        QVERIFY(bar.Changed());
        const QByteArray original = inst.pf.readFile(kMenu);
        inst.prompts.boxes.clear();
        inst.next
            = [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); };
        form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
        inst.next = nullptr;
        QCOMPARE(inst.prompts.texts(), QStringList());
        QVERIFY(!bar.Changed());
        const QByteArray set = inst.pf.readFile(kMenu);
        QVERIFY(set.contains(QByteArray("[" + edited.toLatin1() + "]")));
        QCOMPARE(inst.pf.readFile(kSetBackup), original);

        frmScriptCommandsList* list = openScannedList(*form);
        QVERIFY(list);
        QCOMPARE(list->spread().MaxRows(), 3);
        inst.prompts.onFileDialog = [](const modPrompt::FileDialogCall&, int*) { return kMenu; };
        inst.prompts.boxes.clear();
        RealBoxes boxes(inst.prompts);
        const QString question = QStringLiteral("Delete ") + kMenu + QStringLiteral(" before writing to it?");
        // Each write: the question about the rows without a description, answered with Return
        // (Yes, go on), then the question about the file, answered as the step says. False once
        // a check has failed.
        const auto write = [&](QMessageBox::StandardButton answer) {
            boxes.handed.clear();
            boxes.clicks = {QMessageBox::NoButton, answer};
            QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdWriteMenuFragment")), Qt::LeftButton);
            QCOMPARE(boxes.withoutKeyboard, 0);
            QCOMPARE(boxes.handed.size(), 2);
            QCOMPARE(boxes.handed.last().text, question);
            QCOMPARE(
                boxes.handed.last().buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
            // Return keeps the file: the answer that deletes it is not the default.
            QCOMPARE(boxes.handed.last().defaultButton, QMessageBox::No);
            QVERIFY(list->isEnabled());
        };
        const auto written = [&](QMessageBox::StandardButton answer) {
            write(answer);
            return !QTest::currentTestFailed();
        };

        // Return, twice: the fragment goes after the set each time, and the backup keeps the
        // set as it was before the fragments.
        QVERIFY(written(QMessageBox::NoButton));
        QCOMPARE(inst.pf.readFile(kMenu), set + kFragment);
        QCOMPARE(inst.pf.readFile(kSetBackup), set);
        QVERIFY(written(QMessageBox::NoButton));
        QCOMPARE(inst.pf.readFile(kMenu), set + kFragment + kFragment);
        QCOMPARE(inst.pf.readFile(kSetBackup), set);

        // Yes, twice: the file holds the fragment alone, and the set is still in the backup.
        QVERIFY(written(QMessageBox::Yes));
        QCOMPARE(inst.pf.readFile(kMenu), kFragment);
        QCOMPARE(inst.pf.readFile(kSetBackup), set);
        QVERIFY(written(QMessageBox::Yes));
        QCOMPARE(inst.pf.readFile(kMenu), kFragment);
        QCOMPARE(inst.pf.readFile(kSetBackup), set);
        // The boxes from here on are answered by the test.
        inst.prompts.onBox = nullptr;
        closeScriptListWindows();

        // Restore Previous Backup from the CC2 button's menu: the set with its edit is back in
        // the file and the bars.
        auto* cc2 = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(0)"));
        QVERIFY(cc2);
        QTest::mousePress(cc2, Qt::RightButton);
        QTest::mouseRelease(cc2, Qt::RightButton);
        auto* menu = form->findChild<QMenu*>(QStringLiteral("mnuRightClickSetMenu"));
        QVERIFY(menu && menu->isVisible());
        menu->hide();
        inst.prompts.boxes.clear();
        inst.prompts.answers = {int(modPrompt::vbYes)};
        menu->findChild<QAction*>(QStringLiteral("mnuRestoreSetBackup"))->trigger();
        QCOMPARE(inst.prompts.texts().size(), 1);
        QCOMPARE(inst.pf.readFile(kMenu), set);
        IconBar& restored = *form->cc2IconBar[5];
        QCOMPARE(ButtonTag(restored.model().element(1)->tag).value(u"TIP"), edited);
        QVERIFY(!restored.Changed());
    }
};

QTEST_MAIN(TestFragmentIntoSet)
#include "tst_fragmentintoset.moc"
