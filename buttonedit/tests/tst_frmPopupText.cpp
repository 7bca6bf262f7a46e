/*
 * Tests the popup text strip that modFrmMain::ShowPopupCommand opens over a command box and
 * ShowPopupText opens over a grid cell. Each test sets qvtest::Prompts::onModal, which receives
 * the modal dialog, types into txtPopup and closes it, while message boxes shown meanwhile are
 * gathered in prompts.boxes. init fixes 15 twips per pixel and a 1024 by 768 screen before each
 * test, and cleanup clears both afterwards. The cases cover what is written back and when, a
 * refused character, the strip's place and size for five task bar positions, and its top over a
 * command box.
 */
#include "buttonedit/frmPopupText.h"
#include "buttonedit/modFrmMainPopup.h"
#include "grid/core/Spread.h"
#include "platform/screen.h"
#include "services/core/globals.h"
#include "services/twipsgeometry.h"
#include "testsupport/qvtest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

// How the user ends the editor in a row of the tables.
enum class Close { Esc, Enter, Button, WindowManager };

// Closes the dialog in one of four ways: Esc or Return typed in txtPopup, a left click on
// cmdClose, or a plain close() standing in for the window manager's close.
void finish(frmPopupText& dlg, Close how)
{
    QLineEdit* txt = dlg.findChild<QLineEdit*>(QStringLiteral("txtPopup"));
    switch (how) {
    case Close::Esc:
        QTest::keyClick(txt, Qt::Key_Escape);
        break;
    case Close::Enter:
        QTest::keyClick(txt, Qt::Key_Return);
        break;
    case Close::Button:
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        break;
    case Close::WindowManager:
        dlg.close();
        break;
    }
}

}  // namespace

// Registers Close so it can be a column type in addColumn and be read back with QFETCH.
Q_DECLARE_METATYPE(Close)

class tst_frmPopupText : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // 15 twips per pixel, so 1500 twips come to 100 pixels.
        plat::setTwipsPerPixelForTests(15, 15);
        // The whole screen is 1024 by 768 and the available area is 728 high, as with a 40-pixel
        // task bar at the bottom.
        plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
        // Called after the scale is set, so it works from the test's twips per pixel.
        computePixelSizes();
    }
    void cleanup()
    {
        // Empty and zero values clear the test screen and scale so that nothing carries over to
        // code run after the test.
        plat::setScreenForTests(QRect(), QRect());
        plat::setTwipsPerPixelForTests(0, 0);
    }

    // Each row gives the text before, what is typed over it, how the strip is closed, the text
    // expected afterwards and whether a write happened. The case-only row shows that "|ar" to
    // "|AR" counts as a change, so the comparison is case-sensitive.
    void writeBack_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Close>("how");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("written");

        QTest::newRow("Esc after a change") << "|AR"
                                            << "|ARC" << Close::Esc << "|AR" << false;
        QTest::newRow("Enter unchanged") << "|AR"
                                         << "|AR" << Close::Enter << "|AR" << false;
        QTest::newRow("Close unchanged") << "|AR"
                                         << "|AR" << Close::Button << "|AR" << false;
        QTest::newRow("Enter after a change") << "|AR"
                                              << "|ARC x" << Close::Enter << "|ARC x" << true;
        QTest::newRow("Close after a change") << "|AR"
                                              << "{r;}l" << Close::Button << "{r;}l" << true;
        QTest::newRow("a case-only change counts") << "|ar"
                                                   << "|AR" << Close::Enter << "|AR" << true;
        QTest::newRow("emptied and accepted") << "|AR"
                                              << "" << Close::Enter << "" << true;
        // The strip has no close box: closed any other way it is a cancel, without a message.
        QTest::newRow("closed by the window manager") << "|AR"
                                                      << "|ARC" << Close::WindowManager << "|AR" << false;
    }
    // Each row is run twice, first against a command box under a widget named frmMain and then
    // against cell (2, 3) of a grid, with the same expected outcome both times.
    void writeBack()
    {
        QFETCH(QString, old);
        QFETCH(QString, typed);
        QFETCH(Close, how);
        QFETCH(QString, expected);
        QFETCH(bool, written);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        QWidget main;
        main.setObjectName(QStringLiteral("frmMain"));
        QLineEdit* txtCommand = new QLineEdit(&main);
        txtCommand->setObjectName(QStringLiteral("txtCommand"));
        txtCommand->setText(old);
        // The box's change handler stores every change in the item's tag.
        QSignalSpy changes(txtCommand, &QLineEdit::textChanged);
        int shown = 0;
        // Returns without editing when the dialog is not a frmPopupText or does not open showing
        // the old text, so that the text stays as it was.
        prompts.onModal = [&](QDialog& d) {
            ++shown;
            auto* dlg = qobject_cast<frmPopupText*>(&d);
            QLineEdit* txt = d.findChild<QLineEdit*>(QStringLiteral("txtPopup"));
            if (!dlg || !txt)
                return 0;
            if (txt->text() != old)
                return 0;
            // Selecting everything first makes the typed text replace the old one, and for the
            // empty row, Delete removes it all.
            txt->selectAll();
            if (typed.isEmpty())
                QTest::keyClick(txt, Qt::Key_Delete);
            else
                QTest::keyClicks(txt, typed);
            finish(*dlg, how);
            return 0;
        };
        modFrmMain::ShowPopupCommand(*txtCommand);
        QCOMPARE(shown, 1);
        QCOMPARE(txtCommand->text(), expected);
        // A write sets the box's text once, so a written row gives exactly one textChanged and an
        // unwritten row gives none.
        QCOMPARE(changes.count(), written ? 1 : 0);
        // No row, not even an Esc or a window manager close after a change, raises a message box.
        QVERIFY(prompts.boxes.isEmpty());

        // The same rules for a cell of the command grid, told by the change-made flag.
        Spread grid(3);
        // Three columns and four rows, with the text in column 2 of row 3. SetText takes the
        // column first.
        grid.setMaxRows(4);
        grid.SetText(2, 3, old);
        // Cleared so that the flag afterwards reflects only what the strip wrote.
        grid.setChangeMade(false);
        modFrmMain::ShowPopupText(grid, 1200, 2, 3);
        QCOMPARE(shown, 2);
        QCOMPARE(grid.GetText(2, 3), expected);
        QCOMPARE(grid.ChangeMade(), written);
        // The neighbouring cell in column 1 stays empty, so the write touched only the edited
        // cell.
        QCOMPARE(grid.GetText(1, 3), QString());
        QVERIFY(prompts.boxes.isEmpty());
    }

    // What the strip gives a grid cell is the user's entry: a text the cell may not hold is
    // refused with the grid's box, as it is when typed into the cell, and nothing changes.
    void cellRefusesWhatItCannotHold()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Moves the cursor to the end without a selection, so the keys append and the entry
        // becomes "Arcx`Q", which holds a backtick.
        prompts.onModal = [](QDialog& d) {
            auto* dlg = qobject_cast<frmPopupText*>(&d);
            if (!dlg)
                return 0;
            dlg->txtPopup->end(false);
            QTest::keyClicks(dlg->txtPopup, QStringLiteral("x`Q"));
            finish(*dlg, Close::Enter);
            return 0;
        };
        Spread grid(3);
        grid.setMaxRows(2);
        grid.SetText(3, 2, QStringLiteral("Arc"));
        grid.setChangeMade(false);
        // Counts grid Change signals. The refused entry must not raise any.
        QSignalSpy changes(&grid.model(), &GridModel::Change);
        modFrmMain::ShowPopupText(grid, 1200, 3, 2);
        QCOMPARE(grid.GetText(3, 2), QStringLiteral("Arc"));
        QVERIFY(!grid.ChangeMade());
        QCOMPARE(changes.count(), 0);
        // Exactly one box, the grid's own information box for the backtick.
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.first().title, QStringLiteral("Bad Character"));
        QCOMPARE(prompts.boxes.first().style, int(modPrompt::vbInformation));
        QVERIFY(prompts.boxes.first().text.startsWith(QStringLiteral("A backtick (`) cannot be used in a cell")));
    }

    // The strip spans the screen beside a task bar standing at the left edge, else the
    // whole width; the Close button stays at its right end.
    void placement_data()
    {
        // The expected left and width follow the available area. At the left, the area starts at
        // 60 and is 964 wide. At the right, it starts at 0 with the same width. At the top or
        // bottom, the full 1024 is used.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("task bar at the bottom") << QRect(0, 0, 1024, 728) << 0 << 1024;
        QTest::newRow("task bar at the top") << QRect(0, 40, 1024, 728) << 0 << 1024;
        QTest::newRow("task bar at the left") << QRect(60, 0, 964, 768) << 60 << 964;
        QTest::newRow("task bar at the right") << QRect(0, 0, 964, 768) << 0 << 964;
        QTest::newRow("no task bar") << QRect(0, 0, 1024, 768) << 0 << 1024;
    }
    void placement()
    {
        QFETCH(QRect, available);
        QFETCH(int, left);
        QFETCH(int, width);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // Replaces the available area set in init with the row's own.
        plat::setScreenForTests(QRect(0, 0, 1024, 768), available);
        Spread grid(1);
        grid.setMaxRows(1);
        QRect seen;
        QRect button;
        QRect text;
        prompts.onModal = [&](QDialog& d) {
            seen = d.geometry();
            // The geometries are read from inside onModal, while the dialog is open and laid out.
            button = d.findChild<QPushButton*>(QStringLiteral("cmdClose"))->geometry();
            text = d.findChild<QLineEdit*>(QStringLiteral("txtPopup"))->geometry();
            return 0;
        };
        modFrmMain::ShowPopupText(grid, 1500, 1, 1);
        QCOMPARE(seen.left(), left);
        QCOMPARE(seen.width(), width);
        QCOMPARE(seen.top(), 100);
        // The strip's height is 360 twips converted with services::pixelsY.
        QCOMPARE(seen.height(), services::pixelsY(360));
        // QRect::right is inclusive, so the button's last pixel column is the strip's last one.
        QCOMPARE(button.right(), seen.width() - 1);
        QCOMPARE(text.left(), 0);
        // The text box runs from the strip's left edge right up to the button, with no gap and no
        // overlap.
        QCOMPARE(text.right() + 1, button.left());
    }

    // Over a command box the strip opens two box heights below the pool frame's top.
    void commandBoxTop()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        QWidget main;
        // The frame at y 120 inside main, plus two heights of the 22-pixel box, gives 164 below
        // main's frame top.
        main.setGeometry(50, 80, 600, 400);
        QWidget* fraPool = new QWidget(&main);
        fraPool->setGeometry(10, 120, 200, 200);
        QLineEdit* box = new QLineEdit(&main);
        box->setGeometry(300, 20, 100, 22);
        modFrmMain::setPopupPoolFrame(fraPool);
        int top = -1;
        prompts.onModal = [&](QDialog& d) {
            top = d.geometry().top();
            return 0;
        };
        modFrmMain::ShowPopupCommand(*box);
        // Unset before fraPool is destroyed with main at the end of the test.
        modFrmMain::setPopupPoolFrame(nullptr);
        QCOMPARE(top, main.frameGeometry().top() + 120 + 2 * 22);
    }
};

// Builds the main function that runs each private slot as a test, with init and cleanup around it.
QTEST_MAIN(tst_frmPopupText)
#include "tst_frmPopupText.moc"
