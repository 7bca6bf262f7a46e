// The message box seam in a program that links no widgets: the styles' buttons and
// defaults, the test handler, and the answer when no real box is there to ask.
#include "services/core/appinfo.h"
#include "services/core/msgbox.h"

#include <QTest>

using namespace modPrompt;

class TestMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        setMsgBoxHandler({});
        setMsgBoxShower({});
        services::setAppInfo(services::AppInfo{});
    }

    void buttons_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("defaultAnswer");
        QTest::newRow("OK") << int(vbOKOnly) << QList<int>{vbOK} << int(vbOK);
        QTest::newRow("OK Cancel") << int(vbOKCancel) << QList<int>{vbOK, vbCancel} << int(vbOK);
        QTest::newRow("Abort Retry Ignore, third")
            << int(vbAbortRetryIgnore + vbDefaultButton3) << QList<int>{vbAbort, vbRetry, vbIgnore} << int(vbIgnore);
        QTest::newRow("Yes No Cancel, second")
            << int(vbYesNoCancel + vbDefaultButton2) << QList<int>{vbYes, vbNo, vbCancel} << int(vbNo);
        QTest::newRow("Yes No, icon and modality ignored")
            << int(vbYesNo + vbCritical + vbSystemModal) << QList<int>{vbYes, vbNo} << int(vbYes);
        QTest::newRow("Retry Cancel, a third button it lacks")
            << int(vbRetryCancel + vbDefaultButton3) << QList<int>{vbRetry, vbCancel} << int(vbRetry);
        QTest::newRow("unknown buttons are OK") << 7 << QList<int>{vbOK} << int(vbOK);
    }

    void buttons()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, answers);
        QFETCH(int, defaultAnswer);
        QCOMPARE(buttonAnswers(style), answers);
        QCOMPARE(firstButtonAnswer(style), answers.first());
        QCOMPARE(defaultButtonAnswer(style), defaultAnswer);
    }

    void theHandlerAnswersWithTheProgramTitle()
    {
        services::AppInfo info;
        info.title = QStringLiteral("Lexovia");
        services::setAppInfo(info);
        QList<MsgBoxCall> calls;
        setMsgBoxHandler([&](const MsgBoxCall& call) {
            calls << call;
            return int(vbNo);
        });
        QCOMPARE(msgBox(QStringLiteral("Go on?"), vbYesNo), int(vbNo));
        QCOMPARE(msgBox(QStringLiteral("Titled"), vbOKOnly, QStringLiteral("Own")), int(vbNo));
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls.at(0).text, QStringLiteral("Go on?"));
        QCOMPARE(calls.at(0).style, int(vbYesNo));
        QCOMPARE(calls.at(0).title, QStringLiteral("Lexovia"));
        QCOMPARE(calls.at(1).title, QStringLiteral("Own"));
    }

    // Nothing here links the real box: the text is not lost, and the answer is the one the
    // box would have offered.
    void withoutWidgetsTheDefaultButtonAnswers()
    {
        QTest::ignoreMessage(QtWarningMsg, "Lexovia : Replace the file?");
        QCOMPARE(
            msgBox(QStringLiteral("Replace the file?"), vbYesNoCancel + vbDefaultButton2, QStringLiteral("Lexovia")),
            int(vbNo));
    }

    // An ending asked for from outside has nobody to answer: the real box is not shown (its
    // wait would keep the program running), while a test's handler still answers.
    void unattendedNoRealBoxWaits()
    {
        int shown = 0;
        setMsgBoxShower([&](const MsgBoxCall&) {
            ++shown;
            return int(vbCancel);
        });
        {
            const Unattended noBoxWaits;
            QTest::ignoreMessage(QtWarningMsg, "Lexovia : Failed to set");
            QCOMPARE(msgBox(QStringLiteral("Failed to set"), vbCritical, QStringLiteral("Lexovia")), int(vbOK));
            QCOMPARE(shown, 0);
            setMsgBoxHandler([](const MsgBoxCall&) { return int(vbNo); });
            QCOMPARE(msgBox(QStringLiteral("Go on?"), vbYesNo), int(vbNo));
            setMsgBoxHandler({});
        }
        QCOMPARE(msgBox(QStringLiteral("Go on?"), vbYesNo), int(vbCancel));
        QCOMPARE(shown, 1);
    }
};

QTEST_GUILESS_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
