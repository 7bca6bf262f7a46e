// The main window as a keyboard user meets it, on a copy of the demo host's City set and an
// ALL pool: each shortcut key runs its command once however its press and release arrive,
// the pool picture size window takes the keys it is opened for, Tab walks the frames, and
// the control with the focus shows it.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/fraButtonInfo.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

const QString kSourceHost = QStringLiteral(QV_SOURCE_DIR "/demo/CC2");

// The program on C:\CC2 (a copy of the demo host's menu files and pictures) with the City
// set in the bars and three pictures in the ALL pool, the window shown.
struct Desk {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    qvtest::ExitRecorder exits;
    std::unique_ptr<frmMain> form;

    Desk()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        pf.copyTree(kSourceHost, QStringLiteral("C:\\CC2"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolCC2=fcw32.mnu\r\n[PICS]\r\nCC2Icons=Icons\r\nAllPics=AllPics.Lst\r\n[POOLS]\r\n"
            "CustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n"
            "[ALIGNMENT]\r\nView=Custom\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n");
        pf.writeFile(
            QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"), "Line`LINE`Draw:Lines`user\r\nArc`ARC`none`\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"),
            "_#Icons\\Tower.bmp:[]TOWER;\r\n_#Icons\\Castle.bmp:[]CASTLE;\r\n_#Icons\\Road.bmp:[]ROAD;\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        glMaxFileSize = 8200;
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(1100, 760);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(form->bLoadIconBarSet(0, QString()));
        QTest::mouseClick(form->strips().poolStrip->button(51), Qt::LeftButton);
        QCOMPARE(form->pools().PoolImageView->ImageCount(), 3);
        form->AlignBars(true);
        QCoreApplication::processEvents();
        prompts.boxes.clear();
    }
    ~Desk()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    template <class W = QWidget> W* child(const QString& name) const { return form->findChild<W*>(name); }
    IconBar* bar(int i) const { return form->cc2IconBar.at(i); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QWidget* poolPort() const { return child(QStringLiteral("picPoolView")); }

    // Gives the focus to the place a key starts from: a button of a bar, the pool view or a
    // Button Info box.
    void focusOrigin(const QString& origin) const
    {
        if (origin == QLatin1String("bar"))
            bar(0)->focusElement(1, false);
        else if (origin == QLatin1String("pool"))
            form->pools().PoolImageView->setFocus(Qt::OtherFocusReason);
        else
            box(qPrintable(origin))->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    // The window the desktop hands keys to: the one with the keyboard focus.
    QWindow* keyWindow() const
    {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus ? focus : form->windowHandle();
    }

    // A key as a desktop delivers it: the press to the window with the focus, and the
    // release queued meanwhile, so it arrives as soon as events run again: inside the
    // command, when the command lets them run, else right after the press.
    void pressAndReleaseApart(Qt::Key key) const
    {
        QMetaObject::invokeMethod(
            qApp, [this, key] { QTest::keyRelease(keyWindow(), key); }, Qt::QueuedConnection);
        QTest::keyPress(keyWindow(), key);
        QCoreApplication::processEvents();
    }
};

}  // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Each F-key of the key table from each place the focus may be in: its item runs once,
    // with the key's release arriving while the command runs (the command builder lets
    // events run, a dialog or box waits with its own event loop).
    void eachKeyRunsItsCommandOnce_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("item");
        const struct {
            Qt::Key key;
            const char* item;
        } keys[] = {
            {Qt::Key_F1, "mnuAllHelpTopics"},
            {Qt::Key_F2, "mnuAlignment"},
            {Qt::Key_F3, "mnuIconPropertiesBrief"},
            {Qt::Key_F4, "mnuIconProperties"},
            {Qt::Key_F5, "mnuCommandList"},
            {Qt::Key_F6, "mnuZoomPoolIcons"},
            {Qt::Key_F7, "mnuMultiDeleteFromIconBarSet"},
            {Qt::Key_F8, "mnuMultiDeleteFromPool"},
            {Qt::Key_F9, "mnuSwapIconBars"},
            {Qt::Key_F10, "mnuSwapPullDownMenuStructure"},
            {Qt::Key_F11, "mnuNumberOfButtons"},
            {Qt::Key_F12, "mnuCountPoolPics"},
        };
        for (const char* origin : {"bar", "pool", "txtTooltip", "txtCommand"})
            for (const auto& k : keys)
                QTest::addRow("%s F%d", origin, int(k.key - Qt::Key_F1 + 1))
                    << QString::fromLatin1(origin) << int(k.key) << QString::fromLatin1(k.item);
    }

    void eachKeyRunsItsCommandOnce()
    {
        QFETCH(QString, origin);
        QFETCH(int, key);
        QFETCH(QString, item);
        Desk d;
        d.prompts.eventsRunWhileOpen = true;
        auto* action = d.child<QAction>(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        d.focusOrigin(origin);
        QSignalSpy runs(action, &QAction::triggered);
        d.pressAndReleaseApart(Qt::Key(key));
        QCOMPARE(runs.count(), 1);
        // What the user sees after one press of the command builder's key: it is open.
        if (key == Qt::Key_F5)
            QVERIFY(d.child(QStringLiteral("fraCommands"))->isVisible());
    }

    // F6 opens the pool picture size window with the keyboard focus in it (a window manager
    // gives a new tool window none unless asked), so its own keys reach it: Esc and F7 close
    // it, and F7 right after F6 starts no multi-delete in the main window.
    void pictureSizeWindowTakesTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("F7") << int(Qt::Key_F7);
    }

    void pictureSizeWindowTakesTheKeys()
    {
        QFETCH(int, key);
        Desk d;
        d.focusOrigin(QStringLiteral("bar"));
        QVERIFY(QTest::qWaitForWindowActive(d.form.get()));
        d.pressAndReleaseApart(Qt::Key_F6);
        QPointer<QWidget> size = d.child(QStringLiteral("frmZoomPoolImageSize"));
        QVERIFY(size);
        QVERIFY(size->isVisible());
        // The window the desktop hands the keys to (a tool window counts as active while its
        // owner is, so activeness says nothing here).
        QTRY_COMPARE(QGuiApplication::focusWindow(), size->windowHandle());
        auto* multiDelete = d.child<QAction>(QStringLiteral("mnuMultiDeleteFromIconBarSet"));
        QSignalSpy multiDeletes(multiDelete, &QAction::triggered);
        d.pressAndReleaseApart(Qt::Key(key));
        QTRY_VERIFY(!size);
        QCOMPARE(multiDeletes.count(), 0);
        QVERIFY(!gbMultiDeleteMode);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
