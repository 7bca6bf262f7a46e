#include "setspools/IconBarsSetHost.h"
#include "setspools/core/appregistry.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmSaveIconBarSet.h"
#include "setspools/modFrmMainSetWriter.h"

#include "setspools/tests/setsfixture.h"

#include "iconviews/tests/iconbarfixture.h"

#include <QTest>

using namespace iconbartest;

// The writer over real icon bars: tags, separators and the current buttons as the bars hold
// them.
class TestIconBarsSetHost : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { resetServiceGlobals(); }
    void writesWhatTheBarsHold();
    void warnsWithTheHostsBarNames();
};

void TestIconBarsSetHost::writesWhatTheBarsHold()
{
    HostFolder host;
    FakeSetsWindow window;
    fill(window.bars[0], QStringLiteral("ASBCSD"));
    // E names a library picture; the others name picture files.
    window.bars[6].AddIcon(
        QStringLiteral("E"), QStringLiteral("E"), buttonTag(QStringLiteral("E"), QStringLiteral("E")));
    window.bars[0].setCurrentButton(1);

    IconBarsSetHost setHost(window);
    host.prompts.onModal = [](QDialog& d) {
        auto& chooser = dynamic_cast<frmChooseMenu&>(d);
        chooser.giIconBarSet = 51;
        chooser.mbCancel = false;
        return 1;
    };
    frmSaveIconBarSet form(setHost);
    form.giSaveIconBarSet = 4;
    const QString target = QStringLiteral("C:\\CC2\\set.mnu");
    QVERIFY(form.bWriteToFile(target, QStringLiteral("set.mnu"), false, false));
    QCOMPARE(host.pf.readFile(target),
        QByteArray("#0,#Icons\\a.bmp:[A tip]A;\r\n#2,#Icons\\a.bmp:[B tip]B;\r\n#3,#Icons\\a.bmp:[C tip]C;\r\n"
                   "#5,#Icons\\a.bmp:[D tip]D;\r\n#600,E:[E tip]E;\r\n"));
    // The buttons the user chose stay current: the Button Info panel still shows them and
    // an edit made after the save reaches them.
    QCOMPARE(window.bars[0].CurrentButton(), qint16(1));
    QCOMPARE(window.bars[6].CurrentButton(), qint16(0));
    // The written file is the window's current set: the slot, its button's file, the panel.
    QCOMPARE(giCurSet, qint16(4));
    QCOMPARE(window.files[4], target);
    QCOMPARE(window.panels.value(QStringLiteral("MnuFile")), QStringLiteral("IconBar Set: ") + target);
    QCOMPARE(setHost.currentSetFile(), target);

    // The current set's own file is saved again without a question.
    host.prompts.boxes.clear();
    QVERIFY(form.bWriteToFile(target, QStringLiteral("set.mnu"), false, false));
    // The one box of the save is the missing library's (this host folder has none), asked
    // about E alone.
    QCOMPARE(host.prompts.boxes.size(), 1);
    QVERIFY(host.prompts.texts().front().startsWith(QLatin1String("Can't load library ")));
}

void TestIconBarsSetHost::warnsWithTheHostsBarNames()
{
    HostFolder host;
    FakeSetsWindow window;
    modFrmMain::FillFixedSlotTables();
    fill(window.bars[6], QString(49, QLatin1Char('A')));
    fill(window.bars[7], QString(50, QLatin1Char('S')));
    IconBarsSetHost setHost(window);
    QVERIFY(modFrmMain::bWarnIfIconBarsFull(setHost));
    QVERIFY(host.prompts.texts().front().endsWith(
        QLatin1String("#6 CustomIconBar4\t has \t49\t icons\r\n#7 CustomIconBar3\t has \t50\t icons\r\n")));
}

QTEST_MAIN(TestIconBarsSetHost)
#include "tst_iconbarssethost.moc"
