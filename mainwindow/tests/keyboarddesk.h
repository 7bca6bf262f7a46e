#pragma once

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/frmMainTabOrder.h"

#include "commands/frmScriptCommandsList.h"
#include "files/DirFrame.h"
#include "grid/core/Spread.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "testsupport/qvtest.h"
#include "testsupport/windowmanager.h"

#include "scriptlistwindows.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

#include <memory>

// The program on C:\CC2 (a copy of the demo host's menu files and pictures) with the City
// set in the bars and three pictures in the ALL pool, the window shown.
struct KeyboardDesk {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    qvtest::ExitRecorder exits;
    std::unique_ptr<frmMain> form;

    // more writes a test's own files over the fixture's before the window reads them.
    explicit KeyboardDesk(const std::function<void(const qvtest::ProgramFolder&)>& more = {})
    {
        plat::setTwipsPerPixelForTests(15, 15);
        pf.copyTree(QStringLiteral(QV_SOURCE_DIR "/demo/CC2"), QStringLiteral("C:\\CC2"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolCC2=fcw32.mnu\r\n[PICS]\r\nCC2Icons=Icons\r\nAllPics=AllPics.Lst\r\n[POOLS]\r\n"
            "CustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n"
            "[ALIGNMENT]\r\nView=Custom\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n");
        pf.writeFile(
            QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"), "Line`LINE`Draw:Lines`user\r\nArc`ARC`none`\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"),
            "_#Icons\\Tower.bmp:[]TOWER;\r\n_#Icons\\Castle.bmp:[]CASTLE;\r\n_#Icons\\Road.bmp:[]ROAD;\r\n");
        if (more)
            more(pf);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        glMaxFileSize = 8200;
        qvtest::settleStartup();
        start();
        QCOMPARE(form->pools().PoolImageView->ImageCount(), 3);
    }
    ~KeyboardDesk()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    // The program started again on the same folders: a new main window, which knows of the
    // last one's choices only what the settings keep.
    void startAgain()
    {
        closeScriptListWindows();
        form.reset();
        start();
    }
    // The main window shown with the City set in the bars and the ALL pool.
    void start()
    {
        form = std::make_unique<frmMain>();
        form->resize(1100, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), qvtest::kWindowManagerWaitMs));
        QVERIFY(form->bLoadIconBarSet(0, QString()));
        QTest::mouseClick(form->strips().poolStrip->button(51), Qt::LeftButton);
        form->AlignBars(true);
        QCoreApplication::processEvents();
        prompts.boxes.clear();
    }

    template <class W = QWidget> W* child(const QString& name) const { return form->findChild<W*>(name); }
    // Runs a menu item of the main window, named as its action is.
    void trigger(const char* item) const
    {
        auto* a = child<QAction>(QString::fromLatin1(item));
        QVERIFY2(a, item);
        a->trigger();
    }
    IconBar* bar(int i) const { return form->cc2IconBar.at(i); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QWidget* poolPort() const { return child(QStringLiteral("picPoolView")); }

    // Gives the focus to the place a key starts from: a button of the set strip or of a bar,
    // the pool view or a Button Info box.
    void focusOrigin(const QString& origin) const
    {
        if (origin == QLatin1String("strip"))
            form->strips().setStrip->button(0)->setFocus(Qt::TabFocusReason);
        else if (origin == QLatin1String("bar"))
            bar(0)->focusElement(1, false);
        else if (origin == QLatin1String("pool"))
            form->pools().PoolImageView->setFocus(Qt::OtherFocusReason);
        else
            box(qPrintable(origin))->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // The control with the focus as the Tab order names it: a bar with its button's place,
    // the pool view for its viewport.
    QString focusName() const
    {
        QWidget* f = QApplication::focusWidget();
        if (!f)
            return QStringLiteral("(none)");
        if (auto* bar = qobject_cast<IconBar*>(f))
            return QStringLiteral("%1 %2").arg(bar->objectName()).arg(bar->focusedPlace());
        if (form->pools().PoolImageView->isAncestorOf(f))
            return QStringLiteral("PoolImageView");
        return f->objectName();
    }
    QStringList tabStops() const
    {
        QStringList out;
        for (QWidget* w : form->tabOrder().stops())
            out << w->objectName();
        return out;
    }
    // QV_SCREENSHOTS=<folder> keeps a picture of the window for a look.
    void keep(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
        if (!folder.isEmpty())
            form->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // The window the desktop hands keys to: the one with the keyboard focus.
    QWindow* keyWindow() const
    {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus ? focus : form->windowHandle();
    }

    // Waits until the window manager has done passing the keyboard on, as a user's next key
    // comes later than that: once a box closes it may go round more than once (a window
    // manager's own choice first, then the window the program asks for). Then the window
    // manager has handled all the program asked of it, and the program the focus it got.
    void letTheKeyboardSettle() const { QVERIFY(qvtest::waitForWindowManager()); }

    // A key as a desktop delivers it (qvtest::pressAndReleaseApart), to the main window while
    // no window has the focus.
    void pressAndReleaseApart(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        qvtest::pressAndReleaseApart(key, modifiers, form->windowHandle());
    }
};

// In Save Icon Bar Set, saves to a new custom file, where the base menu chooser comes next;
// any other dialog is left as it is.
inline void saveToNewCustomFile(QDialog& dlg)
{
    if (dlg.objectName() != QLatin1String("frmSaveIconBarSet"))
        return;
    QTest::mouseClick(dlg.findChild<StripButton*>(QStringLiteral("optIconBarSet(52)")), Qt::LeftButton);
    dlg.findChild<DirFrame*>(QStringLiteral("oDir"))->SetPathText(QStringLiteral("BrandNew.mnu"));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
}
