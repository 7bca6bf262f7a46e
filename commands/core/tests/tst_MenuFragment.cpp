/*
 * Tests the menu fragment built from script list rows: the lines fragmentLines produces, the same
 * lines after the grid's sort for the fragment, writeFragment appending to or replacing a menu
 * file while keeping a backup of it, and scriptmaster's conversions between list rows and command
 * lines. Rows are built from their cells in column order. File cases run in a
 * qvtest::ProgramFolder. backupKept plays a list of steps against a set's file and its backup,
 * then checks both files.
 */
#include "commands/core/MenuFragment.h"
#include "commands/core/ScriptMaster.h"
#include "grid/core/Spread.h"

#include "platform/fileops.h"
#include "platform/knowncontent.h"
#include "testsupport/qvtest.h"

#include <QTest>

namespace {

// Builds a QStringList from UTF-8 literals.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromUtf8(i);
    return l;
}

using scriptlist::ListRow;

// Use, Name, Description, Main Menu, Sub-Menu, Sep, Order, Script path.
ListRow row(std::initializer_list<const char*> cells)
{
    ListRow r;
    // Cells are filled from column 1 in the order given; cells left out keep their default, empty
    // text.
    int c = 1;
    for (const char* cell : cells)
        r.cell(c++) = QString::fromUtf8(cell);
    return r;
}

// The menu file the writing tests use. Below it are the backup folder, the backup file inside that
// folder with the same name, and the contents of a set's save, of a later save and of another
// program's write.
const QString kMenu = QStringLiteral("C:\\CC2\\fcw32.mnu");
const QString kBackup = QStringLiteral("C:\\Quorvane\\Backup");
const QString kBackupFile = QStringLiteral("C:\\Quorvane\\Backup\\fcw32.mnu");
const QByteArray kSetBytes = "#0,A:[a]A;\r\n#1,B:[b]B;\r\nFile:\r\n";
const QByteArray kSavedBytes = "#0,A:[a]A;\r\nFile:\r\n";
const QByteArray kOtherBytes = "#0,A:[a]A;\r\n#1,C:[c]C;\r\nFile:\r\n";

// Fragment n: its lines, and its bytes as they are written.
QStringList fragmentLines(int n) { return {QStringLiteral("M%1:").arg(n), QStringLiteral("A%1:X;").arg(n)}; }
// The fragment's lines with CRLF endings, as Latin-1 bytes: the form writeFragment is expected to
// leave on disk.
QByteArray fragmentBytes(int n) { return QStringLiteral("M%1:\r\nA%1:X;\r\n").arg(n).toLatin1(); }

}  // namespace

class TestMenuFragment : public QObject
{
    Q_OBJECT

private slots:
    void fragment_data()
    {
        QTest::addColumn<QList<ListRow>>("rows");
        QTest::addColumn<QStringList>("lines");
        // The main menu line is written once. A sub menu gets a header line ending in ">:", and
        // its items are indented by one space. Rows with an empty description use their Name as
        // the label. A script path turns into "|ScriptM <path>;". The Sep on Tools adds a line of
        // dashes before the next sub menu starts.
        QTest::newRow("the worked example")
            << QList<ListRow>{row({"1", "Alpha", "", "Scripts", "", "", "1", "#A"}),
                   row({"1", "Beta", "", "Scripts", "Tools", "1", "1", "#T\\B"}),
                   row({"1", "Gamma", "", "Scripts", "Tools", "1", "1", "#T\\G"}),
                   row({"1", "Delta", "", "Scripts", "Zoom", "", "1", "#Z\\D"})}
            << L({"Scripts:", "Alpha:|ScriptM #A;", "Tools>:", " Beta:|ScriptM #T\\B;", " Gamma:|ScriptM #T\\G;",
                   "--------------:", "Zoom>:", " Delta:|ScriptM #Z\\D;"});
        // Unticked B writes no item, but its main menu "Two:" is still written, so when C returns
        // to One, "One:" is written again. A row with a description uses it as the label.
        QTest::newRow("an unticked row still changes the menu")
            << QList<ListRow>{row({"1", "A", "Desc A", "One", "", "", "", "#A"}),
                   row({"0", "B", "", "Two", "", "", "", "#B"}), row({"1", "C", "", "One", "", "", "", "#C"})}
            << L({"One:", "Desc A:|ScriptM #A;", "Two:", "One:", "C:|ScriptM #C;"});
        // The Tools header is written a second time because Zoom comes between its rows.
        QTest::newRow("a sub menu split by another is written again")
            << QList<ListRow>{row({"1", "A", "", "M", "Tools", "", "", "#A"}),
                   row({"1", "B", "", "M", "Zoom", "", "", "#B"}), row({"1", "C", "", "M", "Tools", "", "", "#C"})}
            << L({"M:", "Tools>:", " A:|ScriptM #A;", "Zoom>:", " B:|ScriptM #B;", "Tools>:", " C:|ScriptM #C;"});
        // No separator follows the last group, and none is written when the next row has no sub
        // menu.
        QTest::newRow("the last group's Sep writes nothing, nor one before an item without sub menu")
            << QList<ListRow>{row({"1", "A", "", "M", "Tools", "1", "", "#A"}),
                   row({"1", "B", "", "M", "", "", "", "#B"}), row({"1", "C", "", "M", "Zoom", "1", "", "#C"})}
            << L({"M:", "Tools>:", " A:|ScriptM #A;", "B:|ScriptM #B;", "Zoom>:", " C:|ScriptM #C;"});
        // Switching to an empty main menu writes a line holding only ":".
        QTest::newRow("an empty main menu after one gives \":\"")
            << QList<ListRow>{row({"1", "A", "", "M", "", "", "", "#A"}), row({"1", "B", "", "", "", "", "", "#B"})}
            << L({"M:", "A:|ScriptM #A;", ":", "B:|ScriptM #B;"});
        // When the first row has no main menu, the item is written without any header.
        QTest::newRow("a first row without main menu writes no menu line")
            << QList<ListRow>{row({"1", "A", "", "", "", "", "", "#A"})} << L({"A:|ScriptM #A;"});
        // With no script path, Name is the command and gets a ";" appended, and the description is
        // the label. PLOT has no description, so its Name is its label too.
        QTest::newRow("a menu row without script path runs its command line")
            << QList<ListRow>{row({"1", "LINE", "Line", "Draw", "Lines", "", "", ""}),
                   row({"1", "{|CMENU System\\Draw.mnc;}ARC", "Arc", "Draw", "Lines", "", "", ""}),
                   row({"1", "PLOT", "", "Draw", "", "", "", "#Scripts\\Plot"})}
            << L({"Draw:", "Lines>:", " Line:LINE;", " Arc:{|CMENU System\\Draw.mnc;}ARC;",
                   "PLOT:|ScriptM #Scripts\\Plot;"});
    }
    void fragment()
    {
        QFETCH(QList<ListRow>, rows);
        QFETCH(QStringList, lines);
        QCOMPARE(menufragment::fragmentLines(rows), lines);
    }

    // Rows in the user's order, sorted as the window sorts them before writing.
    void sortedFragment_data()
    {
        QTest::addColumn<QList<ListRow>>("rows");
        QTest::addColumn<QStringList>("lines");
        // Order is sorted before the main menu: C (1), B (3), A (5). That gives One, Two, and then
        // One again.
        QTest::newRow("order decides before the menu")
            << QList<ListRow>{row({"1", "A", "", "One", "", "", "5", "#A"}),
                   row({"1", "B", "", "Two", "", "", "3", "#B"}), row({"1", "C", "", "One", "", "", "1", "#C"})}
            << L({"One:", "C:|ScriptM #C;", "Two:", "B:|ScriptM #B;", "One:", "A:|ScriptM #A;"});
        // Order is compared as a number, so 9 comes before 10, and Alpha's empty order comes
        // first. Within Tools the labels sort Break before Trim. Unticked x writes nothing.
        QTest::newRow("orders as numbers, groups by sub menu, labels within")
            << QList<ListRow>{row({"1", "z", "Zoom in", "Scripts", "Zoom", "", "10", "#Z\\In"}),
                   row({"1", "t2", "Trim", "Scripts", "Tools", "1", "9", "#T\\Trim"}),
                   row({"1", "t1", "Break", "Scripts", "Tools", "1", "9", "#T\\Break"}),
                   row({"0", "x", "", "Scripts", "Tools", "1", "9", "#T\\X"}),
                   row({"1", "a", "Alpha", "Scripts", "", "", "", "#A"})}
            << L({"Scripts:", "Alpha:|ScriptM #A;", "Tools>:", " Break:|ScriptM #T\\Break;", " Trim:|ScriptM #T\\Trim;",
                   "--------------:", "Zoom>:", " Zoom in:|ScriptM #Z\\In;"});
    }
    void sortedFragment()
    {
        QFETCH(QList<ListRow>, rows);
        QFETCH(QStringList, lines);
        // The rows go into a grid, are sorted there, and are read back before the fragment is
        // built.
        Spread grid(scriptlist::kColumns);
        scriptlist::setRows(grid, rows);
        scriptlist::sortForMenuFragment(grid);
        QCOMPARE(menufragment::fragmentLines(scriptlist::rowsOf(grid)), lines);
    }

    void writing_data()
    {
        QTest::addColumn<QByteArray>("old");  // null: no file
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QByteArray>("result");
        // New file, append, append after a last line missing its CRLF (one is added first), append
        // to an empty file (no leading line break), and replace.
        QTest::newRow("a new file") << QByteArray() << false << QByteArray("M:\r\nA:X;\r\n");
        QTest::newRow("appended") << QByteArray("#0,A:[a]A;\r\nFile:\r\n") << false
                                  << QByteArray("#0,A:[a]A;\r\nFile:\r\nM:\r\nA:X;\r\n");
        QTest::newRow("appended after a last line without its end")
            << QByteArray("#0,A:[a]A;\r\nFile:") << false << QByteArray("#0,A:[a]A;\r\nFile:\r\nM:\r\nA:X;\r\n");
        QTest::newRow("appended to an empty file") << QByteArray("") << false << QByteArray("M:\r\nA:X;\r\n");
        QTest::newRow("replaced") << QByteArray("#0,A:[a]A;\r\nFile:\r\n") << true << QByteArray("M:\r\nA:X;\r\n");
    }
    void writing()
    {
        QFETCH(QByteArray, old);
        QFETCH(bool, replace);
        QFETCH(QByteArray, result);
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\CC2"));
        // Only a null QByteArray means no file; the empty QByteArray("") case writes an empty
        // file.
        if (!old.isNull())
            pf.writeFile(kMenu, old);
        QVERIFY(menufragment::writeFragment(kMenu, L({"M:", "A:X;"}), replace, kBackup));
        QCOMPARE(pf.readFile(kMenu), result);
        // The old file, which the host may be running with, is kept in the backup folder.
        if (!old.isNull())
            QCOMPARE(pf.readFile(kBackup + QStringLiteral("\\fcw32.mnu")), old);
        else
            QVERIFY(!plat::pathExists(kBackup + QStringLiteral("\\fcw32.mnu")));
    }

    void noBackupNoWrite()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(kMenu, "File:\r\n");
        // A file where the backup folder should be.
        pf.writeFile(kBackup, "in the way");
        // If the backup cannot be made, nothing is written and the menu file keeps its contents.
        QVERIFY(!menufragment::writeFragment(kMenu, L({"M:"}), true, kBackup));
        QCOMPARE(pf.readFile(kMenu), QByteArray("File:\r\n"));

        // Every write to a path ending in fcw32.mnu fails, so the menu file cannot be written.
        plat::setWriteFaultForTests([](const QString& p) { return p.endsWith(QLatin1String("fcw32.mnu")); });
        const plat::Status failed = menufragment::writeFragment(kMenu, L({"M:"}), false, pf.winPath());
        // The hook is cleared before the checks, so a failing check cannot leave it set for the
        // slots that follow.
        plat::setWriteFaultForTests({});
        QVERIFY(!failed);
        QCOMPARE(pf.readFile(kMenu), QByteArray("File:\r\n"));
    }

    // The backup a fragment write keeps of the file it writes into, over a run of steps on a
    // set's file that has a backup of an older save: "replace N" and "append N" write fragment N
    // (each fragment its own), "other" is another program writing the file, "backup" another
    // program writing the backup, "no backup" its removal, "save" a set's save with its backup,
    // "restart" a later run of the program, which remembers nothing of the one before.
    void backupKept_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("backup");
        const QByteArray set = kSetBytes;
        // The backup keeps the set's file, not fragment 1, even though fragment 1 was in the file
        // just before the second write.
        QTest::newRow("replace, then replace: the set stays in the backup")
            << L({"replace 1", "replace 2"}) << fragmentBytes(2) << set;
        QTest::newRow("replace, then append")
            << L({"replace 1", "append 2"}) << fragmentBytes(1) + fragmentBytes(2) << set;
        QTest::newRow("append, then replace") << L({"append 1", "replace 2"}) << fragmentBytes(2) << set;
        QTest::newRow("append, then append")
            << L({"append 1", "append 2"}) << set + fragmentBytes(1) + fragmentBytes(2) << set;
        QTest::newRow("three replaces") << L({"replace 1", "replace 2", "replace 3"}) << fragmentBytes(3) << set;
        // Another program's write since the first step becomes the new backup.
        QTest::newRow("a file another program wrote since is kept")
            << L({"replace 1", "other", "replace 2"}) << fragmentBytes(2) << kOtherBytes;
        QTest::newRow("a set saved since is kept")
            << L({"replace 1", "save", "replace 2"}) << fragmentBytes(2) << kSavedBytes;
        // A backup someone else wrote is replaced by a backup of what the file held before this
        // write: the set plus fragment 1.
        QTest::newRow("a backup written since is not relied on")
            << L({"append 1", "backup", "replace 2"}) << fragmentBytes(2) << set + fragmentBytes(1);
        QTest::newRow("a backup removed since is made again")
            << L({"append 1", "no backup", "replace 2"}) << fragmentBytes(2) << set + fragmentBytes(1);
        // After a restart, the file ends up holding fragment 1 again and the backup still holds
        // the set.
        QTest::newRow("a later run: the same fragment again")
            << L({"replace 1", "restart", "replace 1"}) << fragmentBytes(1) << set;
        QTest::newRow("a later run: the same fragment appended")
            << L({"replace 1", "restart", "append 1"}) << fragmentBytes(1) + fragmentBytes(1) << set;
    }
    void backupKept()
    {
        QFETCH(QStringList, steps);
        qvtest::ProgramFolder pf;
        // At the start the menu file holds the set's save and the backup holds an older save.
        pf.writeFile(kMenu, kSetBytes);
        pf.writeFile(kBackupFile, "#0,Old:[o]O;\r\n");
        for (const QString& step : steps) {
            // The kind is every word but the last, and n is the last word as a number. A one-word
            // step gets an empty kind and an n of 0, so the checks below compare the whole step
            // instead.
            const QString kind = step.section(u' ', 0, -2);
            const int n = step.section(u' ', -1).toInt();
            // replace and append write fragment n, and replace is true only for the replace kind.
            // The other steps change the files directly or clear what the program remembers of its
            // own writes.
            if (kind == QLatin1String("replace") || kind == QLatin1String("append"))
                QVERIFY2(
                    menufragment::writeFragment(kMenu, fragmentLines(n), kind == QLatin1String("replace"), kBackup),
                    qPrintable(step));
            else if (step == QLatin1String("other"))
                pf.writeFile(kMenu, kOtherBytes);
            else if (step == QLatin1String("backup"))
                pf.writeFile(kBackupFile, "#0,Else:[e]E;\r\n");
            else if (step == QLatin1String("no backup"))
                QVERIFY(plat::deleteFile(kBackupFile));
            else if (step == QLatin1String("save"))
                QVERIFY(plat::writeFileKeepingBackup(kMenu, kSavedBytes, kBackupFile));
            else if (step == QLatin1String("restart"))
                plat::forgetRememberedContentForTests();
            else
                QFAIL(qPrintable(step));
        }
        // QTEST compares against the current data row's file and backup columns.
        QTEST(pf.readFile(kMenu), "file");
        QTEST(pf.readFile(kBackupFile), "backup");
    }

    void masterLines_data()
    {
        QTest::addColumn<ListRow>("row");
        QTest::addColumn<QString>("line");
        // With no description the Name is the tooltip, and an empty category is written as "none".
        QTest::newRow("no description, menu or sub menu")
            << row({"1", "Foo", "", "", "", "", "", "#Foo"}) << QStringLiteral("Foo`|ScriptM #Foo`none`");
        // A sub menu with no main menu becomes the category ":Tools".
        QTest::newRow("sub menu without main menu") << row({"1", "Foo", "Run Foo", "", "Tools", "", "", "#S\\Foo"})
                                                    << QStringLiteral("Run Foo`|ScriptM #S\\Foo`:Tools`");
        // Cells are trimmed, and a blank sub menu counts as empty.
        QTest::newRow("main menu alone") << row({"1", " Foo ", "", " Scripts ", " ", "", "", " #Foo "})
                                         << QStringLiteral("Foo`|ScriptM #Foo`Scripts`");
        // This row has only five cells, so the script path is empty and the command is "|ScriptM "
        // with its trailing space. Main menu and sub menu are joined with a colon.
        QTest::newRow("both") << row({"1", "Foo", "F", "Scripts", "Tools"})
                              << QStringLiteral("F`|ScriptM `Scripts:Tools`");
    }
    void masterLines()
    {
        QFETCH(ListRow, row);
        QFETCH(QString, line);
        QCOMPARE(scriptmaster::masterLine(row), line);
    }

    void rowsFromTheCommandGrid_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("subMenu");
        QTest::newRow("menu and sub menu")
            << QStringLiteral("Draw:Lines") << QStringLiteral("Draw") << QStringLiteral("Lines");
        QTest::newRow("menu alone") << QStringLiteral("Draw") << QStringLiteral("Draw") << QStringLiteral("");
        QTest::newRow("second colon stays")
            << QStringLiteral(" Draw:Lines:Thin ") << QStringLiteral("Draw") << QStringLiteral("Lines:Thin");
        // A leading colon gives an empty main menu.
        QTest::newRow("sub menu alone") << QStringLiteral(":Tools") << QStringLiteral("") << QStringLiteral("Tools");
    }
    void rowsFromTheCommandGrid()
    {
        QFETCH(QString, category);
        QFETCH(QString, menu);
        QFETCH(QString, subMenu);
        // The command becomes Name and the tooltip becomes Description, both trimmed. The row is
        // ticked.
        const ListRow r = scriptmaster::rowFromCommand(QStringLiteral(" LINE "), QStringLiteral(" Line "), category);
        QCOMPARE(r, row({"1", "LINE", "Line", qPrintable(menu), qPrintable(subMenu)}));
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMenuFragment)
#include "tst_MenuFragment.moc"
