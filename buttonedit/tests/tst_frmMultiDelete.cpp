// Multi-delete and the bar swap through their real windows: what enters the list, Commit's
// order, backup lines and single pool save, a failed backup stopping the commit, the swap
// and the F9 request during multi-delete.
#include "removefixture.h"

#include "buttonedit/frmMultiDelete.h"
#include "buttonedit/frmSwapIconBars.h"
#include "platform/fileops.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace removetest;

namespace {

QStringList ql(const char* csv) { return QString::fromLatin1(csv).split(QLatin1Char(','), Qt::SkipEmptyParts); }

QStringList rows(const frmMultiDelete& w)
{
    QStringList out;
    for (int i = 0; i < w.lbMultiDelete->count(); ++i)
        out << w.lbMultiDelete->item(i)->text();
    return out;
}

void fillBar(Rig& r, int bar, int n)
{
    for (int i = 1; i <= n; ++i)
        r.p.addButton(bar, QStringLiteral("B%1K%2").arg(bar).arg(i), QStringLiteral("K"),
            QStringLiteral("tip%1").arg(i), QStringLiteral("CMD%1").arg(i));
}

QString backupText(const Rig& r, const QString& name)
{
    return QString::fromLatin1(r.p.pf.readFile(QStringLiteral("C:\\Quorvane\\") + name));
}

}  // namespace

class tst_frmMultiDelete : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { plat::setWriteFaultForTests({}); }

    // Every user click enters the list; only the click that turning it on raises does not.
    void everyClickListed()
    {
        Rig r;
        fillBar(r, 0, 3);
        fillBar(r, 1, 6);
        r.md->BeginMultiDeleteFromIconBarSet();
        QVERIFY(gbMultiDeleteMode);
        frmMultiDelete* w = r.md->multiDeleteWindow();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Multi-Delete From Set"));
        QCOMPARE(r.setPresses, 1);
        QCOMPARE(r.locks, (QList<QPair<bool, bool>>{{false, true}}));
        QCOMPARE(rows(*w), QStringList());
        r.p.clickButton(1, 6);
        r.p.clickButton(1, 3);
        QCOMPARE(rows(*w), (QStringList{QStringLiteral("102-B1K3"), QStringLiteral("105-B1K6")}));
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("2"));
        // After Clear List the next click is listed.
        w->cmdClearList->click();
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("0"));
        r.p.clickButton(0, 2);
        QCOMPARE(rows(*w), QStringList{QStringLiteral("001-B0K2")});
        // So after Remove From List empties it.
        w->cmdRemoveFromList->click();
        r.p.clickButton(0, 3);
        QCOMPARE(rows(*w), QStringList{QStringLiteral("002-B0K3")});
        // The same item again only selects its row.
        r.p.clickButton(0, 1);
        r.p.clickButton(0, 3);
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("2"));
        QCOMPARE(w->lbMultiDelete->currentRow(), 1);
        // The panel is not edited meanwhile: the click went to the list.
        w->cmdCancel->click();
        QVERIFY(!gbMultiDeleteMode);
        QCOMPARE(r.locks.last(), (QPair<bool, bool>{false, false}));
        QCOMPARE(r.p.bars[0]->ButtonCount(), 3);
    }

    // F7 or F8 while multi-delete is on change nothing; the list keeps its rows.
    void beginWhileOn()
    {
        Rig r;
        fillBar(r, 1, 3);
        giCurPool = 52;
        r.md->BeginMultiDeleteFromIconBarSet();
        r.p.clickButton(1, 2);
        frmMultiDelete* w = r.md->multiDeleteWindow();
        r.md->BeginMultiDeleteFromIconBarSet();
        r.md->BeginMultiDeleteFromPool();
        QCOMPARE(r.md->multiDeleteWindow(), w);
        QCOMPARE(rows(*w), QStringList{QStringLiteral("101-B1K2")});
        QCOMPARE(r.locks.size(), 1);
        w->close();
        QVERIFY(!gbMultiDeleteMode);
    }

    // Pool-mode multi-delete only in the pools whose pictures are the user's own.
    void poolModeOnlyInOwnPools_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<bool>("on");
        QTest::newRow("ALL") << 51 << true;
        QTest::newRow("custom") << 52 << true;
        QTest::newRow("application") << 2 << false;
        QTest::newRow("DLL") << 53 << false;
    }
    void poolModeOnlyInOwnPools()
    {
        QFETCH(int, pool);
        QFETCH(bool, on);
        Rig r;
        giCurPool = qint16(pool);
        r.md->BeginMultiDeleteFromPool();
        QCOMPARE(gbMultiDeleteMode, on);
        QCOMPARE(r.p.prompts.boxes.size(), on ? 0 : 1);
        if (on) {
            QCOMPARE(r.md->multiDeleteWindow()->windowTitle(), QStringLiteral("Multi-Delete From Pool"));
            r.md->multiDeleteWindow()->close();
        }
    }

    // Rows 102 and 105 of bar 1: the sixth button goes first, then the third, and their
    // backup lines are appended in that order; a listed separator leaves no line.
    void barCommit()
    {
        Rig r;
        fillBar(r, 1, 6);
        r.p.addButton(1, QStringLiteral("Separator"), QStringLiteral("Separator"), QString(), QString());
        r.p.pf.writeFile(QStringLiteral("C:\\Quorvane\\DeleteFromSet fcw32.pool"), "_old:[o]O;\r\n");
        r.md->BeginMultiDeleteFromIconBarSet();
        r.p.clickButton(1, 6);
        r.p.clickButton(1, 3);
        r.p.bars[1]->focusElement(7, true);
        frmMultiDelete* w = r.md->multiDeleteWindow();
        QCOMPARE(rows(*w), ql("102-B1K3,105-B1K6,106-Separator"));
        w->cmdCommit->click();
        QCOMPARE(r.keys(1), ql("B1K1,B1K2,B1K4,B1K5"));
        QCOMPARE(backupText(r, QStringLiteral("DeleteFromSet fcw32.pool")),
            QStringLiteral("_old:[o]O;\r\n_#Icons\\a.bmp:[tip6]CMD6;\r\n_#Icons\\a.bmp:[tip3]CMD3;\r\n"));
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("0"));
        QVERIFY(!gbMultiDeleteCommitRunning);
        QVERIFY(gbMultiDeleteMode);
        // Still on: the next click is listed.
        r.p.clickButton(1, 1);
        QCOMPARE(rows(*w), QStringList{QStringLiteral("100-B1K1")});
        w->close();
    }

    // Pictures 3, 7 and 12: removed 12, 7, 3, the pool saved once after the last.
    void poolCommit()
    {
        Rig r;
        giCurPool = 52;
        for (int i = 1; i <= 12; ++i)
            r.p.addPicture(r.p.pool, QStringLiteral("P%1").arg(i), QStringLiteral("P%1").arg(i),
                QStringLiteral("t%1").arg(i), QStringLiteral("c%1").arg(i));
        r.p.pool->setSelectedIndex(1);
        r.md->BeginMultiDeleteFromPool();
        QCOMPARE(r.poolPresses, 1);
        for (int i : {7, 3, 12})
            r.p.pool->setSelectedIndex(i);
        frmMultiDelete* w = r.md->multiDeleteWindow();
        QCOMPARE(rows(*w), ql("0003-P3,0007-P7,0012-P12"));
        r.p.poolSaves = 0;
        w->cmdCommit->click();
        QCOMPARE(r.p.poolSaves, 1);
        QCOMPARE(r.p.pool->ImageCount(), 9);
        QCOMPARE(backupText(r, QStringLiteral("DeleteFromPool mine.pool")),
            QStringLiteral("_#Icons\\a.bmp:[t12]c12;\r\n_#Icons\\a.bmp:[t7]c7;\r\n_#Icons\\a.bmp:[t3]c3;\r\n"));
        for (int i = 1; i <= r.p.pool->ImageCount(); ++i)
            QVERIFY(!ql("P3,P7,P12").contains(r.p.pool->sGetImgKey(i)));
        w->close();
    }

    // A backup that cannot be written stops the commit before anything is removed.
    void failedBackupRemovesNothing()
    {
        Rig r;
        fillBar(r, 2, 3);
        r.md->BeginMultiDeleteFromIconBarSet();
        r.p.clickButton(2, 2);
        frmMultiDelete* w = r.md->multiDeleteWindow();
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("1"));
        plat::setWriteFaultForTests([](const QString& path) { return path.contains(QLatin1String("DeleteFromSet")); });
        w->cmdCommit->click();
        QCOMPARE(r.p.bars[2]->ButtonCount(), 3);
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("1"));
        QCOMPARE(r.p.prompts.boxes.size(), 1);
        QVERIFY(!gbMultiDeleteCommitRunning);
        w->close();
    }

    void commitEmptyListShowsZero()
    {
        Rig r;
        r.md->BeginMultiDeleteFromIconBarSet();
        frmMultiDelete* w = r.md->multiDeleteWindow();
        w->cmdCommit->click();
        QCOMPARE(w->txtItemCount->text(), QStringLiteral("0"));
        w->close();
    }

    // --- the swap ---------------------------------------------------------------------

    void swapOpensWithFirstAndLast()
    {
        Rig r;
        frmSwapIconBars d(r, r.p.root.get());
        QCOMPARE(d.lbIconBars[0]->currentRow(), 0);
        QCOMPARE(d.lbIconBars[1]->currentRow(), 7);
        QCOMPARE(d.lbIconBars[1]->item(6)->text(), QStringLiteral("6 CustomIconBar3"));
        QCOMPARE(d.lbIconBars[1]->item(7)->text(), QStringLiteral("7 CustomIconBar4"));
    }

    // Twice restores the order and every BAR value; a button keeps its tooltip text.
    void swapTwice()
    {
        Rig r;
        fillBar(r, 0, 3);
        r.p.addButton(0, QStringLiteral("Separator"), QStringLiteral("Separator"), QString(), QString());
        fillBar(r, 7, 1);
        const QStringList keys0 = r.keys(0);
        frmSwapIconBars d(r, r.p.root.get());
        d.cmdSwap->click();
        QCOMPARE(r.keys(7), keys0);
        QCOMPARE(r.keys(0), QStringList{QStringLiteral("B7K1")});
        QCOMPARE(r.p.barField(7, 2, "BAR"), QStringLiteral("7"));
        QCOMPARE(r.p.barField(7, 2, "POS"), QStringLiteral("701"));
        QCOMPARE(r.p.bars[7]->element(2)->toolTip, QStringLiteral("tip2"));
        QVERIFY(r.p.bars[0]->Changed() && r.p.bars[7]->Changed());
        d.cmdSwap->click();
        QCOMPARE(r.keys(0), keys0);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(r.p.barField(0, i, "BAR"), QStringLiteral("0"));
        QVERIFY(r.p.bars[0]->model().isSeparatorPlace(4));
    }

    void swapSameRowRefused()
    {
        Rig r;
        fillBar(r, 3, 2);
        frmSwapIconBars d(r, r.p.root.get());
        d.lbIconBars[1]->setCurrentRow(0);
        d.lbIconBars[0]->setCurrentRow(0);
        r.p.bars[0]->setChanged(false);
        d.cmdSwap->click();
        QCOMPARE(r.p.prompts.texts(), QStringList{QStringLiteral("Choose different bars to swap!")});
        QVERIFY(!r.p.bars[0]->Changed());
    }

    // A bar that cannot take the other's buttons leaves both as they were.
    void swapTooManyChangesNothing()
    {
        Rig r;
        fillBar(r, 0, 3);
        fillBar(r, 1, 1);
        r.p.bars[1]->setMaxButtons(2);
        frmSwapIconBars d(r, r.p.root.get());
        d.lbIconBars[1]->setCurrentRow(1);
        d.cmdSwap->click();
        QCOMPARE(r.p.bars[0]->ButtonCount(), 3);
        QCOMPARE(r.p.bars[1]->ButtonCount(), 1);
        QCOMPARE(r.p.prompts.boxes.size(), 1);
    }

    // F9 while multi-delete is on opens nothing; otherwise the dialog runs modally.
    void swapRequest()
    {
        Rig r;
        int opened = 0;
        r.p.prompts.onModal = [&opened](QDialog& d) {
            ++opened;
            return d.objectName() == QLatin1String("frmSwapIconBars") ? 0 : -1;
        };
        r.md->mnuSwapIconBars_Click();
        QCOMPARE(opened, 1);
        r.md->BeginMultiDeleteFromIconBarSet();
        r.md->mnuSwapIconBars_Click();
        QCOMPARE(opened, 1);
        r.md->multiDeleteWindow()->close();
    }
};

QTEST_MAIN(tst_frmMultiDelete)
#include "tst_frmMultiDelete.moc"
