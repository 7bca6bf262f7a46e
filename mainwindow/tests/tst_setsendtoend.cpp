// A user on a copy of the demo host, through the main window's own controls: picks each
// application's set, loads one on top of and below another, saves the merged set over the
// host's file (with a backup) and as a custom set, restores the backup, and asks for the
// missing list. The files written are compared with the bytes expected of them.
#include "files/DirFrame.h"
#include "iconviews/IconBar.h"
#include "mainwindow/frmMain.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmQuestion.h"
#include "setspools/frmSaveIconBarSet.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

const QString kBuiltHost = qvtest::demoHost();
const QString kExpected = QStringLiteral(QV_TEST_DATA_DIR "/endtoend/");
const QString kCity = QStringLiteral("C:\\CC2\\city.mnu");
const QString kCityBackup = QStringLiteral("C:\\Quorvane\\Backup\\city.mnu");
const QString kMine = QStringLiteral("C:\\Quorvane\\Sets\\mine.mnu");

QByteArray nativeBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QByteArray expected(const QString& name) { return nativeBytes(kExpected + name); }

QAbstractButton* stripButton(QWidget* owner, int slot)
{
    return owner->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(%1)").arg(slot));
}

void press(QAbstractButton* b, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(b);
    QTest::mousePress(b, button);
    QTest::mouseRelease(b, button);
}

}  // namespace

class TestSetsEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void pickSaveRestoreAndList();
};

void TestSetsEndToEnd::pickSaveRestoreAndList()
{
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    plat::setTwipsPerPixelForTests(15, 15);
    QVERIFY(pf.copyTree(kBuiltHost, QStringLiteral("C:\\CC2")));
    const QByteArray cityOriginal = pf.readFile(kCity);
    pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
        "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
        "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n[ALIGNMENT]\r\nView="
        "Custom\r\n"
        // The missing pictures are listed by the menu item below, not at every load.
        "[SETS]\r\nCustomSetDirDefault=Sets\r\nShowMissingIconsOnLoadSet=False\r\n");
    gMsgHandler = std::make_unique<CMessageHandler>();
    gsCC2Path = QStringLiteral("C:\\CC2");
    gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
    gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
    qvtest::settleStartup();
    auto form = std::make_unique<frmMain>();
    const auto mnuFile = [&form] { return form->findChild<QLabel*>(QStringLiteral("MnuFile"))->text(); };
    const auto bar0 = [&form] {
        const IconBarModel& m = form->findChild<IconBar*>(QStringLiteral("cc2IconBar(0)"))->model();
        QStringList keys;
        for (int i = 1; i <= m.ButtonCount(); ++i)
            keys << ButtonTag(m.element(i)->tag).value(u"BMP");
        return keys.join(QLatin1Char(','));
    };

    // Each modal dialog is answered by the step that expects it.
    std::function<void(QDialog&)> next;
    prompts.onModal = [&next](QDialog& d) {
        if (next)
            next(d);
        return 0;
    };
    const auto loadMode = [&next](int mode) {
        next = [mode](QDialog& d) {
            auto& q = dynamic_cast<frmQuestion&>(d);
            q.findChild<QRadioButton*>(QStringLiteral("optQuestion(%1)").arg(mode))->click();
            QTest::mouseClick(q.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
    };

    // Each application's set, replacing the one before.
    const QStringList files = {QStringLiteral("fcw32.mnu"), QStringLiteral("city.mnu"), QStringLiteral("dungeon.mnu")};
    for (int slot = 0; slot < 3; ++slot) {
        loadMode(0);
        press(stripButton(form.get(), slot));
        QCOMPARE(giCurSet, qint16(slot));
        QCOMPARE(mnuFile(), QStringLiteral("IconBar Set: C:\\CC2\\") + files[slot]);
        QVERIFY(stripButton(form.get(), slot)->isChecked());
    }
    QCOMPARE(bar0().section(QLatin1Char(','), 0, 0), QStringLiteral("BOX"));

    // City on top of the dungeon.
    loadMode(1);
    press(stripButton(form.get(), 1));
    QCOMPARE(giCurSet, qint16(1));
    QVERIFY(bar0().startsWith(QLatin1String("House,Church,Mill,Farm,")));
    QVERIFY(bar0().contains(QLatin1String("BOX")));
    // City alone again (its merge given up), then the dungeon below it.
    prompts.answers = {int(modPrompt::vbYes)};
    loadMode(0);
    press(stripButton(form.get(), 1));
    QCOMPARE(bar0().section(QLatin1Char(','), 0, 0), QStringLiteral("House"));
    loadMode(2);
    press(stripButton(form.get(), 2));
    QCOMPARE(giCurSet, qint16(2));
    QVERIFY(bar0().startsWith(QLatin1String("House,Church,Mill,Farm,")));
    QVERIFY(form->findChild<IconBar*>(QStringLiteral("cc2IconBar(0)"))->Changed());

    // Save over the dungeon's own file: the picker is locked to it, a backup is made.
    const QByteArray dungeonOriginal = pf.readFile(QStringLiteral("C:\\CC2\\dungeon.mnu"));
    next = [](QDialog& d) {
        auto& save = dynamic_cast<frmSaveIconBarSet&>(d);
        QCOMPARE(save.findChild<QLineEdit*>(QStringLiteral("txtPath"))->text(), QStringLiteral("dungeon.mnu"));
        QVERIFY(save.findChild<QLineEdit*>(QStringLiteral("txtPath"))->isReadOnly());
        QTest::mouseClick(save.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
    prompts.boxes.clear();
    form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    QCOMPARE(pf.readFile(QStringLiteral("C:\\CC2\\dungeon.mnu")), expected(QStringLiteral("dungeon-merged.mnu")));
    QCOMPARE(pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\dungeon.mnu")), dungeonOriginal);
    QVERIFY(!form->findChild<IconBar*>(QStringLiteral("cc2IconBar(0)"))->Changed());

    // Save as a custom set: Custom in the dialog's strip, a new name, the CC2 menu as base.
    next = [&next](QDialog& d) {
        auto& save = dynamic_cast<frmSaveIconBarSet&>(d);
        press(stripButton(&save, 52));
        QCOMPARE(save.giSaveIconBarSet, 52);
        QLineEdit* path = save.findChild<QLineEdit*>(QStringLiteral("txtPath"));
        QVERIFY(!path->isReadOnly());
        path->setText(QStringLiteral("mine"));
        next = [](QDialog& c) {
            auto& chooser = dynamic_cast<frmChooseMenu&>(c);
            press(stripButton(&chooser, 0));
            QTest::mouseClick(chooser.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
        QTest::mouseClick(save.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
    prompts.answers = {int(modPrompt::vbYes)};  // File Is New - Create this file?
    form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    QCOMPARE(pf.readFile(kMine), expected(QStringLiteral("mine.mnu")));
    QCOMPARE(giCurSet, qint16(52));
    QCOMPARE(mnuFile().toLower(), QStringLiteral("iconbar set: ") + kMine.toLower());

    // Save city over itself, then restore its backup through the city button's menu.
    next = nullptr;
    loadMode(0);
    press(stripButton(form.get(), 1));
    QCOMPARE(giCurSet, qint16(1));
    form->findChild<IconBar*>(QStringLiteral("cc2IconBar(0)"))->model().ClearButton(1);
    next = [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton); };
    form->findChild<QAction*>(QStringLiteral("mnuSaveSet"))->trigger();
    QCOMPARE(pf.readFile(kCity), expected(QStringLiteral("city-without-house.mnu")));
    QCOMPARE(pf.readFile(kCityBackup), cityOriginal);
    next = nullptr;
    press(stripButton(form.get(), 1), Qt::RightButton);
    auto* menu = form->findChild<QMenu*>(QStringLiteral("mnuRightClickSetMenu"));
    QVERIFY(menu->isVisible());
    menu->hide();
    prompts.boxes.clear();
    prompts.answers = {int(modPrompt::vbYes)};
    menu->findChild<QAction*>(QStringLiteral("mnuRestoreSetBackup"))->trigger();
    // The file as the save dialog's picker spelled it.
    QCOMPARE(prompts.texts().value(0),
        QStringLiteral("Restore previous backup of City IconBar Set:\r\n\r\nc:\\cc2\\city.mnu?"));
    QCOMPARE(pf.readFile(kCity), cityOriginal);
    QVERIFY(bar0().startsWith(QLatin1String("House,Church")));

    // The missing list of the city set: the lighthouse has no picture on purpose.
    QString shown;
    next = [&shown](QDialog& d) { shown = d.findChild<QTextEdit*>(QStringLiteral("rtfMain"))->toPlainText(); };
    form->findChild<QAction*>(QStringLiteral("mnuSetMissingIcons"))->trigger();
    QVERIFY2(shown.contains(QLatin1String("#Icons\\Lighthouse.bmp")), qPrintable(shown));
    QVERIFY(shown.startsWith(QLatin1String("SET:  City\nFILE: c:\\cc2\\city.mnu")));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Misc"))->text(), QStringLiteral("Set Missing: [1] Icons"));

    form.reset();
    resetServiceGlobals();
    plat::setTwipsPerPixelForTests(0, 0);
}

QTEST_MAIN(TestSetsEndToEnd)
#include "tst_setsendtoend.moc"
