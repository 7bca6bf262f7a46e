/*
 * Tests the command string's two parts and how they are joined again, with the host folder set to
 * C:\CC2 before each test function and the service globals reset after it. They cover taking the
 * host folder out of |CMENU references, whether split mode can show a command in two parts, and
 * what an edit of either box stores. Other cases cover the characters refused in the tooltip and
 * right-click boxes and where a cursor lands once they are taken out. The last case covers the
 * padded multi-delete list items.
 */
#include "buttonedit/core/commandparts.h"
#include "buttonedit/core/panelrules.h"

#include "services/core/globals.h"

#include <QTest>

using namespace modFrmMain;

// The command string's two parts and their join, with the host folder C:\CC2, and whether
// split mode can show a command as its parts; what may not be typed into the boxes; the
// multi-delete items.
class TestCommandParts : public QObject
{
    Q_OBJECT
private slots:
    // The host folder is a shared global, so each test sets it first and cleanup resets it so that
    // no value leaks into another test.
    void init() { gsCC2Path = QStringLiteral("C:\\CC2"); }
    void cleanup() { resetServiceGlobals(); }

    void parts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("left");
        // The parts joined again (what an edit in split mode stores).
        QTest::addColumn<QString>("joined");
        // Whether that is the command again, less the host folder prefix: only then is it
        // shown in its two parts in split mode, and otherwise whole.
        QTest::addColumn<bool>("splitsBack");

        // The host folder and its backslash are taken out of a |CMENU reference in the right-click
        // part, leaving "System\Doors.mnc".
        QTest::newRow("right-click menu of the host folder")
            << QStringLiteral("{|CMENU C:\\CC2\\System\\Doors.mnc;}CATALOG x")
            << QStringLiteral("|CMENU System\\Doors.mnc") << QStringLiteral("CATALOG x")
            << QStringLiteral("{|CMENU System\\Doors.mnc;}CATALOG x") << true;
        // The folder is matched in any letter case, and "|cmenu" in lower case counts too.
        QTest::newRow("host folder in other letter case")
            << QStringLiteral("{|CMENU c:\\cc2\\System\\Doors.mnc;}CATALOG x")
            << QStringLiteral("|CMENU System\\Doors.mnc") << QStringLiteral("CATALOG x")
            << QStringLiteral("{|CMENU System\\Doors.mnc;}CATALOG x") << true;
        QTest::newRow("|cmenu in lower case")
            << QStringLiteral("{|cmenu C:\\CC2\\System\\Doors.mnc;}x") << QStringLiteral("|cmenu System\\Doors.mnc")
            << QStringLiteral("x") << QStringLiteral("{|cmenu System\\Doors.mnc;}x") << true;
        // Once the joined command holds |CMENU, the prefix goes from its left part as well, so
        // "OPEN b.fcw" is joined; the parts alone keep it.
        QTest::newRow("prefix in the left part goes too, when joined")
            << QStringLiteral("{|CMENU C:\\CC2\\a.mnc;}OPEN C:\\CC2\\b.fcw") << QStringLiteral("|CMENU a.mnc")
            << QStringLiteral("OPEN C:\\CC2\\b.fcw") << QStringLiteral("{|CMENU a.mnc;}OPEN b.fcw") << true;
        // Without |CMENU no prefix is taken out, and the command joins back to itself.
        QTest::newRow("prefix without |CMENU stays")
            << QStringLiteral("{OPEN C:\\CC2\\x.fcw;}OPEN C:\\CC2\\y.fcw") << QStringLiteral("OPEN C:\\CC2\\x.fcw")
            << QStringLiteral("OPEN C:\\CC2\\y.fcw") << QStringLiteral("{OPEN C:\\CC2\\x.fcw;}OPEN C:\\CC2\\y.fcw")
            << true;
        QTest::newRow("a bar button's command")
            << QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVER") << QStringLiteral("|CMENU System\\Draw.mnc")
            << QStringLiteral("PATH;RIVER") << QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVER") << true;
        // The right part ends at the first "}" but the left part starts after the last "}", so
        // "PATH;RIVER{}" is lost and the command does not split back.
        QTest::newRow("braces pasted after it")
            << QStringLiteral("{|CMENU System\\Draw.mnc;}PATH;RIVER{}x") << QStringLiteral("|CMENU System\\Draw.mnc")
            << QStringLiteral("x") << QStringLiteral("{|CMENU System\\Draw.mnc;}x") << false;
        // The join always ends the right part with ";", so "{abc}x" comes back as "{abc;}x" and
        // does not split back.
        QTest::newRow("no ; before }") << QStringLiteral("{abc}x") << QStringLiteral("abc") << QStringLiteral("x")
                                       << QStringLiteral("{abc;}x") << false;
        // Only one trailing ";" is taken off: "abc;;" gives "abc;", and the join adds it back.
        QTest::newRow("only one ; removed") << QStringLiteral("{abc;;}x") << QStringLiteral("abc;")
                                            << QStringLiteral("x") << QStringLiteral("{abc;;}x") << true;
        // The right part is trimmed of blanks first, " abc ; " becomes "abc ;", then its ";" is
        // removed, leaving "abc "; the join "{abc ;}x" differs from the command.
        QTest::newRow("trimmed, then one ; removed") << QStringLiteral("{ abc ; }x") << QStringLiteral("abc ")
                                                     << QStringLiteral("x") << QStringLiteral("{abc ;}x") << false;
        // A tab is not a blank here, so it stays and the command splits back.
        QTest::newRow("a tab is not trimmed") << QStringLiteral("{\tabc;}x") << QStringLiteral("\tabc")
                                              << QStringLiteral("x") << QStringLiteral("{\tabc;}x") << true;
        // Without a "}" after the "{" both parts are empty and the command cannot split back.
        QTest::newRow("no }") << QStringLiteral("{abc") << QString() << QString() << QString() << false;
        QTest::newRow("{ last") << QStringLiteral("abc{") << QString() << QString() << QString() << false;
        // A "}" at the end gives an empty left part, and the join is the command again.
        QTest::newRow("} last") << QStringLiteral("{r;}") << QStringLiteral("r") << QString() << QStringLiteral("{r;}")
                                << true;
        // Text before the "{" is in neither part.
        QTest::newRow("text before { is lost") << QStringLiteral("pre{r;}post") << QStringLiteral("r")
                                               << QStringLiteral("post") << QStringLiteral("{r;}post") << false;
        // The right part runs from the first "{" to the first "}", keeping the inner "{"; the left
        // starts after the last "}".
        QTest::newRow("nested braces") << QStringLiteral("{a{b;}c}d") << QStringLiteral("a{b") << QStringLiteral("d")
                                       << QStringLiteral("{a{b;}d") << false;
        // A command without "{" is its own left part, blanks kept, and always splits back.
        QTest::newRow("no { : its own left part, untrimmed")
            << QStringLiteral(" CATALOG x; ") << QString() << QStringLiteral(" CATALOG x; ")
            << QStringLiteral(" CATALOG x; ") << true;
        QTest::newRow("empty") << QString() << QString() << QString() << QString() << true;
    }
    // When the command does not split back, commandBoxesFor shows it whole in split mode with an
    // empty right-click box, so nothing is lost to the join.
    void parts()
    {
        QFETCH(QString, command);
        QFETCH(QString, right);
        QFETCH(QString, left);
        QFETCH(QString, joined);
        QCOMPARE(sGetRightClickCommandPart(command), right);
        QCOMPARE(sGetLeftClickCommandPart(command), left);
        QCOMPARE(JoinCommandParts(left, right), joined);
        QFETCH(bool, splitsBack);
        QCOMPARE(bSplitsBack(command), splitsBack);
        const buttoninfo::CommandBoxes boxes = buttoninfo::commandBoxesFor(command, true, QStringLiteral("old"));
        QCOMPARE(boxes.whole, !splitsBack);
        QCOMPARE(boxes.command, splitsBack ? left : command);
        QCOMPARE(boxes.command2, splitsBack ? right : QString());
    }

    void join_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("joined");
        // An empty right part is left out of the join entirely, with no braces.
        QTest::newRow("empty right part") << QStringLiteral("l") << QString() << QStringLiteral("l");
        QTest::newRow("both") << QStringLiteral("l") << QStringLiteral("r") << QStringLiteral("{r;}l");
        // The join adds ";" even after one, giving ";;".
        QTest::newRow("right part ending in ;")
            << QStringLiteral("l") << QStringLiteral("r;") << QStringLiteral("{r;;}l");
        // Neither part is trimmed on the way in.
        QTest::newRow("neither trimmed") << QStringLiteral(" l ") << QStringLiteral(" r ")
                                         << QStringLiteral("{ r ;} l ");
        QTest::newRow("left alone keeps a prefix without |CMENU")
            << QStringLiteral("OPEN C:\\CC2\\a.fcw") << QString() << QStringLiteral("OPEN C:\\CC2\\a.fcw");
        // The host folder is taken out of a left part alone too, when it holds |CMENU.
        QTest::newRow("left alone loses the prefix with |CMENU")
            << QStringLiteral("|CMENU C:\\CC2\\System\\a.mnc") << QString() << QStringLiteral("|CMENU System\\a.mnc");
    }
    void join()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, joined);
        QCOMPARE(JoinCommandParts(left, right), joined);
    }

    void removeHostFolder_data()
    {
        QTest::addColumn<QString>("hostFolder");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result");
        // Once |CMENU is anywhere in the command, every occurrence of the folder followed by a
        // backslash goes, in any case, here both "C:\CC2\" and "c:\cc2\".
        QTest::newRow("every occurrence, any case")
            << QStringLiteral("C:\\CC2") << QStringLiteral("|CMENU C:\\CC2\\a.mnc;c:\\cc2\\b")
            << QStringLiteral("|CMENU a.mnc;b");
        QTest::newRow("no |CMENU") << QStringLiteral("C:\\CC2") << QStringLiteral("C:\\CC2\\a.mnc")
                                   << QStringLiteral("C:\\CC2\\a.mnc");
        // The folder must be followed by a backslash to be taken out.
        QTest::newRow("the folder without its backslash stays")
            << QStringLiteral("C:\\CC2") << QStringLiteral("|CMENU C:\\CC2") << QStringLiteral("|CMENU C:\\CC2");
        // With no host folder known nothing is taken out, so the other backslashes stay.
        QTest::newRow("no host folder known: backslashes stay")
            << QString() << QStringLiteral("|CMENU System\\a.mnc") << QStringLiteral("|CMENU System\\a.mnc");
    }
    void removeHostFolder()
    {
        QFETCH(QString, hostFolder);
        QFETCH(QString, command);
        QFETCH(QString, result);
        QCOMPARE(sRemoveCC2PathFromMNC(command, hostFolder), result);
    }

    // The panel's boxes for a command, and what an edit of either box stores.
    void boxesAndStore()
    {
        using namespace buttoninfo;
        const CommandBoxes split = commandBoxesFor(QStringLiteral("{r;}l"), true, QStringLiteral("old"));
        QCOMPARE(split.command, QStringLiteral("l"));
        QCOMPARE(split.command2, QStringLiteral("r"));
        // Split mode off: the right-click box is hidden and keeps an earlier item's part.
        const CommandBoxes whole = commandBoxesFor(QStringLiteral("{r;}l"), false, QStringLiteral("old"));
        QCOMPARE(whole.command, QStringLiteral("{r;}l"));
        QCOMPARE(whole.command2, QStringLiteral("old"));

        const QString host = QStringLiteral("|CMENU C:\\CC2\\a.mnc");
        // Out of split mode the command box stores its text as typed, host folder included, and
        // the right-click text is not used.
        QCOMPARE(commandToStore(false, false, host, QStringLiteral("r")), host);
        QCOMPARE(commandToStore(false, true, QStringLiteral("L"), QStringLiteral("R")), QStringLiteral("{R;}L"));
        // From the right-click box an empty right part stores the left part alone, with no braces.
        QCOMPARE(commandToStore(true, true, QStringLiteral("L"), QString()), QStringLiteral("L"));
        // In split mode the join takes the host folder out of the |CMENU reference.
        QCOMPARE(commandToStore(false, true, host, QString()), QStringLiteral("|CMENU a.mnc"));
    }

    // Only "]" is refused, in a tooltip, as a host's line ends its tooltip there, and a
    // backtick, which ends the tooltip's field in the master command list; every other text
    // goes into the line as typed.
    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QString>("message");
        // "[" is allowed; only the closing "]" is refused.
        QTest::newRow("clean tooltip") << QStringLiteral("a[b") << QStringLiteral("a[b") << QString();
        QTest::newRow("semicolons are fine") << QStringLiteral("a;b;") << QStringLiteral("a;b;") << QString();
        QTest::newRow("bracket") << QStringLiteral("a]b") << QStringLiteral("ab")
                                 << QStringLiteral("']' cannot be used in a tooltip");
        QTest::newRow("bracket beside a semicolon")
            << QStringLiteral("a;]b") << QStringLiteral("a;b") << QStringLiteral("']' cannot be used in a tooltip");
        QTest::newRow("a command's marks are fine") << QStringLiteral("{a;}b") << QStringLiteral("{a;}b") << QString();
        const QString backtick = QStringLiteral(
            "A backtick (`) cannot be used in a tooltip: the command lists use it to separate their fields.");
        QTest::newRow("backtick") << QStringLiteral("{a;}b`c") << QStringLiteral("{a;}bc") << backtick;
        // Two backticks and two "]" are all taken out, yet each is named once: the "]" line, CRLF,
        // then the backtick line.
        QTest::newRow("bracket and backticks, each named once") << QStringLiteral(
            "`a]b`]") << QStringLiteral("ab") << QStringLiteral("']' cannot be used in a tooltip\r\n") + backtick;
        // Text such as "CMD:" or "TIP:" is not refused.
        QTest::newRow("field names are fine")
            << QStringLiteral("see CMD:x TIP:y") << QStringLiteral("see CMD:x TIP:y") << QString();
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QFETCH(QString, message);
        const buttoninfo::Refused r = buttoninfo::refuseInTooltip(text);
        QCOMPARE(r.clean, clean);
        QCOMPARE(r.message, message);
        QCOMPARE(r.title, message.isEmpty() ? QString() : QStringLiteral("Bad Tooltip"));
    }

    // A cursor in a text keeps its place among the characters that stay when some are taken out.
    void keptBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("kept");
        QTest::newRow("at the start") << QStringLiteral("a]b") << 0 << 0;
        QTest::newRow("before the refused") << QStringLiteral("a]b") << 1 << 1;
        QTest::newRow("behind the refused") << QStringLiteral("a]b") << 2 << 1;
        QTest::newRow("at the end") << QStringLiteral("a]b") << 3 << 2;
        // Before place 3 of "]a]]b`" stand "]a]", of which only "a" is kept, so the cursor goes to
        // place 1.
        QTest::newRow("two refused, between them") << QStringLiteral("]a]]b`") << 3 << 1;
        // A kept letter that repeats does not shift the count: "aa]" before place 3 keeps two.
        QTest::newRow("a letter like the kept one") << QStringLiteral("aa]a") << 3 << 2;
        // A place past the end counts all kept characters: "a]" at 9 gives 1.
        QTest::newRow("past the end") << QStringLiteral("a]") << 9 << 1;
    }
    void keptBefore()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, kept);
        const QString clean = buttoninfo::refuseInTooltip(text).clean;
        QCOMPARE(int(buttoninfo::keptBefore(text, clean, at)), kept);
    }

    // A tooltip's whole text may hold a backtick read from a file, which stays: only "]" is
    // taken out of it.
    void refusedInTheWholeTooltip()
    {
        // A backtick read into the whole tooltip stays, with no message.
        const buttoninfo::Refused kept = buttoninfo::refuseEndInTooltip(QStringLiteral("MountainsX`Y"));
        QCOMPARE(kept.clean, QStringLiteral("MountainsX`Y"));
        QCOMPARE(kept.message, QString());
        // "]" is still taken out, with the same message and title as for typing.
        const buttoninfo::Refused end = buttoninfo::refuseEndInTooltip(QStringLiteral("a`b]"));
        QCOMPARE(end.clean, QStringLiteral("a`b"));
        QCOMPARE(end.message, QStringLiteral("']' cannot be used in a tooltip"));
        QCOMPARE(end.title, QStringLiteral("Bad Tooltip"));
    }

    // A right-click part cannot hold "{" or "}", which would end it in the command; they are
    // taken out of what is typed, with the box that names the first.
    void refusedInRightClick_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::addColumn<QString>("message");
        QTest::newRow("a menu reference")
            << QStringLiteral("|CMENU System\\Draw.mnc;") << QStringLiteral("|CMENU System\\Draw.mnc;") << QString();
        QTest::newRow("a closing brace") << QStringLiteral("a}b") << QStringLiteral("ab")
                                         << QStringLiteral("'}' cannot be used in a right-click command");
        QTest::newRow("an opening brace") << QStringLiteral("{a") << QStringLiteral("a")
                                          << QStringLiteral("'{' cannot be used in a right-click command");
        // Every brace is taken out, "x}{}y" becoming "xy", but only the first one met, "}", is
        // named.
        QTest::newRow("both, the first named") << QStringLiteral("x}{}y") << QStringLiteral("xy")
                                               << QStringLiteral("'}' cannot be used in a right-click command");
        // "]" is allowed in a right-click command.
        QTest::newRow("the tooltip's end is fine") << QStringLiteral("a]b") << QStringLiteral("a]b") << QString();
    }
    void refusedInRightClick()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QFETCH(QString, message);
        const buttoninfo::Refused r = buttoninfo::refuseInRightClick(text);
        QCOMPARE(r.clean, clean);
        QCOMPARE(r.message, message);
        QCOMPARE(r.title, message.isEmpty() ? QString() : QStringLiteral("Bad Right-Click Command"));
    }

    void multiDeleteItems()
    {
        using namespace buttoninfo;
        QCOMPARE(multiDeleteItemForBar(QStringLiteral("204"), QStringLiteral("ARC")), QStringLiteral("204-ARC"));
        // The position is padded with zeros to three digits: "7" gives "007".
        QCOMPARE(multiDeleteItemForBar(QStringLiteral("7"), QStringLiteral("ARC")), QStringLiteral("007-ARC"));
        QCOMPARE(multiDeleteItemForBar(QStringLiteral("17"), QStringLiteral("ARC")), QStringLiteral("017-ARC"));
        // A longer position is kept whole, not cut to three digits.
        QCOMPARE(multiDeleteItemForBar(QStringLiteral("1204"), QStringLiteral("ARC")), QStringLiteral("1204-ARC"));
        QCOMPARE(multiDeleteItemForPicture(12, QStringLiteral("tree")), QStringLiteral("0012-TREE"));
        // The picture index is padded to four digits and kept whole when longer; the key is
        // upper-cased.
        QCOMPARE(multiDeleteItemForPicture(12345, QStringLiteral("Tree")), QStringLiteral("12345-TREE"));
    }
};

// No application object is created, since these tests call plain functions only.
QTEST_APPLESS_MAIN(TestCommandParts)
#include "tst_commandparts.moc"
