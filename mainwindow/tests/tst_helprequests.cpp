// Every help request the program makes, asked for as a user asks: a first start on a copy of
// the demo host, then every help button, help item and help key of the main window and of
// every window and dialog it opens. What reaches the help viewer must be exactly the list
// of requests the help viewer's own tests open with the shipped help.
#include "mainwindow/frmMain.h"
#include "mainwindow/modMainStartup.h"

#include "commands/frmScriptCommandsList.h"
#include "files/filesglobals.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmQuestion.h"
#include "testsupport/helprequests.h"
#include "testsupport/qvtest.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

const QString kHost = QStringLiteral("C:\\CC2");

QByteArray nativeBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void press(QAbstractButton* b)
{
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
}

// The demo host from the sources with its two built binaries in C:\CC2, a program folder
// before its first run, and every dialog answered as a user who asks for its help and then
// leaves it.
struct Walk {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    qvtest::ExitRecorder exits;
    QStringList dialogs;  // the class of each dialog shown, in order

    Walk()
    {
        const QString demo = QStringLiteral(QV_SOURCE_DIR "/demo/CC2");
        QDirIterator it(demo, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            pf.writeFile(kHost + u'\\' + QDir(demo).relativeFilePath(file).replace(u'/', u'\\'), nativeBytes(file));
        }
        for (const char* binary : {"fcwlang.dll", "fcw32.exe"})
            pf.writeFile(kHost + u'\\' + QLatin1String(binary),
                nativeBytes(qvtest::demoHost() + u'/' + QLatin1String(binary)));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nVirgin=1\r\nBackupDir=Backup\r\nWorkDir=Work\r\nRunMaintenance=False\r\n"
            "RunMaintenance1_0_5=False\r\nRunMaintenance1_0_6=False\r\nRunMaintenance1_1_0=False\r\n"
            "RunMaintenance1_2_1=False\r\nRunMaintenance1_3_0=False\r\nRunMaintenance1_3_2=False\r\n"
            "[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCTY=city.mnu\r\nIconPoolDUN=dungeon.mnu\r\n"
            "[PICS]\r\nAppPics=ExePics\r\nAllPics=AllPics.Lst\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
            "ShowMissingIconsOnLoadPool=False\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n"
            "ShowMissingIconsOnLoadSet=False\r\n[ALIGNMENT]\r\nView=Custom\r\n");
        for (const auto& [from, to] :
            {std::pair{"AllPics_6038.Lst", "AllPics.Lst"}, std::pair{"Lang_6038.Lst", "Lang.Lst"}})
            pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\") + QLatin1String(to),
                nativeBytes(QStringLiteral(QV_SOURCE_DIR "/data/Backup/") + QLatin1String(from)));
        pf.copyTree(QStringLiteral(QV_SOURCE_DIR "/data/ExePics"), QStringLiteral("C:\\Quorvane\\ExePics"));
        gsCC2Path = kHost;
        gsCC2IconDir = kHost + QStringLiteral("\\Icons");
        gsPicDll = kHost + QStringLiteral("\\fcwlang.dll");
        gsIconDir = QStringLiteral("C:\\Quorvane\\Icons");
        gsCustomPoolDir = QStringLiteral("C:\\Quorvane\\Pools");
        glMaxFileSize = 8200;
        prompts.onModal = [this](QDialog& d) { return answer(d); };
    }
    ~Walk()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modMain::setUnsavedChangeQuestions({}, {});
        modMain::resetExitForTests();
        gMsgHandler.reset();
        resetServiceGlobals();
        resetFilesGlobals();
    }

    int answer(QDialog& d)
    {
        dialogs << QString::fromLatin1(d.metaObject()->className());
        if (auto* question = qobject_cast<frmQuestion*>(&d)) {
            question->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
            QTest::mouseClick(question->findChild<QAbstractButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            return 0;
        }
        for (const char* help : {"cmdHelp", "cmdAcknowledgements"})
            if (auto* b = d.findChild<QAbstractButton*>(QLatin1String(help)))
                QTest::mouseClick(b, Qt::LeftButton);
        // The pull-down menu system: a custom base menu, which asks for its file.
        if (auto* chooser = qobject_cast<frmChooseMenu*>(&d)) {
            press(chooser->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(52)")));
            QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
            return 0;
        }
        if (auto* cancel = d.findChild<QAbstractButton*>(QStringLiteral("cmdCancel")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        if (d.isVisible())
            d.reject();
        return 0;
    }

    // Each start of the help viewer as "related|topic".
    QStringList requests()
    {
        static const QRegularExpression top(QStringLiteral("(?:^|@)TOP~([^@]*)@"));
        static const QRegularExpression rel(QStringLiteral("(?:^|@)REL~([^@]*)@"));
        QStringList out;
        for (const plat::RecordingShell::Call& c : std::as_const(shell.shell().calls)) {
            if (!c.program.endsWith(QLatin1String("\\Lexovia")) || c.arguments.size() != 1)
                continue;
            const QString line = c.arguments.first();
            out << rel.match(line).captured(1) + u'|' + top.match(line).captured(1);
        }
        return out;
    }

    QAction* action(frmMain& form, const char* name) { return form.findChild<QAction*>(QLatin1String(name)); }
    QAbstractButton* button(frmMain& form, const char* name)
    {
        return form.findChild<QAbstractButton*>(QLatin1String(name));
    }
};

}  // namespace

class TestHelpRequests : public QObject
{
    Q_OBJECT
private slots:
    void everyHelpRequestIsOneTheHelpHas();
};

void TestHelpRequests::everyHelpRequestIsOneTheHelpHas()
{
    Walk walk;
    gMsgHandler = std::make_unique<CMessageHandler>();
    auto form = std::make_unique<frmMain>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    QVERIFY(giCurSet != 51);  // the first run shows the host's own set

    // The main window's own help: its frames' buttons, its Help menu, F1, the Add button's menu.
    press(walk.button(*form, "cmdHelpIconBarSet"));
    press(walk.button(*form, "cmdHelpIconPool"));
    for (const char* item : {"mnuIconBarSets", "mnuIconPools", "mnuIssuesAndFixes", "mnuAllHelpTopics"})
        walk.action(*form, item)->trigger();
    QTest::keyClick(form.get(), Qt::Key_F1);
    walk.action(*form, "popmnuAddIconHelp")->trigger();

    // The command builder and the two command list windows it and the Commands menu open.
    walk.action(*form, "mnuCommandList")->trigger();
    press(walk.button(*form, "cmdHelpCmdBldr"));
    press(walk.button(*form, "cmdMenuFragment"));
    walk.action(*form, "mnuScriptCommandsList")->trigger();
    const QList<frmScriptCommandsList*> lists = form->findChildren<frmScriptCommandsList*>();
    QCOMPARE(lists.size(), 2);
    for (frmScriptCommandsList* list : lists) {
        press(list->findChild<QAbstractButton*>(QStringLiteral("cmdHelp")));
        delete list;
    }

    // The dialogs: About, alignment, Add Application, the exclusion list, the CC2 folder,
    // saving the set, the pull-down menu swap with a custom base menu, saving the pool,
    // deleting the set's file, and the custom pool and set.
    for (const char* item : {"mnuAbout", "mnuAlignment", "mnuAddApplication", "mnuScanFileExclusionList",
             "mnuFindCC2Directory", "mnuSaveSet", "mnuSwapPullDownMenuStructure", "mnuSavePool", "mnuDeleteSet"})
        walk.action(*form, item)->trigger();
    press(walk.button(*form, "optIconPool(52)"));
    press(walk.button(*form, "optIconBarSet(52)"));
    for (const char* dialog : {"frmAbout", "frmAlign", "frmAddApp", "frmExlusionList", "frmDir", "frmSaveIconBarSet",
             "frmChooseMenu", "frmSaveIconPool"})
        QVERIFY2(walk.dialogs.contains(QLatin1String(dialog)), qPrintable(walk.dialogs.join(u',')));
    QCOMPARE(walk.dialogs.count(QStringLiteral("frmDir")), 5);

    QStringList asked = walk.requests();
    asked.removeDuplicates();
    asked.sort();
    QStringList known;
    for (const qvtest::HelpRequest& r : qvtest::helpRequests())
        known << QLatin1String(r.related) + u'|' + QLatin1String(r.topic);
    known.sort();
    QCOMPARE(asked, known);
}

QTEST_MAIN(TestHelpRequests)
#include "tst_helprequests.moc"
