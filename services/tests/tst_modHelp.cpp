#include "services/tests/dialogfixture.h"

#include "services/frmMessage.h"
#include "services/modHelp.h"
#include "services/modMain.h"
#include "testsupport/qvtest.h"
#include "services/rtf.h"

#include "platform/screen.h"

#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

const QString kSep = QString(40, QChar(0x2014)) + QStringLiteral("\r\n");

}  // namespace

class TestModHelp : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { closeMessageWindows(); }

    void helpCommandLines_data()
    {
        QTest::addColumn<QString>("related");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("line");
        QTest::newRow("alignment") << QStringLiteral("Alignment") << QStringLiteral("Alignment") << QByteArray()
                                   << QStringLiteral(
                                          "XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~Alignment@REL~Alignment@RTF~RUN@");
        QTest::newRow("topic list") << QString() << QString() << QByteArray()
                                    << QStringLiteral("XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~@REL~@");
        QTest::newRow("thanks") << QStringLiteral("Overview") << QStringLiteral("Acknowledgements") << QByteArray()
                                << QStringLiteral(
                                       "XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~Acknowledgements@REL~Overview@RTF~RUN@");
        QTest::newRow("topic without related") << QString() << QStringLiteral("Delete File") << QByteArray()
                                               << QStringLiteral("XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~Delete File@REL~@");
        QTest::newRow("related without topic") << QStringLiteral("Set;Pool") << QString() << QByteArray()
                                               << QStringLiteral("XDIR~@RTFDIR~@PICDIR~@CON~;@TOP~@REL~Set;Pool@");
        QTest::newRow("settings pass unchanged")
            << QStringLiteral("Menu;Command;Script;Scan") << QStringLiteral("Menu Fragment Command List")
            << QByteArray("[HELP]\r\nXmlDir=Help\\Xml\r\nRtfDir=Help\\Rtf\r\nGrfDir=Help Pics\r\n"
                          "ConnectionString=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Help\\help.mdb\r\n")
            << QStringLiteral("XDIR~Help\\Xml@RTFDIR~Help\\Rtf@PICDIR~Help Pics@"
                              "CON~Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Help\\help.mdb;@"
                              "TOP~Menu Fragment Command List@REL~Menu;Command;Script;Scan@RTF~RUN@");
    }

    void helpCommandLines()
    {
        QFETCH(QString, related);
        QFETCH(QString, topic);
        QFETCH(QByteArray, settings);
        QFETCH(QString, line);
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        qvtest::RecordedShell shell;
        if (!settings.isEmpty())
            pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), settings);

        modHelp::RunHelp(related, topic);
        QCOMPARE(shell.shell().calls.size(), 1);
        const plat::RecordingShell::Call call = shell.shell().calls.first();
        QCOMPARE(call.kind, QStringLiteral("start"));
        QCOMPARE(call.program, QStringLiteral("C:\\Quorvane\\Lexovia"));
        // The whole line is one argument.
        QCOMPARE(call.arguments, QStringList{line});
        QCOMPARE(call.workingFolder, QStringLiteral("C:\\Quorvane"));
        QVERIFY(prompts.boxes.isEmpty());
    }

    void viewerThatCannotStart()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        qvtest::RecordedShell shell;
        shell.shell().result = false;
        modHelp::RunHelp(QStringLiteral("Set"), QStringLiteral("IconBar Set"));
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.first().text, QStringLiteral("Could not load Help"));
        QCOMPARE(prompts.boxes.first().title, QStringLiteral("Lexovia Not Found"));
        QCOMPARE(prompts.boxes.first().style, 48 + 4096);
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
        QTest::newRow("left entry") << "F1" << 2 << "Help" << 0 << 4 << 0 << "F1:\t\tHelp\t\t\t\t";
        QTest::newRow("right entry") << "F7" << 2 << "Multi" << 1 << 0 << 1 << "\tF7:\t\tMulti\r\n";
        QTest::newRow("single entry") << "Ctrl+Alt+C" << 1 << "Center Form" << 7 << 0 << 1
                                      << "\t\t\t\t\t\t\tCtrl+Alt+C:\tCenter Form\r\n";
        QTest::newRow("two line ends") << "K" << 0 << "T" << 0 << 0 << 2 << "K:T\r\n\r\n";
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
        QCOMPARE(modMain::sFormatHelpLine(
                     key, qint16(tabsAfterKey), text, qint16(tabsBefore), qint16(tabsAfter), qint16(lineEnds)),
            expected);
    }

    void commandsListText()
    {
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
        plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768));

        modMain::ShowHelp(0);
        QList<frmMessage*> windows = messageWindows();
        QCOMPARE(windows.size(), 1);
        frmMessage* w = windows.first();
        QCOMPARE(w->windowTitle(), QStringLiteral("Quorvane Commands List"));
        QCOMPARE(w->Height(), 7680);
        QCOMPARE(w->Width(), 9874);
        QCOMPARE(rtf::plainText(*w->rtfMain->document()), modMain::sCommandsListText());
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), w->picIcon.at(3)->pixmap().toImage());
        for (int i = 0; i < 4; ++i)
            QVERIFY(w->cmdBtn.at(i)->isVisible());
        QVERIFY(w->SaveFilename().isEmpty());

        // A second call while it is open shows the same window.
        modMain::ShowHelp(0);
        windows = messageWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first(), w);
        QVERIFY(prompts.boxes.isEmpty());
    }

    void commandsListModal()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        QString title;
        bool modal = false;
        prompts.onModal = [&](QDialog& dlg) {
            title = dlg.windowTitle();
            modal = qobject_cast<frmMessage*>(&dlg) != nullptr;
            dlg.close();
            return int(QDialog::Rejected);
        };
        modMain::ShowHelp(1);
        QVERIFY(modal);
        QCOMPARE(title, QStringLiteral("Quorvane Commands List"));
        QVERIFY(messageWindows().isEmpty());
    }
};

QTEST_MAIN(TestModHelp)
#include "tst_modHelp.moc"
