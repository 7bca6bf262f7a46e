#include "setspools/IconBarsSetHost.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmSaveIconBarSet.h"
#include "setspools/modFrmMainSetWriter.h"
#include "setspools/core/appregistry.h"

#include "iconviews/IconBar.h"
#include "iconviews/tests/iconbarfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace iconbartest;

// The writer over real icon bars: tags, separators and the current buttons as the bars hold
// them.
class TestIconBarsSetHost : public QObject
{
    Q_OBJECT
private slots:
    void writesWhatTheBarsHold();
    void warnsWithTheHostsBarNames();
};

void TestIconBarsSetHost::writesWhatTheBarsHold()
{
    HostFolder host;
    QWidget window;
    QList<IconBar*> bars;
    for (int i = 0; i < 8; ++i)
        bars.append(new IconBar(&window));
    fill(bars[0]->model(), QStringLiteral("ASBCSD"));
    fill(bars[6]->model(), QStringLiteral("E"));
    bars[0]->setCurrentButton(1);

    IconBarsSetHost setHost(bars);
    QSignalSpy changed(&setHost, &IconBarsSetHost::currentSetChanged);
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
                   "#5,#Icons\\a.bmp:[D tip]D;\r\n#600,#Icons\\a.bmp:[E tip]E;\r\n"));
    QCOMPARE(bars[0]->CurrentButton(), qint16(6));
    QCOMPARE(bars[6]->CurrentButton(), qint16(1));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(setHost.currentSet(), 4);
    QCOMPARE(setHost.currentSetFile(), target);

    // The current set's own file is saved again without a question.
    host.prompts.boxes.clear();
    QVERIFY(form.bWriteToFile(target, QStringLiteral("set.mnu"), false, false));
    // The one box of the save is the missing library's (this host folder has none).
    QCOMPARE(host.prompts.boxes.size(), 1);
    QVERIFY(host.prompts.texts().front().startsWith(QLatin1String("Can't load library ")));
}

void TestIconBarsSetHost::warnsWithTheHostsBarNames()
{
    HostFolder host;
    QWidget window;
    QList<IconBar*> bars;
    for (int i = 0; i < 8; ++i)
        bars.append(new IconBar(&window));
    fill(bars[6]->model(), QString(49, QLatin1Char('A')));
    fill(bars[7]->model(), QString(50, QLatin1Char('S')));
    // The host's names come with the slot tables, which the window's registry rebuild fills.
    modFrmMain::FillFixedSlotTables();
    IconBarsSetHost setHost(bars);
    QVERIFY(modFrmMain::bWarnIfIconBarsFull(setHost));
    QVERIFY(host.prompts.texts().front().endsWith(
        QLatin1String("#6 CustomIconBar4\t has \t49\t icons\r\n#7 CustomIconBar3\t has \t50\t icons\r\n")));
}

QTEST_MAIN(TestIconBarsSetHost)
#include "tst_iconbarssethost.moc"
