#include "buttonedit/core/commandparts.h"

#include "services/core/globals.h"

#include <QTest>

using namespace modFrmMain;

// The command string's two parts and their join, with the host folder C:\CC2.
class TestCommandParts : public QObject
{
    Q_OBJECT
private slots:
    void init() { gsCC2Path = QStringLiteral("C:\\CC2"); }
    void cleanup() { resetServiceGlobals(); }

    void parts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("joined");

        QTest::newRow("right-click menu of the host folder")
            << QStringLiteral("{|CMENU C:\\CC2\\System\\Doors.mnc;}CATALOG x")
            << QStringLiteral("|CMENU System\\Doors.mnc") << QStringLiteral("CATALOG x")
            << QStringLiteral("{|CMENU System\\Doors.mnc;}CATALOG x");
    }
    void parts()
    {
        QFETCH(QString, command);
        QFETCH(QString, right);
        QFETCH(QString, left);
        QFETCH(QString, joined);
        QCOMPARE(sGetRightClickCommandPart(command), right);
        QCOMPARE(sGetLeftClickCommandPart(command), left);
        QCOMPARE(JoinCommandParts(left, right), joined);
    }
};

QTEST_APPLESS_MAIN(TestCommandParts)
#include "tst_commandparts.moc"
