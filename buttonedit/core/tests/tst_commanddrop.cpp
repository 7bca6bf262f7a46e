/*
 * Table-driven tests of commanddrop: how a dropped text is joined into a box in each mode, how a
 * number picks a mode, and what dropRow does with a command row, a modifier row or a right-click
 * menu row on each target box, with split mode on or off. Each drop case gives the three boxes
 * before and after and checks them one by one. refusalNamesTheMenu checks that refusal gives a
 * message only for a drop that dropRow leaves unchanged, and menuFolderSetting checks that the
 * menu folder setting is put into the command.
 */
#include "buttonedit/core/commanddrop.h"

#include <QTest>

using commanddrop::Boxes;
using commanddrop::Mode;
using commanddrop::Settings;
using commanddrop::Target;
using commandrow::Kind;
using commandrow::Row;

// The enums and the Boxes struct have to be known as metatypes before addColumn and QFETCH can
// carry them.
Q_DECLARE_METATYPE(Boxes)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Mode)

namespace {

// Builds a command row; the category is only read when the drop settings ask for it.
Row command(const QString& cmd, const QString& tip, const QString& cat = QString())
{
    Row r;
    r.kind = Kind::Command;
    r.command = cmd;
    r.tooltip = tip;
    r.category = cat;
    return r;
}

// A modifier row: its position text decides whether the modifier goes before or after the box's
// text.
Row modifier(const QString& m, const QString& position)
{
    Row r;
    r.kind = Kind::Modifier;
    r.modifier = m;
    r.position = position;
    return r;
}

Row menu(const QString& file, const QString& folder = QStringLiteral("C:\\CC2\\Extra\\"))
{
    Row r;
    r.kind = Kind::MenuFile;
    r.menuFile = file;
    r.folder = folder;
    return r;
}

// The three boxes in the order command, right-click command, tooltip; the missing ones are empty.
Boxes boxes(const char* c, const char* c2 = "", const char* t = "")
{
    return Boxes{QString::fromUtf8(c), QString::fromUtf8(c2), QString::fromUtf8(t)};
}

}  // namespace

class tst_commanddrop : public QObject
{
    Q_OBJECT
private slots:
    // The text is joined with one blank and the result trimmed of blanks as a whole: "A  "
    // appended with "  B" gives "A" plus five blanks plus "B", since the inner blanks stay.
    void join_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("result");
        QTest::newRow("append") << "A"
                                << "B" << Mode::Append << "A B";
        QTest::newRow("overwrite") << "A"
                                   << " B " << Mode::Overwrite << "B";
        QTest::newRow("prepend") << "A"
                                 << "B" << Mode::Prepend << "B A";
        // No joining blank goes next to an empty side: "" and "B" give "B" when appending and when
        // prepending.
        QTest::newRow("append to empty: no blank") << ""
                                                   << "B" << Mode::Append << "B";
        QTest::newRow("prepend to empty: no blank") << ""
                                                    << "B" << Mode::Prepend << "B";
        // An empty text appended to " A " leaves "A": trimming still applies to the result.
        QTest::newRow("empty text appended keeps the box, trimmed") << " A "
                                                                    << "" << Mode::Append << "A";
        QTest::newRow("empty text overwrites") << "A"
                                               << "" << Mode::Overwrite << "";
        QTest::newRow("trimmed as a whole, inner blanks kept") << "A  "
                                                               << "  B" << Mode::Append << "A     B";
        // Only blanks are trimmed, so a leading tab stays.
        QTest::newRow("tabs are not trimmed") << "\tA"
                                              << "B" << Mode::Append << "\tA B";
    }
    void join()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(Mode, mode);
        QFETCH(QString, result);
        QCOMPARE(commanddrop::join(box, text, mode), result);
    }

    // Numbers 0 to 2 pick Append, Overwrite and Prepend; any other number, 7 here, falls back to
    // Append.
    void modeFromNumber()
    {
        QCOMPARE(commanddrop::modeFromNumber(0), Mode::Append);
        QCOMPARE(commanddrop::modeFromNumber(1), Mode::Overwrite);
        QCOMPARE(commanddrop::modeFromNumber(2), Mode::Prepend);
        QCOMPARE(commanddrop::modeFromNumber(7), Mode::Append);
    }

    void drop_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<Target>("target");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("dragCat");
        QTest::addColumn<Boxes>("before");
        QTest::addColumn<Boxes>("after");

        // arc has no right-click part and the category "Draw"; both has the right-click part "R"
        // and the left part "L".
        const Row arc = command(QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("Draw"));
        const Row both = command(QStringLiteral("{R;}L"), QStringLiteral("Both"));
        // Command rows: each mode into each box.
        QTest::newRow("cmd append on command") << arc << Target::Command << Mode::Append << false << false
                                               << boxes("K", "", "T") << boxes("K ARC", "", "T");
        QTest::newRow("cmd overwrite on command") << arc << Target::Command << Mode::Overwrite << false << false
                                                  << boxes("K", "", "T") << boxes("ARC", "", "T");
        QTest::newRow("cmd prepend on command") << arc << Target::Command << Mode::Prepend << false << false
                                                << boxes("K", "", "T") << boxes("ARC K", "", "T");
        QTest::newRow("cmd on tooltip") << arc << Target::Tooltip << Mode::Append << false << false
                                        << boxes("K", "", "T") << boxes("K", "", "T Arc");
        // With the category option set, the category and ": " go before the tooltip: "Draw" and
        // "Arc" give "Draw: Arc".
        QTest::newRow("category before tooltip") << arc << Target::Tooltip << Mode::Overwrite << false << true
                                                 << boxes("K", "", "T") << boxes("K", "", "Draw: Arc");
        // A category of blanks only adds nothing, not even the ": ".
        QTest::newRow("blank category ignored")
            << command(QStringLiteral("ARC"), QStringLiteral("Arc"), QStringLiteral("   ")) << Target::Tooltip
            << Mode::Overwrite << false << true << boxes("K", "", "T") << boxes("K", "", "Arc");
        QTest::newRow("category unread when not ticked") << arc << Target::Tooltip << Mode::Overwrite << false << false
                                                         << boxes("K", "", "T") << boxes("K", "", "Arc");
        QTest::newRow("empty tooltip overwrites")
            << command(QStringLiteral("ARC"), QString()) << Target::Tooltip << Mode::Overwrite << false << false
            << boxes("K", "", "T") << boxes("K", "", "");
        QTest::newRow("empty tooltip appended keeps it trimmed")
            << command(QStringLiteral("ARC"), QString()) << Target::Tooltip << Mode::Append << false << false
            << boxes("K", "", " T ") << boxes("K", "", "T");
        // In split mode the right-click box takes only the row's right-click part, joined by the
        // mode: "Q" and "R" appended give "Q R".
        QTest::newRow("split: right-click part on right-click box")
            << both << Target::Command2 << Mode::Append << true << false << boxes("K", "Q", "T")
            << boxes("K", "Q R", "T");
        // A row with no right-click part still overwrites the right-click box, leaving it empty;
        // appending leaves it trimmed.
        QTest::newRow("split: no right-click part, overwrite empties")
            << arc << Target::Command2 << Mode::Overwrite << true << false << boxes("K", "Q", "T")
            << boxes("K", "", "T");
        QTest::newRow("split: no right-click part, append keeps")
            << arc << Target::Command2 << Mode::Append << true << false << boxes("K", " Q", "T")
            << boxes("K", "Q", "T");
        // Out of split mode the right-click box takes the whole command, braces included.
        QTest::newRow("not split: whole command on right-click box")
            << both << Target::Command2 << Mode::Overwrite << false << false << boxes("K", "Q", "T")
            << boxes("K", "{R;}L", "T");
        QTest::newRow("split: left part on command box") << both << Target::Command << Mode::Overwrite << true << false
                                                         << boxes("K", "Q", "T") << boxes("L", "Q", "T");
        // A whole-button drop in split mode fills each box from its own part: left to the command
        // box, right to the right-click box, tooltip to the tooltip box.
        QTest::newRow("split: whole button overwrite") << both << Target::WholeButton << Mode::Overwrite << true
                                                       << false << boxes("K", "Q", "T") << boxes("L", "R", "Both");
        // Out of split mode a whole-button overwrite puts the whole command in the command box and
        // empties the hidden right-click box.
        QTest::newRow("not split: whole button overwrite empties the hidden box")
            << both << Target::WholeButton << Mode::Overwrite << false << false << boxes("K", "Q", "T")
            << boxes("{R;}L", "", "Both");
        QTest::newRow("whole button append") << arc << Target::WholeButton << Mode::Append << false << false
                                             << boxes("K", "Q", "T") << boxes("K ARC", "Q", "T Arc");
        // Appending out of split mode leaves the hidden box exactly as it was, blanks untrimmed.
        QTest::newRow("not split: whole button append leaves the hidden box")
            << arc << Target::WholeButton << Mode::Append << false << false << boxes("K", " Q ", "T")
            << boxes("K ARC", " Q ", "T Arc");
        QTest::newRow("whole button prepend") << arc << Target::WholeButton << Mode::Prepend << false << false
                                              << boxes("K", "", "T") << boxes("ARC K", "", "Arc T");

        // Modifier rows: FIRST in any case before with no blank, anything else after.
        const Row first = modifier(QStringLiteral("M"), QStringLiteral("first"));
        // A position of "first" in any case puts the modifier directly before the text with no
        // blank, whatever the mode; here Overwrite still keeps "K".
        QTest::newRow("modifier FIRST") << first << Target::Command << Mode::Overwrite << false << false << boxes("K")
                                        << boxes("MK");
        // Any position other than FIRST appends with a blank, even when the mode is Prepend.
        QTest::newRow("modifier LAST") << modifier(QStringLiteral("M"), QStringLiteral("LAST")) << Target::Command
                                       << Mode::Prepend << true << false << boxes("K") << boxes("K M");
        QTest::newRow("modifier no position") << modifier(QStringLiteral("M"), QString()) << Target::Command
                                              << Mode::Append << false << false << boxes("K") << boxes("K M");
        // On the tooltip or whole-button target a modifier goes into the command box, never into
        // the tooltip.
        QTest::newRow("modifier on tooltip goes to command") << first << Target::Tooltip << Mode::Append << false
                                                             << false << boxes("K", "", "T") << boxes("MK", "", "T");
        QTest::newRow("modifier on whole button goes to command")
            << modifier(QStringLiteral("M"), QStringLiteral("x")) << Target::WholeButton << Mode::Append << false
            << false << boxes("K", "Q", "T") << boxes("K M", "Q", "T");
        // In split mode a modifier dropped on the right-click box goes into that box.
        QTest::newRow("modifier on right-click box") << first << Target::Command2 << Mode::Append << true << false
                                                     << boxes("K", "Q", "T") << boxes("K", "MQ", "T");
        // A leading blank of the modifier is trimmed away when the box is empty, giving "M".
        QTest::newRow("modifier into empty box")
            << modifier(QStringLiteral(" M"), QStringLiteral("LAST")) << Target::Command << Mode::Append << false
            << false << boxes("") << boxes("M");

        // Right-click menu rows.
        const Row doors = menu(QStringLiteral("Doors.mnc"));
        // With the command box empty, the menu reference is written into the command box too,
        // while the right-click box takes it by the mode: "Q" appended gives "Q |CMENU
        // System\Doors.mnc".
        QTest::newRow("menu on right-click box, command empty")
            << doors << Target::Command2 << Mode::Append << true << false << boxes("", "Q")
            << boxes("|CMENU System\\Doors.mnc", "Q |CMENU System\\Doors.mnc");
        // When the command box already holds text it stays, and Overwrite replaces the right-click
        // box.
        QTest::newRow("menu on right-click box, command kept")
            << doors << Target::Command2 << Mode::Overwrite << true << false << boxes("K", "Q")
            << boxes("K", "|CMENU System\\Doors.mnc");
        // In split mode a menu dropped on the command box is joined like any text, here prepended
        // with a blank.
        QTest::newRow("menu on command box in split mode")
            << doors << Target::Command << Mode::Prepend << true << false << boxes("K", "Q")
            << boxes("|CMENU System\\Doors.mnc K", "Q");
        // Out of split mode a menu drop builds "{|CMENU folder\file;}" before the command's left
        // part, with the folder from the mncDir setting, "System" by default.
        QTest::newRow("menu whole button on a plain command")
            << doors << Target::WholeButton << Mode::Append << false << false << boxes("L")
            << boxes("{|CMENU System\\Doors.mnc;}L");
        // Out of split mode, on the command box or the tooltip box, the menu always takes this
        // braced form; the mode is not used.
        QTest::newRow("menu on command box, not split: whatever the mode")
            << doors << Target::Command << Mode::Prepend << false << false << boxes("L")
            << boxes("{|CMENU System\\Doors.mnc;}L");
        QTest::newRow("menu on tooltip box") << doors << Target::Tooltip << Mode::Overwrite << false << false
                                             << boxes("L", "", "T") << boxes("{|CMENU System\\Doors.mnc;}L", "", "T");
        // An existing right-click part is replaced, not added to: "Old.mnc" gives way to Doors.mnc
        // and the left part "L x" stays.
        QTest::newRow("menu replaces the right-click part")
            << doors << Target::WholeButton << Mode::Append << false << false << boxes("{|CMENU Old.mnc;}L x")
            << boxes("{|CMENU System\\Doors.mnc;}L x");
        // A command ending in "}" has an empty left part, so nothing follows the new braces.
        QTest::newRow("menu onto a command ending in }")
            << doors << Target::WholeButton << Mode::Append << false << false << boxes("{|CMENU Old.mnc;}")
            << boxes("{|CMENU System\\Doors.mnc;}");
        // SYSTEM in capitals after the first blank makes the menu use the row's own folder, giving
        // "C:\CC2\Extra\Doors.mnc".
        QTest::newRow("SYSTEM in capitals after the first blank takes the folder")
            << doors << Target::WholeButton << Mode::Append << false << false << boxes("CATALOG SYSTEM\\x")
            << boxes("{|CMENU C:\\CC2\\Extra\\Doors.mnc;}CATALOG SYSTEM\\x");
        // Only the exact capitals count: "System" keeps the default folder.
        QTest::newRow("System in mixed case does not count")
            << doors << Target::WholeButton << Mode::Append << false << false << boxes("CATALOG System\\x")
            << boxes("{|CMENU System\\Doors.mnc;}CATALOG System\\x");
        // SYSTEM before the first blank, with no blank at all here, does not count either.
        QTest::newRow("SYSTEM before the first blank does not count")
            << doors << Target::WholeButton << Mode::Append << false << false << boxes("SYSTEM")
            << boxes("{|CMENU System\\Doors.mnc;}SYSTEM");
        // In split mode a whole-button menu drop only replaces the right-click box; the command
        // and tooltip boxes stay, even with Overwrite.
        QTest::newRow("split: menu whole button fills both boxes")
            << doors << Target::WholeButton << Mode::Overwrite << true << false << boxes("L", "|CMENU Old.mnc", "T")
            << boxes("L", "|CMENU System\\Doors.mnc", "T");
        // A command whose braces do not hold its right-click part alone keeps every word: the
        // row is refused (the panel says so) and the boxes stay as they were.
        const char* river = "{|CMENU System\\Draw.mnc;}PATH;RIVER{}x";
        // Here the text between the closing brace and the second "{" would be dropped if the
        // command were rebuilt from its parts, so all three boxes stay as they were.
        QTest::newRow("menu onto a command its parts would not give back")
            << menu(QStringLiteral("Draw.mnc")) << Target::WholeButton << Mode::Append << false << false
            << boxes(river, "", "River") << boxes(river, "", "River");
        // Text before the "{" would be lost the same way, so this command is left unchanged.
        QTest::newRow("menu on the command box of a command kept whole")
            << doors << Target::Command << Mode::Overwrite << false << false << boxes("pre{r;}L") << boxes("pre{r;}L");
        // In split mode a left part holding braces is also left alone when a menu is dropped on
        // the tooltip.
        QTest::newRow("split: a left part holding braces") << doors << Target::Tooltip << Mode::Append << true << false
                                                           << boxes("a{b}c", "r", "T") << boxes("a{b}c", "r", "T");
        // Out of split mode the hidden right-click box may hold an earlier item's part.
        QTest::newRow("not split: the hidden box is not joined in")
            << doors << Target::WholeButton << Mode::Append << false << false << boxes("L", "stale", "T")
            << boxes("{|CMENU System\\Doors.mnc;}L", "stale", "T");
    }
    // Each run sets hostFolder to C:\CC2; mncDir stays at its default, so the expected commands
    // read "System".
    void drop()
    {
        QFETCH(Row, row);
        QFETCH(Target, target);
        QFETCH(Mode, mode);
        QFETCH(bool, split);
        QFETCH(bool, dragCat);
        QFETCH(Boxes, before);
        QFETCH(Boxes, after);
        Settings s;
        s.mode = mode;
        s.split = split;
        s.dragCategory = dragCat;
        s.hostFolder = QStringLiteral("C:\\CC2");
        const Boxes got = commanddrop::dropRow(row, target, s, before);
        // Each box is compared alone so that a failure names the box that differs.
        QCOMPARE(got.command, after.command);
        QCOMPARE(got.command2, after.command2);
        QCOMPARE(got.tooltip, after.tooltip);
    }

    // The box of a refused row names the menu file; a row that is taken has none.
    void refusalNamesTheMenu()
    {
        // Mode, split and category stay at the Settings defaults here; only the host folder is
        // set.
        Settings s;
        s.hostFolder = QStringLiteral("C:\\CC2");
        const Row draw = menu(QStringLiteral("Draw.mnc"));
        const QString refused
            = commanddrop::refusal(draw, Target::WholeButton, s, boxes("{|CMENU System\\Draw.mnc;}PATH;RIVER{}x"));
        // Only the drop that dropRow leaves unchanged gets a message, and that message names the
        // menu file.
        QVERIFY(refused.startsWith(QStringLiteral("The right-click menu Draw.mnc was not set")));
        // A braced command that rebuilds from its parts gets no message.
        QCOMPARE(commanddrop::refusal(draw, Target::WholeButton, s, boxes("{|CMENU Old.mnc;}L")), QString());
        // The right-click box target gets no message even for "pre{r;}L", and neither does a
        // command row.
        QCOMPARE(commanddrop::refusal(draw, Target::Command2, s, boxes("pre{r;}L")), QString());
        QCOMPARE(commanddrop::refusal(
                     command(QStringLiteral("ARC"), QStringLiteral("Arc")), Target::WholeButton, s, boxes("pre{r;}L")),
            QString());
    }

    // The host's folder of right-click menus is a setting; the default reads "System".
    void menuFolderSetting_data()
    {
        QTest::addColumn<QString>("mncDir");
        QTest::addColumn<QString>("command");
        QTest::newRow("default") << "System"
                                 << "{|CMENU System\\Doors.mnc;}L";
        QTest::newRow("other folder") << "Menus\\Right"
                                      << "{|CMENU Menus\\Right\\Doors.mnc;}L";
    }
    // Only mncDir is set; it sits between "|CMENU " and the file name, with one backslash before
    // the file.
    void menuFolderSetting()
    {
        QFETCH(QString, mncDir);
        QFETCH(QString, command);
        Settings s;
        s.mncDir = mncDir;
        QCOMPARE(commanddrop::dropRow(menu(QStringLiteral("Doors.mnc")), Target::WholeButton, s, boxes("L")).command,
            command);
    }
};

// The tests need an event loop base but no widgets, so a GUI-less application is started.
QTEST_GUILESS_MAIN(tst_commanddrop)
#include "tst_commanddrop.moc"
