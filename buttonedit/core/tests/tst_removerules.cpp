/*
 * Tests the rules behind the trash target, the focus moves after a removal, the caption texts, and
 * the multi-delete list with its helpers. trashDrop reads "KEY:value;" drag text and gives what to
 * do with the item along with its bar and place or its pool index. The text must come from this
 * program, multi-delete must be off, the SRC must be exact, and the numbers must be in range.
 * multidelete::List keeps rows sorted as text, selects the row matching an offer, and names the
 * next row to commit. barPlaceOf, the backup names and backupLine turn rows and records into bars,
 * places, file names and menu lines.
 */
#include "buttonedit/core/multideletelist.h"
#include "buttonedit/core/removerules.h"

#include <QTest>

using removerules::TrashKind;

// QTest columns need TrashKind registered as a metatype before they can hold it.
Q_DECLARE_METATYPE(TrashKind)

class tst_removerules : public QObject
{
    Q_OBJECT
private slots:
    void trashDrop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromProgram");
        QTest::addColumn<bool>("multiDelete");
        QTest::addColumn<int>("curPool");
        QTest::addColumn<TrashKind>("kind");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("index");
        const QString bar = QStringLiteral("BAR:2;IDX:4;KEY:Oak;BMP:Oak;SRC:BAR;");
        QTest::newRow("bar button") << bar << true << false << 51 << TrashKind::RemoveButton << 2 << 4;
        // The same text from outside the program is ignored, as is any text while multi-delete is
        // on.
        QTest::newRow("bar text from another program") << bar << false << false << 51 << TrashKind::Nothing << -1 << 0;
        QTest::newRow("multi-delete") << bar << true << true << 51 << TrashKind::Nothing << -1 << 0;
        QTest::newRow("no SRC") << "BAR:2;IDX:4;" << true << false << 51 << TrashKind::Nothing << -1 << 0;
        QTest::newRow("bar out of range")
            << "BAR:8;IDX:4;SRC:BAR;" << true << false << 51 << TrashKind::Nothing << -1 << 0;
        QTest::newRow("bar not a number")
            << "BAR:x;IDX:4;SRC:BAR;" << true << false << 51 << TrashKind::Nothing << -1 << 0;
        // A negative place is refused even though it parses as a number.
        QTest::newRow("place not a number")
            << "BAR:1;IDX:-4;SRC:BAR;" << true << false << 51 << TrashKind::Nothing << -1 << 0;
        // A holder record gives nothing to remove.
        QTest::newRow("holder") << "IDX:1;SRC:HOLD;" << true << false << 51 << TrashKind::Nothing << -1 << 0;
        // Pool indices count from 1 up to the count passed in: 10 is accepted, while 0 and 11 give
        // nothing.
        QTest::newRow("custom pool, last")
            << "IDX:10;KEY:A;SRC:POOL;" << true << false << 52 << TrashKind::RemovePicture << -1 << 10;
        QTest::newRow("ALL pool, first") << "IDX:1;SRC:POOL;" << true << false << 51 << TrashKind::RemovePicture << -1
                                         << 1;
        QTest::newRow("pool index 0") << "IDX:0;SRC:POOL;" << true << false << 52 << TrashKind::Nothing << -1 << 0;
        QTest::newRow("pool index past the count")
            << "IDX:11;SRC:POOL;" << true << false << 52 << TrashKind::Nothing << -1 << 0;
        // In the pool the row name calls the application pool, the drop only selects the picture
        // and does not remove it.
        QTest::newRow("application pool: only selected")
            << "IDX:3;SRC:POOL;" << true << false << 4 << TrashKind::SelectPicture << -1 << 3;
        // SRC is matched by case here, so "pool" gives nothing.
        QTest::newRow("pool lower case SRC")
            << "IDX:3;SRC:pool;" << true << false << 52 << TrashKind::Nothing << -1 << 0;
        // When IDX appears twice, the first value, 3, is used and the 9 is ignored.
        QTest::newRow("first IDX wins") << "IDX:3;KEY:A;IDX:9;SRC:POOL;" << true << false << 52
                                        << TrashKind::RemovePicture << -1 << 3;
    }
    void trashDrop()
    {
        QFETCH(QString, text);
        QFETCH(bool, fromProgram);
        QFETCH(bool, multiDelete);
        QFETCH(int, curPool);
        QFETCH(TrashKind, kind);
        QFETCH(int, bar);
        QFETCH(int, index);
        // The 10 is the pool's picture count, and it bounds the pool indices the rows accept.
        const removerules::TrashDrop d = removerules::trashDrop(text, fromProgram, multiDelete, 10, curPool);
        QCOMPARE(d.kind, kind);
        QCOMPARE(d.bar, bar);
        QCOMPARE(d.index, index);
    }

    void trashRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromProgram");
        QTest::addColumn<bool>("refused");
        // Here the lower-case "hold" is still refused, unlike the lower-case "pool" in trashDrop.
        QTest::newRow("holder") << "IDX:1;SRC:hold;" << true << true;
        QTest::newRow("add record") << "SRC:ADD;" << true << true;
        QTest::newRow("bar") << "BAR:1;IDX:1;SRC:BAR;" << true << false;
        QTest::newRow("pool") << "IDX:1;SRC:POOL;" << true << false;
        // Text from another program is refused even when it names a valid bar.
        QTest::newRow("foreign") << "BAR:1;IDX:1;SRC:BAR;" << false << true;
    }
    void trashRefuses()
    {
        QFETCH(QString, text);
        QFETCH(bool, fromProgram);
        QFETCH(bool, refused);
        QCOMPARE(removerules::trashRefusesDrag(text, fromProgram), refused);
    }

    void focusMoves_data()
    {
        QTest::addColumn<bool>("separatorAtCur");
        QTest::addColumn<bool>("removedSeparator");
        QTest::addColumn<int>("cur");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("count");
        // Each row pins the key to send and how many times to send it; replacing a button with a
        // button needs no moves, key 0 and count 0.
        QTest::newRow("separator moves to the first place") << true << false << 1 << 38 << 2;
        QTest::newRow("separator moves to place 4") << true << true << 4 << 40 << 3;
        QTest::newRow("separator removed, button follows") << false << true << 3 << 38 << 1;
        QTest::newRow("button for button") << false << false << 3 << 0 << 0;
    }
    void focusMoves()
    {
        QFETCH(bool, separatorAtCur);
        QFETCH(bool, removedSeparator);
        QFETCH(int, cur);
        QFETCH(int, key);
        QFETCH(int, count);
        const removerules::FocusMoves m = removerules::focusMovesAfterRemoval(separatorAtCur, removedSeparator, cur);
        QCOMPARE(m.key, key);
        QCOMPARE(m.count, count);
    }

    void texts()
    {
        // Bar captions keep the name as given, while pool captions turn it to upper case: "Tree"
        // becomes "TREE".
        QCOMPARE(removerules::clearBarQuestion(QStringLiteral("CustomIconBar3")),
            QStringLiteral("Do you want to clear the CustomIconBar3 IconBar?"));
        QCOMPARE(removerules::barPropertiesCaption(QStringLiteral("Arc")), QStringLiteral("Arc Properties"));
        QCOMPARE(removerules::barRemoveCaption(QStringLiteral("Arc")), QStringLiteral("Remove Arc From IconBar"));
        QCOMPARE(removerules::poolPropertiesCaption(QStringLiteral("Tree")), QStringLiteral("TREE Properties"));
        QCOMPARE(removerules::poolRemoveCaption(QStringLiteral("Tree")), QStringLiteral("Remove TREE From Pool"));
    }

    // --- the multi-delete list ----------------------------------------------------------

    void listSortsAndSelects()
    {
        // A list built with false; the offers arrive unsorted but are kept in text order.
        multidelete::List l(false);
        l.offer(QStringLiteral("105-LINE"), 1);
        l.offer(QStringLiteral("102-SELECT"), 1);
        l.offer(QStringLiteral("004-ARC"), 0);
        QCOMPARE(l.count(), 3);
        QCOMPARE(l.rows()[0].text, QStringLiteral("004-ARC"));
        QCOMPARE(l.rows()[2].text, QStringLiteral("105-LINE"));
        QCOMPARE(l.selected(), 0);
        // These come from the last row offered, "004-ARC": bar 0 and place 4 plus 1, which is 5.
        QCOMPARE(l.lastBar(), 0);
        QCOMPARE(l.lastIdx(), 5);
        // The same item in another case selects its row and adds nothing.
        l.offer(QStringLiteral("102-select"), 1);
        QCOMPARE(l.count(), 3);
        QCOMPARE(l.selected(), 1);
        // In this list the row to commit first is the last one in text order, index 2.
        QCOMPARE(l.nextToCommit(), 2);
    }

    void listRemove_data()
    {
        QTest::addColumn<int>("select");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<int>("countAfter");
        // Removing index 1 of three rows leaves the selection at 1, now on the row that followed.
        QTest::newRow("middle row: the next takes its place") << 1 << 1 << 2;
        QTest::newRow("last row: the new last") << 2 << 1 << 2;
        // With nothing selected, removeSelected removes nothing and the selection stays -1.
        QTest::newRow("nothing selected") << -1 << -1 << 3;
    }
    void listRemove()
    {
        QFETCH(int, select);
        QFETCH(int, selectedAfter);
        QFETCH(int, countAfter);
        multidelete::List l(true);
        for (int i : {3, 7, 12})
            l.offer(QStringLiteral("%1-X").arg(i, 4, 10, QLatin1Char('0')), i);
        l.select(select);
        l.removeSelected();
        QCOMPARE(l.selected(), selectedAfter);
        QCOMPARE(l.count(), countAfter);
    }

    void poolCommitOrder()
    {
        multidelete::List l(true);
        l.offer(QStringLiteral("0007-B"), 7);
        l.offer(QStringLiteral("12345-Z"), 12345);
        l.offer(QStringLiteral("0003-A"), 3);
        l.offer(QStringLiteral("0012-C"), 12);
        // 12 is the data of the last row offered, "0012-C".
        QCOMPARE(l.lastIdx(), 12);
        QList<qint32> order;
        // Each pass commits the row nextToCommit names and removes it, and the committed indices
        // must come out in descending order whatever the rows' text order is.
        while (l.count() > 0) {
            const int r = l.nextToCommit();
            order << l.rows()[r].data;
            l.removeRow(r);
        }
        // A five-digit index sorts before "0003" as text, yet goes first.
        QCOMPARE(order, (QList<qint32>{12345, 12, 7, 3}));
    }

    void barPlace_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("place");
        // The first digit is the bar and the next two are the place minus 1: "102" gives bar 1 and
        // place 2 plus 1, which is 3, and "747" gives bar 7 and place 48.
        QTest::newRow("102-SELECT") << "102-SELECT" << 1 << 3;
        QTest::newRow("005-Separator") << "005-Separator" << 0 << 6;
        QTest::newRow("747-X") << "747-X" << 7 << 48;
        // A row too short to hold the digits gives bar -1 and place 0.
        QTest::newRow("short") << "1" << -1 << 0;
    }
    void barPlace()
    {
        QFETCH(QString, row);
        QFETCH(int, bar);
        QFETCH(int, place);
        const multidelete::BarPlace p = multidelete::barPlaceOf(row);
        QCOMPARE(p.bar, bar);
        QCOMPARE(p.place, place);
    }

    void backupNames_data()
    {
        QTest::addColumn<bool>("fromPool");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        // The folder and everything from the first dot are dropped, then ".pool" is added:
        // "my.icons.pool" becomes "DeleteFromPool my.pool", even for a set.
        QTest::newRow("set") << false << "C:\\CC2\\fcw32.mnu"
                             << "DeleteFromSet fcw32.pool";
        QTest::newRow("pool") << true << "C:\\Q\\Pools\\my.icons.pool"
                              << "DeleteFromPool my.pool";
        QTest::newRow("no folder") << true << "AllPics"
                                   << "DeleteFromPool AllPics.pool";
    }
    void backupNames()
    {
        QFETCH(bool, fromPool);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QCOMPARE(multidelete::backupFileName(fromPool, file), name);
    }

    void backupFolderAndLine()
    {
        // An empty subfolder leaves the base folder as it is; otherwise the two are joined with a
        // backslash.
        QCOMPARE(multidelete::backupFolder(QStringLiteral("C:\\Q"), QString()), QStringLiteral("C:\\Q"));
        QCOMPARE(multidelete::backupFolder(QStringLiteral("C:\\Q"), QStringLiteral("Backup")),
            QStringLiteral("C:\\Q\\Backup"));
        // The expected line is "_", then BMPPATH, then ":", then TIP in brackets, then the command
        // text "ARC;x", then ";". BAR, IDX, KEY and POS do not appear in it.
        QCOMPARE(multidelete::backupLine(QStringLiteral(
                     "BAR:1;IDX:2;KEY:Arc;BMP:Arc;TIP:Arc [3];CMD:ARC;x`POS:101;BMPPATH:#Icons\\Arc.bmp;")),
            QStringLiteral("_#Icons\\Arc.bmp:[Arc [3]]ARC;x;"));
        // A separator record gives an empty line.
        QCOMPARE(multidelete::backupLine(QStringLiteral("KEY:separator;BMP:Separator;")), QString());
    }
};

QTEST_GUILESS_MAIN(tst_removerules)
#include "tst_removerules.moc"
