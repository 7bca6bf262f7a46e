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
#include <QRegularExpression>
#include <QScopeGuard>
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
        QVERIFY(pf.copyTree(qvtest::demoHost(), QStringLiteral("C:\\CC2")));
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
    void aHostFolderThatCannotBeWrittenIsOneBox_data();
    void aHostFolderThatCannotBeWrittenIsOneBox();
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

// The first run on a host folder the program may not write into, whole or in part: the
// backup of its menu files and pictures and the pictures the program puts into its icons
// folder are one operation. The user hears of it once, in plain words and with nothing to
// choose; the log keeps each failure's report; nothing is written where the host is
// read-only, and what can be written still is. The first run is done all the same: a later
// start on the same host asks nothing.
void TestStartup::aHostFolderThatCannotBeWrittenIsOneBox_data()
{
    // Each read-only place is a folder (nothing can be made, renamed or removed directly in
    // it) or a file's name (that file cannot be made).
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QStringList>("made");  // backup folders there already
    QTest::addColumn<QStringList>("said");  // the lines of the box
    QTest::addColumn<QStringList>("reports");  // the locations of the log's error reports
    QTest::addColumn<QStringList>("written");  // files the first run still writes

    const QString host = QStringLiteral("C:\\CC2");
    const QString icons = QStringLiteral("C:\\CC2\\Icons");
    const QString backup = QStringLiteral("C:\\CC2\\QVN Backup");
    const QString keptMenus = QStringLiteral("C:\\CC2\\QVN Backup\\mnu");
    const QString keptIcons = QStringLiteral("C:\\CC2\\QVN Backup\\Icons");
    const auto notKept = [](const QString& folder) -> QString {
        return QStringLiteral("The backup of CC2's menu files and icons could not be made in ") + folder
            + QStringLiteral(": there is no permission to write it (the file or its folder is read-only).");
    };
    const QString notCopied = QStringLiteral("The pictures Quorvane puts into CC2's icons could not be copied into "
                                             "C:\\CC2\\Icons: there is no permission to write it (the file or its "
                                             "folder is read-only).");
    const QString menus = QStringLiteral("modFrmMain.BackupStandardMenus");
    const QString pictures = QStringLiteral("modFrmMain.BackupCC2Icons");
    const QString missing = QStringLiteral("frmMain.Form_Load");
    const QString symset = QStringLiteral("modFrmMain.CopySymSet1Bmp");
    const QString ours = QStringLiteral("modFrmMain.CopyIconsToCC2");
    const QStringList keptMenu{QStringLiteral("QVN Backup\\mnu\\fcw32.mnu")};
    const QStringList keptPictures{
        QStringLiteral("QVN Backup\\Icons\\Tower.bmp"), QStringLiteral("QVN Backup\\Icons\\Plan.dib")};
    const QStringList copied{
        QStringLiteral("Icons\\Missing.bmp"), QStringLiteral("Icons\\SYMSET1.bmp"), QStringLiteral("Icons\\Ours.bmp")};

    QTest::newRow("the whole host") << QStringList{host, icons} << QStringList()
                                    << QStringList{notKept(keptMenus), notCopied}
                                    << QStringList{menus, pictures, pictures, missing, symset, ours} << QStringList();
    QTest::newRow("its icons folder") << QStringList{icons} << QStringList() << QStringList{notCopied}
                                      << QStringList{missing, symset, ours} << keptMenu + keptPictures;
    QTest::newRow("the host folder but not its icons")
        << QStringList{host} << QStringList() << QStringList{notKept(keptMenus)}
        << QStringList{menus, pictures, pictures} << copied;
    QTest::newRow("the backup folder, its menu files' folder made")
        << QStringList{backup} << QStringList{keptMenus} << QStringList{notKept(keptIcons)}
        << QStringList{pictures, pictures} << keptMenu + copied;
    QTest::newRow("the backup folder, its pictures' folder made")
        << QStringList{backup} << QStringList{keptIcons} << QStringList{notKept(keptMenus)} << QStringList{menus}
        << keptPictures + copied;
    QTest::newRow("the backup's folders made before")
        << QStringList{host, backup, keptMenus, keptIcons, icons} << QStringList{keptMenus, keptIcons}
        << QStringList{notKept(keptMenus), notCopied} << QStringList{menus, pictures, pictures, missing, symset, ours}
        << QStringList();
    QTest::newRow("the kept menu files' folder")
        << QStringList{keptMenus} << QStringList{keptMenus} << QStringList{notKept(keptMenus)} << QStringList{menus}
        << keptPictures + copied;
    QTest::newRow("Missing.bmp") << QStringList{QStringLiteral("C:\\CC2\\Icons\\Missing.bmp")} << QStringList()
                                 << QStringList{notCopied} << QStringList{missing}
                                 << keptMenu + keptPictures + copied.mid(1);
}

void TestStartup::aHostFolderThatCannotBeWrittenIsOneBox()
{
    QFETCH(QStringList, readOnly);
    QFETCH(QStringList, made);
    QFETCH(QStringList, said);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, written);
    DemoHost host;
    // Pictures of the second pattern (a second pass over the pictures' folder), the host's
    // own SYMSET1.bmp and a picture of the program's, which the first run copies into the
    // host's icons.
    host.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Plan.dib"), gif());
    host.pf.writeFile(QStringLiteral("C:\\CC2\\SYMSET1.bmp"), gif());
    host.pf.writeFile(QStringLiteral("C:\\Quorvane\\Icons\\Ours.bmp"), gif());
    for (const QString& folder : std::as_const(made))
        host.pf.makeFolder(folder);

    QStringList places;
    QList<QByteArray> folders;
    for (const QString& place : std::as_const(readOnly)) {
        places << host.pf.nativeOf(place);
        if (QFileInfo(places.last()).isDir())
            folders << QFile::encodeName(places.last());
    }
    // Where the tests run with full rights the folders' permissions keep nobody out: a hook
    // refuses what the system refuses a user there.
    const auto closed = [&folders](mode_t mode) {
        for (const QByteArray& folder : std::as_const(folders))
            ::chmod(folder.constData(), mode);
    };
    closed(0555);
    const auto reopen = qScopeGuard([&closed] {
        plat::setReadOnlyFaultForTests({});
        closed(0755);
    });
    plat::setReadOnlyFaultForTests([places](const QString& native) {
        return places.contains(native) || places.contains(QFileInfo(native).path());
    });
    // What the read-only places hold: every entry directly in them, files with their content.
    const auto contents = [&places] {
        QStringList out;
        for (const QString& place : std::as_const(places)) {
            const QFileInfo info(place);
            if (!info.isDir()) {
                out << place + (info.exists() ? QStringLiteral(" is there") : QString());
                continue;
            }
            QDirIterator it(place, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            while (it.hasNext()) {
                const QString entry = it.next();
                QFile f(entry);
                out << entry + u'|'
                        + (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().toHex()) : QString());
            }
        }
        out.sort();
        return out;
    };
    const QStringList before = contents();
    // The reports of the first run's steps (the test's program folder lacks pictures the
    // window's strips report too).
    const QRegularExpression location(QStringLiteral("Location +\\[((?:modFrmMain\\.|frmMain\\.Form_Load)[^\\]]*)\\]"));
    const auto reported = [&host, &location] {
        QStringList out;
        for (auto m = location.globalMatch(host.log()); m.hasNext();)
            out << m.next().captured(1);
        out.sort();
        return out.join(QStringLiteral(", "));
    };
    const auto workCopies = [&host] {
        QStringList out;
        QDirIterator it(
            host.pf.nativeOf(QStringLiteral("C:\\CC2")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString f = it.next(); f.contains(QLatin1String("~qvwork-")))
                out << f;
        return out;
    };

    {
        auto form = host.start();
        QVERIFY(form);
        QStringList boxes = host.prompts.texts();
        QCOMPARE(boxes.removeAll(kHint), 1);
        QCOMPARE(boxes,
            QStringList{said.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nCC2's own files are unchanged.")});
        for (const modPrompt::MsgBoxCall& box : std::as_const(host.prompts.boxes))
            QCOMPARE(box.style & 0xf, int(modPrompt::vbOKOnly));
        QCOMPARE(contents(), before);
        QCOMPARE(workCopies(), QStringList());
        // Each failure's report is in the log; what the box said too, and no question.
        reports.sort();
        QCOMPARE(reported(), reports.join(QStringLiteral(", ")));
        const QString log = host.log();
        QVERIFY(!log.contains(QLatin1String("Continue program?")));
        QVERIFY(log.contains(said.constFirst()));
        // What could be written was: each copy as its source.
        for (const QString& file : std::as_const(written)) {
            const QString name = file.mid(file.lastIndexOf(u'\\') + 1);
            QString source;
            if (file.startsWith(QLatin1String("QVN Backup\\mnu\\")) || name == QLatin1String("SYMSET1.bmp"))
                source = QStringLiteral("C:\\CC2\\") + name;
            else if (file.startsWith(QLatin1String("QVN Backup\\Icons\\")))
                source = QStringLiteral("C:\\CC2\\Icons\\") + name;
            else if (name == QLatin1String("Missing.bmp"))
                source = QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif");
            else if (name == QLatin1String("Ours.bmp"))
                source = QStringLiteral("C:\\Quorvane\\Icons\\Ours.bmp");
            const QByteArray copy = host.pf.readFile(QStringLiteral("C:\\CC2\\") + file);
            QVERIFY2(!copy.isEmpty() && copy == host.pf.readFile(source), qPrintable(file));
        }
        // The first run goes on past the host's part and ends as always.
        QCOMPARE(ini(QStringLiteral("Virgin"), QStringLiteral("MAIN")), QStringLiteral("0"));
        QVERIFY(form->close());
    }

    // The next start on the same host is an ordinary one.
    host.prompts.boxes.clear();
    {
        auto form = host.start();
        QVERIFY(form);
        QCOMPARE(host.prompts.texts(), QStringList());
        QCOMPARE(reported(), reports.join(QStringLiteral(", ")));
        QCOMPARE(contents(), before);
        QVERIFY(form->close());
    }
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
