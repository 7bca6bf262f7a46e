/*
 * Checks the writer's view of a window built from an empty ini. A separator added to bar 3 shows
 * up as that bar's one button with its tag, bar 2 reports no buttons, bar 0 is named
 * RightIconBar2, and there is no current set file.
 */
#include "mainwindow/frmMain.h"

#include "iconviews/IconBar.h"
#include "setspools/IconBarsSetHost.h"
#include "testsupport/qvtest.h"

#include <QTest>

// The window hands the set writer its own eight bars.
class TestSetWriterHost : public QObject
{
    Q_OBJECT
private slots:
    void writerSeesTheWindowsBars()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), QByteArray());
        qvtest::settleStartup();
        frmMain form;
        IconBar* bar = form.findChild<IconBar*>(QStringLiteral("cc2IconBar(3)"));
        QVERIFY(bar);
        bar->AddIcon(QStringLiteral("Separator"), QStringLiteral("Separator"),
            QStringLiteral("KEY:Separator;BMP:Separator;IDX:1;"));
        // The host is the window's own object, so the button added just above is already visible
        // through it.
        IconBarsSetHost& host = form.setWriterHost();
        QCOMPARE(host.buttonCount(3), 1);
        QVERIFY(host.buttonTag(3, 1).startsWith(QLatin1String("KEY:Separator;BMP:Separator;IDX:1;")));
        QCOMPARE(host.buttonCount(2), 0);
        QCOMPARE(host.barName(0), QStringLiteral("RightIconBar2"));
        QVERIFY(host.currentSetFile().isEmpty());
    }
};

QTEST_MAIN(TestSetWriterHost)
#include "tst_setwriterhost.moc"
