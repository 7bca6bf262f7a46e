#pragma once

// The pool frame of the main window on a copy of the demo host, for the tests of choosing,
// reading, editing and saving pools through the window's own controls.

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "files/tests/pickeranswer.h"
#include "iconviews/ImageView.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace poolsdesk {

inline QByteArray bmp(QRgb colour) { return qvtest::bmpOf(colour); }

inline constexpr char kMine[] = "_#Icons\\Tower.bmp:[A tower]TOWER;\r\n_#Icons\\Castle.bmp:[A castle]CASTLE;\r\n";

// A copy of the demo host in C:\CC2 with three registered applications, the program
// folder's lists of all and of the library's pictures, and a custom pool Mine.pool.
struct DemoPools {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    QStringList chosenPools;  // the custom pool chooser's answers, in order ("" cancels)
    QStringList pickers;  // each picker as it opened: its title, folder and selected file

    DemoPools()
    {
        QVERIFY(pf.copyTree(qvtest::demoHost(), QStringLiteral("C:\\CC2")));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nAppPics=ExePics\r\nAllPics=AllPics.Lst\r\nPicDll=fcwlang.dll\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"),
            "_#Icons\\Tower.bmp:[]TOWER;\r\n_#Icons\\Castle.bmp:[]CASTLE;\r\n_#Icons\\Road.bmp:[]ROAD;\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"), "_SCALE:[];\r\n_NOSUCH:[];\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool"), kMine);
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Other.pool"), "_#Icons\\Well.bmp:[A well]WELL;\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), bmp(qRgb(200, 200, 200)));
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        gsIconDir = QStringLiteral("C:\\Quorvane\\Icons");
        glMaxFileSize = 8200;
        giCurPool = 51;
        prompts.onFileDialog = [](const modPrompt::FileDialogCall& call, int*) {
            if (call.caption == QLatin1String("Add Icons"))
                return QString(QStringLiteral("C:\\Pics") + QChar(0) + u"Zed.bmp" + QChar(0) + u"Yak.bmp");
            return QString();
        };
        prompts.onModal = [this](QDialog& d) {
            if (auto* picker = qobject_cast<frmDir*>(&d))
                pickers << picker->windowTitle() + u'|' + picker->oDir->FilePath() + u'|' + picker->oDir->FileName();
            qvtest::answerPicker(d, chosenPools.isEmpty() ? QString() : chosenPools.takeFirst());
            return 0;
        };
    }
    ~DemoPools() { resetServiceGlobals(); }
};

inline StripButton* poolButton(frmMain& form, int slot) { return form.strips().poolStrip->button(slot); }

inline QString status(frmMain& form)
{
    return form.statusBar()->findChild<QLabel*>(QStringLiteral("PoolFile"))->text();
}

inline QStringList keys(const ImageView& v)
{
    QStringList out;
    for (qint32 i = 1; i <= v.ImageCount(); ++i)
        out << v.sGetImgKey(i);
    return out;
}

inline void press(frmMain& form, int slot, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(poolButton(form, slot), button);
}

// "Restore Previous Backup" from the custom pool button's menu, answered Yes, the pool file
// chosen again.
inline void restoreCustomPool(DemoPools& demo, frmMain& form, const QString& file)
{
    frmMainPools& pools = form.pools();
    press(form, 52, Qt::RightButton);
    QVERIFY(pools.mnuRightClickPoolMenu->isVisible());
    pools.mnuRightClickPoolMenu->hide();
    demo.prompts.answers = {modPrompt::vbYes};
    demo.chosenPools = {file};
    pools.popmnuRestorePoolBackup->trigger();
}

inline std::unique_ptr<frmMain> shownForm()
{
    qvtest::settleStartup();
    auto form = std::make_unique<frmMain>();
    form->resize(1000, 700);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

}  // namespace poolsdesk
