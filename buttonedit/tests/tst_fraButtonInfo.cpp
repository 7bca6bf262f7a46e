#include "buttonedit/fraButtonInfo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The frame's controls by the names the rest of the window and the tests find them by.
class TestFraButtonInfo : public QObject
{
    Q_OBJECT
private slots:
    void names()
    {
        fraButtonInfo frame(nullptr);
        for (const char* name :
            {"txtPosition", "txtIcon", "txtTooltip", "txtCommand", "txtCommand2", "txtKey", "txtIdx", "txtTag"})
            QVERIFY2(frame.findChild<QLineEdit*>(QString::fromLatin1(name)), name);
        QVERIFY(frame.findChild<QPushButton*>(QStringLiteral("cmdSplitCommandLines")));
        QVERIFY(frame.findChild<QPushButton*>(QStringLiteral("chkCommands")));
    }
};

QTEST_MAIN(TestFraButtonInfo)
#include "tst_fraButtonInfo.moc"
