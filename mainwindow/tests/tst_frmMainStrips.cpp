/*
 * Tests that the main window builds its set and pool strip buttons from the host folder's ini and
 * menu files, lays them out at wide and narrow widths without clipping or overlap, pages them and
 * brings them back on resize, and that the save-set dialog and the menu chooser show matching
 * strips. Each test builds a Window, which sets the service globals, writes the ini, the menu
 * files and the arrow pictures into a program folder, and then creates frmMain. Its destructor
 * undoes this in reverse order. Two helpers check the geometry of a frame's shown children and
 * optionally save screenshots.
 */
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainStrips.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/IconBarsSetHost.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmSaveIconBarSet.h"
#include "testsupport/qvtest.h"

#include "platform/pelibrary.h"
#include "platform/screen.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A host folder with six applications (the fifth without its menu file), the program's own
// arrow pictures, and a main window.
struct Window {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;

    Window()
    {
        // Fixed at 15 twips per pixel so that the pixel sizes checked below, such as 160 and 3 +
        // 5, do not depend on the screen; the destructor resets it with 0, 0.
        plat::setTwipsPerPixelForTests(15, 15);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        // CC2 comes first and the loop adds five more, giving the six applications that
        // registryMakesTheButtons expects in giNumApps.
        QByteArray apps = "[PICS]\r\nAppPics=ExePics\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n";
        for (const char* name : {"DD2", "SYM", "CD3", "XP", "CS"}) {
            apps += QByteArray("IconPool") + name + '=' + QByteArray(name).toLower() + ".mnu\r\n";
            // XP's menu file is never written, so the fifth application (index 4) is the one whose
            // buttons come out disabled.
            if (QByteArray(name) != "XP")
                pf.writeFile(
                    QStringLiteral("C:\\CC2\\") + QString::fromLatin1(name).toLower() + QStringLiteral(".mnu"), "x");
        }
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.mnu"), "x");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), apps);
        const QDir pictures(QStringLiteral(QV_SOURCE_DIR "/data/ExePics"));
        for (const QString& f : pictures.entryList(QDir::Files)) {
            QFile in(pictures.filePath(f));
            QVERIFY(in.open(QIODevice::ReadOnly));
            pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\") + f, in.readAll());
        }
        // The cache is cleared before frmMain is made so that the pictures just written are the
        // ones read.
        AppStrip::clearPictureCache();
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
    }
    ~Window()
    {
        // The form goes first, while the globals and caches it may still use during destruction
        // are alive.
        form.reset();
        AppStrip::clearPictureCache();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
        plat::pe::clearLibraryCache();
    }

    // findChild searches every descendant of the form, not only direct children, and returns null
    // when no object has that name.
    template <typename T = QWidget> T* find(const QString& name) const { return form->findChild<T*>(name); }
};

// The shown children of a frame stay inside it and never overlap one another.
void verifyNothingClippedOrOverlapping(const QWidget* frame)
{
    // Only the frame's direct children are taken, so their geometry is already in the frame's
    // coordinates and can be compared with frame->rect().
    QList<const QWidget*> shown;
    for (const QObject* o : frame->children())
        if (const auto* w = qobject_cast<const QWidget*>(o); w && w->isVisibleTo(frame) && !w->geometry().isEmpty())
            shown << w;
    // Requiring more than three shown widgets keeps an empty or hidden frame from passing the
    // checks vacuously.
    QVERIFY(shown.size() > 3);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QVERIFY2(frame->rect().contains(shown[i]->geometry()), qPrintable(shown[i]->objectName()));
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                qPrintable(shown[i]->objectName() + QStringLiteral(" / ") + shown[j]->objectName()));
    }
}

// QV_SCREENSHOTS=<folder> keeps a picture of each place for a look.
void keep(QWidget& w, const QString& name)
{
    const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
    if (!folder.isEmpty())
        w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// The main window's two strips in their frames, and the dialogs' strips beside them.
class TestFrmMainStrips : public QObject
{
    Q_OBJECT
private slots:
    void registryMakesTheButtons()
    {
        Window w;
        // 6 is CC2 plus the five loop entries.
        QCOMPARE(giNumApps, qint16(6));
        auto* set0 = w.find<StripButton>(QStringLiteral("optIconBarSet(0)"));
        auto* pool0 = w.find<StripButton>(QStringLiteral("optIconPool(0)"));
        QVERIFY(set0 && pool0);
        QCOMPARE(set0->parentWidget(), w.find(QStringLiteral("picIconSetButtons")));
        QCOMPARE(pool0->text(), QStringLiteral("CC2"));
        QVERIFY(set0->text().isEmpty());
        // A set button shows only a picture; its tooltip carries the menu path.
        QCOMPARE(set0->toolTip(), QStringLiteral("C:\\CC2\\fcw32.mnu"));
        QCOMPARE(pool0->toolTip(), QStringLiteral("C:\\CC2\\fcw32.mnu"));
        QVERIFY(!w.find(QStringLiteral("optIconBarSet(4)"))->isEnabled());
        QVERIFY(!w.find(QStringLiteral("optIconPool(4)"))->isEnabled());
        QVERIFY(w.find(QStringLiteral("optIconBarSet(5)"))->isEnabled());
        // Indexes run 0 to 5 for six applications, so 6 must not exist.
        QVERIFY(!w.find(QStringLiteral("optIconBarSet(6)")));
        // Buttons numbered 51 and above exist whatever the application count.
        for (const char* fixed :
            {"optIconBarSet(51)", "optIconBarSet(52)", "optIconPool(51)", "optIconPool(52)", "optIconPool(53)"})
            QVERIFY2(w.find(QString::fromLatin1(fixed)), fixed);
        QCOMPARE(w.find<StripButton>(QStringLiteral("optIconPool(53)"))->text(), QStringLiteral("DLL"));
    }

    // Wide: every button fits, no arrow box; the pool row stands against the fixed buttons
    // and the search box takes the room. Narrow: arrows. Either way nothing is clipped or
    // overlaps in the set frame and the pool header.
    void framesAtWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("setArrows");
        QTest::addColumn<bool>("poolArrows");
        QTest::newRow("wide") << 1100 << false << false;
        QTest::newRow("narrow") << 600 << true << true;
    }
    void framesAtWidths()
    {
        QFETCH(int, width);
        QFETCH(bool, setArrows);
        QFETCH(bool, poolArrows);
        Window w;
        w.form->resize(width, 600);
        w.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QWidget* setFrame = w.find(QStringLiteral("fraSelectIconBarSet"));
        QWidget* poolFrame = w.find(QStringLiteral("fraPool"));
        QCOMPARE(w.find(QStringLiteral("picIconSetAdvance(0)"))->isVisibleTo(setFrame), setArrows);
        QCOMPARE(w.find(QStringLiteral("picIconPoolAdvance(1)"))->isVisibleTo(poolFrame), poolArrows);
        QWidget* search = w.find(QStringLiteral("fraSearch"));
        if (poolArrows) {
            // With arrows showing, the search box keeps a fixed 160 pixels; with room to spare it
            // grows past that.
            QCOMPARE(search->width(), 160);
        } else {
            QVERIFY(search->width() > 160);
            // The row ends three pixels and a box short of DLL.
            const QWidget* row = w.find(QStringLiteral("picIconPoolButtons"));
            // The gap is 3 pixels plus a 5-pixel box, so the pool row's right edge sits 8 pixels
            // left of DLL's x.
            QCOMPARE(w.find(QStringLiteral("optIconPool(53)"))->x() - (row->x() + row->width()), 3 + 5);
        }
        // The text box is 10 pixels narrower than its frame, 6 plus 4 of margin.
        QCOMPARE(w.find(QStringLiteral("txtFindPic"))->width(), search->width() - 6 - 4);
        verifyNothingClippedOrOverlapping(setFrame);
        verifyNothingClippedOrOverlapping(poolFrame);
        keep(*w.form, QStringLiteral("frmMain-%1").arg(width));
    }

    // Paging moves the row; the next layout (a resize) brings both rows home.
    void resizeBringsTheRowsHome()
    {
        Window w;
        // 480 pixels is narrow enough that both strips need their arrow boxes to page.
        w.form->resize(480, 600);
        w.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        AppStrip* set = w.form->strips().setStrip;
        AppStrip* pool = w.form->strips().poolStrip;
        QTest::mouseClick(w.find(QStringLiteral("picNextSet(0)")), Qt::LeftButton);
        QTest::mouseClick(w.find(QStringLiteral("picNextPool(1)")), Qt::LeftButton);
        // One click on next moves a strip one button along, so its shift goes from 0 to -1 and
        // button 0 leaves the visible area.
        QCOMPARE(set->shift(), -1);
        QCOMPARE(pool->shift(), -1);
        QVERIFY(!w.find(QStringLiteral("optIconPool(0)"))->isVisibleTo(w.find(QStringLiteral("fraPool"))));
        w.form->resize(500, 600);
        // The resize is delivered asynchronously, so QTRY waits for the layout that resets both
        // shifts to 0.
        QTRY_COMPARE(set->shift(), 0);
        QCOMPARE(pool->shift(), 0);
        QCOMPARE(w.find(QStringLiteral("optIconPool(0)"))->x(), 0);
    }

    // The save-set dialog copies the window's set buttons, the chooser the dialog's.
    void dialogsShowTheirStrips()
    {
        Window w;
        // The saver draws its set buttons from the window's set-writer host, and the chooser takes
        // the saver as its source.
        frmSaveIconBarSet saver(w.form->setWriterHost());
        frmChooseMenu chooser(&saver);
        const QList<QDialog*> dialogs{&saver, &chooser};
        for (QDialog* d : dialogs) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            // Only a direct child frame counts, so a nested frame with the same name would not be
            // found here.
            auto* frame = d->findChild<QWidget*>(QStringLiteral("fraSelectToolbarSet"), Qt::FindDirectChildrenOnly);
            QVERIFY(frame);
            auto* b4 = frame->findChild<StripButton*>(QStringLiteral("optIconBarSet(4)"));
            QVERIFY(b4 && !b4->isEnabled());
            // The copied button must carry the same picture as the main window's disabled index-4
            // button.
            QCOMPARE(b4->picture(), w.find<StripButton>(QStringLiteral("optIconBarSet(4)"))->picture());
            verifyNothingClippedOrOverlapping(frame);
            keep(*d, d->objectName());
        }
    }
};

QTEST_MAIN(TestFrmMainStrips)
#include "tst_frmMainStrips.moc"
