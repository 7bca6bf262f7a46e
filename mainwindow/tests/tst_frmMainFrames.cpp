// The frame layout applied to the main window on a copy of the demo host: with bars docked
// on all four sides the frames fill the middle without overlapping the bars or each other,
// no shown control is cut off by its frame, the exit button closes the window and a
// minimised window is left alone. The holder view and the Pools help button at the pool
// header's right end, and the resize's re-layout with its hidden panels and drawing lock.
// QV_SCREENSHOTS names a folder for pictures of the window.

#include "buttonedit/core/panelrules.h"
#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainHolder.h"
#include "mainwindow/frmMainStrips.h"
#include "platform/shell.h"
#include "services/core/ButtonTag.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"
#include "testsupport/rightclick.h"
#include "wheelcontrol/Rotavex.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

namespace {

const QString kBuiltHost = qvtest::demoHost();

// A copy of the demo host with its three applications and the host's set loaded.
struct DemoWindow {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    std::unique_ptr<frmMain> form;

    DemoWindow()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        computePixelSizes();
        pf.copyTree(kBuiltHost, QStringLiteral("C:\\CC2"));
        // The program's own pictures: the trash, the strips' arrows, the bar names, the
        // holder's; and the bitmaps its first run copies into the host's icons.
        for (const char* folder : {"ExePics", "Icons"}) {
            const QDir pictures(QStringLiteral(QV_SOURCE_DIR "/data/") + QLatin1String(folder));
            for (const QString& f : pictures.entryList(QDir::Files)) {
                QFile in(pictures.filePath(f));
                if (in.open(QIODevice::ReadOnly))
                    pf.writeFile(QStringLiteral("C:\\Quorvane\\") + QLatin1String(folder) + u'\\' + f, in.readAll());
            }
        }
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nAppPics=ExePics\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n"
            "AllPics=AllPics.Lst\r\n[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang."
            "Lst\r\n"
            "ShowMissingIconsOnLoadPool=False\r\n[ALIGNMENT]\r\nView=Custom\r\n[SETS]\r\nCustomSetDirDefault=Sets\r\n");
        // The pool lists the program's first run puts in its pool folder for this host.
        for (const auto& [from, to] :
            {std::pair{"AllPics_6038.Lst", "AllPics.Lst"}, std::pair{"Lang_6038.Lst", "Lang.Lst"}}) {
            QFile in(QStringLiteral(QV_SOURCE_DIR "/data/Backup/") + QLatin1String(from));
            if (in.open(QIODevice::ReadOnly))
                pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\") + QLatin1String(to), in.readAll());
        }
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        prompts.onModal = [](QDialog& d) {
            if (auto* q = dynamic_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
            return 0;
        };
        form = std::make_unique<frmMain>();
        form->show();
        if (auto* host = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(0)"))) {
            QTest::mousePress(host, Qt::LeftButton);
            QTest::mouseRelease(host, Qt::LeftButton);
        }
    }
    ~DemoWindow()
    {
        form.reset();
        resetServiceGlobals();
    }

    // Two bars on each edge, then the window at w x h pixels.
    void dockAllSidesAt(int w, int h)
    {
        giBarAlign = {2, 2, 1, 1, 3, 3, 4, 4};
        // What the window's show still has on its way (its frame fitted to the remembered
        // outer size) comes first, or it would undo this size.
        QCoreApplication::processEvents();
        form->resize(w, h);
        QCoreApplication::processEvents();
        form->AlignBars(true);
    }
    QWidget* child(const QString& name) const { return form->findChild<QWidget*>(name); }
    ImageView* holder() const { return form->holder().ImageViewHolder; }
    QRect inArea(const QWidget* w) const { return QRect(w->mapTo(form->centralWidget(), QPoint(0, 0)), w->size()); }
};

// Shown direct children of a frame that reach outside it, or overlap a shown sibling.
QStringList clippedOrOverlapping(const QWidget* frame)
{
    QStringList faults;
    QList<const QWidget*> shown;
    for (const QObject* o : frame->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isHidden() || w->width() == 0 || w->height() == 0)
            continue;
        if (!frame->rect().contains(w->geometry()))
            faults << w->objectName() + QStringLiteral(" cut off");
        for (const QWidget* other : std::as_const(shown))
            if (w->geometry().intersects(other->geometry()))
                faults << w->objectName() + QStringLiteral(" over ") + other->objectName();
        shown << w;
    }
    return faults;
}

// Shown buttons under a widget whose caption is wider than the room the style leaves for
// it inside the button's frame; with the two widths.
QStringList captionsCutOff(const QWidget* frame)
{
    QStringList faults;
    for (const QPushButton* b : frame->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(frame) || b->text().isEmpty())
            continue;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        const int text = b->fontMetrics().horizontalAdvance(b->text());
        if (text > room.width())
            faults << QStringLiteral("%1 \"%2\" %3 > %4").arg(b->objectName(), b->text()).arg(text).arg(room.width());
    }
    return faults;
}

// Where a group box draws its title, in its parent's coordinates.
QRect titleRect(const QGroupBox* box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect r = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    return r.translated(box->pos());
}

// Shown group boxes inside a frame whose titles touch the frame's own title.
QStringList titlesTouchingTheCaption(const QGroupBox* frame)
{
    QStringList faults;
    const QRect caption = titleRect(frame).translated(-frame->pos());
    for (const QGroupBox* box : frame->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
        if (box->isHidden() || box->title().isEmpty())
            continue;
        // Touching counts: a pixel between them at the least.
        if (titleRect(box).adjusted(-1, -1, 1, 1).intersects(caption))
            faults << QStringLiteral("%1 title (%2,%3 %4x%5) against %6 title (%7,%8 %9x%10)")
                          .arg(box->objectName())
                          .arg(titleRect(box).x())
                          .arg(titleRect(box).y())
                          .arg(titleRect(box).width())
                          .arg(titleRect(box).height())
                          .arg(frame->objectName())
                          .arg(caption.x())
                          .arg(caption.y())
                          .arg(caption.width())
                          .arg(caption.height());
    }
    return faults;
}

// The pictures of an image view that lie wholly in its viewport.
int picturesInSight(const ImageView* view)
{
    const QRect viewport(0, 0, view->hWnd()->width() * 15, view->hWnd()->height() * 15);
    int n = 0;
    for (qint32 i = 1; i <= view->ImageCount(); ++i) {
        const ImageView::ElementState e = view->element(i);
        if (e.imageVisible && e.hasPicture && viewport.contains(e.image))
            ++n;
    }
    return n;
}

// As many pictures as whole cells fit in the view's width and height, from the top row.
int cellsInSight(const ImageView* view)
{
    const int cell = view->CellWidth() / 15;
    const int pitch = view->ImageSizeV() + view->SpaceV();
    // The last cell of a row needs no space after it.
    const int columns = (view->hWnd()->width() + view->SpaceH()) / std::max(cell, 1);
    const int rows = view->hWnd()->height() / std::max(pitch, 1);
    return columns * rows;
}

}  // namespace

class TestFrmMainFrames : public QObject
{
    Q_OBJECT
private slots:
    void barsOnAllSides_data();
    void barsOnAllSides();
    void splitModeAddsARow();
    void passDuringAScanKeepsTheWindowDisabled();
    void exitButtonClosesTheWindow();
    void minimisedWindowIsLeftAlone();
    void holderAndHelpButtonAtTheirPlaces_data();
    void holderAndHelpButtonAtTheirPlaces();
    void holderHoldsItsTwelvePictures();
    void holderClickFillsButtonInfo();
    void wheelOverTheHolderScrollsIt();
    void helpButtonsOpenTheirTopics_data();
    void helpButtonsOpenTheirTopics();
    void frameButtonTooltips();
    void showMainPanels_data();
    void showMainPanels();
    void resizeLaysOutUnderTheDrawingLock();
    void ctrlRightClickCentresTheWindow_data();
    void ctrlRightClickCentresTheWindow();
};

void TestFrmMainFrames::barsOnAllSides_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void TestFrmMainFrames::barsOnAllSides()
{
    QFETCH(QSize, size);
    DemoWindow w;
    w.dockAllSidesAt(size.width(), size.height());
    QCOMPARE(w.form->size(), size);
    QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("MnuFile"))->text(),
        QStringLiteral("IconBar Set: C:\\CC2\\fcw32.mnu"));
    // The pool the start chose, the list of all pictures, by its file.
    QCOMPARE(w.form->findChild<QLabel*>(QStringLiteral("PoolFile"))->text(),
        QStringLiteral("Pool: C:\\Quorvane\\Pools\\AllPics.Lst"));

    QWidget* setFrame = w.child(QStringLiteral("fraSelectIconBarSet"));
    QWidget* pool = w.child(QStringLiteral("fraPool"));
    QWidget* exit = w.child(QStringLiteral("cmdExit"));
    QWidget* info = w.child(QStringLiteral("fraButtonInfo"));
    QVERIFY(setFrame && pool && exit && info);
    const QList<QWidget*> frames = {setFrame, info, pool, exit};
    for (QWidget* f : frames)
        QVERIFY2(f->isVisible() && f->width() > 0 && f->height() > 0, qPrintable(f->objectName()));

    // The frames stay inside the middle: clear of every docked bar and of each other.
    for (int i = 0; i < 8; ++i) {
        const IconBar* bar = w.form->cc2IconBar[i];
        QVERIFY(bar->isVisible());
        for (QWidget* f : frames)
            QVERIFY2(!w.inArea(f).intersects(bar->geometry()),
                qPrintable(f->objectName() + QStringLiteral(" over bar ") + QString::number(i)));
    }
    for (int i = 0; i < frames.size(); ++i)
        for (int j = i + 1; j < frames.size(); ++j)
            QVERIFY2(!w.inArea(frames[i]).intersects(w.inArea(frames[j])),
                qPrintable(frames[i]->objectName() + QStringLiteral(" over ") + frames[j]->objectName()));
    QVERIFY(w.form->centralWidget()->rect().contains(w.inArea(pool)));

    // Inside the frames nothing shown is cut off or covers its neighbour.
    QCOMPARE(clippedOrOverlapping(setFrame), QStringList());
    QCOMPARE(clippedOrOverlapping(pool), QStringList());
    QCOMPARE(clippedOrOverlapping(info), QStringList());
    // Every caption whole inside its button; the search frame's title clear of the pool's.
    const QStringList cut = captionsCutOff(w.form->centralWidget());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QStringList touching = titlesTouchingTheCaption(qobject_cast<QGroupBox*>(pool));
    QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
    // The holder shows as many of its pictures as its place has room for.
    ImageView* holder = w.holder();
    QVERIFY(holder->isVisible());
    QCOMPARE(picturesInSight(holder), std::min<int>(holder->ImageCount(), cellsInSight(holder)));
    for (const char* name : {"optIconBarSet(52)", "cmdSaveIconBarSet", "cmdHelpIconBarSet", "optIconBarSet(51)",
             "picTrash(0)", "picTrash(1)", "labChooseCC2App", "PoolImageView", "optIconPool(53)", "txtPosition",
             "txtIcon", "txtTooltip", "txtCommand", "cmdSplitCommandLines", "chkCommands", "cmdShowIconBarNames"})
        QVERIFY2(w.child(QString::fromLatin1(name))->isVisible(), name);

    const QString folder = qEnvironmentVariable("QV_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(w.form->grab().save(folder + QStringLiteral("/frames-%1x%2.png").arg(size.width()).arg(size.height())));
}

// The Split button gives Button Info a third row (975 twips become 1305) and the pool
// frame moves down by it; the right-click box shows only then.
void TestFrmMainFrames::splitModeAddsARow()
{
    DemoWindow w;
    w.dockAllSidesAt(1000, 700);
    QWidget* info = w.child(QStringLiteral("fraButtonInfo"));
    QWidget* pool = w.child(QStringLiteral("fraPool"));
    QWidget* second = w.child(QStringLiteral("txtCommand2"));
    QCOMPARE(info->height(), 975 / 15);
    QVERIFY(!second->isVisible());
    const int poolTop = pool->y();
    QTest::mouseClick(w.child(QStringLiteral("cmdSplitCommandLines")), Qt::LeftButton);
    QCOMPARE(info->height(), 1305 / 15);
    QCOMPARE(pool->y(), poolTop + (1305 - 975) / 15);
    QVERIFY(second->isVisible());
    QVERIFY(!w.inArea(info).intersects(w.inArea(pool)));
    QCOMPARE(clippedOrOverlapping(info), QStringList());
}

// A scan disables the window and lets events through; a resize then must not enable it,
// or the window could be closed in the middle of the scan.
void TestFrmMainFrames::passDuringAScanKeepsTheWindowDisabled()
{
    DemoWindow w;
    w.dockAllSidesAt(1000, 700);
    w.form->setMainEnabled(false);
    w.dockAllSidesAt(1100, 750);
    QVERIFY(!w.form->isEnabled());
    w.form->setMainEnabled(true);
    QVERIFY(w.form->isEnabled());
    QVERIFY(w.child(QStringLiteral("PoolImageView"))->isEnabled());
}

void TestFrmMainFrames::exitButtonClosesTheWindow()
{
    qvtest::ExitRecorder exits;
    DemoWindow w;
    QVERIFY(w.form->isVisible());
    QTest::mouseClick(w.form->frames().cmdExit, Qt::LeftButton);
    QVERIFY(!w.form->isVisible());
    QCOMPARE(exits.calls, 1);
}

void TestFrmMainFrames::minimisedWindowIsLeftAlone()
{
    DemoWindow w;
    w.dockAllSidesAt(1000, 700);
    QWidget* pool = w.child(QStringLiteral("fraPool"));
    QWidget* view = w.child(QStringLiteral("PoolImageView"));
    const QRect before = pool->geometry();
    w.form->showMinimized();
    QVERIFY(w.form->isMinimized());
    w.form->CenterFrames(0, 0, 0, 0);
    QCOMPARE(pool->geometry(), before);
    QVERIFY(w.form->frames().lastLayout().skipped);
    QVERIFY(view->isEnabled());
}

// The holder view and the Pools help button at the right end of the pool header, the
// divider line under it: where the layout put them, in twips, shown while they fit.
void TestFrmMainFrames::holderAndHelpButtonAtTheirPlaces_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("holderShown");
    QTest::newRow("800x600") << QSize(800, 600) << true;
    QTest::newRow("1280x800") << QSize(1280, 800) << true;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << true;
    // A pass that counts bars enough at the sides to leave the pool frame 1080 to 1500
    // twips wide: room for the help button, none for the holder. (The window itself keeps
    // a middle wider than that.)
    QTest::newRow("narrow pool frame") << QSize(1000, 700) << false;
}

void TestFrmMainFrames::holderAndHelpButtonAtTheirPlaces()
{
    QFETCH(QSize, size);
    QFETCH(bool, holderShown);
    DemoWindow w;
    w.dockAllSidesAt(size.width(), size.height());
    if (!holderShown) {
        const int formWidth = (w.form->centralWidget()->width() + 6) * 15;
        const int bars = (formWidth - 150 - 1500 + 419) / 420;
        w.form->CenterFrames(bars / 2, 0, bars - bars / 2, 0);
    }
    const framelayout::Layout& out = w.form->frames().lastLayout();
    QWidget* pool = w.child(QStringLiteral("fraPool"));
    const auto twips = [](const QWidget* c) {
        return framelayout::Place{c->x() * 15, c->y() * 15, c->width() * 15, c->height() * 15, !c->isHidden()};
    };
    QWidget* holder = w.child(QStringLiteral("ImageViewHolder"));
    QWidget* help = w.child(QStringLiteral("cmdHelpIconPool"));
    QWidget* line = w.child(QStringLiteral("linPool"));
    QVERIFY(holder && help && line);
    for (QWidget* c : {holder, help, line})
        QCOMPARE(c->parentWidget(), pool);
    QCOMPARE(twips(holder), out.ImageViewHolder);
    QCOMPARE(twips(help), out.cmdHelpIconPool);
    QCOMPARE(out.ImageViewHolder.visible, holderShown);
    if (holderShown) {
        // The holder ends where the help button starts; the button ends two pixels inside
        // the frame.
        QCOMPARE(holder->geometry().right() + 1, help->x());
        QCOMPARE(help->geometry().right() + 1, out.fraPool.width / 15 - 2);
        QCOMPARE(out.ImageViewHolder, (framelayout::Place{out.cmdHelpIconPool.left - 1050, 150, 1050, 570}));
    }
    QVERIFY(help->isVisible());
    // The line: one pixel high, on the row under the header, above the pool view.
    QCOMPARE(line->x() * 15, out.linPool.left);
    QCOMPARE(line->y() * 15, out.linPool.top);
    QCOMPARE(line->width() * 15, out.linPool.width);
    QCOMPARE(line->height(), 1);
    QVERIFY(line->isVisible());
    QVERIFY(line->geometry().bottom() < w.child(QStringLiteral("PoolImageView"))->y());
    if (holderShown)
        QCOMPARE(clippedOrOverlapping(pool), QStringList());
}

// The holder's twelve pictures on the demo host: the separator and the placeholder from
// the program's picture folder, the ten proxies the first run copied into the host's icons.
void TestFrmMainFrames::holderHoldsItsTwelvePictures()
{
    DemoWindow w;
    ImageView* holder = w.holder();
    QVERIFY(holder->isVisible());
    QVERIFY(!holder->bShowLabels());
    QVERIFY(!holder->bScrollBarShown());
    QVERIFY(holder->scrollBar()->isHidden());
    QStringList keys;
    QStringList paths;
    for (qint32 i = 1; i <= holder->ImageCount(); ++i) {
        keys << holder->sGetImgKey(i);
        paths << holder->sGetImgPath(i);
        const ButtonTag tag(holder->sGetImgTag(i));
        QCOMPARE(tag.value(u"DLL"), QStringLiteral("0"));
        QCOMPARE(tag.value(u"BMP"), tag.value(u"KEY"));
        QCOMPARE(holder->sGetImgCmd(i), QString());
        holder->LoadImagePicture(i);
        QVERIFY2(holder->sGetImgMissing(i) != QLatin1String("1"), qPrintable(paths.last()));
        QVERIFY(!holder->pGetImgPic(i).isNull());
    }
    QStringList wantKeys = {QStringLiteral("SEPARATOR"), QStringLiteral("MISSING")};
    QStringList wantPaths = {
        QStringLiteral("C:\\Quorvane\\ExePics\\Separator.gif"), QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif")};
    for (int k = 0; k <= 9; ++k) {
        wantKeys << QStringLiteral("PROXY%1").arg(k);
        wantPaths << QStringLiteral("C:\\CC2\\Icons\\Proxy%1.bmp").arg(k);
    }
    QCOMPARE(keys, wantKeys);
    QCOMPARE(paths, wantPaths);
    // The pictures in sight are loaded, and a drag from the holder says where it came from.
    QVERIFY(!holder->VisibleList().isEmpty());
    for (qint32 i : holder->VisibleList())
        QVERIFY(holder->element(i).hasPicture);
    QMimeData data;
    int effects = 0;
    QVERIFY(holder->StartImageDrag(3, data, effects));
    QVERIFY(data.text().endsWith(QLatin1String("SRC:HOLD;")));
}

void TestFrmMainFrames::holderClickFillsButtonInfo()
{
    DemoWindow w;
    w.dockAllSidesAt(1280, 800);
    ImageView* holder = w.holder();
    const ImageView::ElementState e = holder->element(3);
    QVERIFY(e.imageVisible);
    QTest::mouseClick(holder->hWnd(), Qt::LeftButton, {}, QPoint(e.image.center().x() / 15, e.image.center().y() / 15));
    QCOMPARE(holder->SelectedIndex(), 3);
    QCOMPARE(w.form->buttonInfo().controller().selected(), buttoninfo::Selected::Holder);
    QCOMPARE(w.form->buttonInfo().frame().txtIcon->text(), QStringLiteral("Proxy0"));
}

void TestFrmMainFrames::wheelOverTheHolderScrollsIt()
{
    DemoWindow w;
    w.dockAllSidesAt(1280, 800);
    ImageView* holder = w.holder();
    QVERIFY(holder->scrollBar()->maximum() > 0);
    QCOMPARE(holder->scrollBar()->value(), 0);
    auto* rv = w.form->findChild<Rotavex*>(QStringLiteral("rvMain"));
    QVERIFY(rv);
    // One notch towards the user is one row on; the pool view stays.
    emit rv->WheelRotate(qint16(-1), 0, 0, 0, holder);
    QCOMPARE(holder->scrollBar()->value(), 1);
    QCOMPARE(holder->LastScrollValue(), 1);
    QCOMPARE(w.form->findChild<ImageView*>(QStringLiteral("PoolImageView"))->scrollBar()->value(), 0);
    emit rv->WheelRotate(qint16(1), 0, 0, 0, holder);
    QCOMPARE(holder->scrollBar()->value(), 0);
    QVERIFY(holder->scrollBar()->isHidden());
}

void TestFrmMainFrames::helpButtonsOpenTheirTopics_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("related");
    QTest::newRow("pool") << "cmdHelpIconPool" << "@TOP~IconBar Pool@" << "@REL~Pool@";
    QTest::newRow("set") << "cmdHelpIconBarSet" << "@TOP~IconBar Set@" << "@REL~Set@";
}

void TestFrmMainFrames::helpButtonsOpenTheirTopics()
{
    QFETCH(QString, button);
    QFETCH(QString, topic);
    QFETCH(QString, related);
    DemoWindow w;
    w.shell.shell().calls.clear();
    QTest::mouseClick(w.child(button), Qt::LeftButton);
    const auto& calls = w.shell.shell().calls;
    QCOMPARE(calls.size(), 1);
    const QString line = calls.first().arguments.join(QLatin1Char(' '));
    QVERIFY2(line.contains(topic), qPrintable(line));
    QVERIFY2(line.contains(related), qPrintable(line));
}

void TestFrmMainFrames::frameButtonTooltips()
{
    DemoWindow w;
    QCOMPARE(w.child(QStringLiteral("cmdHelpIconBarSet"))->toolTip(), QStringLiteral("IconBar Set Help "));
    QCOMPARE(w.child(QStringLiteral("cmdSaveIconBarSet"))->toolTip(), QStringLiteral("Save IconBar Set"));
    // Until a pool is read into them, the fixed pool buttons say what they hold.
    {
        QWidget area;
        const frmMainStrips fresh(&area);
        QCOMPARE(fresh.poolStrip->button(51)->toolTip(), QStringLiteral("All Icons"));
        QCOMPARE(fresh.poolStrip->button(52)->toolTip(), QStringLiteral("Custom Pool"));
        QCOMPARE(fresh.poolStrip->button(53)->toolTip(), QStringLiteral("Internal Icons"));
    }
    // This start leaves the pool area blank.
    QCOMPARE(w.child(QStringLiteral("optIconPool(53)"))->toolTip(), QStringLiteral("Internal Icons"));
    QCOMPARE(w.child(QStringLiteral("optIconPool(52)"))->toolTip(), QStringLiteral("Blank"));
    // A pool read puts its file there; Clear Pool Area leaves the custom one blank.
    const auto press = [&w](const char* name) {
        QWidget* b = w.child(QLatin1String(name));
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    };
    press("optIconPool(51)");
    QCOMPARE(w.child(QStringLiteral("optIconPool(51)"))->toolTip(), QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"));
    press("optIconPool(53)");
    QCOMPARE(w.child(QStringLiteral("optIconPool(53)"))->toolTip(), QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst"));
    w.form->findChild<QAction*>(QStringLiteral("mnuClearCurrentPool"))->trigger();
    QCOMPARE(w.child(QStringLiteral("optIconPool(52)"))->toolTip(), QStringLiteral("Blank"));
    QCOMPARE(w.child(QStringLiteral("optIconPool(51)"))->toolTip(), QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"));
}

// ShowMainPanels hides and shows the pool view, the bars, the status bar and the top line;
// the frames and the exit button stay shown either way.
void TestFrmMainFrames::showMainPanels_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("pool view") << "PoolImageView" << true;
    QTest::newRow("a left bar") << "cc2IconBar(0)" << true;
    QTest::newRow("a bottom bar") << "cc2IconBar(7)" << true;
    QTest::newRow("status bar") << "sbMain" << true;
    QTest::newRow("top line") << "lineTop" << true;
    QTest::newRow("set frame") << "fraSelectIconBarSet" << false;
    QTest::newRow("Button Info") << "fraButtonInfo" << false;
    QTest::newRow("pool frame") << "fraPool" << false;
    QTest::newRow("exit button") << "cmdExit" << false;
    QTest::newRow("holder") << "ImageViewHolder" << false;
}

void TestFrmMainFrames::showMainPanels()
{
    QFETCH(QString, control);
    QFETCH(bool, hidden);
    DemoWindow w;
    w.dockAllSidesAt(1000, 700);
    QWidget* c = w.child(control);
    QVERIFY(c);
    QVERIFY(c->isVisible());
    w.form->ShowMainPanels(false);
    QCOMPARE(c->isVisible(), !hidden);
    w.form->ShowMainPanels(true);
    QVERIFY(c->isVisible());
}

// A resize lays the window out with its drawing locked, the panels shown again after, the
// pool view keeping the focus it had.
void TestFrmMainFrames::resizeLaysOutUnderTheDrawingLock()
{
    DemoWindow w;
    w.dockAllSidesAt(1000, 700);
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    ImageView* pool = w.form->findChild<ImageView*>(QStringLiteral("PoolImageView"));
    pool->hWnd()->setFocus(Qt::MouseFocusReason);
    QVERIFY(pool->hWnd()->hasFocus());
    QVERIFY(pool->mbHasFocus);

    // What the window looked like while the frames moved.
    struct Watch : QObject {
        QWidget* form = nullptr;
        QList<bool> drawing;
        QList<bool> barsShown;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Resize) {
                drawing << form->updatesEnabled();
                barsShown << form->findChild<QWidget*>(QStringLiteral("cc2IconBar(0)"))->isVisible();
            }
            return false;
        }
    } watch;
    watch.form = w.form.get();
    w.child(QStringLiteral("fraPool"))->installEventFilter(&watch);
    w.form->resize(1100, 760);
    QCoreApplication::processEvents();
    QVERIFY(!watch.drawing.isEmpty());
    QVERIFY(!watch.drawing.contains(true));
    QVERIFY(!watch.barsShown.contains(true));
    QVERIFY(w.form->updatesEnabled());
    for (const char* name : {"PoolImageView", "cc2IconBar(0)", "cc2IconBar(7)", "sbMain", "lineTop"})
        QVERIFY2(w.child(QString::fromLatin1(name))->isVisible(), name);
    QVERIFY(pool->hWnd()->hasFocus());
    QVERIFY(pool->mbHasFocus);
}

// Ctrl with the right button on a part of the window no control covers puts the window in
// the middle of the screen's free area; another button or another modifier leaves it be.
void TestFrmMainFrames::ctrlRightClickCentresTheWindow_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("centred");
    QTest::newRow("Ctrl, right button") << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl and Shift, right button")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl and Alt, right button")
        << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << false;
    QTest::newRow("right button alone") << Qt::RightButton << Qt::KeyboardModifiers() << false;
    QTest::newRow("Ctrl, left button") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
}

void TestFrmMainFrames::ctrlRightClickCentresTheWindow()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, centred);
    DemoWindow w;
    // A 1024 x 768 screen with a 40-pixel panel along its bottom.
    plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
    w.dockAllSidesAt(800, 600);
    w.form->move(10, 20);
    QCoreApplication::processEvents();
    const QPoint before = w.form->frameGeometry().topLeft();
    const QSize outer = w.form->frameGeometry().size();
    QVERIFY(outer.width() < 1024 && outer.height() < 728);

    // A point between the frames of the middle that no control covers.
    QWidget* area = w.form->centralWidget();
    QPoint free(-1, -1);
    for (int y = 0; y < area->height() && free.x() < 0; y += 3)
        for (int x = 0; x < area->width() && free.x() < 0; x += 3)
            if (!area->childAt(x, y))
                free = QPoint(x, y);
    QVERIFY(free.x() >= 0);
    if (button == Qt::RightButton) {
        qvtest::rightClick(area, modifiers, free);
    } else {
        QTest::mousePress(area, button, modifiers, free);
        QCoreApplication::processEvents();
        QTest::mouseRelease(area, button, modifiers, free);
    }
    QCoreApplication::processEvents();

    const QPoint middle((1024 - outer.width()) / 2, (728 - outer.height()) / 2);
    QCOMPARE(w.form->frameGeometry().size(), outer);
    QCOMPARE(w.form->frameGeometry().topLeft(), centred ? middle : before);
    QVERIFY(w.form->isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(TestFrmMainFrames)
#include "tst_frmMainFrames.moc"
