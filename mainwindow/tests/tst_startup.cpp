// The main window's life on a copy of the demo host: the first run keeping the host's files,
// the set, pool, view mode and placement a run leaves coming back at the next start, a close
// the user refuses, and Restore Original.
#include "mainwindow/frmAddApp.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainRemoveHost.h"
#include "mainwindow/modMainStartup.h"

#include "iconviews/IconBar.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "setspools/PoolsWindow.h"
#include "testsupport/qvtest.h"

#include "platform/fileops.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

QString ini(const QString& key, const QString& section)
{
    return modIniUtil::sGetStringFromIni(key, QStringLiteral("<none>"), section);
}

QByteArray gif()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "BMP");
    return bytes;
}

// A copy of the demo host in C:\CC2 with its three applications registered, and a program
// folder that has not run yet.
struct DemoHost {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    qvtest::ExitRecorder exits;

    explicit DemoHost(bool firstRun = true, const QByteArray& extra = QByteArray())
    {
        const QString demo = qvtest::demoHost();
        QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            QFile f(from);
            f.open(QIODevice::ReadOnly);
            pf.writeFile(
                QStringLiteral("C:\\CC2") + QDir(demo).relativeFilePath(from).replace(u'/', u'\\').prepend(u'\\'),
                f.readAll());
        }
        pf.writeFile(kIni,
            QByteArray(firstRun ? "" : "[MAIN]\r\nVirgin=0\r\n") + (firstRun ? "[MAIN]\r\n" : "")
                + "BackupDir=Backup\r\nWorkDir=Work\r\nRunMaintenance=False\r\nRunMaintenance1_0_5=False\r\n"
                  "RunMaintenance1_0_6=False\r\nRunMaintenance1_1_0=False\r\nRunMaintenance1_2_1=False\r\n"
                  "RunMaintenance1_3_0=False\r\nRunMaintenance1_3_2=False\r\n"
                  "[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\nIconPoolDungeon=dungeon.mnu\r\n"
                  "[PICS]\r\nAppPics=ExePics\r\nAllPics=AllPics.Lst\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n"
                  "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
                  "ShowMissingIconsOnLoadPool=False\r\n[SETS]\r\nAutoClear=True\r\nShowMissingIconsOnLoadSet=False\r\n"
                  "[ALIGNMENT]\r\nView=Custom\r\n"
                + extra);
        // The host's own docking of its bars, which the views other than Custom read.
        QByteArray toolDir(48, '\0');
        const int offsets[] = {12, 16, 24, 20, 32, 36, 40, 44};
        for (int i = 0; i < 8; ++i)
            toolDir[offsets[i]] = char(i % 4);
        QByteArray reg = "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
                         "#arch=win32\n\n[Software\\\\EvolutionComputing\\\\CampaignCartographer] 1700000000\n"
                         "\"AppPath\"=\"C:\\\\CC2\"\n\"ToolDir\"=hex:";
        for (int i = 0; i < toolDir.size(); ++i)
            reg += (i ? "," : "") + QByteArray::number(quint8(toolDir[i]), 16).rightJustified(2, '0');
        QFile user(pf.prefix() + QStringLiteral("/user.reg"));
        user.open(QIODevice::WriteOnly);
        user.write(reg + "\n");
        user.close();
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"), "_#Icons\\Tower.bmp:[]TOWER;\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"), "_SCALE:[];\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), gif());
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        gsCC2Version = QStringLiteral("6.038");
        gsIconDir = QStringLiteral("C:\\Quorvane\\Icons");
        gsCustomPoolDir = QStringLiteral("C:\\Quorvane\\Pools");
        glMaxFileSize = 8200;
    }
    ~DemoHost()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::setUnsavedChangeQuestions({}, {});
        modMain::resetExitForTests();
        gMsgHandler.reset();
        resetServiceGlobals();
    }

    // One start of the program: its log, the window shown.
    std::unique_ptr<frmMain> start()
    {
        modMain::resetExitForTests();
        gMsgHandler = std::make_unique<CMessageHandler>();
        auto form = std::make_unique<frmMain>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        QCoreApplication::processEvents();
        return form;
    }
    QStringList files(const QString& win) const
    {
        return QDir(pf.nativeOf(win)).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
    QString log() const
    {
        QString all;
        const QDir dir(pf.nativeOf(QStringLiteral("C:\\Quorvane\\Log")));
        for (const QString& name : dir.entryList(QDir::Files))
            all += QString::fromLatin1(pf.readFile(QStringLiteral("C:\\Quorvane\\Log\\") + name));
        return all;
    }
};

QString panel(frmMain& form, const char* name)
{
    return form.statusBar()->findChild<QLabel*>(QLatin1String(name))->text();
}

const QString kHint = QStringLiteral(
    "You may want to scan for new icons right away.\r\n\r\nIn the Pools menu, choose 'Scan for new Pool icons'.");

}  // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void twoStartsOnTheDemoHost();
    void firstRunShowsTheBackupsProgress();
    void aBackupFolderThatCannotBeMadeIsOneBox_data();
    void aBackupFolderThatCannotBeMadeIsOneBox();
    void refusedCloseKeepsTheWindow_data();
    void refusedCloseKeepsTheWindow();
    void restoreOriginalOnTheDemoHost();
    void restoreItemsFollowAddApplication();
    void theWindowsEndReadsNoneOfIt();
    void startupKeys_data();
    void startupKeys();
};

void TestStartup::twoStartsOnTheDemoHost()
{
    DemoHost host;
    const QByteArray fcw32 = host.pf.readFile(QStringLiteral("C:\\CC2\\fcw32.mnu"));
    QRect placement;
    {
        auto form = host.start();
        QVERIFY(form);
        // The first run keeps the host's menu files and pictures, starts with the host's
        // own set, and gives its hint once.
        QCOMPARE(host.files(QStringLiteral("C:\\CC2\\QVN Backup\\mnu")),
            QStringList({QStringLiteral("city.mnu"), QStringLiteral("dungeon.mnu"), QStringLiteral("fcw32.mnu")}));
        QStringList icons = host.files(QStringLiteral("C:\\CC2\\Icons"));
        // The placeholder comes after the backup.
        icons.removeAll(QStringLiteral("Missing.bmp"));
        QCOMPARE(host.files(QStringLiteral("C:\\CC2\\QVN Backup\\Icons")), icons);
        QVERIFY(host.files(QStringLiteral("C:\\CC2\\Icons")).contains(QStringLiteral("Missing.bmp")));
        QCOMPARE(giCurSet, qint16(0));
        QCOMPARE(host.prompts.texts().count(kHint), 1);
        QCOMPARE(ini(QStringLiteral("Virgin"), QStringLiteral("MAIN")), QStringLiteral("0"));
        form->showNormal();
        form->setGeometry(60, 50, 620, 450);
        QCoreApplication::processEvents();
        QCOMPARE(host.prompts.texts().count(kHint), 1);

        // The user's choices: a set, a pool, a view mode.
        form->optIconBarSetClick(1);
        form->optIconPoolClick(2);
        form->findChild<QAction*>(QStringLiteral("mnuShowAllIconBars"))->trigger();
        QCOMPARE(giCurSet, qint16(1));
        QCOMPARE(giCurPool, qint16(2));
        placement = form->geometry();
        QVERIFY(form->close());
        QCOMPARE(host.exits.calls, 1);
        QCOMPARE(ini(QStringLiteral("SetOpt"), QStringLiteral("STARTUP")), QStringLiteral("1"));
        QCOMPARE(ini(QStringLiteral("PoolOpt"), QStringLiteral("STARTUP")), QStringLiteral("2"));
    }
    // The host's file changes; its kept copy does not.
    host.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "changed\r\n");
    host.prompts.boxes.clear();
    {
        auto form = host.start();
        QVERIFY(form);
        QCOMPARE(host.prompts.texts().join(u'|'), QString());
        QCOMPARE(giCurSet, qint16(1));
        QCOMPARE(giCurPool, qint16(2));
        QCOMPARE(panel(*form, "MnuFile"), QStringLiteral("IconBar Set: C:\\CC2\\city.mnu"));
        QVERIFY2(
            panel(*form, "PoolFile").contains(QStringLiteral("dungeon.mnu")), qPrintable(panel(*form, "PoolFile")));
        QCOMPARE(panel(*form, "View"), QStringLiteral("View: All"));
        QCOMPARE(form->geometry(), placement);
        QVERIFY(form->cc2IconBar[0]->model().ButtonCount() > 0);
        QCOMPARE(host.pf.readFile(QStringLiteral("C:\\CC2\\QVN Backup\\mnu\\fcw32.mnu")), fcw32);
        QCOMPARE(host.prompts.texts(), QStringList());
        QVERIFY(form->close());
        QCOMPARE(host.exits.calls, 2);
    }
    const QString log = host.log();
    QCOMPARE(log.count(QStringLiteral("Virgin Run, app path = C:\\Quorvane")), 1);
    QCOMPARE(log.count(QStringLiteral("Cleanup Source:frmMain.Form_QueryUnload")), 2);
}

void TestStartup::firstRunShowsTheBackupsProgress()
{
    DemoHost host;
    for (int i = 0; i < 300; ++i)
        host.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\many%1.bmp").arg(i), gif());
    int pictures = 0;
    for (const QString& name : host.files(QStringLiteral("C:\\CC2\\Icons")))
        pictures += name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) ? 1 : 0;

    // What the splash's progress line showed each time it was painted.
    struct Painted : QObject {
        QStringList texts;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("lblProgress"))
                texts << static_cast<QLabel*>(o)->text();
            return false;
        }
    } painted;
    qApp->installEventFilter(&painted);
    auto form = host.start();
    qApp->removeEventFilter(&painted);
    QVERIFY(form);
    QVERIFY(!painted.texts.isEmpty());
    QCOMPARE(painted.texts.first(), QStringLiteral("Backing up icons: 0 of %1").arg(pictures));
    QCOMPARE(painted.texts.last(), QStringLiteral("Backing up icons: %1 of %1").arg(pictures));
    QCOMPARE(host.files(QStringLiteral("C:\\CC2\\QVN Backup\\Icons")).size(), pictures);
    QVERIFY(form->close());
}

// The first run on a host folder the program may not write into: the menu files and the
// pictures of both patterns fail alike, and the user hears of it once, in plain words and
// with nothing to choose; the log keeps each failure's report. A folder of the backup that
// can be made still gets its copies.
void TestStartup::aBackupFolderThatCannotBeMadeIsOneBox_data()
{
    QTest::addColumn<QString>("readOnly");  // the folder without write permission
    QTest::addColumn<QString>("made");  // a backup folder there already
    QTest::addColumn<QString>("named");  // the folder the box names
    QTest::addColumn<int>("failures");  // backup steps that failed: menu files, *.bmp, *.dib
    QTest::newRow("the host folder") << QStringLiteral("C:\\CC2") << QString()
                                     << QStringLiteral("C:\\CC2\\QVN Backup\\mnu") << 3;
    QTest::newRow("only the pictures' backup folder")
        << QStringLiteral("C:\\CC2\\QVN Backup") << QStringLiteral("C:\\CC2\\QVN Backup\\mnu")
        << QStringLiteral("C:\\CC2\\QVN Backup\\Icons") << 2;
    QTest::newRow("only the menu files' backup folder")
        << QStringLiteral("C:\\CC2\\QVN Backup") << QStringLiteral("C:\\CC2\\QVN Backup\\Icons")
        << QStringLiteral("C:\\CC2\\QVN Backup\\mnu") << 1;
}

void TestStartup::aBackupFolderThatCannotBeMadeIsOneBox()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, made);
    QFETCH(QString, named);
    QFETCH(int, failures);
    DemoHost host;
    // Pictures of the second pattern: a second pass over the pictures' folder.
    host.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Plan.dib"), gif());
    if (!made.isEmpty())
        host.pf.makeFolder(made);
    host.pf.makeFolder(readOnly);
    const QByteArray folder = QFile::encodeName(host.pf.nativeOf(readOnly));
    QVERIFY(::chmod(folder.constData(), 0555) == 0);
    // A process with full rights may write into any folder: it meets this one as a user does.
    plat::setFolderFaultForTests([inside = QByteArray(folder + '/')](
                                     const QString& native) { return QFile::encodeName(native).startsWith(inside); });
    auto form = host.start();
    plat::setFolderFaultForTests({});
    ::chmod(folder.constData(), 0755);
    QVERIFY(form);

    QStringList boxes = host.prompts.texts();
    QCOMPARE(boxes.removeAll(kHint), 1);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.constFirst(),
        QStringLiteral("The backup of CC2's menu files and icons could not be made in ") + named
            + QStringLiteral(": there is no permission to write it (the file or its folder is read-only).\r\n\r\n"
                             "CC2's own files are unchanged."));
    for (const modPrompt::MsgBoxCall& box : std::as_const(host.prompts.boxes))
        QCOMPARE(box.style & 0xf, int(modPrompt::vbOKOnly));
    const QString log = host.log();
    QCOMPARE(log.count(QStringLiteral("   ==Error Code [70] ")), failures);
    QCOMPARE(log.count(QStringLiteral("Location [modFrmMain.BackupStandardMenus]")), failures == 2 ? 0 : 1);
    QCOMPARE(log.count(QStringLiteral("Location [modFrmMain.BackupCC2Icons]")), failures - (failures == 2 ? 0 : 1));
    QVERIFY(log.contains(named));
    if (named.endsWith(QLatin1String("Icons")))
        QVERIFY(host.files(QStringLiteral("C:\\CC2\\QVN Backup\\mnu")).contains(QStringLiteral("fcw32.mnu")));
    if (made.endsWith(QLatin1String("Icons")))
        QVERIFY(host.files(QStringLiteral("C:\\CC2\\QVN Backup\\Icons")).contains(QStringLiteral("Plan.dib")));
    // The first run goes on past the backup and ends as always.
    QCOMPARE(ini(QStringLiteral("Virgin"), QStringLiteral("MAIN")), QStringLiteral("0"));
    QVERIFY(form->close());
}

void TestStartup::refusedCloseKeepsTheWindow_data()
{
    QTest::addColumn<bool>("setChanged");
    QTest::addColumn<QString>("question");
    QTest::newRow("a changed set") << true << QStringLiteral("You have changed your current IconBar Set.");
    QTest::newRow("a combined pool") << false << QStringLiteral("You have changed your current Pool.");
}

void TestStartup::refusedCloseKeepsTheWindow()
{
    QFETCH(bool, setChanged);
    QFETCH(QString, question);
    DemoHost host(false, "[STARTUP]\r\nSetOpt=1\r\nPoolOpt=2\r\n");
    auto form = host.start();
    QVERIFY(form);
    host.prompts.boxes.clear();
    modIniUtil::DeleteFromIni(QStringLiteral("SetOpt"), QStringLiteral("STARTUP"));
    modIniUtil::DeleteFromIni(QStringLiteral("PoolOpt"), QStringLiteral("STARTUP"));
    if (setChanged)
        form->cc2IconBar[3]->setChanged(true);
    else
        form->poolsWindow().setPoolButtonFile(giCurPool, QStringLiteral("Combined Pool"));
    host.prompts.answers = {modPrompt::vbNo};
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QCOMPARE(host.exits.calls, 0);
    QCOMPARE(host.prompts.boxes.size(), 1);
    QVERIFY(host.prompts.texts().first().startsWith(question));
    QCOMPARE(ini(QStringLiteral("SetOpt"), QStringLiteral("STARTUP")), QStringLiteral("1"));
    QCOMPARE(ini(QStringLiteral("SetFile"), QStringLiteral("STARTUP")), QStringLiteral("C:\\CC2\\city.mnu"));
    QCOMPARE(ini(QStringLiteral("PoolOpt"), QStringLiteral("STARTUP")), QStringLiteral("2"));

    // Answered Yes, the window closes.
    host.prompts.answers = {modPrompt::vbYes};
    QVERIFY(form->close());
    QCOMPARE(host.exits.calls, 1);
}

// The window's destruction still sends its bars events after the window's own members are
// gone; the removal controller, which watches the bars and reads the window for them, must
// be gone by then.
void TestStartup::theWindowsEndReadsNoneOfIt()
{
    DemoHost host(false);
    auto form = host.start();
    QVERIFY(form);
    const QPointer<QObject> removal = &form->removal();
    int watchedWhileGoing = 0;
    for (IconBar* bar : form->cc2IconBar)
        QObject::connect(bar, &QObject::destroyed, [&watchedWhileGoing, &removal] {
            if (removal)
                ++watchedWhileGoing;
        });
    form.reset();
    QCOMPARE(watchedWhileGoing, 0);
}

// The Restore Original items as Options > Restore Original mnu shows them: caption, Tag.
QStringList restoreItems(frmMain& form)
{
    QStringList out;
    const QMenu* menu = form.findChild<QMenu*>(QStringLiteral("mnuRestoreOriginalMnu"));
    for (const QAction* a : menu->actions())
        out << a->objectName() + u'|' + a->text() + u'|' + a->property("Tag").toString();
    return out;
}

void TestStartup::restoreOriginalOnTheDemoHost()
{
    DemoHost host;
    auto form = host.start();
    QVERIFY(form);
    // One item per application, in slot order, from the first run's kept copies on.
    QCOMPARE(restoreItems(*form),
        QStringList({QStringLiteral("mnuRestoreOriginalMnuItem(0)|Restore Original fcw32.mnu|0"),
            QStringLiteral("mnuRestoreOriginalMnuItem(1)|Restore Original city.mnu|1"),
            QStringLiteral("mnuRestoreOriginalMnuItem(2)|Restore Original dungeon.mnu|2")}));
    form->optIconBarSetClick(1);
    const int original = form->cc2IconBar[0]->model().ButtonCount();
    const QByteArray kept = host.pf.readFile(QStringLiteral("C:\\CC2\\city.mnu"));
    const QByteArray keptDungeon = host.pf.readFile(QStringLiteral("C:\\CC2\\dungeon.mnu"));
    host.pf.writeFile(QStringLiteral("C:\\CC2\\city.mnu"), "#0,#Icons\\Well.bmp:[Well]WELL;\r\n");
    host.pf.writeFile(QStringLiteral("C:\\CC2\\dungeon.mnu"), "#0,#Icons\\Gate.bmp:[Gate]GATE;\r\n");
    host.prompts.boxes.clear();

    // Restoring the set shown reads it again at once, without the clear question.
    QMenu* menu = form->findChild<QMenu*>(QStringLiteral("mnuRestoreOriginalMnu"));
    host.prompts.answers = {modPrompt::vbYes};
    menu->actions().at(1)->trigger();
    QCOMPARE(host.prompts.texts(),
        QStringList{QStringLiteral("You are about to restore the city.mnu file \r\nwhich existed before Quorvane\r\n"
                                   "was run the first time.\r\n\r\nDo you want to continue?")});
    QCOMPARE(host.pf.readFile(QStringLiteral("C:\\CC2\\city.mnu")), kept);
    QCOMPARE(host.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\city.mnu")),
        QByteArray("#0,#Icons\\Well.bmp:[Well]WELL;\r\n"));
    QCOMPARE(form->cc2IconBar[0]->model().ButtonCount(), original);
    QCOMPARE(ini(QStringLiteral("AutoClear"), QStringLiteral("SETS")), QStringLiteral("True"));

    // Another application's file comes back; the bars stay as they are.
    host.prompts.answers = {modPrompt::vbYes};
    menu->actions().at(2)->trigger();
    QCOMPARE(host.pf.readFile(QStringLiteral("C:\\CC2\\dungeon.mnu")), keptDungeon);
    QCOMPARE(giCurSet, qint16(1));
    QCOMPARE(form->cc2IconBar[0]->model().ButtonCount(), original);

    // Answered No, nothing changes.
    host.pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "changed\r\n");
    host.prompts.answers = {modPrompt::vbNo};
    menu->actions().at(0)->trigger();
    QCOMPARE(host.pf.readFile(QStringLiteral("C:\\CC2\\fcw32.mnu")), QByteArray("changed\r\n"));
}

// The items follow the registry as the Add Application dialog changes it.
void TestStartup::restoreItemsFollowAddApplication()
{
    DemoHost host(false);
    host.pf.writeFile(QStringLiteral("C:\\CC2\\extra & more.mnu"), "#0,#Icons\\Well.bmp:[Well]WELL;\r\n");
    auto form = host.start();
    QVERIFY(form);
    QCOMPARE(restoreItems(*form).size(), 3);
    auto* addApplication = form->findChild<QAction*>(QStringLiteral("mnuAddApplication"));

    // Dungeon removed.
    host.prompts.onModal = [](QDialog& d) {
        auto& dialog = dynamic_cast<frmAddApp&>(d);
        dialog.lbKnownMnuFiles->setCurrentRow(2);
        dialog.cmdRemove->click();
        dialog.cmdClose->click();
        return 0;
    };
    host.prompts.answers = {modPrompt::vbYes};
    addApplication->trigger();
    QCOMPARE(restoreItems(*form),
        QStringList({QStringLiteral("mnuRestoreOriginalMnuItem(0)|Restore Original fcw32.mnu|0"),
            QStringLiteral("mnuRestoreOriginalMnuItem(1)|Restore Original city.mnu|1")}));

    // A new one added: its item comes last, once; an "&" of its file shows as itself.
    host.prompts.onModal = [](QDialog& d) {
        auto& dialog = dynamic_cast<frmAddApp&>(d);
        const QList<QListWidgetItem*> found
            = dialog.lbUnknownMnuFiles->findItems(QStringLiteral("extra & more.mnu"), Qt::MatchExactly);
        if (!found.isEmpty())
            dialog.lbUnknownMnuFiles->setCurrentItem(found.first());
        dialog.txtAppName->setText(QStringLiteral("EXT"));
        dialog.txtIconName->setText(QStringLiteral("#Icons\\Well.bmp"));
        dialog.cmdAdd->click();
        dialog.cmdClose->click();
        return 0;
    };
    host.prompts.answers = {modPrompt::vbYes};
    addApplication->trigger();
    QCOMPARE(restoreItems(*form),
        QStringList({QStringLiteral("mnuRestoreOriginalMnuItem(0)|Restore Original fcw32.mnu|0"),
            QStringLiteral("mnuRestoreOriginalMnuItem(1)|Restore Original city.mnu|1"),
            QStringLiteral("mnuRestoreOriginalMnuItem(2)|Restore Original extra && more.mnu|2")}));

    // Its menu file was never kept (it came after the first run): the restore says so.
    host.prompts.boxes.clear();
    form->findChild<QMenu*>(QStringLiteral("mnuRestoreOriginalMnu"))->actions().at(2)->trigger();
    QCOMPARE(host.prompts.texts(),
        QStringList{QStringLiteral("The file 'C:\\CC2\\QVN Backup\\mnu\\extra & more.mnu' does not exist!")});
}

void TestStartup::startupKeys_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("pool");
    QTest::addColumn<QString>("setPanel");
    QTest::addColumn<QString>("poolPanel");
    QTest::newRow("blank custom pool") << QByteArray("PoolOpt=52\r\nPoolFile=Blank\r\nSetOpt=51\r\n") << 51 << 52
                                       << QString() << QStringLiteral("Pool: Blank");
    QTest::newRow("deleted custom set") << QByteArray(
        "PoolOpt=52\r\nPoolFile=\r\nSetOpt=52\r\nSetFile=C:\\Sets\\gone.mnu\r\n")
                                        << 51 << 52 << QStringLiteral("IconBar Set: Blank")
                                        << QStringLiteral("Pool: Blank");
    QTest::newRow("slots out of range") << QByteArray("PoolOpt=99\r\nSetOpt=17\r\n") << 51 << 51 << QString()
                                        << QStringLiteral("Pool: ");
}

void TestStartup::startupKeys()
{
    QFETCH(QByteArray, keys);
    QFETCH(int, set);
    QFETCH(int, pool);
    QFETCH(QString, setPanel);
    QFETCH(QString, poolPanel);
    DemoHost host(false, "[STARTUP]\r\n" + keys);
    auto form = host.start();
    QVERIFY(form);
    QCOMPARE(int(giCurSet), set);
    QCOMPARE(int(giCurPool), pool);
    if (!setPanel.isEmpty())
        QCOMPARE(panel(*form, "MnuFile"), setPanel);
    QVERIFY2(panel(*form, "PoolFile").startsWith(poolPanel), qPrintable(panel(*form, "PoolFile")));
    QCOMPARE(host.prompts.texts().join(u'|'), QString());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
