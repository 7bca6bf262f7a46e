/*
 * Tests the two views of a bar button's properties that the main window offers. Each test builds a
 * Window over a program folder holding a config file and X.gif, then fills the Button Info panel
 * through its controller, as a click on a bar button would. One test opens the full properties
 * dialog from the menu item and from F4 and checks that it shows the panel's data. The other
 * checks the brief strip in the pool frame: its fields, its place under the pool view, how it
 * follows a resize, and that F3 hides it again.
 */
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainPools.h"

#include "buttonedit/core/globals.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "iconviews/ImageView.h"
#include "platform/pelibrary.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "testsupport/qvtest.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A main window over a program folder holding the shipped missing-picture stand-in X.gif.
struct Window {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;

    Window()
    {
        // 15 twips per pixel lets twip-based sizes come out as whole pixels; the destructor passes
        // 0, 0 again.
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        QFile shipped(QStringLiteral(QV_SOURCE_DIR "/data/ExePics/X.gif"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\X.gif"), shipped.readAll());
        // The picture cache is cleared here and again in the destructor, so each window loads
        // X.gif from this folder rather than keeping pictures from another test.
        AppStrip::clearPictureCache();
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
    }
    ~Window()
    {
        // The window goes first, before the globals it was built on are reset.
        form.reset();
        AppStrip::clearPictureCache();
        gbSplitCommandLines = false;
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
        plat::pe::clearLibraryCache();
    }

    // Defaults to QWidget; gives null when no child has that object name.
    template <typename T = QWidget> T* find(const QString& name) const { return form->findChild<T*>(name); }
    void trigger(const char* item) const { find<QAction>(QString::fromLatin1(item))->trigger(); }
    // The panel showing a bar button, as a click on it fills it.
    void showInPanel(const QString& tag, const QString& idx) const
    {
        form->buttonInfo().controller().sPrepareAndSetButtonInfo(tag, idx);
    }
};

}  // namespace

class tst_iconpropertiesviews : public QObject
{
    Q_OBJECT
private slots:
    // The full view shows what the panel shows; the menu item and F4 open it.
    void fullViewFromThePanel()
    {
        Window w;
        // The dialog rebuilds its line from this tag: POS:204 gives #204, the picture ARC, the tip
        // in brackets and the command |AR, as the comparison below expects; MISSING:1 makes it
        // show X.gif.
        w.showInPanel(QStringLiteral("KEY:ARC;BMP:ARC;TIP:Arc;CMD:|AR`POS:204;MISSING:1;"), QStringLiteral("5"));
        QStringList seen;
        bool pictureShown = false;
        // The fields are read while the dialog is still modal; returning 0 then closes it.
        w.prompts.onModal = [&](QDialog& d) {
            seen << d.objectName() << d.windowTitle() << d.findChild<QLineEdit*>(QStringLiteral("txtLine"))->text()
                 << d.findChild<QLineEdit*>(QStringLiteral("txtIdx"))->text()
                 << d.findChild<QLabel*>(QStringLiteral("picMissing"))->toolTip();
            // A non-null pixmap shows that X.gif was found in the program folder.
            pictureShown = !d.findChild<QLabel*>(QStringLiteral("picMissing"))->pixmap().isNull();
            return 0;
        };
        w.trigger("mnuIconProperties");
        QCOMPARE(seen,
            QStringList({QStringLiteral("frmCommandLine"), QStringLiteral("Button Properties: ARC"),
                QStringLiteral("#204,ARC:[Arc]|AR;"), QStringLiteral("5"), QStringLiteral("Missing Picture")}));
        QVERIFY(pictureShown);
        // Cleared so that only the dialog F4 opens is checked.
        seen.clear();
        QTest::keyClick(w.form.get(), Qt::Key_F4);
        QCOMPARE(seen.value(0), QStringLiteral("frmCommandLine"));
    }

    // The brief strip sits in the pool frame under the pool view, holds the panel's key,
    // index and tag, and keeps its place when the window is resized.
    void briefStripInThePoolFrame()
    {
        Window w;
        w.form->resize(1000, 700);
        w.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QWidget* strip = w.find(QStringLiteral("fraKeyAndIndex"));
        QVERIFY(strip);
        QCOMPARE(strip->parentWidget()->objectName(), QStringLiteral("fraPool"));
        // Filling the panel fills the strip too, but the strip stays hidden until the brief view
        // is turned on.
        QVERIFY(strip->isHidden());
        ImageView* view = w.form->pools().PoolImageView;
        // The view's geometry before the strip shows, so the restored view can be compared with
        // it.
        const QRect full = view->geometry();

        w.showInPanel(QStringLiteral("KEY:ARC;BMP:ARC;TIP:Arc;CMD:|AR`POS:204;"), QStringLiteral("5"));
        QCOMPARE(strip->findChild<QLineEdit*>(QStringLiteral("txtKey"))->text(), QStringLiteral("ARC"));
        QCOMPARE(strip->findChild<QLineEdit*>(QStringLiteral("txtIdx"))->text(), QStringLiteral("5"));
        QCOMPARE(strip->findChild<QLineEdit*>(QStringLiteral("txtTag"))->text(),
            QStringLiteral("KEY:ARC;BMP:ARC;TIP:Arc;CMD:|AR`POS:204;"));

        w.trigger("mnuIconPropertiesBrief");
        QVERIFY(strip->isVisible());
        // The view loses the strip's height plus 2 pixels: a 30-pixel strip shrinks the view by
        // 32, and the strip starts one pixel below the view's bottom.
        QCOMPARE(view->height(), full.height() - strip->height() - 2);
        QCOMPARE(strip->y(), view->geometry().bottom() + 1);

        w.form->resize(1100, 800);
        // QTRY because the relayout after a resize may only finish on later events.
        QTRY_VERIFY(view->width() > full.width());
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->y(), view->geometry().bottom() + 1);
        QCOMPARE(strip->width(), view->width() - 4);

        QTest::keyClick(w.form.get(), Qt::Key_F3);
        QVERIFY(strip->isHidden());
        w.form->resize(1000, 700);
        // Once hidden, the strip gives the view back exactly its first geometry.
        QTRY_COMPARE(view->geometry(), full);
    }
};

QTEST_MAIN(tst_iconpropertiesviews)
#include "tst_iconpropertiesviews.moc"
