/*
 * Tests the main program's Commands List through three modMain entry points: sFormatHelpLine
 * builds each key/text line, sCommandsListText joins those lines into the full list, and ShowHelp
 * puts that text in a frmMessage window. ShowHelp(0) shows the window modelessly and reuses it on
 * later calls, and ShowHelp(1) runs it modally, which the tests watch through the Prompts onModal
 * hook. The About box gets the same list through a callback that start-up installs with
 * frmAbout::setCommandsList. cleanup runs after every test function, so no open window or
 * installed callback carries over into the next test.
 */
#include "mainwindow/modMain.h"

#include "services/tests/dialogfixture.h"

#include "services/frmAbout.h"
#include "services/frmMessage.h"
#include "services/modMessage.h"
#include "services/rtf.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>

namespace {

// Separator between groups of the list: 40 em dashes plus CRLF, 42 characters in all, as
// commandsListText checks.
const QString kSep = QString(40, QChar(0x2014)) + QStringLiteral("\r\n");

}  // namespace

// The main program's Commands List: its text, its window, and the About box's button that
// shows it once start-up has installed it.
class TestCommandsList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Closing leftover windows first keeps a modeless list from an earlier test from being
        // found again by the next ShowHelp(0).
        closeMessageWindows();
        // An empty callback clears the one theAboutBoxShowsTheCommandsList installs, so other
        // tests' About boxes don't open the list.
        frmAbout::setCommandsList({});
    }

    void formatHelpLine_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tabsAfterKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tabsBefore");
        QTest::addColumn<int>("tabsAfter");
        QTest::addColumn<int>("lineEnds");
        QTest::addColumn<QString>("expected");
        // Traced: "F1" + ":" + 2 tabs + "Help" + 4 trailing tabs, with no leading tab and no CRLF,
        // gives "F1:\t\tHelp\t\t\t\t", which is a left-column entry waiting for its right-hand
        // partner.
        QTest::newRow("left entry") << "F1" << 2 << "Help" << 0 << 4 << 0 << "F1:\t\tHelp\t\t\t\t";
        QTest::newRow("right entry") << "F7" << 2 << "Multi" << 1 << 0 << 1 << "\tF7:\t\tMulti\r\n";
        QTest::newRow("single entry") << "Ctrl+Alt+C" << 1 << "Center Form" << 7 << 0 << 1
                                      << "\t\t\t\t\t\t\tCtrl+Alt+C:\tCenter Form\r\n";
        // With zero tabs after the key, the text follows the colon directly, and each line end
        // adds one CRLF.
        QTest::newRow("two line ends") << "K" << 0 << "T" << 0 << 0 << 2 << "K:T\r\n\r\n";
        // Every negative count acts as zero, leaving just key, colon and text.
        QTest::newRow("negative counts give nothing") << "K" << -1 << "T" << -3 << -2 << -1 << "K:T";
    }

    void formatHelpLine()
    {
        QFETCH(QString, key);
        QFETCH(int, tabsAfterKey);
        QFETCH(QString, text);
        QFETCH(int, tabsBefore);
        QFETCH(int, tabsAfter);
        QFETCH(int, lineEnds);
        QFETCH(QString, expected);
        // The counts go in as qint16 because that is the parameter type the helper takes.
        QCOMPARE(modMain::sFormatHelpLine(
                     key, qint16(tabsAfterKey), text, qint16(tabsBefore), qint16(tabsAfter), qint16(lineEnds)),
            expected);
    }

    void commandsListText()
    {
        // Each row pairs a left and a right entry; the lone Ctrl+Alt+C row starts with seven tabs
        // to sit in the right column, and the last line has no CRLF.
        const QString expected = QStringLiteral("F1:\t\tHelp\t\t\t\t\tF7:\t\tMulti-Delete From IconBars\r\n"
                                                "F2:\t\tIconBar Alignment\t\t\tF8:\t\tMuti-Delete From Pool\r\n"
                                                "F3:\t\tIcon Properties - Brief\t\t\tF9:\t\tSwap IconBars\r\n"
                                                "F4:\t\tIcon Properties - Verbose\t\tF10:\t\tSwap Pull-Down Menus\r\n"
                                                "F5:\t\tCommand Line List\t\t\tF11:\t\tIconBars Icons Count\r\n"
                                                "F6:\t\tZoom Pool Icons\t\t\tF12:\t\tPool Icons Count\r\n")
            + kSep + QStringLiteral("Plus:\t\tZoom Icons\t\t\t\tMinus:\t\tShrink Icons\r\n") + kSep
            + QStringLiteral("Right-Clk Pic:\tIcon Properties & Remove\t\tDbl-Clk App:\tReload Menu Set or Pool\r\n")
            + kSep
            + QStringLiteral("Ctrl+Alt+L:\tMove Form - Left\t\t\tCtrl+Alt+T:\tMove Form - Top\r\n"
                             "Ctrl+Alt+R:\tMove Form - Right\t\t\tCtrl+Alt+B:\tMove Form - Bottom\r\n"
                             "\t\t\t\t\t\t\tCtrl+Alt+C:\tCenter Form\r\n")
            + kSep + QStringLiteral("Ctrl+Alt+I:\tLoad INI file\t\t\t\tCtrl+Alt+G:\tLoad Log file\r\n") + kSep
            + QStringLiteral("Drag-n-Drop with Shift key to copy a button image only from one button to another\r\n"
                             "Drag-n-Drop with Alt key to copy button text only from one button to another\r\n")
            + kSep + QStringLiteral("Right-Click many objects to get a context menu\r\n") + kSep
            + QStringLiteral("Delete permanently removes a command from the Command List\r\n"
                             "Ctrl+X temporarily removes a command from the Command List");
        QCOMPARE(modMain::sCommandsListText(), expected);
        QCOMPARE(kSep.size(), 42);
    }

    void commandsListWindow()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // A fixed 1024x768 screen makes the window's size and position the same on every machine,
        // so the Height and Width checks below hold.
        plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768));

        modMain::ShowHelp(0);
        QList<frmMessage*> windows = messageWindows();
        QCOMPARE(windows.size(), 1);
        frmMessage* w = windows.first();
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvane Commands List"));
        QCOMPARE(w->Height(), 7680);
        QCOMPARE(w->Width(), 9874);
        QCOMPARE(rtf::plainText(*w->rtfMain->document()), modMain::sCommandsListText());
        // The window icon must be the picture held in the fourth picIcon slot, compared pixel by
        // pixel at 32 px.
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), w->picIcon.at(3)->pixmap().toImage());
        for (int i = 0; i < 4; ++i)
            QVERIFY(w->cmdBtn.at(i)->isVisible());
        // The list has no file to save to, so SaveFilename stays empty.
        QVERIFY(w->SaveFilename().isEmpty());

        // A second call while it is open shows the same window.
        modMain::ShowHelp(0);
        windows = messageWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first(), w);
        // Showing it again brings the open window back without any prompt box.
        QVERIFY(prompts.boxes.isEmpty());
    }

    // The open Commands List is the window this module showed, whatever its title says now
    // and whatever other window carries the title it had.
    void commandsListFoundAgain_data()
    {
        QTest::addColumn<QString>("retitle");
        QTest::addColumn<bool>("namesake");
        QTest::newRow("its title changed") << QStringLiteral("Renamed") << false;
        QTest::newRow("another window with its title") << QString() << true;
        QTest::newRow("both") << QStringLiteral("Renamed") << true;
    }

    void commandsListFoundAgain()
    {
        QFETCH(QString, retitle);
        QFETCH(bool, namesake);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768));

        modMain::ShowHelp(0);
        QCOMPARE(messageWindows().size(), 1);
        frmMessage* list = messageWindows().first();
        const QString title = list->windowTitle();
        // An empty retitle keeps the original title, so that row only tests the namesake window.
        if (!retitle.isEmpty())
            list->setWindowTitle(retitle);
        // Another window comes to the front: a plain message window under the list's title,
        // or a dialog of the program.
        QDialog other;
        QWidget* front = &other;
        if (namesake) {
            // A second message window under the list's old title; the lookup must still pick the
            // list itself, so two windows remain afterwards.
            front = modMessage::MessageForm(QStringLiteral("x"), title, 3, false, false, false, QString(), 0, 0, 0);
            QVERIFY(front);
        } else {
            other.show();
        }
        front->activateWindow();
        // Activation is asynchronous, so QTRY_COMPARE polls until the window manager has switched
        // windows.
        QTRY_COMPARE(QApplication::activeWindow(), front);

        modMain::ShowHelp(0);
        const QList<frmMessage*> windows = messageWindows();
        QCOMPARE(windows.size(), namesake ? 2 : 1);
        QVERIFY(windows.contains(list));
        // ShowHelp must have brought the existing list to the front rather than opening another.
        QTRY_COMPARE(QApplication::activeWindow(), list);
        QVERIFY(prompts.boxes.isEmpty());
    }

    void commandsListModal()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        QString title;
        bool modal = false;
        // The hook stands in for exec: it records the dialog, closes it and returns Rejected, so
        // the modal call returns at once.
        prompts.onModal = [&](QDialog& dlg) {
            title = dlg.windowTitle();
            modal = qobject_cast<frmMessage*>(&dlg) != nullptr;
            dlg.close();
            return int(QDialog::Rejected);
        };
        modMain::ShowHelp(1);
        QVERIFY(modal);
        QCOMPARE(title, QStringLiteral("Quorvane Commands List"));
        // After the modal run nothing stays open.
        QVERIFY(messageWindows().isEmpty());
    }

    void countChar()
    {
        // Two backslashes in "C:\a\b" count 2, and an empty string counts 0.
        QCOMPARE(modMain::nCountChar(QStringLiteral("C:\\a\\b"), QStringLiteral("\\")), qint16(2));
        QCOMPARE(modMain::nCountChar(QString(), QStringLiteral("\\")), qint16(0));
        // A two-character pattern yields 0 even though "aa" occurs in "aaa".
        QCOMPARE(modMain::nCountChar(QStringLiteral("aaa"), QStringLiteral("aa")), qint16(0));
    }

    void theAboutBoxShowsTheCommandsList()
    {
        DialogFixture fx;
        // Captures the modal window's state while it is still open, because it is gone by the time
        // mouseClick returns.
        struct Seen {
            QString title;
            QString text;
            bool iconMatches = false;
            qint32 height = 0;
            QStringList tags;
        };
        QList<Seen> seen;
        fx.prompts.onModal = [&](QDialog& dlg) {
            // Only frmMessage dialogs are recorded; any other modal dialog is just rejected.
            if (auto* m = qobject_cast<frmMessage*>(&dlg)) {
                Seen s{m->windowTitle(), rtf::plainText(*m->rtfMain->document()), false, m->Height(), {}};
                s.iconMatches = m->windowIcon().pixmap(32).toImage() == m->picIcon.at(3)->pixmap().toImage();
                for (const QToolButton* b : std::as_const(m->cmdBtn))
                    s.tags << b->property("Tag").toString();
                seen.append(s);
            }
            return int(QDialog::Rejected);
        };
        // As start-up installs it.
        frmAbout::setCommandsList([] { modMain::ShowHelp(1); });
        frmAbout about;
        QTest::mouseClick(about.cmdCommands, Qt::LeftButton);
        // One click shows exactly one Commands List.
        QCOMPARE(seen.size(), 1);

        const Seen commands = seen.at(0);
        QCOMPARE(commands.title, QStringLiteral("Quorvane Commands List"));
        QVERIFY(commands.text.startsWith(QStringLiteral("F1:\t\tHelp")));
        QVERIFY(commands.iconMatches);
        QCOMPARE(commands.height, 7680);
        // All four buttons are tagged "Visible", matching the four visible buttons of the modeless
        // window.
        QCOMPARE(commands.tags,
            QStringList({QStringLiteral("Visible"), QStringLiteral("Visible"), QStringLiteral("Visible"),
                QStringLiteral("Visible")}));
    }

    void screenshot()
    {
        DialogFixture fx;
        modMain::ShowHelp(0);
        const QList<frmMessage*> windows = messageWindows();
        QCOMPARE(windows.size(), 1);
        frmMessage* w = windows.first();
        // Nothing overlaps and everything lies inside the window.
        const QRect inside = w->rect();
        QVERIFY(inside.contains(w->rtfMain->geometry()));
        QVERIFY(inside.contains(w->picButtons->geometry()));
        QVERIFY(!w->rtfMain->geometry().intersects(w->picButtons->geometry()));
        // The second button must be at least as tall as one line of its own font, or its caption
        // would be clipped.
        const QFontMetrics question(w->cmdBtn.at(1)->font());
        QVERIFY(question.height() <= w->cmdBtn.at(1)->height());
        const QString dir = QStringLiteral(QV_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        // The grab lands in the build folder's screenshots directory; mkpath above creates it if
        // it is missing.
        QVERIFY(w->grab().save(dir + QStringLiteral("/message-window.png")));
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets and activeWindow checks need.
QTEST_MAIN(TestCommandsList)
#include "tst_commandslist.moc"
