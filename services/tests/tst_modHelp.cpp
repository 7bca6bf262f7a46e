/*
 * Checks that RunHelp starts the help viewer once, with a command line built from the topic, the
 * related topics and the [HELP] settings of Quorvane.ini. It also checks that a viewer which
 * cannot start is reported in a box. A RecordedShell captures the start call instead of running
 * anything, and Prompts captures the boxes.
 */
#include "services/tests/dialogfixture.h"

#include "services/frmMessage.h"
#include "services/modHelp.h"
#include "testsupport/qvtest.h"
#include "services/rtf.h"

#include "platform/screen.h"

#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>

class TestModHelp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function, so message windows left open by one test are
    // closed before the next.
    void cleanup() { closeMessageWindows(); }

    // The line is a run of key~value pairs, each ending in @. CON always gets a ; after its value,
    // and RTF~RUN@ follows only when both topic and related are given, as the rows without one
    // show.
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
        // Settings values are copied into the line as written, including spaces, backslashes and
        // the semicolons of the connection string.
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
        // The viewer is started from C:\Quorvane, which is also its working folder.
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
        // The recorded shell reports the start as failed; RunHelp then shows one box whose text,
        // title and style the checks fix.
        shell.shell().result = false;
        modHelp::RunHelp(QStringLiteral("Set"), QStringLiteral("IconBar Set"));
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.first().text, QStringLiteral("Could not load Help"));
        QCOMPARE(prompts.boxes.first().title, QStringLiteral("Lexovia Not Found"));
        QCOMPARE(prompts.boxes.first().style, 48 + 4096);
    }
};

QTEST_MAIN(TestModHelp)
#include "tst_modHelp.moc"
