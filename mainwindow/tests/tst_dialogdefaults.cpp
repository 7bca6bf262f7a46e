// Return in every dialog and tool window of the program, each opened as the program opens it
// and shown for real, the keys pressed and released apart as a desktop delivers them: from a
// box, a list or the control a dialog opens with, Return (or the keypad's Enter) presses the
// dialog's default button where it has one and nothing where it has none; on a button that
// has the keyboard it presses that button. What each dialog hands Qt is checked as well: one
// default button at most, the one it means, and no auto-default button Qt could make a
// default of its own.
#include "mainwindow/tests/keyboarddesk.h"

#include "mainwindow/modMain.h"

#include "files/DirFrame.h"
#include "iconviews/modFrmMainQuestions.h"
#include "services/core/modIniUtil.h"
#include "setspools/AppStrip.h"
#include "testsupport/returnkey.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// A place Return is pressed from: a control by its name ("" the one the dialog opens with),
// with a text typed into it first where one is given.
struct From {
    const char* control;
    const char* typed = nullptr;
};

struct Dialog {
    const char* window;
    // Opens it as the program does.
    std::function<void(KeyboardDesk&)> open;
    // Drives an outer dialog on to this one.
    std::function<void(QDialog&)> through;
    // The button Return presses from a control that is no button: "" none.
    const char* defaultButton;
    std::vector<From> from;
    // A button that takes Return while it has the keyboard: "" where the window's own rule
    // answers Enter before its controls (the popup editor accepts with it).
    const char* button;
    // What pressing nothing leaves as it was.
    std::function<QString(QWidget&, KeyboardDesk&)> state = {};
};

// The pool dialog's target: the folder its picker shows and the pool files there.
QString poolTarget(QWidget& w, KeyboardDesk& d)
{
    const QString folder = w.findChild<DirFrame*>(QStringLiteral("oDir"))->FilePath();
    const QStringList pools = QDir(d.pf.nativeOf(QStringLiteral("C:\\Quorvane\\Pools"))).entryList(QDir::Files);
    return folder + QStringLiteral(" | ") + pools.join(u',');
}

const std::vector<Dialog>& dialogs()
{
    static const std::vector<Dialog> list = {
        // The picker's "CC2" goes to the host folder the program found.
        {"frmSaveIconPool",
            [](KeyboardDesk& d) {
                modIniUtil::WriteToIni(QStringLiteral("CC2Dir"), gsCC2Path, QStringLiteral("MAIN"));
                d.trigger("mnuSavePool");
            },
            {}, "", {{"txtPath", "MyPool"}, {""}}, "cmdCancel", poolTarget},
        {"frmSaveIconBarSet", [](KeyboardDesk& d) { d.trigger("mnuSaveSet"); }, {}, "cmdOK", {{""}, {"txtPath"}},
            "cmdCancel"},
        {"frmChooseMenu", [](KeyboardDesk& d) { d.trigger("mnuSaveSet"); }, saveToNewCustomFile, "cmdOK", {{""}},
            "cmdCancel"},
        // Choosing a set over one shown asks how to load it.
        {"frmQuestion",
            [](KeyboardDesk& d) {
                QTest::mouseClick(d.form->strips().setStrip->button(0), Qt::LeftButton);
                QTest::mouseClick(d.form->strips().setStrip->button(1), Qt::LeftButton);
            },
            {}, "cmdOK", {{""}}, "cmdCancel"},
        {"frmReplaceIconText",
            [](KeyboardDesk& d) {
                modFrmMain::bAskToReplaceText(QStringLiteral("LINE"), QStringLiteral("ARC"), QStringLiteral("Line"),
                    QStringLiteral("Arc"), QImage(), QImage(), d.form.get());
            },
            {}, "", {{""}}, "cmdCancel"},
        {"frmReplaceIconPic",
            [](KeyboardDesk& d) {
                modFrmMain::bAskToReplacePic(
                    QStringLiteral("Tower.bmp"), QImage(), QStringLiteral("Castle.bmp"), QImage(), d.form.get());
            },
            {}, "", {{""}}, "cmdCancel"},
        {"frmAddIcon",
            [](KeyboardDesk&) {
                qint16 answer = 0;
                modFrmMain::bAskToOverwritePoolIcon(QStringLiteral("Tower"), QImage(), answer);
            },
            {}, "", {{""}, {"txtIconName"}}, "cmdCancel"},
        {"frmAddApp", [](KeyboardDesk& d) { d.trigger("mnuAddApplication"); }, {}, "",
            {{"txtAppName", "ZZ"}, {"lbUnknownMnuFiles"}}, "cmdClose"},
        {"frmAlign", [](KeyboardDesk& d) { d.trigger("mnuAlignment"); }, {}, "", {{"picAlign(0)"}}, "cmdClose"},
        {"frmBarInfo", [](KeyboardDesk& d) { d.trigger("mnuNumberOfButtons"); }, {}, "", {{""}}, ""},
        {"frmDir", [](KeyboardDesk& d) { d.trigger("mnuFindCC2Directory"); }, {}, "cmdOK", {{""}, {"lbFileName"}},
            "cmdCancel"},
        {"frmExlusionList", [](KeyboardDesk& d) { d.trigger("mnuScanFileExclusionList"); }, {}, "",
            {{"txtAddFile", "a.mnu"}, {"lbFiles"}}, "cmdClose"},
        {"frmAbout", [](KeyboardDesk& d) { d.trigger("mnuAbout"); }, {}, "", {{""}}, "cmdOK"},
        // The commands list the About box and the help key show.
        {"frmMessage", [](KeyboardDesk&) { modMain::ShowHelp(1); }, {}, "", {{"rtfMain"}}, "cmdBtn(0)"},
        {"frmCommandLine", [](KeyboardDesk& d) { d.trigger("mnuIconProperties"); }, {}, "",
            {{"txtTooltip"}, {"txtTag"}}, "cmdClose"},
        {"frmSwapIconBars", [](KeyboardDesk& d) { d.trigger("mnuSwapIconBars"); }, {}, "", {{"lbIconBars(0)"}},
            "cmdOK"},
        {"frmMultiDelete", [](KeyboardDesk& d) { d.trigger("mnuMultiDeleteFromIconBarSet"); }, {}, "",
            {{"lbMultiDelete"}}, "cmdCancel"},
        // Enter accepts the text, as Esc cancels it, before any control sees the key.
        {"frmPopupText",
            [](KeyboardDesk& d) {
                QLineEdit* box = d.box("txtCommand");
                box->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(box, Qt::Key_F2, Qt::ShiftModifier);
            },
            {}, "", {{"txtPopup"}}, ""},
        // Windows without a modal loop of their own.
        {"frmZoomPoolImageSize", [](KeyboardDesk& d) { d.trigger("mnuZoomPoolIcons"); }, {}, "",
            {{""}, {"optPoolIconZoom(1)"}}, "cmdPoolIconSize"},
        {"frmScriptCommandsList", [](KeyboardDesk& d) { d.trigger("mnuScriptCommandsList"); }, {}, "", {{"sprCmds"}},
            "cmdHelp"},
    };
    return list;
}

// Opens the dialog as the program does, and acts on it with `act` while it is up.
void withDialog(KeyboardDesk& d, const Dialog& dialog, const std::function<void(QWidget&)>& act)
{
    const QString name = QString::fromLatin1(dialog.window);
    const auto open = [&] { dialog.open(d); };
    QVERIFY2(qvtest::actOnShown(d.prompts, name, open, dialog.through, act),
        qPrintable(name + QStringLiteral(" was not shown")));
}

}  // namespace

class TestDialogDefaults : public QObject
{
    Q_OBJECT

private slots:
    void returnFromAControlPressesTheDefaultOrNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keypadEnter");
        for (int i = 0; i < int(dialogs().size()); ++i) {
            const Dialog& dialog = dialogs()[size_t(i)];
            for (const From& f : dialog.from) {
                const QString control = QString::fromLatin1(f.control);
                const QString rowName = QStringLiteral("%1 from %2")
                                            .arg(QLatin1String(dialog.window),
                                                control.isEmpty() ? QStringLiteral("its first control") : control);
                const QString typed = QString::fromLatin1(f.typed ? f.typed : "");
                QTest::newRow(qPrintable(rowName)) << i << control << typed << false;
                QTest::newRow(qPrintable(rowName + QStringLiteral(", keypad Enter"))) << i << control << typed << true;
            }
        }
    }

    void returnFromAControlPressesTheDefaultOrNothing()
    {
        QFETCH(int, row);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(bool, keypadEnter);
        const Dialog& dialog = dialogs()[size_t(row)];
        const QString named = QString::fromLatin1(dialog.defaultButton);
        KeyboardDesk d;
        qvtest::ReturnOutcome out;
        QString handed;
        QString before;
        QString after;
        withDialog(d, dialog, [&](QWidget& w) {
            handed = qvtest::defaultButtonsOf(w);
            const QPointer<QWidget> shown(&w);
            if (dialog.state)
                before = dialog.state(w, d);
            out = keypadEnter ? qvtest::pressReturnIn(w, control, typed, Qt::Key_Enter, Qt::KeypadModifier)
                              : qvtest::pressReturnIn(w, control, typed);
            if (dialog.state && shown)
                after = dialog.state(*shown, d);
        });
        const QString fault = qvtest::returnFault(out, named);
        QVERIFY2(fault.isEmpty(), qPrintable(fault + QStringLiteral("; before: %1; after: %2").arg(before, after)));
        QCOMPARE(after, before);
        QCOMPARE(handed, QStringLiteral("default: [%1], auto-default: []").arg(named));
    }

    void returnOnAButtonWithTheKeyboardPressesIt_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(dialogs().size()); ++i)
            if (*dialogs()[size_t(i)].button)
                QTest::newRow(dialogs()[size_t(i)].window) << i;
    }

    void returnOnAButtonWithTheKeyboardPressesIt()
    {
        QFETCH(int, row);
        const Dialog& dialog = dialogs()[size_t(row)];
        const QString button = QString::fromLatin1(dialog.button);
        KeyboardDesk d;
        qvtest::ReturnOutcome out;
        withDialog(d, dialog, [&](QWidget& w) { out = qvtest::pressReturnIn(w, button); });
        QCOMPARE(out.from, button);
        QCOMPARE(out.pressed, QStringList{button});
    }
};

QTEST_MAIN(TestDialogDefaults)
#include "tst_dialogdefaults.moc"
