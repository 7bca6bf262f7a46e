// The pool frame of the main window on a copy of the demo host: choosing pools through the
// pool strip, Clear Pool Area, Insert Other Pool, the pool button's menu, and the whole
// round of a user's pool work ending in the pool file written and its backup restored.
#include "poolsdesk.h"

#include "buttonedit/core/globals.h"
#include "buttonedit/frmMultiDelete.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/dragprotocol.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "setspools/AppStrip.h"
#include "setspools/pooltools.h"
#include "files/tests/pickeranswer.h"
#include "testsupport/qvtest.h"
#include "testsupport/rightclick.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace poolsdesk;

class TestPoolSelection : public QObject
{
    Q_OBJECT
private slots:
    void choosingEachPool_data();
    void choosingEachPool();
    void cancelledCustomChoiceKeepsThePool();
    void theCustomPoolChooser();
    void clearPoolAreaOnAnApplicationPool();
    void clearPoolAreaEndsTheChecksOfThePool();
    void insertOtherPoolMakesACombinedPool();
    void leavingACombinedPoolAsksFirst_data();
    void leavingACombinedPoolAsksFirst();
    void failedCustomReadFallsBackOnceToAll();
    void rightClickOnAButtonNotPressedDoesNothing();
    void aUsersRoundOfPoolWork();
    void aPoolFileChangedOutsideIsReplacedOnlyWhenTheUserSays_data();
    void aPoolFileChangedOutsideIsReplacedOnlyWhenTheUserSays();
    void aRefusedPoolSaveSpendsNoBackupAndARestoreIsUndone();
    void addIconsStartsInTheFolderAsked_data();
    void addIconsStartsInTheFolderAsked();
    void multiDeleteLeavesThePoolButtonsAsThePoolAllows_data();
    void multiDeleteLeavesThePoolButtonsAsThePoolAllows();
};

void TestPoolSelection::choosingEachPool_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("addIcons");
    QTest::addColumn<bool>("savePool");
    QTest::addColumn<bool>("takesDrops");
    QTest::newRow("ALL") << 51 << "C:\\Quorvane\\Pools\\AllPics.Lst" << true << false << true;
    QTest::newRow("the library pool") << 53 << "C:\\Quorvane\\Pools\\Lang.Lst" << false << false << false;
    QTest::newRow("the host's application") << 0 << "C:\\CC2\\fcw32.mnu" << false << false << false;
    QTest::newRow("a second application") << 1 << "C:\\CC2\\city.mnu" << false << false << false;
    QTest::newRow("a third application") << 2 << "C:\\CC2\\dungeon.mnu" << false << false << false;
    QTest::newRow("a custom pool") << 52 << "C:\\Quorvane\\Pools\\Mine.pool" << true << true << true;
}

void TestPoolSelection::choosingEachPool()
{
    QFETCH(int, slot);
    QFETCH(QString, file);
    QFETCH(bool, addIcons);
    QFETCH(bool, savePool);
    QFETCH(bool, takesDrops);
    DemoPools demo;
    demo.chosenPools = {QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool")};
    auto form = shownForm();
    QVERIFY(form);
    QCOMPARE(int(giNumApps), 3);
    press(*form, 51);
    press(*form, slot);
    const ImageView& view = *form->pools().PoolImageView;
    QCOMPARE(int(giCurPool), slot);
    // The custom pool's reader has made it the current pool before the choice ends.
    QCOMPARE(int(giPrevPool), slot == 52 ? 52 : 51);
    QVERIFY(view.ImageCount() > 0);
    // The custom pool's picker names the folder in lower case.
    QCOMPARE(status(*form).toLower(), (QStringLiteral("Pool: ") + file).toLower());
    QCOMPARE(form->strips().cmdAddPoolIcons->isEnabled(), addIcons);
    QCOMPARE(form->strips().cmdSavePool->isEnabled(), savePool);
    QCOMPARE(view.DragToAllowed(), takesDrops);
    for (StripButton* b : form->strips().poolStrip->elements())
        QCOMPARE(b->isChecked(), b->index() == slot);
}

void TestPoolSelection::cancelledCustomChoiceKeepsThePool()
{
    DemoPools demo;
    auto form = shownForm();
    QVERIFY(form);
    press(*form, 1);
    const QStringList before = keys(*form->pools().PoolImageView);
    const QString statusBefore = status(*form);
    press(*form, 52);  // the chooser is cancelled
    QCOMPARE(demo.pickers.size(), 1);
    QCOMPARE(int(giCurPool), 1);
    QCOMPARE(keys(*form->pools().PoolImageView), before);
    // The application's pool shown still takes no drops.
    QVERIFY(!form->pools().PoolImageView->DragToAllowed());
    QCOMPARE(status(*form), statusBefore);
    QVERIFY(poolButton(*form, 1)->isChecked());
    QVERIFY(!poolButton(*form, 52)->isChecked());
}

// The CUST button's chooser: the custom pool folder (Pools when the setting is empty, made
// and written back), the shown pool's file offered, the chosen folder kept for the next time.
void TestPoolSelection::theCustomPoolChooser()
{
    DemoPools demo;
    demo.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Old\\Old.pool"), "_#Icons\\Well.bmp:[A well]WELL;\r\n");
    demo.chosenPools = {QStringLiteral("C:\\Quorvane\\Pools\\Other.pool"),
        QStringLiteral("C:\\Quorvane\\Pools\\Old\\Old.pool"), QString()};
    auto form = shownForm();
    QVERIFY(form);
    modIniUtil::WriteToIni(QStringLiteral("CustomPoolDir"), QString(), QStringLiteral("POOLS"));
    const auto stored = [] {
        return modIniUtil::sGetStringFromIni(QStringLiteral("CustomPoolDir"), QString(), QStringLiteral("POOLS"));
    };

    press(*form, 52);
    QCOMPARE(demo.pickers.size(), 1);
    QVERIFY2(demo.pickers[0].startsWith(QLatin1String("Choose Custom IconBar Pool|c:\\quorvane\\pools|")),
        qPrintable(demo.pickers[0]));
    QCOMPARE(gsCustomPoolFile.toLower(), QStringLiteral("c:\\quorvane\\pools\\other.pool"));
    QCOMPARE(stored().toLower(), QStringLiteral("pools"));
    QCOMPARE(keys(*form->pools().PoolImageView), QStringList{QStringLiteral("WELL")});

    // The shown pool's file is offered; a file of a sub folder makes that folder the next one.
    press(*form, 52);
    QCOMPARE(demo.pickers[1].toLower(), QStringLiteral("choose custom iconbar pool|c:\\quorvane\\pools|other.pool"));
    QCOMPARE(stored().toLower(), QStringLiteral("pools\\old"));
    QCOMPARE(gsCustomPoolFile.toLower(), QStringLiteral("c:\\quorvane\\pools\\old\\old.pool"));
    QCOMPARE(status(*form).toLower(), QStringLiteral("pool: c:\\quorvane\\pools\\old\\old.pool"));

    // Cancelled there: the pool, the file last chosen and the folder stay.
    press(*form, 52);
    QCOMPARE(demo.pickers[2].toLower(), QStringLiteral("choose custom iconbar pool|c:\\quorvane\\pools\\old|old.pool"));
    QCOMPARE(gsCustomPoolFile.toLower(), QStringLiteral("c:\\quorvane\\pools\\old\\old.pool"));
    QCOMPARE(stored().toLower(), QStringLiteral("pools\\old"));
    QCOMPARE(int(giCurPool), 52);
    QCOMPARE(keys(*form->pools().PoolImageView), QStringList{QStringLiteral("WELL")});
}

void TestPoolSelection::clearPoolAreaOnAnApplicationPool()
{
    DemoPools demo;
    auto form = shownForm();
    QVERIFY(form);
    press(*form, 2);
    QVERIFY(!form->strips().cmdSavePool->isEnabled());
    form->pools().popmnuClearPool->trigger();
    QCOMPARE(int(giCurPool), 52);
    QCOMPARE(int(giPrevPool), 2);
    QVERIFY(poolButton(*form, 52)->isChecked());
    QVERIFY(!poolButton(*form, 2)->isChecked());
    QCOMPARE(form->pools().PoolImageView->ImageCount(), 0);
    QCOMPARE(status(*form), QStringLiteral("Pool: Blank"));
    QVERIFY(form->strips().cmdAddPoolIcons->isEnabled());
    QVERIFY(form->strips().cmdSavePool->isEnabled());
    QVERIFY2(demo.prompts.boxes.isEmpty(), qPrintable(demo.prompts.texts().join(u'|')));
    // "Open Mnu File (Notepad)" has no file to open now.
    form->pools().mnuOpenMnuPoolFile->trigger();
    QVERIFY(demo.shell.shell().calls.isEmpty());
}

// A pool longer than the view's screen is cleared while its pictures out of sight are still
// being checked: the cleared pool's later messages (the far too-large picture's box, the
// missing report and count) do not come.
void TestPoolSelection::clearPoolAreaEndsTheChecksOfThePool()
{
    DemoPools demo;
    constexpr int kPictures = 600;
    QByteArray text;
    for (int i = 0; i < kPictures; ++i) {
        QString name = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        if (i == 0 || i == kPictures - 1) {
            name += QStringLiteral("Bad");
            demo.pf.writeFile(gsCC2IconDir + u'\\' + name + QStringLiteral(".bmp"), QByteArray(9000, 'x'));
        } else if (i == 1 || i == kPictures - 2) {
            name += QStringLiteral("Gone");
        } else {
            demo.pf.writeFile(gsCC2IconDir + u'\\' + name + QStringLiteral(".bmp"), bmp(qRgb(0, 0, i % 256)));
        }
        text += "_#Icons\\" + name.toLatin1() + ".bmp:[t]c;\r\n";
    }
    const QString file = QStringLiteral("C:\\Quorvane\\Pools\\Long.pool");
    demo.pf.writeFile(file, text);
    int reports = 0;
    const auto pickers = demo.prompts.onModal;
    demo.prompts.onModal = [&reports, pickers](QDialog& d) {
        if (!qobject_cast<frmDir*>(&d)) {
            ++reports;
            return 0;
        }
        return pickers(d);
    };
    auto form = shownForm();
    QVERIFY(form);
    form->poolFiles().mbShowMissingIconsOnLoadPool = true;
    demo.chosenPools = {file};
    press(*form, 52);
    ImageView& view = *form->pools().PoolImageView;
    QCOMPARE(view.ImageCount(), kPictures - 1);
    QVERIFY(view.IndexesInSight().size() < kPictures / 2);
    QCOMPARE(demo.prompts.boxes.size(), 1);  // the too-large picture in sight
    QCOMPARE(reports, 0);

    form->pools().popmnuClearPool->trigger();
    QCOMPARE(view.ImageCount(), 0);
    QVERIFY(QTest::qWaitFor(
        [&view] { return !view.findChild<QObject*>(QStringLiteral("poolPictureChecks")); }, 20000));
    QTest::qWait(50);
    QVERIFY2(demo.prompts.boxes.size() == 1, qPrintable(demo.prompts.texts().join(u'|')));
    QCOMPARE(reports, 0);
    QCOMPARE(form->statusBar()->findChild<QLabel*>(QStringLiteral("Misc"))->text(), QString());
    QCOMPARE(status(*form), QStringLiteral("Pool: Blank"));
    QCOMPARE(view.ImageCount(), 0);
}

void TestPoolSelection::insertOtherPoolMakesACombinedPool()
{
    DemoPools demo;
    demo.chosenPools
        = {QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool"), QStringLiteral("C:\\Quorvane\\Pools\\Other.pool")};
    auto form = shownForm();
    QVERIFY(form);
    press(*form, 52);
    QCOMPARE(keys(*form->pools().PoolImageView), (QStringList{QStringLiteral("CASTLE"), QStringLiteral("TOWER")}));
    press(*form, 52, Qt::RightButton);
    QVERIFY(form->pools().mnuRightClickPoolMenu->isVisible());
    QVERIFY(form->pools().popmnuAddPoolToPool->isVisible());
    form->pools().mnuRightClickPoolMenu->hide();
    form->pools().popmnuAddPoolToPool->trigger();
    QCOMPARE(keys(*form->pools().PoolImageView),
        (QStringList{QStringLiteral("CASTLE"), QStringLiteral("TOWER"), QStringLiteral("WELL")}));
    QCOMPARE(status(*form), QStringLiteral("Pool: Combined Pool"));
    QVERIFY(poolButton(*form, 52)->isChecked());
    // Opened in the editor: the current pool's file as the button names it.
    press(*form, 51);  // asks; the first answer (Yes) lets the combined pool go
    QCOMPARE(int(giCurPool), 51);
    press(*form, 51, Qt::RightButton);
    QVERIFY(!form->pools().popmnuAddPoolToPool->isVisible());
    form->pools().mnuRightClickPoolMenu->hide();
    form->pools().mnuOpenMnuPoolFile->trigger();
    QCOMPARE(demo.shell.shell().calls.size(), 1);
    QCOMPARE(demo.shell.shell().calls[0].program, QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"));
}

void TestPoolSelection::leavingACombinedPoolAsksFirst_data()
{
    QTest::addColumn<bool>("clear");  // Clear Pool Area, else ALL chosen
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("count");
    QTest::newRow("another pool, No: the combined pool stays") << false << int(modPrompt::vbNo) << 52 << 3;
    QTest::newRow("another pool, Yes: it goes") << false << int(modPrompt::vbYes) << 51 << 3;
    QTest::newRow("Clear Pool Area, No: the combined pool stays") << true << int(modPrompt::vbNo) << 52 << 3;
    QTest::newRow("Clear Pool Area, Yes: cleared") << true << int(modPrompt::vbYes) << 52 << 0;
}

void TestPoolSelection::leavingACombinedPoolAsksFirst()
{
    QFETCH(bool, clear);
    QFETCH(int, answer);
    QFETCH(int, pool);
    QFETCH(int, count);
    DemoPools demo;
    demo.chosenPools
        = {QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool"), QStringLiteral("C:\\Quorvane\\Pools\\Other.pool")};
    auto form = shownForm();
    QVERIFY(form);
    press(*form, 52);
    form->pools().popmnuAddPoolToPool_Click();
    QCOMPARE(form->pools().PoolImageView->ImageCount(), 3);
    demo.prompts.answers = {answer};
    if (clear)
        form->pools().popmnuClearPool->trigger();
    else
        press(*form, 51);
    QCOMPARE(demo.prompts.boxes.size(), 1);
    QVERIFY(demo.prompts.boxes[0].text.startsWith(QStringLiteral("You have changed your current Pool.")));
    QCOMPARE(int(giCurPool), pool);
    QCOMPARE(form->pools().PoolImageView->ImageCount(), count);
    QVERIFY(poolButton(*form, pool)->isChecked());
}

void TestPoolSelection::failedCustomReadFallsBackOnceToAll()
{
    DemoPools demo;
    demo.pf.writeFile(QStringLiteral("C:\\Quorvane\\Pools\\Spoilt.pool"), kMine);
    demo.chosenPools = {QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool"),
        QStringLiteral("C:\\Quorvane\\Pools\\Spoilt.pool"), QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool")};
    // The chosen file is there but cannot be read.
    plat::setReadFaultForTests([](const QString& native) { return native.endsWith(QLatin1String("Spoilt.pool")); });
    const auto faultEnds = qScopeGuard([] { plat::setReadFaultForTests({}); });
    auto form = shownForm();
    QVERIFY(form);
    press(*form, 52);
    QCOMPARE(int(giCurPool), 52);
    demo.prompts.boxes.clear();
    press(*form, 52);
    QCOMPARE(demo.pickers.size(), 2);
    QCOMPARE(int(giCurPool), 51);
    QCOMPARE(status(*form), QStringLiteral("Pool: C:\\Quorvane\\Pools\\AllPics.Lst"));
    QVERIFY(poolButton(*form, 51)->isChecked());
    QCOMPARE(form->pools().PoolImageView->ImageCount(), 3);
    QCOMPARE(demo.prompts.boxes.size(), 1);
    QVERIFY2(demo.prompts.texts().first().contains(QLatin1String("Permission denied")),
        qPrintable(demo.prompts.texts().first()));
}

void TestPoolSelection::rightClickOnAButtonNotPressedDoesNothing()
{
    DemoPools demo;
    auto form = shownForm();
    QVERIFY(form);
    press(*form, 51);
    press(*form, 53, Qt::RightButton);
    QVERIFY(!form->pools().mnuRightClickPoolMenu->isVisible());
    QCOMPARE(int(giCurPool), 51);
    QVERIFY(poolButton(*form, 51)->isChecked());
}

void TestPoolSelection::aUsersRoundOfPoolWork()
{
    DemoPools demo;
    auto form = shownForm();
    QVERIFY(form);
    frmMainPools& pools = form->pools();
    ImageView& view = *pools.PoolImageView;
    const QString mine = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");

    // Every pool in turn: ALL, the library pool, each application, a custom pool.
    for (const int slot : {51, 53, 0, 1, 2}) {
        press(*form, slot);
        QCOMPARE(int(giCurPool), slot);
        QVERIFY(view.ImageCount() > 0);
    }
    demo.chosenPools = {mine};
    press(*form, 52);
    QCOMPARE(keys(view), (QStringList{QStringLiteral("CASTLE"), QStringLiteral("TOWER")}));

    // A picture dragged from a bar and dropped on the custom pool.
    IconBarModel& bar = form->cc2IconBar[0]->model();
    bar.AddIcon(QStringLiteral("Well"), QStringLiteral("A well"),
        QStringLiteral("KEY:WELL;BMP:Well;TIP:A well;CMD:WELL;;`POS:0;BMPPATH:#Icons\\Well.bmp;BAR:0;IDX:1;"));
    bar.setCurrentButton(1);
    const std::unique_ptr<QMimeData> data(iconviews::dragprotocol::mimeData(bar.BarDragText(), 20));
    const QPoint below(5, view.height() - 10);
    QDragEnterEvent enter(below, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.hWnd(), &enter);
    QDropEvent drop(below, Qt::MoveAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.hWnd(), &drop);
    QCOMPARE(keys(view), (QStringList{QStringLiteral("CASTLE"), QStringLiteral("TOWER"), QStringLiteral("WELL")}));
    QVERIFY2(
        demo.pf.readFile(mine).contains("_#Icons\\Well.bmp:[A well]WELL;;;\r\n"), demo.pf.readFile(mine).constData());

    // Pictures added from a folder: copied into the host's icons, sorted in, the file rewritten.
    demo.pf.writeFile(QStringLiteral("C:\\Pics\\Zed.bmp"), bmp(qRgb(255, 0, 0)));
    demo.pf.writeFile(QStringLiteral("C:\\Pics\\Yak.bmp"), bmp(qRgb(0, 0, 255)));
    QTest::mouseClick(form->strips().cmdAddPoolIcons, Qt::LeftButton);
    QCOMPARE(keys(view),
        (QStringList{QStringLiteral("CASTLE"), QStringLiteral("TOWER"), QStringLiteral("WELL"), QStringLiteral("YAK"),
            QStringLiteral("ZED")}));
    QCOMPARE(demo.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\Yak.bmp")), bmp(qRgb(0, 0, 255)));

    // Found by typing part of its name.
    QTest::keyClicks(form->strips().txtFindPic, QStringLiteral("ya"));
    QCOMPARE(view.sGetImgKey(), QStringLiteral("YAK"));
    // The text is a pattern: "t*r" finds TOWER, whose name does not hold "t*r" as it stands.
    form->strips().txtFindPic->setText(QStringLiteral("t*r"));
    QCOMPARE(view.sGetImgKey(), QStringLiteral("TOWER"));
    // A "[" without its "]": the Find button says so once and selects nothing.
    form->strips().txtFindPic->setText(QStringLiteral("["));
    demo.prompts.boxes.clear();
    auto* findButton = form->strips().txtFindPic->findChild<QToolButton*>(QStringLiteral("cmdFindPic"));
    QVERIFY(findButton);
    QTest::mouseClick(findButton, Qt::LeftButton);
    QCOMPARE(demo.prompts.boxes.size(), 1);
    QVERIFY2(demo.prompts.boxes[0].text.startsWith(QLatin1String("The search text is not a valid pattern:")),
        qPrintable(demo.prompts.boxes[0].text));
    QCOMPARE(view.sGetImgKey(), QStringLiteral("TOWER"));
    form->strips().txtFindPic->clear();

    // Labels and order toggled twice come back as they were.
    const bool labels = view.bShowLabels();
    QTest::mouseClick(form->strips().cmdShowLabels, Qt::LeftButton);
    QCOMPARE(view.bShowLabels(), !labels);
    QTest::mouseClick(form->strips().cmdShowLabels, Qt::LeftButton);
    QCOMPARE(view.bShowLabels(), labels);
    const QStringList order = keys(view);
    QTest::mouseClick(form->strips().cmdPoolSortOrder, Qt::LeftButton);
    QCOMPARE(keys(view).first(), QStringLiteral("ZED"));
    QTest::mouseClick(form->strips().cmdPoolSortOrder, Qt::LeftButton);
    QCOMPARE(keys(view), order);

    // Saved under its own name through the save dialog: no question, the file written.
    demo.prompts.onModal = [](QDialog& d) {
        if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("cmdOK")))
            ok->click();
        return 0;
    };
    QTest::mouseClick(form->strips().cmdSavePool, Qt::LeftButton);
    const QByteArray saved = demo.pf.readFile(mine);
    QCOMPARE(saved,
        QByteArray("_#Icons\\Castle.bmp:[A castle]CASTLE;\r\n_#Icons\\Tower.bmp:[A tower]TOWER;\r\n"
                   "_#Icons\\Well.bmp:[A well]WELL;;;\r\n_#Icons\\Yak.bmp:[Yak];\r\n_#Icons\\Zed.bmp:[Zed];\r\n"));

    // A picture removed with the Delete key rewrites the file, keeping the saved one as backup.
    view.setSelectedIndex(1);
    demo.prompts.answers = {modPrompt::vbYes};
    QTest::keyClick(view.hWnd(), Qt::Key_Delete);
    QCOMPARE(view.ImageCount(), 4);
    QVERIFY(!demo.pf.readFile(mine).contains("CASTLE"));
    QCOMPARE(demo.pf.readFile(QStringLiteral("C:\\Quorvane\\Backup\\Mine.pool")), saved);

    // The backup restored from the pool button's menu: the file and the view as saved.
    restoreCustomPool(demo, *form, mine);
    QCOMPARE(demo.pf.readFile(mine), saved);
    QCOMPARE(view.ImageCount(), 5);
    QCOMPARE(status(*form).toLower(), (QStringLiteral("Pool: ") + mine).toLower());
}

// Another program writes the custom pool's file while it is shown; the next edit (a picture
// removed with the Delete key) asks before its quiet save replaces that file.
void TestPoolSelection::aPoolFileChangedOutsideIsReplacedOnlyWhenTheUserSays_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("unchanged: no question") << false << 0 << true;
    QTest::newRow("changed, Save anyway") << true << int(modPrompt::vbOK) << true;
    QTest::newRow("changed, Cancel") << true << int(modPrompt::vbCancel) << false;
}

void TestPoolSelection::aPoolFileChangedOutsideIsReplacedOnlyWhenTheUserSays()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, written);
    DemoPools demo;
    auto form = shownForm();
    QVERIFY(form);
    ImageView& view = *form->pools().PoolImageView;
    const QString mine = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
    const QString backup = QStringLiteral("C:\\Quorvane\\Backup\\Mine.pool");
    demo.chosenPools = {mine};
    press(*form, 52);
    QCOMPARE(keys(view), (QStringList{QStringLiteral("CASTLE"), QStringLiteral("TOWER")}));
    const QByteArray outside = QByteArray(kMine) + "_#Icons\\Road.bmp:[A road]ROAD;\r\n";
    if (changed)
        demo.pf.writeFile(mine, outside);
    const QByteArray before = demo.pf.readFile(mine);

    view.setSelectedIndex(1);
    demo.prompts.boxes.clear();
    demo.prompts.answers = {modPrompt::vbYes, answer};
    QTest::keyClick(view.hWnd(), Qt::Key_Delete);
    QCOMPARE(view.ImageCount(), 1);

    const QStringList texts = demo.prompts.texts();
    QCOMPARE(texts.size(), changed ? 2 : 1);
    if (changed) {
        const modPrompt::MsgBoxCall& asked = demo.prompts.boxes.at(1);
        // The file as the custom pool chooser spelled it.
        QCOMPARE(asked.text.toLower(),
            QStringLiteral("FILE: C:\\Quorvane\\Pools\\Mine.pool\r\n\r\nThis file has changed since it was loaded: "
                           "another program (or another copy of Quorvane) has written it.\r\n\r\nSave anyway "
                           "replaces those changes; the file as it is now becomes the backup. Cancel saves nothing.").toLower());
        QCOMPARE(asked.buttonTexts, (QStringList{QStringLiteral("Save anyway"), QStringLiteral("Cancel")}));
        QCOMPARE(asked.style & 15, int(modPrompt::vbOKCancel));
        QCOMPARE(asked.style & modPrompt::vbDefaultButton2, int(modPrompt::vbDefaultButton2));
    }
    if (written) {
        QCOMPARE(demo.pf.readFile(mine), QByteArray("_#Icons\\Tower.bmp:[A tower]TOWER;\r\n"));
        QCOMPARE(demo.pf.readFile(backup), before);
        // What this program wrote is known: the next edit asks nothing.
        demo.prompts.boxes.clear();
        demo.prompts.answers = {modPrompt::vbYes};
        view.setSelectedIndex(1);
        QTest::keyClick(view.hWnd(), Qt::Key_Delete);
        QCOMPARE(demo.prompts.texts().size(), 1);
        QCOMPARE(demo.pf.readFile(mine), QByteArray());
    } else {
        QCOMPARE(demo.pf.readFile(mine), outside);
        QVERIFY(!plat::pathExists(backup));
    }
}

// A save that cannot be made (the pool file read-only) leaves the file and its backup as
// they were and says why in plain words; the save that then succeeds takes the backup.
// A restore keeps the file it replaces as the backup, so a second restore undoes it.
void TestPoolSelection::aRefusedPoolSaveSpendsNoBackupAndARestoreIsUndone()
{
    DemoPools demo;
    auto form = shownForm();
    QVERIFY(form);
    frmMainPools& pools = form->pools();
    ImageView& view = *pools.PoolImageView;
    const QString mine = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
    const QString backup = QStringLiteral("C:\\Quorvane\\Backup\\Mine.pool");
    const QByteArray older = "_#Icons\\Well.bmp:[An older well]WELL;\r\n";
    demo.pf.writeFile(backup, older);
    demo.chosenPools = {mine};
    press(*form, 52);
    const QString native = demo.pf.nativeOf(mine);
    QVERIFY(QFile::setPermissions(native, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    view.setSelectedIndex(1);
    demo.prompts.boxes.clear();
    demo.prompts.answers = {modPrompt::vbYes};
    QTest::keyClick(view.hWnd(), Qt::Key_Delete);
    QCOMPARE(demo.prompts.texts().size(), 2);
    const modPrompt::MsgBoxCall& refused = demo.prompts.boxes.at(1);
    QCOMPARE(refused.text.toLower(),
        QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool could not be saved: there is no permission to write it "
                       "(the file or its folder is read-only).\r\n\r\nThe file on disk is unchanged.").toLower());
    QCOMPARE(refused.style & 15, int(modPrompt::vbOKOnly));
    QCOMPARE(demo.pf.readFile(mine), QByteArray(kMine));
    QCOMPARE(demo.pf.readFile(backup), older);

    // Writable again: the next edit saves, and the file as it was becomes the backup.
    QVERIFY(QFile::setPermissions(native, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    view.setSelectedIndex(1);
    demo.prompts.answers = {modPrompt::vbYes};
    QTest::keyClick(view.hWnd(), Qt::Key_Delete);
    QCOMPARE(view.ImageCount(), 0);
    QCOMPARE(demo.pf.readFile(mine), QByteArray());
    QCOMPARE(demo.pf.readFile(backup), QByteArray(kMine));

    // Restore, and restore again.
    for (const QByteArray& expected : {QByteArray(kMine), QByteArray()}) {
        restoreCustomPool(demo, *form, mine);
        QCOMPARE(demo.pf.readFile(mine), expected);
        QCOMPARE(view.ImageCount(), expected.isEmpty() ? 0 : 2);
    }
    QCOMPARE(demo.pf.readFile(backup), QByteArray(kMine));
}


// The Add button starts the file dialog in the folder of the last choice (the program's
// icons the first time); its right-click menu's "CC2 Icons" and "QVN Icons" in the host's
// and the program's icon folders. The picture chosen joins the pool; "Cancel" does nothing.
void TestPoolSelection::addIconsStartsInTheFolderAsked_data()
{
    QTest::addColumn<QString>("way");  // the menu item, or empty for the button's left click
    QTest::addColumn<QString>("folder");  // where the dialog starts, empty when none opens
    QTest::newRow("Add, the first time: the program's icons") << "" << "C:\\Quorvane\\Icons";
    QTest::newRow("CC2 Icons: the host's icons") << "popmnuAddIconGotoCC2" << "C:\\CC2\\Icons";
    QTest::newRow("QVN Icons: the program's icons") << "popmnuAddIconGotoQVN" << "C:\\Quorvane\\QVN Icons";
    QTest::newRow("Cancel: nothing") << "popmnuAddIconIconExit" << "";
}

void TestPoolSelection::addIconsStartsInTheFolderAsked()
{
    QFETCH(QString, way);
    QFETCH(QString, folder);
    DemoPools demo;
    gsIconDir = QStringLiteral("C:\\Quorvane\\QVN Icons");
    if (!folder.isEmpty())
        demo.pf.writeFile(folder + QStringLiteral("\\Zed.bmp"), bmp(qRgb(255, 0, 0)));
    // The first dialog chooses Zed.bmp where it starts; a later one is cancelled.
    demo.prompts.onFileDialog = [&demo](const modPrompt::FileDialogCall& call, int*) -> QString {
        return demo.prompts.fileDialogs.size() == 1 ? call.folder + QStringLiteral("\\Zed.bmp") : QString();
    };
    auto form = shownForm();
    QVERIFY(form);
    press(*form, 51);
    QCOMPARE(int(giCurPool), 51);
    const ImageView& view = *form->pools().PoolImageView;
    const QStringList before = keys(view);
    const QString allList = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");
    const QByteArray listBefore = demo.pf.readFile(allList);
    auto* add = form->findChild<QPushButton*>(QStringLiteral("cmdAddPoolIcons"));
    QVERIFY(add);

    if (way.isEmpty()) {
        QTest::mouseClick(add, Qt::LeftButton);
    } else {
        qvtest::rightClick(add);
        auto* menu = form->findChild<QMenu*>(QStringLiteral("mnuRightClickAddIconMenu"));
        QVERIFY(menu);
        QVERIFY(qvtest::clickMenuItem(menu, form->findChild<QAction*>(way)));
        QVERIFY(!menu->isVisible());
    }
    QVERIFY(form->isEnabled());
    if (folder.isEmpty()) {
        QVERIFY(demo.prompts.fileDialogs.isEmpty());
        QCOMPARE(keys(view), before);
        QCOMPARE(demo.pf.readFile(allList), listBefore);
        return;
    }
    QCOMPARE(demo.prompts.fileDialogs.size(), 1);
    QCOMPARE(demo.prompts.fileDialogs[0].caption, QStringLiteral("Add Icons"));
    QCOMPARE(demo.prompts.fileDialogs[0].folder, folder);
    QCOMPARE(keys(view).size(), before.size() + 1);
    QVERIFY(keys(view).contains(QStringLiteral("ZED")));
    QCOMPARE(demo.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\Zed.bmp")), bmp(qRgb(255, 0, 0)));
    QVERIFY2(demo.pf.readFile(allList).contains("_#Icons\\Zed.bmp:"), demo.pf.readFile(allList).constData());
    QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("AddIconDir"), QString(), QStringLiteral("POOLS")), folder);
    // The button starts the next choice where this one was made.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(demo.prompts.fileDialogs.size(), 2);
    QCOMPARE(demo.prompts.fileDialogs[1].folder, folder);
}

void TestPoolSelection::multiDeleteLeavesThePoolButtonsAsThePoolAllows_data()
{
    QTest::addColumn<QString>("pool");  // how the shown pool came
    QTest::addColumn<int>("key");  // F7 (the bars) or F8 (the pool)
    QTest::addColumn<QString>("close");  // how multi-delete is closed
    QTest::addColumn<bool>("addIcons");
    QTest::addColumn<bool>("savePool");

    struct Pool {
        const char* name;
        bool addIcons;
        bool savePool;
    };
    // The pool multi-delete does not take (F8) says so and leaves everything as it was.
    // Before any choice the window shows the blank custom pool, which can be saved as a
    // cleared one can.
    const Pool pools[] = {{"nothing chosen yet", true, true}, {"ALL", true, false}, {"DLL", false, false},
        {"an application", false, false}, {"a custom pool", true, true}, {"cleared", true, true}};
    for (const Pool& p : pools) {
        for (const int key : {int(Qt::Key_F7), int(Qt::Key_F8)}) {
            for (const char* close : {"its close box", "its Close button", "Esc"})
                QTest::addRow("%s, %s, %s", p.name, key == Qt::Key_F7 ? "F7" : "F8", close)
                    << QString::fromLatin1(p.name) << key << QString::fromLatin1(close) << p.addIcons << p.savePool;
        }
    }
}

// Multi-delete locks Add Icons and Save Pool while it is on; closed, however that happens,
// they are what the shown pool allows again: the library's and an application's pool take no
// pictures and have nothing to save.
void TestPoolSelection::multiDeleteLeavesThePoolButtonsAsThePoolAllows()
{
    QFETCH(QString, pool);
    QFETCH(int, key);
    QFETCH(QString, close);
    QFETCH(bool, addIcons);
    QFETCH(bool, savePool);
    DemoPools demo;
    demo.chosenPools = {QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool")};
    auto form = shownForm();
    QVERIFY(form);
    if (pool == QLatin1String("ALL"))
        press(*form, 51);
    else if (pool == QLatin1String("DLL"))
        press(*form, 53);
    else if (pool == QLatin1String("an application"))
        press(*form, 1);
    else if (pool == QLatin1String("a custom pool"))
        press(*form, 52);
    else if (pool == QLatin1String("cleared"))
        form->pools().popmnuClearPool->trigger();
    const qint16 shown = giCurPool;
    const QString statusShown = status(*form);
    QPushButton* add = form->strips().cmdAddPoolIcons;
    QPushButton* save = form->strips().cmdSavePool;
    QCOMPARE(add->isEnabled(), addIcons);
    QCOMPARE(save->isEnabled(), savePool);
    demo.prompts.boxes.clear();

    const auto sendKey = [&](int k) {
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == form.get()
            ? QApplication::focusWidget()
            : form.get();
        QTest::keyClick(target, Qt::Key(k));
    };
    sendKey(key);
    const bool refused = key == Qt::Key_F8 && shown != 51 && shown != 52;
    if (refused) {
        QCOMPARE(demo.prompts.texts(),
            QStringList{QStringLiteral("Multi-Delete works only in the ALL pool and in a custom pool.")});
        QVERIFY(!gbMultiDeleteMode);
    } else {
        QVERIFY2(demo.prompts.boxes.isEmpty(), qPrintable(demo.prompts.texts().join(u'|')));
        auto* list = form->findChild<frmMultiDelete*>(QStringLiteral("frmMultiDelete"));
        QVERIFY(list && list->isVisible());
        QVERIFY(gbMultiDeleteMode);
        QVERIFY(!add->isEnabled());
        QVERIFY(!save->isEnabled());
        // F7 and F8 again while it is on change nothing.
        for (const int again : {int(Qt::Key_F7), int(Qt::Key_F8)}) {
            sendKey(again);
            QVERIFY(gbMultiDeleteMode);
            QCOMPARE(form->findChild<frmMultiDelete*>(QStringLiteral("frmMultiDelete")), list);
            QVERIFY(!add->isEnabled());
            QVERIFY(!save->isEnabled());
        }
        if (close == QLatin1String("its close box"))
            QVERIFY(list->close());
        else if (close == QLatin1String("its Close button"))
            QTest::mouseClick(list->cmdCancel, Qt::LeftButton);
        else
            QTest::keyClick(list->lbMultiDelete, Qt::Key_Escape);
        QVERIFY(!gbMultiDeleteMode);
    }
    QCOMPARE(add->isEnabled(), addIcons);
    QCOMPARE(save->isEnabled(), savePool);
    QCOMPARE(giCurPool, shown);
    QCOMPARE(status(*form), statusShown);
    for (StripButton* b : form->strips().poolStrip->elements())
        QCOMPARE(b->isChecked(), b->index() == shown);
}

QTEST_MAIN(TestPoolSelection)
#include "tst_poolselection.moc"
