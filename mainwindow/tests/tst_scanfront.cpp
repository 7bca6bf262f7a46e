// The main window as the front of the scans: its status panel "Misc", its progress bars,
// its enabled state while a scan runs, and the menu handlers around the scans.
#include "services/core/CMessageHandler.h"
#include "iconviews/ImageView.h"
#include "files/scanbars.h"
#include "files/scanfronts.h"
#include "mainwindow/frmMain.h"
#include "services/core/globals.h"
#include "files/modFrmMainScans.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"
#include "testsupport/qvtest.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTest>

namespace {

// Ini file of the fake program folder; each Window writes it before building the form, so the form
// reads these settings at startup.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");

// Test fixture: it writes the ini, a host menu file and the Pools and Cmd folders, sets the host
// globals, then builds and shows a frmMain. The files and globals come first because the form is
// created after them. The prompts member records the message boxes the code under test raises, and
// the tests answer those boxes through it.
struct Window {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;

    Window()
    {
        // The ini sections: ALLPICS names AllPics.Lst as the list of all pictures, the pool folder
        // is Pools, and DLLPool is Lang.Lst. ShowMissingIconsOnLoadPool is False, so a pool read
        // after a scan does not stop to list missing pictures.
        pf.writeFile(kIni,
            "[MAIN]\r\nRunMaintenance1_0_6=False\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n"
            "[PICS]\r\nAllPics=AllPics.Lst\r\nFcwPics=Lang.Lst\r\n"
            // The pool reads after a scan count no missing pictures: the panel keeps what
            // the scan fronts write.
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
            "ShowMissingIconsOnLoadPool=False\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\n");
        // The host's menu file holds one entry, LINE. pictureScan expects it to come back as the
        // single icon of "1 total icons" and as the one line of AllPics.Lst.
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "#0,LINE:[Line]LINE;\r\n&Draw:\r\nLine: LINE;\r\n");
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Pools"));
        // The host paths are set before the form exists. gsPicDll names a library that no test
        // writes, so every pool read that needs it raises "Can't load library".
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsCC2Version = QStringLiteral("6.038");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(800, 600);
        form->show();
        // Waits until the window is exposed, so later geometry checks and grabs see a laid-out
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // Looks up the status-bar label by object name. It returns null when no label has that name,
    // which parts() checks.
    QLabel* misc() const { return form->statusBar()->findChild<QLabel*>(QStringLiteral("Misc")); }
    QProgressBar* poolProgress() const
    {
        // Searches the whole form for the bar, not only the status bar.
        return form->findChild<QProgressBar*>(QStringLiteral("pbScanNewPoolProgress"));
    }
};

}  // namespace

// Each slot builds its own Window, so no slot sees another slot's files, boxes or form.
class TestScanFront : public QObject
{
    Q_OBJECT

private slots:
    // The scan fronts are the window itself while it lives; after the window is gone, they still
    // answer calls without touching it.
    void parts()
    {
        Window w;
        QVERIFY(w.misc());
        QVERIFY(w.form->statusBar()->findChild<QLabel*>(QStringLiteral("View")));
        QVERIFY(w.poolProgress());
        QVERIFY(w.poolProgress()->isHidden());
        // Both sides are cast to the base type, so the comparison shows that scanStatus() and
        // poolFront() hand back the live form and its pool front.
        QCOMPARE(&modFrmMain::scanStatus(), static_cast<modFrmMain::ScanStatus*>(w.form.get()));
        QCOMPARE(&modFrmMain::poolFront(), static_cast<modFrmMain::PoolFront*>(&w.form->poolFront()));
        // Destroys the window. The calls that follow must run without a crash and must report no
        // pool view.
        w.form.reset();
        // Without the window the scans report to no one, rather than to a dead window.
        QVERIFY(&modFrmMain::scanStatus() != nullptr);
        modFrmMain::scanStatus().setMiscStatus(QStringLiteral("nobody"));
        modFrmMain::poolFront().pbScanNewPoolProgress().showProgress();
        QVERIFY(!modFrmMain::poolFront().poolImageView());
    }

    void pictureScan()
    {
        Window w;
        // The flags start at the values the assertions reject, so a box that never comes fails the
        // test.
        bool enabledAtQuestion = true;
        bool progressHiddenAtEnd = false;
        bool closedDuringScan = true;
        QString miscAtEnd;
        // Boxes without the closing title record the enabled state and try to close the form, then
        // answer Yes, which lets the scan go on. Each such box overwrites the flags, so the checks
        // below see what the last such box saw. The closing box records the bar and the panel as
        // the scan ends.
        modPrompt::setMsgBoxHandler([&](const modPrompt::MsgBoxCall& call) {
            w.prompts.boxes << call;
            if (call.title == QLatin1String("Scan For New Pool Pics")) {
                progressHiddenAtEnd = w.poolProgress()->isHidden();
                miscAtEnd = w.misc()->text();
                return int(modPrompt::vbOK);
            }
            enabledAtQuestion = w.form->isEnabled();
            closedDuringScan = w.form->close();
            return int(modPrompt::vbYes);
        });
        w.form->mnuScanAllPics_Click();
        QVERIFY(!enabledAtQuestion);
        // The window cannot be closed while the scan runs.
        QVERIFY(!closedDuringScan);
        QVERIFY(w.form->isVisible());
        QVERIFY(progressHiddenAtEnd);
        // The scan's own text stands in the panel only until the list of all pictures is read
        // again after it: the pool reader empties the panel when no picture is missing. The
        // closing message keeps the figures.
        QCOMPARE(miscAtEnd, QString());
        // The question, the pool read's report that this host has no picture library for
        // LINE, and the closing message.
        QCOMPARE(w.prompts.boxes.size(), 3);
        QCOMPARE(w.prompts.boxes.at(1).text, QStringLiteral("Can't load library C:\\CC2\\fcwlang.dll"));
        // The single LINE entry of fcw32.mnu gives the 1 total icons.
        QCOMPARE(w.prompts.boxes.at(2).text,
            QStringLiteral("Scan: Complete! \r\nScanned 2 mnu/lst/pool files + 0 bitmap files, \r\nfor 1 total icons"));
        QVERIFY(w.form->isEnabled());
        QVERIFY(w.poolProgress()->isHidden());
        // The list of all pictures is written in the Pools folder (CustomPoolDir), holding the one
        // LINE entry of the host menu.
        QCOMPARE(
            w.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst")), QByteArray("_LINE:[Line]LINE;\r\n"));
    }

    // What the user sees while the picture scan runs and after it: the progress bar along
    // the foot of the pool and the status panel, whole, inside the window. The pictures go
    // to screenshots/ of the build folder.
    void screenshots()
    {
        Window w;
        // A pool view named PoolImageView is registered with the pool front, which lays the
        // progress bar along its foot (see poolProgress).
        auto* pool = new ImageView(w.form->centralWidget());
        pool->setObjectName(QStringLiteral("PoolImageView"));
        pool->setGeometry(20, 120, 500, 300);
        pool->show();
        w.form->poolFront().setPoolImageView(pool);
        // Forty bitmaps in the icon folder give the scan files to name in its panel while it runs.
        for (int i = 0; i < 40; ++i)
            w.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Pic%1.bmp").arg(i), "BM");
        QDir().mkpath(QStringLiteral(QV_BINARY_DIR "/screenshots"));
        const auto shot = [&](const QString& name) {
            // Fails through QVERIFY inside the lambda, which only returns from the lambda; the
            // test then fails on the recorded failure.
            const QImage image = w.form->grab().toImage();
            QVERIFY(image.save(QStringLiteral(QV_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png")));
        };
        const auto whole = [&](const QWidget* child) {
            // Maps the child's top-left corner into form coordinates and checks that the whole
            // rectangle lies inside the form.
            const QRect r(child->mapTo(w.form.get(), QPoint(0, 0)), child->size());
            return w.form->rect().contains(r);
        };
        bool grabbed = false;
        bool barWhole = false;
        bool miscWhole = false;
        // The scan lets pending events run after each pass: the first time its status
        // panel names a file, the window is taken.
        QTimer beat;
        // With a zero interval, the timer fires each time the event loop runs, and that happens
        // only when the scan lets events through.
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, w.form.get(), [&] {
            if (grabbed || !w.misc()->text().startsWith(QLatin1String("Scan: [")))
                return;
            grabbed = true;
            barWhole = w.poolProgress()->isVisible() && whole(w.poolProgress());
            // The panel counts as whole only when it is at least as wide as its size hint, so its
            // text is not cut off.
            miscWhole = whole(w.misc()) && w.misc()->width() >= w.misc()->sizeHint().width();
            shot(QStringLiteral("scanfront_during"));
        });
        beat.start();
        w.form->mnuScanAllPics_Click();
        // The timer is stopped before the checks, so no further grab can overwrite the flags.
        beat.stop();
        QVERIFY(grabbed);
        QVERIFY(barWhole);
        QVERIFY(miscWhole);
        // The pool read after the scan empties the panel (nothing is missing).
        QVERIFY(w.misc()->text().isEmpty());
        QVERIFY(whole(w.misc()));
        QCOMPARE(w.misc()->width() >= w.misc()->sizeHint().width(), true);
        shot(QStringLiteral("scanfront_after"));
    }

    // An empty AllPics value makes the scan fail. The last of the three boxes reports the error as
    // critical and system modal, and the window is enabled again afterwards.
    void scanError()
    {
        Window w;
        modIniUtil::WriteToIni(QStringLiteral("AllPics"), QString(), QStringLiteral("PICS"));
        w.form->mnuScanAllPics_Click();
        QCOMPARE(w.prompts.boxes.size(), 3);
        QCOMPARE(w.prompts.boxes.last().text, QStringLiteral("An error ocurred while scanning for AllPics"));
        QCOMPARE(w.prompts.boxes.last().style, int(modPrompt::vbCritical + modPrompt::vbSystemModal));
        QVERIFY(w.form->isEnabled());
    }

    // The bar sits along the bottom edge of the pool view, as wide as the view and as high as a
    // scroll bar. For example, with a 16-pixel extent, the view at (10,200) with size 300x150
    // gives the bar (10,334,300,16).
    void poolProgress()
    {
        Window w;
        auto* pool = new ImageView(w.form->centralWidget());
        pool->setObjectName(QStringLiteral("PoolImageView"));
        pool->setGeometry(10, 200, 300, 150);
        pool->show();
        w.form->poolFront().setPoolImageView(pool);
        modFrmMain::ScanProgress& bar = modFrmMain::poolFront().pbScanNewPoolProgress();
        bar.showProgress();
        QProgressBar* pb = w.poolProgress();
        QVERIFY(pb->isVisible());
        const int height = w.form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QCOMPARE(pb->geometry(), QRect(10, 350 - height, 300, height));
        QCOMPARE(pb->minimum(), 0);
        QCOMPARE(pb->maximum(), 100);
        bar.setProgressValue(41);
        QCOMPARE(pb->value(), 41);
        bar.hideProgress();
        QVERIFY(pb->isHidden());
    }

    // The command builder's bar and buttons, through the builder's front.
    void commandScan()
    {
        // Builds a command frame whose bar, grid and Add button are handed to a BuilderScanBar.
        // setBuilderFront then makes the command scan report through them.
        Window w;
        auto* frame = new QWidget(w.form->centralWidget());
        frame->setObjectName(QStringLiteral("fraCommands"));
        frame->setGeometry(0, 300, 400, 200);
        auto* pb = new QProgressBar(frame);
        pb->setObjectName(QStringLiteral("pbCmdBldrProgress"));
        pb->hide();
        auto* grid = new QWidget(frame);
        grid->setObjectName(QStringLiteral("sprCommands"));
        grid->setGeometry(0, 40, 400, 160);
        auto* add = new QPushButton(frame);
        add->setObjectName(QStringLiteral("cmdAddCmd"));
        frame->show();
        modFrmMain::BuilderScanBar builder(pb, grid, {add});
        modFrmMain::setBuilderFront(&builder);

        bool shownAtEnd = false;
        bool buttonHiddenAtEnd = false;
        QRect barAtEnd;
        modPrompt::setMsgBoxHandler([&](const modPrompt::MsgBoxCall& call) {
            w.prompts.boxes << call;
            if (call.title == QLatin1String("Command Builder Scan")) {
                shownAtEnd = pb->isVisible();
                buttonHiddenAtEnd = add->isHidden();
                barAtEnd = pb->geometry();
            }
            // Each box is answered with its first button. The closing box, titled "Command Builder
            // Scan", records the bar's visibility and geometry and the button's state at the
            // moment the scan ends.
            return modPrompt::firstButtonAnswer(call.style);
        });
        QVERIFY(modFrmMain::bScanForCommands(2));
        QVERIFY(shownAtEnd);
        QVERIFY(buttonHiddenAtEnd);
        // The grid's top is at y=40. Fifteen twips is one pixel at 96 dpi (1440 twips per inch),
        // so the bar fills the frame's width from y=0 down to a height of 39.
        QCOMPARE(barAtEnd, QRect(0, 0, 400, 39));  // down to 15 twips above the grid
        QCOMPARE(pb->value(), 100);
        QVERIFY(pb->isHidden());
        QVERIFY(add->isVisible());
        QCOMPARE(w.misc()->text(), QStringLiteral("Scan: Complete! 2 files, 2 cmds"));
    }

    void updateInternalBitmaps_data()
    {
        // answer is the reply to the first box; ran tells whether the update goes ahead.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ran");
        QTest::newRow("Yes") << int(modPrompt::vbYes) << true;
        QTest::newRow("No") << int(modPrompt::vbNo) << false;
    }
    void updateInternalBitmaps()
    {
        QFETCH(int, answer);
        QFETCH(bool, ran);
        Window w;
        // The DLL pool list starts with B before A. A run rewrites it as A then B, and No leaves
        // it as written.
        w.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"), "_B:[];\r\n_A:[];\r\n");
        w.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"), "");
        QString miscDuring;
        modPrompt::setMsgBoxHandler([&](const modPrompt::MsgBoxCall& call) {
            w.prompts.boxes << call;
            miscDuring = w.misc()->text();
            // Only the first box, the question, gets the row's answer; every later box gets OK.
            // Each box records the panel text at the moment it is shown.
            return w.prompts.boxes.size() == 1 ? answer : int(modPrompt::vbOK);
        });
        w.form->mnuUpdateInternalBitmaps_Click();
        QCOMPARE(w.prompts.boxes.first().text,
            QStringLiteral("This will add any missing or new internal CC2 bitmaps to the DLL and All pools.\r\n\r\n"
                           "Continue?"));
        // Only the low byte is compared, so any higher style flags are left out.
        QCOMPARE(w.prompts.boxes.first().style & 0xFF, int(modPrompt::vbYesNo + modPrompt::vbQuestion));
        // The library is missing: its box comes while the update runs.
        QCOMPARE(w.prompts.boxes.size(), ran ? 2 : 1);
        if (ran)
            QCOMPARE(miscDuring, QStringLiteral("Updating Internal Bitmaps..."));
        // The panel is empty afterwards whether or not the update ran.
        QCOMPARE(w.misc()->text(), QString());
        QCOMPARE(w.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst")),
            ran ? QByteArray("_A:[];\r\n_B:[];\r\n") : QByteArray("_B:[];\r\n_A:[];\r\n"));
    }

    void removeMissingIcons()
    {
        Window w;
        // The first pass answers No and shows that the question is the only box and that the panel
        // stays empty.
        w.prompts.answers << modPrompt::vbNo;
        w.form->mnuRemoveMissingIcons_Click();
        QCOMPARE(w.prompts.texts(),
            QStringList{
                QStringLiteral("This will remove any missing bitmaps from the current pool.\r\n\r\nContinue?")});
        QCOMPARE(w.misc()->text(), QString());

        // The window's pool view loses its missing pictures.
        glMaxFileSize = 8200;
        auto* pool = new ImageView(w.form->centralWidget());
        pool->setObjectName(QStringLiteral("PoolImageView"));
        pool->setGeometry(0, 0, 300, 100);
        w.form->poolFront().setPoolImageView(pool);
        // Only Here.bmp is written; Gone.bmp is never created.
        w.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Here.bmp"), "BM");
        QVERIFY(pool->bAddIcon(
            QStringLiteral("#Icons\\Gone.bmp"), QString(), QString(), QStringLiteral("Gone"), QStringLiteral("Gone")));
        QVERIFY(pool->bAddIcon(
            QStringLiteral("#Icons\\Here.bmp"), QString(), QString(), QStringLiteral("Here"), QStringLiteral("Here")));
        modPrompt::setMsgBoxHandler([&](const modPrompt::MsgBoxCall& call) {
            w.prompts.boxes << call;
            return int(modPrompt::vbYes);
        });
        // The "before" text shows that the removal clears the panel rather than leaving it
        // untouched.
        w.form->setMiscStatus(QStringLiteral("before"));
        w.form->mnuRemoveMissingIcons_Click();
        QCOMPARE(pool->ImageCount(), 1);
        // The one picture left is Here, whose key is kept in upper case.
        QCOMPARE(pool->sGetImgKey(1), QStringLiteral("HERE"));
        QCOMPARE(w.misc()->text(), QString());
    }
};

QTEST_MAIN(TestScanFront)
#include "tst_scanfront.moc"
