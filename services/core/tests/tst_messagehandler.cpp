/*
 * Tests CMessageHandler, which writes a per-run log block into a dated file, shows message and
 * error boxes through the prompt layer, and opens its log in a text editor. Each test sets up a
 * fake program folder and fixes the clock with services::setNowForTests before constructing a
 * handler, because the file name and every timestamp come from that clock. Construction writes the
 * opening marker and start entry, and destruction writes the closing entry and marker. For that
 * reason tests scope handlers in braces and read the file after the block ends.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Fixed clock shared by most tests. Its date gives the file name Quorvane 121326.Log (month, day,
// two-digit year), and its time prints as 8:25:03 AM.
const QDateTime kMorning(QDate(2026, 12, 13), QTime(8, 25, 3));
// Both markers are 68 bytes, 6 + 62 here and 4 + 64 below, as the test checks.
const QByteArray kBegin = "=BEGIN" + QByteArray(62, '=');
const QByteArray kEnd = "=END" + QByteArray(64, '=');
const QString kLogFolder = QStringLiteral("C:\\Quorvane\\Log");
}  // namespace

class TestMessageHandler : public QObject
{
    Q_OBJECT

private slots:
    // The clock moves 2738 s (45 min 38 s) between the entries, so the brief entries read 9:10:41
    // while the full entry keeps 8:25:03.
    void aRunWritesOneBlockByteForByte()
    {
        qvtest::ProgramFolder pf;
        services::setNowForTests(kMorning);
        {
            CMessageHandler h;
            QCOMPARE(h.gsTitle, QStringLiteral("Quorvane 1.3.2"));
            QCOMPARE(h.LogDirName(), kLogFolder);
            QCOMPARE(h.LogFileName(), QStringLiteral("Quorvane 121326.Log"));
            h.LogMessage(
                QStringLiteral("Can't retrieve CC2 application path from the EvolutionComputing registry entry."));
            services::setNowForTests(kMorning.addSecs(2738));
            h.LogMessageBrief(QStringLiteral("Cleanup Source:frmMain.Form_QueryUnload"));
        }
        // A full entry is a blank line, then a header with two spaces before the title, then the
        // text. A brief entry is one line with a single space after the time. The block closes
        // with the end marker and an empty line.
        const QByteArray expected = kBegin
            + "\r\n"
              "[12/13/2026 8:25:03 AM]  Quorvane 1.3.2\r\n"
              "Initialize Quorvane - Quorvane.exe\r\n"
              "\r\n"
              "[12/13/2026 8:25:03 AM]  Quorvane 1.3.2\r\n"
              "Can't retrieve CC2 application path from the EvolutionComputing registry entry.\r\n"
              "[12/13/2026 9:10:41 AM] Cleanup Source:frmMain.Form_QueryUnload\r\n"
              "[12/13/2026 9:10:41 AM] Close Application - Quorvane.exe\r\n"
            + kEnd + "\r\n\r\n";
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Log\\Quorvane 121326.Log")), expected);
        QCOMPARE(kBegin.size(), 68);
        QCOMPARE(kEnd.size(), 68);
    }

    // Two handlers on one day append two blocks to one file, and a run a minute past midnight
    // starts a new file. Once the settings give LogFile and LogDir, the name carries no date, so
    // runs on two days share debug.txt.
    void dailyFilesAndTheFixedName()
    {
        qvtest::ProgramFolder pf;
        services::setNowForTests(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 0)));
        {
            CMessageHandler a;
        }
        {
            CMessageHandler b;
        }
        const QByteArray day = pf.readFile(QStringLiteral("C:\\Quorvane\\Log\\Quorvane 030526.Log"));
        // Two blocks means the second run appended to the file rather than replacing it.
        QCOMPARE(day.count(kBegin), 2);
        QCOMPARE(day.count(kEnd), 2);
        QVERIFY(day.startsWith(kBegin));
        services::setNowForTests(QDateTime(QDate(2026, 3, 6), QTime(0, 0, 1)));
        {
            CMessageHandler c;
        }
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Log\\Quorvane 030626.Log")).count(kBegin), 1);

        pf.writeFile(
            QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[MAIN]\r\nLogFile=debug.txt\r\nLogDir=C:\\Logs\r\n");
        {
            CMessageHandler d;
        }
        services::setNowForTests(QDateTime(QDate(2026, 3, 7), QTime(12, 0, 0)));
        {
            CMessageHandler e;
        }
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Logs\\debug.txt")).count(kBegin), 2);
    }

    // With no answers queued, the prompt yields 6, and ErrorHandler returns it unchanged. The
    // title is the program title plus the error code. The text is location, description, code and
    // question, and the same text is logged as a full entry.
    void errorReportLayoutAndAnswers()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        services::setNowForTests(kMorning);
        CMessageHandler h;
        const int answer = h.ErrorHandler(plat::VbError(76), QStringLiteral("modMain.GetIniSettings"));
        QCOMPARE(answer, 6);
        QCOMPARE(prompts.boxes.size(), 1);
        const modPrompt::MsgBoxCall box = prompts.boxes.first();
        QCOMPARE(box.title, QStringLiteral("Quorvane 1.3.2 Error Code [76] "));
        QCOMPARE(box.style, 4096 + 16 + 4);
        QCOMPARE(box.text,
            QStringLiteral("Location   [modMain.GetIniSettings]\r\n\r\nPath not found\r\nError Code [76] \r\n"
                           "\r\n\r\nContinue program? "));
        // The report is logged as a full entry.
        const QByteArray log = pf.readFile(h.logFilePath());
        QVERIFY(
            log.endsWith("\r\n[12/13/2026 8:25:03 AM]  Quorvane 1.3.2\r\nLocation   [modMain.GetIniSettings]\r\n\r\n"
                         "Path not found\r\nError Code [76] \r\n\r\n\r\nContinue program? \r\n"));

        // A line number adds " Line#120" after the location, extra text gets a line of its own,
        // and passing false drops the 4 from the style.
        h.ErrorHandler(plat::VbError(53, QString(), 120), QStringLiteral("X.Y"), QStringLiteral("extra"), false);
        QCOMPARE(prompts.boxes.last().style, 4096 + 16);
        QVERIFY(prompts.boxes.last().text.startsWith(
            QStringLiteral("Location   [X.Y] Line#120\r\n\r\nFile not found\r\n")));
        QVERIFY(prompts.boxes.last().text.contains(QStringLiteral("\r\nextra\r\n")));
    }

    // Answer 7 closes abnormally. The hook receives the location plus "
    // CMessageHandler.ErrorHandler", one exit is recorded, and the log gets "Abnormal Close
    // Application" and the end marker. The hook's brief entry then lands after that marker.
    void answeringNoClosesAbnormally()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        qvtest::ExitRecorder exits;
        services::setNowForTests(kMorning);
        QString cleanupSource;
        // The hook logs through gMsgHandler, so the handler under test must be the global one
        // created next.
        CMessageHandler::setAbnormalCloseHook([&](const QString& s) {
            cleanupSource = s;
            gMsgHandler->LogMessageBrief(QStringLiteral("Cleanup Source:") + s);
        });
        gMsgHandler = std::make_unique<CMessageHandler>();
        const QString path = gMsgHandler->logFilePath();
        prompts.answers = {7};
        QCOMPARE(gMsgHandler->ErrorHandler(plat::VbError(6), QStringLiteral("modMain.Main()")), 7);
        QCOMPARE(cleanupSource, QStringLiteral("modMain.Main() CMessageHandler.ErrorHandler"));
        QCOMPARE(exits.calls, 1);
        gMsgHandler.reset();  // its termination must not run after an abnormal close
        // Cleared so the hook, which captures a local of this test, is not called later.
        CMessageHandler::setAbnormalCloseHook({});
        const QString log = QString::fromLatin1(pf.readFile(path));
        QVERIFY(
            log.endsWith(QStringLiteral("\r\n[12/13/2026 8:25:03 AM]  Quorvane 1.3.2\r\nAbnormal Close Application\r\n")
                + QString::fromLatin1(kEnd) + QStringLiteral("\r\n\r\n")
                + QStringLiteral(
                    "[12/13/2026 8:25:03 AM] Cleanup Source:modMain.Main() CMessageHandler.ErrorHandler\r\n")));
        // No normal close line appears, so destroying the handler after the abnormal close added
        // nothing.
        QVERIFY(!log.contains(QStringLiteral("Close Application - ")));
    }

    // Message adds 4096 to the style and uses the program title unless another title is passed.
    // MessageAndLogBrief turns a line break into a space, so "A\r\nB" becomes "A B".
    // ErrorHandlerLog writes its own layout with an indented code line and shows no box, which is
    // why only four boxes are counted.
    void messagesAndBriefEntries()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        services::setNowForTests(kMorning);
        CMessageHandler h;
        h.Message(QStringLiteral("Hello"), 64);
        QCOMPARE(prompts.boxes.last().style, 64 + 4096);
        QCOMPARE(prompts.boxes.last().title, QStringLiteral("Quorvane 1.3.2"));
        h.Message(QStringLiteral("Hello"), 48, QStringLiteral("Own Title"));
        QCOMPARE(prompts.boxes.last().title, QStringLiteral("Own Title"));
        h.MessageAndLogBrief(QStringLiteral("A\r\nB"), 48);
        QVERIFY(pf.readFile(h.logFilePath()).endsWith("\r\n[12/13/2026 8:25:03 AM] A B\r\n"));
        h.MessageAndLog(QStringLiteral("Warning: Can't find fcw32.exe!"), 16);
        QVERIFY(pf.readFile(h.logFilePath())
                    .endsWith("\r\n\r\n[12/13/2026 8:25:03 AM]  Quorvane 1.3.2\r\nWarning: Can't find fcw32.exe!\r\n"));
        h.ErrorHandlerLog(plat::VbError(53), QStringLiteral("modMain.Main()"), QStringLiteral("more"));
        QVERIFY(
            pf.readFile(h.logFilePath())
                .endsWith(
                    "\r\n\r\n[12/13/2026 8:25:03 AM] Quorvane 1.3.2:  Location [modMain.Main()]\r\nFile not found\r\n"
                    "more\r\n   ==Error Code [53] \r\n"));
        QCOMPARE(prompts.boxes.size(), 4);  // the error entry shows nothing
    }

    // A file named blocker sits where LogDir needs a folder, so no log can be written. Logging
    // must still go on without stopping, and ErrorHandler still shows its one box and returns 6.
    void anUnwritableLogFolderStopsNothing()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(QStringLiteral("C:\\Quorvane\\blocker"), "a file, not a folder");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[MAIN]\r\nLogDir=C:\\Quorvane\\blocker\\Log\r\n");
        {
            CMessageHandler h;
            h.LogMessage(QStringLiteral("lost"));
            QCOMPARE(h.ErrorHandler(plat::VbError(70), QStringLiteral("a.b")), 6);
        }
        QCOMPARE(prompts.boxes.size(), 1);
    }

    void opensTheLogInTheEditor()
    {
        qvtest::ProgramFolder pf;
        qvtest::RecordedShell shell;
        services::setNowForTests(kMorning);
        CMessageHandler h;
        h.LoadLogFile();
        QCOMPARE(shell.shell().calls.size(), 1);
        QCOMPARE(shell.shell().calls.first().program, QStringLiteral("C:\\Quorvane\\Log\\Quorvane 121326.Log"));
    }

    // No program for text files: the log is there, so no "File not found"; the message says
    // what is missing and where the log is.
    void withoutATextEditorTheLogIsNamed()
    {
        qvtest::ProgramFolder pf;
        qvtest::RecordedShell shell;
        qvtest::Prompts prompts;
        services::setNowForTests(kMorning);
        CMessageHandler h;
        h.LogMessage(QStringLiteral("something"));
        // With no text editor and a failing start, the result is an information box naming the
        // log's native path, not an error report.
        shell.shell().textEditor = false;
        shell.shell().result = false;
        h.LoadLogFile();
        const QString log = pf.nativeOf(QStringLiteral("C:\\Quorvane\\Log\\Quorvane 121326.Log"));
        QVERIFY(QFile::exists(log));
        QCOMPARE(prompts.texts(),
            QStringList{QStringLiteral("No program to open text files was found on this computer, so today's log "
                                       "cannot be shown here.\r\n\r\nIt is the file\r\n")
                + log});
        // The mask keeps the low byte, so the 4096 carried by other boxes does not affect the
        // comparison.
        QCOMPARE(prompts.boxes.constFirst().style & 0xff, int(modPrompt::vbInformation));
        // An editor that is there but does not start is an error as before.
        prompts.boxes.clear();
        // When an editor is present but fails to start, the error path runs, and its box names the
        // LoadLogFile location.
        shell.shell().textEditor = true;
        h.LoadLogFile();
        QCOMPARE(prompts.boxes.size(), 1);
        QVERIFY(prompts.boxes.constFirst().text.contains(QStringLiteral("CMessageHandler.LoadLogFile()")));
    }
};

QTEST_MAIN(TestMessageHandler)
#include "tst_messagehandler.moc"
