// The Button Info panel on a copy of the demo host, through every way what it shows is
// replaced: another set loaded (each load mode, by the strip and by the Sets menu, the
// custom set, the blank set, a backup restored, the buttons zoomed, a custom set deleted), a
// pool switched, cleared or read again, a bar cleared by the trash, bars swapped, a multi-delete committed. Afterwards the
// panel is empty or shows the item now in its place, and what the user types changes that
// item alone.
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/frmMainButtonInfo.h"
#include "buttonedit/frmMultiDelete.h"
#include "buttonedit/frmSwapIconBars.h"
#include "buttonedit/core/globals.h"
#include "buttonedit/core/removerules.h"
#include "files/DirFrame.h"
#include "files/frmDir.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/frmQuestion.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kMine = QStringLiteral("C:\\Quorvane\\Pools\\Mine.pool");
const QString kAll = QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst");

enum class Shown { BarButton, PoolPicture };

// A copy of the demo host in C:\CC2 with its three applications, the list of all pictures
// and a custom pool, in a shown main window with the City set loaded.
struct Demo {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::function<void(QDialog&)> next;
    int loadMode = 0;
    QString customSet;
    std::unique_ptr<frmMain> form;

    Demo()
    {
        plat::setTwipsPerPixelForTests(15, 15);
        pf.copyTree(qvtest::demoHost(), QStringLiteral("C:\\CC2"));
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nBackupDir=Backup\r\nWorkDir=Work\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\nIconPoolCity=city.mnu\r\n"
            "IconPoolDungeon=dungeon.mnu\r\n[PICS]\r\nAllPics=AllPics.Lst\r\nPicDll=fcwlang.dll\r\nCC2Icons=Icons\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\n[ALIGNMENT]\r\nView=Custom\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\nShowMissingIconsOnLoadSet=False\r\n");
        pf.writeFile(kAll, "_#Icons\\Castle.bmp:[Walls]CASTLE;\r\n_#Icons\\Tower.bmp:[Keep]TOWER;\r\n");
        pf.writeFile(kMine, "_#Icons\\Tower.bmp:[A tower]TOWER;\r\n_#Icons\\Castle.bmp:[A castle]CASTLE;\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = QStringLiteral("C:\\CC2\\fcwlang.dll");
        // The demo's pictures are larger than the shipped limit of a pool picture.
        glMaxFileSize = 8200;
        prompts.onModal = [this](QDialog& d) {
            if (auto* q = qobject_cast<frmQuestion*>(&d)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(%1)").arg(loadMode))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            } else if (auto* dir = qobject_cast<frmDir*>(&d); dir && !customSet.isEmpty()) {
                dir->SetDir(customSet.left(customSet.lastIndexOf(u'\\')));
                dir->SelectFile(customSet.mid(customSet.lastIndexOf(u'\\') + 1));
                QTest::mouseClick(dir->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            } else if (next) {
                next(d);
            }
            return 0;
        };
        prompts.onFileDialog = [](const modPrompt::FileDialogCall&, int*) { return kMine; };
        qvtest::settleStartup();
        form = std::make_unique<frmMain>();
        form->resize(1000, 700);
        form->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(form.get());
        pressSet(1);
    }
    ~Demo()
    {
        form.reset();
        resetServiceGlobals();
        plat::setTwipsPerPixelForTests(0, 0);
    }

    QLineEdit* box(const char* name) const { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    IconBar* bar(int i) const { return form->cc2IconBar[i]; }
    ImageView* pool() const { return form->pools().PoolImageView; }
    frmMainButtonInfo& panel() const { return form->buttonInfo().controller(); }
    QAction* item(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }

    void pressSet(int slot)
    {
        auto* b = form->findChild<QAbstractButton*>(QStringLiteral("optIconBarSet(%1)").arg(slot));
        QTest::mousePress(b, Qt::LeftButton);
        QTest::mouseRelease(b, Qt::LeftButton);
    }
    void pressPool(int slot) { QTest::mouseClick(form->strips().poolStrip->button(slot), Qt::LeftButton); }
    // A button of a bar taken by the user (the bars are not docked in this window, so it
    // takes the focus as a click or a key gives it).
    void clickButton(int b, int place) { bar(b)->focusElement(place, false); }
    void key(Qt::Key k) const
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == form.get() ? focus : form->menuBar(), k);
    }

    // Every button's tag on the bars and every picture's tag in the pool view, by place.
    QStringList everything() const
    {
        QStringList out;
        for (int b = 0; b < 8; ++b)
            for (int i = 1; i <= bar(b)->ButtonCount(); ++i)
                out << QStringLiteral("bar %1 place %2: ").arg(b).arg(i) + bar(b)->element(i)->tag;
        for (qint32 i = 1; i <= pool()->ImageCount(); ++i)
            out << QStringLiteral("pool %1: ").arg(i) + pool()->sGetImgTag(i);
        return out;
    }
};

// The tag the panel should show for what it holds now, and where it lives ("bar 5 place 1: ",
// as everything() names it); an empty place when it shows nothing.
struct Target {
    QString place;
    QString tag;
};

Target targetOf(const Demo& d)
{
    switch (d.panel().selected()) {
    case buttoninfo::Selected::IconBar: {
        const IconBar* bar = d.bar(giCurIconBar);
        const int cur = bar->CurrentButton();
        return {QStringLiteral("bar %1 place %2: ").arg(giCurIconBar).arg(cur), bar->model().CurrentButtonTag()};
    }
    case buttoninfo::Selected::PoolView: {
        const qint32 i = d.pool()->SelectedIndex();
        return {QStringLiteral("pool %1: ").arg(i), d.pool()->sGetImgTag(i)};
    }
    default:
        return {};
    }
}

// What the panel shows against what is in its place: empty boxes when it shows nothing,
// else the item's position, tooltip and command (and its tag, unless the panel has stored
// an edit since, which shows the tag only while the brief strip is open).
QString mismatch(const Demo& d, bool withTag = true)
{
    const Target t = targetOf(d);
    const QString shown
        = QStringLiteral("position [%1] tooltip [%2] command [%3]")
              .arg(d.box("txtPosition")->text(), d.box("txtTooltip")->text(), d.box("txtCommand")->text());
    const ButtonTag tag(t.tag);
    const QString held = t.place.isEmpty() ? QStringLiteral("position [] tooltip [] command []")
                                           : QStringLiteral("position [%1] tooltip [%2] command [%3]")
                                                 .arg(tag.value(u"POS"), tag.value(u"TIP"), tag.value(u"CMD"));
    if (shown != held)
        return QStringLiteral("the panel shows %1 where %2 holds %3")
            .arg(shown, t.place.isEmpty() ? QStringLiteral("nothing selected") : t.place, held);
    if (withTag && !t.place.isEmpty() && d.box("txtTag")->text() != t.tag)
        return QStringLiteral("the panel's tag is %1 where %2 holds %3").arg(d.box("txtTag")->text(), t.place, t.tag);
    return QString();
}

using Replace = std::function<void(Demo&)>;

}  // namespace

Q_DECLARE_METATYPE(Shown)
Q_DECLARE_METATYPE(Replace)

class TestButtonInfoReplaced : public QObject
{
    Q_OBJECT
private slots:
    void panelFollowsWhatReplacedItsItem_data();
    void panelFollowsWhatReplacedItsItem();
    void pendingPoolEditIsWrittenWhenTheWindowGoes();
};

void TestButtonInfoReplaced::panelFollowsWhatReplacedItsItem_data()
{
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<Replace>("replace");
    const auto set = [](int slot, int mode) {
        return Replace([slot, mode](Demo& d) {
            d.loadMode = mode;
            d.pressSet(slot);
            QCOMPARE(giCurSet, qint16(slot));
        });
    };
    QTest::newRow("CC2 set by the strip, bars cleared") << Shown::BarButton << set(0, 0);
    QTest::newRow("CC2 set by the strip, on top") << Shown::BarButton << set(0, 1);
    QTest::newRow("CC2 set by the strip, at the bottom") << Shown::BarButton << set(0, 2);
    QTest::newRow("Dungeon set by the strip") << Shown::BarButton << set(2, 0);
    QTest::newRow("blank set by the strip") << Shown::BarButton << set(51, 0);
    QTest::newRow("custom set by the strip") << Shown::BarButton << Replace([](Demo& d) {
        d.customSet = QStringLiteral("C:\\CC2\\fcw32.mnu");
        d.pressSet(52);
        QCOMPARE(giCurSet, qint16(52));
    });
    // A custom set of the user's, its button shown, deleted: the bars are cleared.
    QTest::newRow("set deleted by the File menu") << Shown::BarButton << Replace([](Demo& d) {
        d.customSet = QStringLiteral("C:\\Quorvane\\Sets\\Mine.mnu");
        d.pf.writeFile(d.customSet, d.pf.readFile(QStringLiteral("C:\\CC2\\city.mnu")));
        d.pressSet(52);
        QCOMPARE(giCurSet, qint16(52));
        d.clickButton(5, 1);
        QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("Fractal Line"));
        d.item("mnuDeleteSet")->trigger();
        QVERIFY(!QFile::exists(d.pf.nativeOf(d.customSet)));
    });
    QTest::newRow("set cleared by the Sets menu")
        << Shown::BarButton << Replace([](Demo& d) { d.item("mnuClearCurrentIconBarSet")->trigger(); });
    // The shown button edited first: the set read again gives back the file's own.
    QTest::newRow("set reloaded by the Sets menu") << Shown::BarButton << Replace([](Demo& d) {
        d.box("txtTooltip")->setFocus();
        d.box("txtTooltip")->end(false);
        QTest::keyClicks(d.box("txtTooltip"), QStringLiteral(" edited"));
        QVERIFY(d.bar(giCurIconBar)->Changed());
        d.item("mnuReloadCurrentIconBarSet")->trigger();
        QVERIFY(!d.bar(giCurIconBar)->Changed());
    });
    QTest::newRow("set backup restored") << Shown::BarButton << Replace([](Demo& d) {
        d.next = [](QDialog& dlg) {
            QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        };
        d.box("txtTooltip")->setFocus();
        d.box("txtTooltip")->end(false);
        QTest::keyClicks(d.box("txtTooltip"), QStringLiteral(" saved"));
        d.item("mnuSaveSet")->trigger();
        d.next = nullptr;
        d.form->findChild<QAction*>(QStringLiteral("mnuRestoreSetBackup"))->trigger();
    });
    QTest::newRow("buttons zoomed") << Shown::BarButton << Replace([](Demo& d) { d.item("mnuZoomIcons")->trigger(); });
    QTest::newRow("bar cleared by the trash") << Shown::BarButton << Replace([](Demo& d) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromLatin1(removerules::kTrashMimeType), QByteArray());
        IconBar* target = d.bar(giCurIconBar);
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QCOMPARE(target->ButtonCount(), 0);
    });
    QTest::newRow("bars swapped") << Shown::BarButton << Replace([](Demo& d) {
        d.next = [](QDialog& dlg) {
            dlg.findChild<QListWidget*>(QStringLiteral("lbIconBars(0)"))->setCurrentRow(0);
            dlg.findChild<QListWidget*>(QStringLiteral("lbIconBars(1)"))->setCurrentRow(giCurIconBar);
            dlg.findChild<QPushButton*>(QStringLiteral("cmdSwap"))->click();
        };
        d.key(Qt::Key_F9);
        d.next = nullptr;
    });
    QTest::newRow("multi-delete committed") << Shown::BarButton << Replace([](Demo& d) {
        const int shownBar = giCurIconBar;
        d.key(Qt::Key_F7);
        frmMultiDelete* list = d.form->findChild<frmMultiDelete*>(QStringLiteral("frmMultiDelete"));
        QVERIFY(list);
        d.clickButton(shownBar, 1);
        d.clickButton(shownBar, 2);
        list->cmdCommit->click();
        QTest::keyClick(list->lbMultiDelete, Qt::Key_Escape);
    });
    QTest::newRow("multi-delete committed in the pool") << Shown::PoolPicture << Replace([](Demo& d) {
        d.key(Qt::Key_F8);
        frmMultiDelete* list = d.form->findChild<frmMultiDelete*>(QStringLiteral("frmMultiDelete"));
        QVERIFY(list);
        d.pool()->setSelectedIndex(2);
        d.pool()->setSelectedIndex(1);
        QCOMPARE(list->lbMultiDelete->count(), 2);
        list->cmdCommit->click();
        QTest::keyClick(list->lbMultiDelete, Qt::Key_Escape);
        QCOMPARE(d.pool()->ImageCount(), 0);
    });
    QTest::newRow("pool switched, a bar button shown") << Shown::BarButton << Replace([](Demo& d) { d.pressPool(52); });
    QTest::newRow("pool cleared by the Pools menu")
        << Shown::PoolPicture << Replace([](Demo& d) { d.item("mnuClearCurrentPool")->trigger(); });
    QTest::newRow("pool switched") << Shown::PoolPicture << Replace([](Demo& d) { d.pressPool(52); });
    QTest::newRow("set loaded, a pool picture shown") << Shown::PoolPicture << set(0, 0);
    QTest::newRow("pool read again from its backup") << Shown::PoolPicture << Replace([](Demo& d) {
        d.pf.writeFile(QStringLiteral("C:\\Quorvane\\Backup\\AllPics.Lst"),
            "_#Icons\\Tower.bmp:[Keep]TOWER;\r\n_#Icons\\Well.bmp:[Water]WELL;\r\n");
        d.form->findChild<QAction*>(QStringLiteral("popmnuRestorePoolBackup"))->trigger();
        QCOMPARE(d.pool()->sGetImgKey(2).toUpper(), QStringLiteral("WELL"));
    });
}

void TestButtonInfoReplaced::panelFollowsWhatReplacedItsItem()
{
    QFETCH(Shown, shown);
    QFETCH(Replace, replace);
    Demo d;
    QCOMPARE(giCurSet, qint16(1));
    if (shown == Shown::BarButton) {
        // City's fractal line, bar 5's first button.
        d.clickButton(5, 1);
        QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("Fractal Line"));
    } else {
        d.pressPool(51);
        d.pool()->setSelectedIndex(1);
        QCOMPARE(d.box("txtKey")->text().toUpper(), QStringLiteral("CASTLE"));
    }
    QCOMPARE(mismatch(d), QString());

    replace(d);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(mismatch(d), QString());

    // The user goes on typing into the panel: only the item it shows takes it.
    const Target target = targetOf(d);
    const QStringList before = d.everything();
    QLineEdit* tooltip = d.box("txtTooltip");
    tooltip->setFocus();
    tooltip->selectAll();
    QTest::keyClicks(tooltip, QStringLiteral("STALE"));
    QStringList expected = before;
    if (!target.place.isEmpty() && !tooltip->isReadOnly()) {
        QCOMPARE(mismatch(d, false), QString());
        const qsizetype at = expected.indexOf(target.place + target.tag);
        QVERIFY(at >= 0);
        ButtonTag edited(target.tag);
        edited.set(QStringLiteral("TIP"), QStringLiteral("STALE"));
        expected[at] = target.place + edited.text();
    }
    QCOMPARE(d.everything(), expected);
}

// The window destroyed while a pool edit waits for a pause in typing (as the end of the
// program destroys it): the edit is in the pool's file, and the window goes without a crash.
void TestButtonInfoReplaced::pendingPoolEditIsWrittenWhenTheWindowGoes()
{
    Demo d;
    d.pressPool(51);
    d.pool()->setSelectedIndex(2);
    QLineEdit* tooltip = d.box("txtTooltip");
    tooltip->setFocus();
    tooltip->end(false);
    QTest::keyClicks(tooltip, QStringLiteral("!"));
    QVERIFY(d.panel().poolWritePending());
    d.form.reset();
    QCOMPARE(
        d.pf.readFile(kAll), QByteArray("_#Icons\\Castle.bmp:[Walls]CASTLE;\r\n_#Icons\\Tower.bmp:[Keep!]TOWER;\r\n"));
}

QTEST_MAIN(TestButtonInfoReplaced)
#include "tst_buttoninforeplaced.moc"
