// The dialogs with a default button as a keyboard user meets them, shown for real: Return
// from the control that has the keyboard when the dialog opens presses the default button
// (Save Icon Bar Set opened with Alt+F, S saves; the base menu chooser takes the chosen base;
// the folder picker takes the folder shown; the load mode question loads with its chosen
// mode), and a strip button of a dialog takes Space as the main window's do. Keys arrive as
// a desktop delivers them: to the window with the focus, the release apart from the press.
#include "mainwindow/tests/keyboarddesk.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "setspools/AppStrip.h"
#include "setspools/frmSaveIconBarSet.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

using qvtest::pressAndReleaseApart;

QString defaultButtonOf(const QDialog& dlg)
{
    for (const QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->isDefault())
            return b->objectName();
    return QStringLiteral("(none)");
}

struct Answer {
    const char* name;
    // The dialog whose Return is tried.
    const char* dialog;
    // What opens it, as the user does.
    std::function<void(KeyboardDesk&)> open;
    // What the user does in an outer dialog to come to it.
    std::function<void(QDialog&)> through;
    // What the user does in it before Return.
    std::function<void(QDialog&)> before;
    // Whether the default button's work was done.
    std::function<bool(KeyboardDesk&)> done;
};

bool fileThere(const KeyboardDesk& d, const QString& winPath) { return QFileInfo::exists(d.pf.nativeOf(winPath)); }

// The City set chosen from the main window's strip, as the current set (nothing was shown
// before: no question).
void chooseCity(KeyboardDesk& d)
{
    QTest::mouseClick(d.form->strips().setStrip->button(0), Qt::LeftButton);
    QCOMPARE(giCurSet, qint16(0));
}

void openSaveSetFromTheFileMenu(KeyboardDesk& d)
{
    chooseCity(d);
    d.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
    pressAndReleaseApart(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), qvtest::kWindowManagerWaitMs);
    pressAndReleaseApart(Qt::Key_S);
}

const std::vector<Answer>& answers()
{
    static const std::vector<Answer> list = {
        {"Save Icon Bar Set on its opening target", "frmSaveIconBarSet", openSaveSetFromTheFileMenu, {}, {},
            [](KeyboardDesk& d) { return fileThere(d, QStringLiteral("C:\\Quorvane\\Backup\\city.mnu")); }},
        // Space chooses the strip button with the focus, and Return saves there.
        {"Save Icon Bar Set on a target chosen with Space", "frmSaveIconBarSet", openSaveSetFromTheFileMenu, {},
            [](QDialog& dlg) {
                dlg.findChild<StripButton*>(QStringLiteral("optIconBarSet(1)"))->setFocus(Qt::MouseFocusReason);
                pressAndReleaseApart(Qt::Key_Space);
                QCOMPARE(static_cast<frmSaveIconBarSet&>(dlg).giSaveIconBarSet, 1);
                QCOMPARE(dlg.findChild<DirFrame*>(QStringLiteral("oDir"))->PathText(), QStringLiteral("fcw32.mnu"));
            },
            [](KeyboardDesk& d) { return fileThere(d, QStringLiteral("C:\\Quorvane\\Backup\\fcw32.mnu")); }},
        {"base menu chooser", "frmChooseMenu", openSaveSetFromTheFileMenu, saveToNewCustomFile, {},
            [](KeyboardDesk& d) { return fileThere(d, QStringLiteral("C:\\Quorvane\\Sets\\BrandNew.mnu")); }},
        {"Find CC2 Folder", "frmDir",
            [](KeyboardDesk& d) {
                d.form->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
                d.child<QAction>(QStringLiteral("mnuFindCC2Directory"))->trigger();
            },
            {}, {}, [](KeyboardDesk&) { return !gsDirResult.isEmpty() && gsDirResult != QLatin1String("CANCEL"); }},
        // Choosing the CC2 set from the main window's strip asks how to load it.
        {"load mode question", "frmQuestion",
            [](KeyboardDesk& d) {
                chooseCity(d);
                StripButton* cc2 = d.form->strips().setStrip->button(1);
                cc2->setFocus(Qt::TabFocusReason);
                d.form->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
                pressAndReleaseApart(Qt::Key_Space);
            },
            {}, {}, [](KeyboardDesk&) { return giCurSet == 1; }},
    };
    return list;
}

}  // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(answers().size()); ++i)
            QTest::newRow(answers()[size_t(i)].name) << i;
    }

    void returnPressesTheDefaultButton()
    {
        QFETCH(int, row);
        const Answer& a = answers()[size_t(row)];
        const QString name = QString::fromLatin1(a.dialog);
        KeyboardDesk d;
        bool seen = false;
        QString defaultButton;
        QString opening;
        d.prompts.onShown = [&](QDialog& dlg) {
            if (dlg.objectName() != name) {
                if (a.through)
                    a.through(dlg);
                return;
            }
            seen = true;
            defaultButton = defaultButtonOf(dlg);
            // A real modal dialog takes the keyboard as it opens.
            QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), dlg.windowHandle(), qvtest::kWindowManagerWaitMs);
            opening = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (a.before)
                a.before(dlg);
            pressAndReleaseApart(Qt::Key_Return);
        };
        a.open(d);
        QTRY_VERIFY(seen);
        QCOMPARE(defaultButton, QStringLiteral("cmdOK"));
        QVERIFY2(a.done(d), qPrintable(QStringLiteral("Return from %1 did not press %2").arg(opening, defaultButton)));
    }
};

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
