/*
 * Checks the command scan. scanrules::commandCandidate turns lines of menu, macro and command
 * files into "label`command`category`" lines, and modFrmMain::bFindInListScan decides whether a
 * SortedLines list already covers a candidate, rewriting a listed line in place where it applies.
 * modFrmMain::bScanForCommands runs the whole scan over a fixture's files, with its question box,
 * backup copy, progress calls, status, closing box and log. PlainMerge, a slow walk of the merge
 * written out plainly, is compared candidate by candidate with the indexed merge on generated
 * input, and LoadCommandsIntoListbox is checked last.
 */
#include "files/tests/scanfixture.h"

#include "files/scanrules.h"

#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

// Lets the pass enum serve as a QTest data column in rules_data.
Q_DECLARE_METATYPE(scanrules::CommandPass)

namespace {

// The host's menu file, written by HostFixture and named, as given, in the closing box of the
// backtick test.
const QString kHostMenu = QStringLiteral("C:\\CC2\\fcw32.mnu");

QString question(const QString& what)
{
    // Text of the first box of every scan. Only the mode's phrase varies, and the rest must match
    // to the character, line breaks included.
    return QStringLiteral("Are you sure you want to\r\n") + what
        + QStringLiteral(
            "\r\n\r\n(this may take a long time)\r\n\r\nIf there are any duplicates,\r\nonly ONE will be added");
}

// The candidates of a file's lines, in order.
QStringList candidates(const QStringList& lines, scanrules::CommandPass pass)
{
    // One MenuState for the whole list, so a menu or sub-menu header governs the item lines after
    // it. Each call starts fresh, as a new file would.
    scanrules::MenuState state;
    QStringList out;
    for (const QString& raw : lines) {
        // The raw line is passed beside the trimmed one because leading blanks mark a sub-menu
        // item, while a tab does not.
        const QString c = scanrules::commandCandidate(raw, vb::trim(raw), pass, state);
        if (!c.isEmpty())
            out << c;
    }
    return out;
}

// The host of the scans: a master command list with a user line, a line no file yields
// again and a line a menu finds again with its category, and host files that give one
// command of every kind.
struct HostFixture : ScanFixture {
    static QStringList oldList()
    {
        // One line per case: a user-marked line, a line no host file yields, and Zoom`ZOOM`none`,
        // which the menu yields again as Zoom`ZOOM`View`.
        return {QStringLiteral("Mine`MINE`Custom`user"), QStringLiteral("Old`OLD`none`"),
            QStringLiteral("Zoom`ZOOM`none`")};
    }
    HostFixture()
    {
        // Writes the old list into the master command file the fixture names.
        lines(commands(), oldList());
        // Button #0 gives Zoom In with command ZOOMIN, and #1 has no command. Items keep the blank
        // after their colon (" ZOOMIN"), so the button's Zoom In and the sub-menu's Zoom In differ
        // and both stay. Zoom> opens a sub-menu for the indented item, which gets the category
        // View:Zoom.
        lines(kHostMenu,
            {QStringLiteral("#HOST MENU:"), QStringLiteral("#0,ZOOMIN:[Zoom In]ZOOMIN;"),
                QStringLiteral("#1,EMPTY:[Nothing];"), QStringLiteral("&View:"), QStringLiteral("Zoom:ZOOM;"),
                QStringLiteral("Zoom>:"), QStringLiteral(" Zoom &In^+: ZOOMIN;"), QStringLiteral("&Pan: PAN;")});
        // The macro file yields COMPASS, the pool file yields Town, and the command file's line is
        // trimmed to Extra`EXTRA`Tools`.
        lines(QStringLiteral("C:\\CC2\\fcw32.mac"),
            {QStringLiteral("MACRO COMPASS"), QStringLiteral("INSSYM x"), QStringLiteral("ENDM")});
        lines(ScanFixture::allPics(), {QStringLiteral("_City:[Town] TOWN;")});
        lines(QStringLiteral("C:\\Quorvane\\extra.QVN"), {QStringLiteral("  Extra`EXTRA`Tools`  ")});
    }
    static QStringList found()
    {
        // What replace-all mode writes, in list order: seven lines from six files.
        return {QStringLiteral("COMPASS`COMPASS`MACRO`"), QStringLiteral("Extra`EXTRA`Tools`"),
            QStringLiteral("Pan` PAN`View`"), QStringLiteral("Town` TOWN`none`"),
            QStringLiteral("Zoom In` ZOOMIN`View:Zoom`"), QStringLiteral("Zoom In`ZOOMIN`none`"),
            QStringLiteral("Zoom`ZOOM`View`")};
    }
};

// The merge written out plainly: the list in order, every line of the same label tried in
// turn, the first that matches deciding. The scan must give what this gives, line for line.
struct PlainMerge {
    // sortKey is the whole line case-folded and labelKey the label case-folded. text is the line
    // as now held, which covered may overwrite.
    struct Line {
        QString sortKey;
        QString labelKey;
        QString text;
    };
    std::vector<Line> lines;  // in list order

    void add(const QString& line)
    {
        const QString key = line.toCaseFolded();
        // upper_bound puts a line after any with an equal key, as SortedLines keeps equal keys in
        // the order they were added.
        const auto at = std::upper_bound(
            lines.begin(), lines.end(), key, [](const QString& k, const Line& l) { return k < l.sortKey; });
        lines.insert(at, Line{key, scanrules::commandFields(line).label.toCaseFolded(), line});
    }
    bool covered(const QString& sLine)
    {
        // Walks the lines of the same folded label in list order. The first line that decides
        // gives the answer, and a line that does not decide is passed over.
        const scanrules::CommandFields e = scanrules::commandFields(sLine);
        const QString label = e.label.toCaseFolded();
        for (Line& l : lines) {
            if (l.labelKey != label)
                continue;
            // The user mark is a lowercase "user" at the end, compared with case. It is dropped
            // before the whole-line test, so "Zoom`ZOOM`View`user" covers "Zoom`ZOOM`View`".
            const bool userLine = l.text.endsWith(QLatin1String("user"));
            const QString unmarked = userLine ? l.text.chopped(4) : l.text;
            if (unmarked.compare(sLine, Qt::CaseInsensitive) == 0)
                return true;
            const scanrules::CommandFields p = scanrules::commandFields(l.text);
            // Commands compare with case, so zoomx does not match ZOOMX.
            if (p.command != e.command)
                continue;
            // A category equal ignoring case, or a candidate whose category is none (a button
            // line), is covered by the listed line and changes nothing.
            if (p.category.compare(e.category, Qt::CaseInsensitive) == 0 || e.category == QLatin1String("none"))
                return true;
            // A listed none line that is not the user's takes the candidate's text where it
            // stands, without sorting again.
            if (p.category == QLatin1String("none") && !userLine) {
                l.text = sLine;
                return true;
            }
        }
        return false;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Line& l : lines)
            out << l.text;
        return out;
    }
};

// Menu files as hosts have them: a few dozen buttons and menu items repeated from file to
// file, each label with several commands and each command under several labels.
QStringList generatedMenuCandidates(int files)
{
    QStringList out;
    for (int m = 0; m < files; ++m) {
        QStringList lines{QStringLiteral("#GENERATED MENU FILE:")};
        // 60 buttons per file. Tooltip numbers cycle through 30 values and commands through 40, so
        // labels recur with other commands; for m = 0, b = 1 the line holds Pic17, Button 13 and
        // CMD29.
        for (int b = 0; b < 60; ++b)
            lines << QStringLiteral("#%1,#Icons\\Pic%2.bmp:[Button %3]{|CMENU System\\Draw.mnc;}CMD%4;")
                         .arg(b)
                         .arg((m * 131 + b * 17) % 500)
                         .arg((m * 7 + b * 13) % 30)
                         .arg((m * 11 + b * 29) % 40);
        for (int menu = 0; menu < 4; ++menu) {
            lines << QStringLiteral("&Menu %1:").arg(menu);
            for (int i = 0; i < 10; ++i)
                lines << QStringLiteral("&Item %1...^I: ITEM%1_%2;").arg(i).arg(m % 7);
            lines << QStringLiteral("Sub>:");
            for (int i = 0; i < 5; ++i)
                lines << QStringLiteral(" Sub &Item %1: SUB%1_%2;").arg(i).arg(m % 5);
        }
        // Each file's lines go through their own candidates call, and so get a fresh menu state.
        out << candidates(lines, scanrules::CommandPass::Menu);
    }
    return out;
}

// Lines of command files and of an old list, made from a few labels, commands and
// categories in several letter cases, with and without the user mark, with fewer fields
// than three, and with letters whose case folds to plain ASCII (long s, Kelvin sign) or
// that have three cases (DZ): every way two lines can match one another or just miss.
QStringList generatedCommandLines(quint32 seed, int count)
{
    const QStringList labels{QStringLiteral("Zoom"), QStringLiteral("ZOOM"), QStringLiteral("zoom"),
        QStringLiteral("Line"), QStringLiteral("LINE"), QStringLiteral("Item 1"), QStringLiteral("\u017Ftop"),
        QStringLiteral("stop"), QStringLiteral("\u01C4"), QStringLiteral("\u01C5"), QStringLiteral("\u01C6"),
        QStringLiteral("user"), QString()};
    const QStringList commands{QStringLiteral("ZOOM"), QStringLiteral("zoom"), QStringLiteral("ZOOMuser"),
        QStringLiteral("ZOOMUSER"), QStringLiteral(" LINE"), QStringLiteral("\u212Aey"), QStringLiteral("key"),
        QStringLiteral("user"), QString()};
    const QStringList categories{QStringLiteral("none"), QStringLiteral("None"), QStringLiteral("NONE"),
        QStringLiteral("View"), QStringLiteral("VIEW"), QStringLiteral("Draw:Curves"), QStringLiteral("MACRO"),
        QString()};
    // A fixed seed makes each generated list the same on every run, so a failing candidate can be
    // found again by its index.
    QRandomGenerator random(seed);
    auto pick = [&random](const QStringList& from) { return from.at(random.bounded(qsizetype(from.size()))); };
    QStringList out;
    for (int i = 0; i < count; ++i) {
        // About one line in three gets the user mark, glued onto whatever field ends the line.
        const QString mark = random.bounded(3) == 0 ? QStringLiteral("user") : QString();
        // Of ten draws, three give lines of one, two or three fields with no closing backtick, and
        // the other seven give the full form from commandLine.
        switch (random.bounded(10)) {
        case 0:
            out << pick(labels) + mark;
            break;
        case 1:
            out << pick(labels) + QLatin1Char('`') + pick(commands) + mark;
            break;
        case 2:
            out << pick(labels) + QLatin1Char('`') + pick(commands) + QLatin1Char('`') + pick(categories) + mark;
            break;
        default:
            out << scanrules::commandLine(pick(labels), pick(commands), pick(categories)) + mark;
        }
    }
    return out;
}

QStringList sortedWith(QStringList lines, const QStringList& more)
{
    // The expected list: every line added to a SortedLines, lines before more, then read back in
    // order.
    SortedLines s;
    for (const QString& l : lines + more)
        s.AddItem(l);
    return s.lines();
}

}  // namespace

class TestCmdScan : public QObject
{
    Q_OBJECT

private slots:
    void rules_data()
    {
        using P = scanrules::CommandPass;
        QTest::addColumn<P>("pass");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("menu item") << P::Menu
                                   << QStringList{QStringLiteral("Draw:"), QStringLiteral("  &Line...^L: LINE;")}
                                   << QStringList{QStringLiteral("Line` LINE`Draw`")};
        QTest::newRow("sub-menu, then back in the menu")
            << P::Menu
            << QStringList{QStringLiteral("&Draw:"), QStringLiteral("Curves>:"), QStringLiteral(" &Arc: ARC;"),
                   QStringLiteral("&Text: TEXT;")}
            << QStringList{QStringLiteral("Arc` ARC`Draw:Curves`"), QStringLiteral("Text` TEXT`Draw`")};
        // A sub-menu header may carry its ">" in front as well as behind.
        QTest::newRow("sub-menu header in front")
            << P::Menu << QStringList{QStringLiteral("Draw:"), QStringLiteral(">Curves:"), QStringLiteral(" Arc: ARC;")}
            << QStringList{QStringLiteral("Arc` ARC`Draw:Curves`")};
        QTest::newRow("a tab does not indent")
            << P::Menu
            << QStringList{QStringLiteral("Draw:"), QStringLiteral("Curves>:"), QStringLiteral("\tArc: ARC;")}
            << QStringList{QStringLiteral("Arc` ARC`Draw`")};
        // A plain menu header ends the sub-menu, so Undo falls under Edit even though it is
        // indented.
        QTest::newRow("a new menu ends the sub-menu")
            << P::Menu
            << QStringList{QStringLiteral("Draw:"), QStringLiteral("Curves>:"), QStringLiteral("&Edit:"),
                   QStringLiteral(" Undo: UNDO;")}
            << QStringList{QStringLiteral("Undo` UNDO`Edit`")};
        QTest::newRow("double ampersand")
            << P::Menu << QStringList{QStringLiteral("A && B: X;")} << QStringList{QStringLiteral("A and B` X`none`")};
        QTest::newRow("tab, dollar and leading underscore")
            << P::Menu
            << QStringList{QStringLiteral("&Save\tAs...: SAVEAS;"), QStringLiteral("$Zoom$: ZOOM;"),
                   QStringLiteral("&_Foo: X;")}
            << QStringList{QStringLiteral("Save As` SAVEAS`none`"), QStringLiteral("Zoom` ZOOM`none`"),
                   QStringLiteral("Foo` X`none`")};
        // The last colon splits label from command: the label is "Go to: here: GOTO a" and the
        // command is "b", with no leading blank because none follows that colon.
        QTest::newRow("last colon splits") << P::Menu << QStringList{QStringLiteral("Go to: here: GOTO a:b;")}
                                           << QStringList{QStringLiteral("Go to: here: GOTO a`b`none`")};
        QTest::newRow("pool line") << P::Menu << QStringList{QStringLiteral("_City:[Town] TOWN;")}
                                   << QStringList{QStringLiteral("Town` TOWN`none`")};
        // The second button and the pool line name no command, so they yield nothing.
        QTest::newRow("button line") << P::Menu
                                     << QStringList{QStringLiteral("#101,a.bmp:[Tip]{|CMENU x.mnc;}CMD;"),
                                            QStringLiteral("#101,a.bmp:[Tip];"), QStringLiteral("_B:[b];")}
                                     << QStringList{QStringLiteral("Tip`{|CMENU x.mnc;}CMD`none`")};
        // A command may hold brackets; the tooltip ends at the first "]", as the set and pool
        // readers end it.
        QTest::newRow("brackets in the command")
            << P::Menu
            << QStringList{QStringLiteral("#2,Mountains:[Mountains]{|CMENU System\\Mtn.mnc;}INSSYM Mountain [a]b;"),
                   QStringLiteral("_Hill:[Hill] HILL [x]y;"), QStringLiteral("_Dale:[Dale]]DALE;")}
            << QStringList{QStringLiteral("Mountains`{|CMENU System\\Mtn.mnc;}INSSYM Mountain [a]b`none`"),
                   QStringLiteral("Hill` HILL [x]y`none`"), QStringLiteral("Dale`]DALE`none`")};
        // The command list separates its fields with a backtick: a line whose label, command
        // or category would hold one gives none (the scan names it).
        QTest::newRow("a backtick in a field")
            << P::Menu
            << QStringList{QStringLiteral("#2,Mountains:[MountainsX`Y]{|CMENU System\\Mtn.mnc;}INSSYM Mountain;"),
                   QStringLiteral("_Hill:[Hill]HILL`X;"), QStringLiteral("_Dale:[Dale]DALE;"),
                   QStringLiteral("&Li`ne: LINE;"), QStringLiteral("Arc: AR`C;"), QStringLiteral("Dr`aw:"),
                   QStringLiteral("Text: TEXT;"), QStringLiteral("Edit:"), QStringLiteral("Undo: UNDO;")}
            << QStringList{QStringLiteral("Dale`DALE`none`"), QStringLiteral("Undo` UNDO`Edit`")};
        // A macro name holding a backtick yields nothing, and the next macro still yields its
        // line.
        QTest::newRow("a backtick in a macro's name")
            << P::Macro << QStringList{QStringLiteral("MACRO A`B"), QStringLiteral("MACRO AB")}
            << QStringList{QStringLiteral("AB`AB`MACRO`")};
        // A separator, a "!" line, a "#" header, an item with an empty command, text without a
        // colon and an empty line all yield nothing.
        QTest::newRow("lines of no command")
            << P::Menu
            << QStringList{QStringLiteral("--------------:"), QStringLiteral("!x;"), QStringLiteral("#HEADER:"),
                   QStringLiteral("Foo:;"), QStringLiteral("plain text"), QString()}
            << QStringList();
        // MACRO matches in any case. A leading $ or |#~ is left out of the label but kept in the
        // command, a bare MACRO yields nothing, and menu-like lines yield nothing in the macro
        // pass.
        QTest::newRow("macros") << P::Macro
                                << QStringList{QStringLiteral("MACRO $SET_Z"), QStringLiteral("SETZ 0"),
                                       QStringLiteral("ENDM"), QStringLiteral("macro lower"),
                                       QStringLiteral("MACRO |#~X"), QStringLiteral("MACRO"), QStringLiteral("Draw:"),
                                       QStringLiteral("A: B;")}
                                << QStringList{QStringLiteral("SET_Z`$SET_Z`MACRO`"),
                                       QStringLiteral("lower`lower`MACRO`"), QStringLiteral("X`|#~X`MACRO`")};
        // The whole-line pass trims each line and keeps any that is not empty, even a menu header.
        QTest::newRow("command files") << P::WholeLine
                                       << QStringList{QStringLiteral("  a`b`c`user  "), QString(),
                                              QStringLiteral("Draw:")}
                                       << QStringList{QStringLiteral("a`b`c`user"), QStringLiteral("Draw:")};
    }
    void rules()
    {
        QFETCH(scanrules::CommandPass, pass);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, found);
        QCOMPARE(candidates(lines, pass), found);
    }

    // Lines of the host's and the program's files, written by hand or by another program,
    // whose tooltip, command, label or category holds a backtick: the scan leaves them out
    // and names each, with its file, once, in its closing box; the status panel shows the
    // counts alone, and the files are left as they are.
    void linesWithABacktickAreLeftOutAndNamed()
    {
        HostFixture fx;
        const QString set = QStringLiteral("C:\\Quorvane\\Sets\\Mountains.mnu");
        const QString mountain
            = QStringLiteral("#2,#Icons\\Mountains.bmp:[MountainsX`Y]{|CMENU System\\Mtn.mnc;}INSSYM Mountain;");
        const QString hill = QStringLiteral("#3,#Icons\\Hill.bmp:[Hill]HILL`X;");
        // The set holds the mountain line twice, once indented, yet the closing box names it once.
        // The menu's Line item is left out because its header Dr`aw holds a backtick.
        fx.lines(set,
            {QStringLiteral("#HEADER:"), QStringLiteral("  ") + mountain, hill, QStringLiteral("#4,Dale:[Dale]DALE;"),
                mountain});
        fx.lines(kHostMenu, {QStringLiteral("Dr`aw:"), QStringLiteral("Line: LINE;")});
        const QByteArray setBefore = fx.pf.readFile(set);
        // The set folder's lister gives the folder upper-cased.
        const QString listed = QStringLiteral("C:\\QUORVANE\\SETS\\Mountains.mnu");
        // Mode 2 replaces all commands, so the list holds only what the files yield.
        QVERIFY(modFrmMain::bScanForCommands(2));
        const QStringList list = fx.lines(ScanFixture::commands());
        QVERIFY2(list.contains(QStringLiteral("Dale`DALE`none`")), qPrintable(list.join(u'|')));
        for (const QString& line : list)
            QVERIFY2(!line.startsWith(QLatin1String("MountainsX")) && !line.contains(QLatin1String("HILL"))
                    && !line.contains(QLatin1String("LINE")),
                qPrintable(line));
        // Seven files, the six of HostFixture plus the set, and four commands: Dale, COMPASS, Town
        // and Extra.
        const QString status = QStringLiteral("Scan: Complete! 7 files, 4 cmds");
        QCOMPARE(fx.front.misc, status);
        const QString report = QStringLiteral("\r\n\r\nLeft out, as a field of the command list cannot hold a "
                                              "backtick (`), which it reads as the field's end:\r\n")
            + listed + QStringLiteral(": ") + mountain + QStringLiteral("\r\n") + listed + QStringLiteral(": ") + hill
            + QStringLiteral("\r\n") + kHostMenu + QStringLiteral(": Line: LINE;");
        // The closing box holds the status followed by the report, and the log line holds the same
        // text.
        QCOMPARE(fx.prompts.texts(), (QStringList{question(QStringLiteral("replace ALL commands?")), status + report}));
        QVERIFY(fx.log().contains(QStringLiteral("bScanForCommands: ") + status + report));
        // The scan leaves the source file byte for byte as it was.
        QCOMPARE(fx.pf.readFile(set), setBefore);
    }

    void merge_data()
    {
        // Per row: the listed lines, a candidate, whether bFindInListScan reports it covered, and
        // the list afterwards.
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("covered");
        QTest::addColumn<QStringList>("after");
        const QString viewZoom = QStringLiteral("Zoom`ZOOM`View`");
        QTest::newRow("empty list") << QStringList() << viewZoom << false << QStringList();
        QTest::newRow("a menu line takes the button's place")
            << QStringList{QStringLiteral("Zoom`ZOOM`none`")} << viewZoom << true << QStringList{viewZoom};
        QTest::newRow("user line keeps its mark") << QStringList{QStringLiteral("Zoom`ZOOM`View`user")} << viewZoom
                                                  << true << QStringList{QStringLiteral("Zoom`ZOOM`View`user")};
        // The user made that line: a menu's line of the same command goes beside it.
        QTest::newRow("a menu line never displaces a user line")
            << QStringList{QStringLiteral("Zoom`ZOOM`none`user")} << viewZoom << false
            << QStringList{QStringLiteral("Zoom`ZOOM`none`user")};
        QTest::newRow("a button line never displaces a menu line")
            << QStringList{viewZoom} << QStringLiteral("Zoom`ZOOM`none`") << true << QStringList{viewZoom};
        QTest::newRow("same command in another menu")
            << QStringList{viewZoom} << QStringLiteral("Zoom`ZOOM`Edit`") << false << QStringList{viewZoom};
        QTest::newRow("same line in another case") << QStringList{QStringLiteral("zoom`zoom`view`")} << viewZoom << true
                                                   << QStringList{QStringLiteral("zoom`zoom`view`")};
        QTest::newRow("category ignoring case") << QStringList{QStringLiteral("ZOOM`ZOOM`view`")} << viewZoom << true
                                                << QStringList{QStringLiteral("ZOOM`ZOOM`view`")};
        QTest::newRow("command in another case")
            << QStringList{QStringLiteral("Zoom`zoomx`none`")} << QStringLiteral("Zoom`ZOOMX`View`") << false
            << QStringList{QStringLiteral("Zoom`zoomx`none`")};
        QTest::newRow("other label") << QStringList{QStringLiteral("Other`ZOOM`none`")} << viewZoom << false
                                     << QStringList{QStringLiteral("Other`ZOOM`none`")};
        // The Edit line has the same command but decides nothing; the none line below it then
        // takes the candidate.
        QTest::newRow("the first deciding line wins")
            << QStringList{QStringLiteral("Zoom`ZOOM`Edit`"), QStringLiteral("Zoom`ZOOM`none`")} << viewZoom << true
            << QStringList{QStringLiteral("Zoom`ZOOM`Edit`"), viewZoom};
        // The replaced line stays first, though "zzz" sorts after "pqr".
        QTest::newRow("replaced in place, not sorted again")
            << QStringList{QStringLiteral("Zoom`ZOOM`none`"), QStringLiteral("Zoom`ZOOM`pqr`")}
            << QStringLiteral("Zoom`ZOOM`zzz`") << true
            << QStringList{QStringLiteral("Zoom`ZOOM`zzz`"), QStringLiteral("Zoom`ZOOM`pqr`")};
    }
    void merge()
    {
        QFETCH(QStringList, listed);
        QFETCH(QString, line);
        QFETCH(bool, covered);
        QFETCH(QStringList, after);
        SortedLines list;
        for (const QString& l : listed)
            list.AddItem(l);
        // bFindInListScan may rewrite a listed line. When it returns false, the caller adds the
        // candidate itself.
        QCOMPARE(modFrmMain::bFindInListScan(list, line), covered);
        QCOMPARE(list.lines(), after);
    }

    // The merge on generated hosts, candidate by candidate, against the plain walk.
    void mergeAsThePlainWalk_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("menu files, empty list") << QStringList() << generatedMenuCandidates(40);
        QTest::newRow("menu files over an old list")
            << generatedCommandLines(7, 150) << generatedMenuCandidates(25) + generatedCommandLines(8, 200);
        QTest::newRow("command files") << QStringList() << generatedCommandLines(11, 1500);
        QTest::newRow("command files over an old list")
            << generatedCommandLines(12, 300) << generatedCommandLines(13, 1200);
        // The old list is offered again to itself.
        QTest::newRow("old list only") << generatedCommandLines(14, 400) << generatedCommandLines(14, 400);
    }
    void mergeAsThePlainWalk()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, offered);
        SortedLines list;
        PlainMerge plain;
        for (const QString& line : loaded) {
            list.AddItem(line);
            plain.add(line);
        }
        for (qsizetype i = 0; i < offered.size(); ++i) {
            const QString& c = offered.at(i);
            // Empty candidates are skipped, so neither side is asked to judge one.
            if (c.isEmpty())
                continue;
            // The plain walk decides first and adds uncovered candidates. The scan's answer must
            // agree, and the first disagreement names the candidate's index and text.
            const bool expected = plain.covered(c);
            if (!expected)
                plain.add(c);
            if (modFrmMain::bFindInListScan(list, c) != expected)
                QFAIL(qPrintable(QStringLiteral("candidate %1 \"%2\"").arg(i).arg(c)));
            if (!expected)
                list.AddItem(c);
        }
        // After all candidates, both lists must hold the same lines in the same order, which also
        // checks the lines replaced in place.
        QCOMPARE(list.lines(), plain.texts());
    }

    // The lookup key folds letter case as the merge's comparisons do: two letters that
    // compare equal ignoring case fold to the same text, and none folds to a backtick.
    void keyFoldsAsComparisonsDo()
    {
        QStringList letters;
        // Every code point below 0x20000 except the surrogates, one per string.
        for (char32_t c = 0; c < 0x20000; ++c)
            if (!QChar::isSurrogate(c))
                letters << QString::fromUcs4(&c, 1);
        // A stable sort ignoring case brings letters that compare equal next to each other, so
        // checking neighbours covers every equal pair.
        std::stable_sort(letters.begin(), letters.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const QString& a = letters.at(i);
            if (a != QLatin1String("`"))
                QVERIFY2(!a.toCaseFolded().contains(QLatin1Char('`')), qPrintable(a));
            if (i > 0 && a.compare(letters.at(i - 1), Qt::CaseInsensitive) == 0)
                QVERIFY2(a.toCaseFolded() == letters.at(i - 1).toCaseFolded(), qPrintable(a));
        }
        // And the key itself, on lines that match ignoring case and the user mark.
        QCOMPARE(
            scanrules::labelCommandKey(u"\u017Ftop`\u212Aey`View`"), scanrules::labelCommandKey(u"STOP`key`none`"));
        // One trailing "user" is stripped before keying. "ZOOMuser" keys as "zoom", and
        // "ZOOMuseruser" keys as "zoomuser", which matches "zoomUSER" once folded.
        QCOMPARE(scanrules::labelCommandKey(u"Zoom`ZOOMuser"), scanrules::labelCommandKey(u"zoom`zoom`View`"));
        QCOMPARE(scanrules::labelCommandKey(u"Zoom`ZOOMuseruser"), scanrules::labelCommandKey(u"zoom`zoomUSER`"));
        // A line of just "user" keeps a key of its own, not that of an empty line.
        QVERIFY(scanrules::labelCommandKey(u"user") != scanrules::labelCommandKey(u""));
        QVERIFY(scanrules::labelCommandKey(u"Zoom`ZOOM`") != scanrules::labelCommandKey(u"Zoom`ZOOMX`"));
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("status");
        // New-commands mode keeps the old list: Mine and Old stay, and Zoom`ZOOM`View` takes the
        // place of Zoom`ZOOM`none`. The seven lines found plus those two give 9.
        QStringList keptAll = HostFixture::found();
        keptAll.removeAll(QStringLiteral("Zoom`ZOOM`View`"));
        keptAll << QStringLiteral("Mine`MINE`Custom`user") << QStringLiteral("Old`OLD`none`");
        QTest::newRow("new commands") << 0 << QStringLiteral("scan for NEW commands?")
                                      << sortedWith({QStringLiteral("Zoom`ZOOM`View`")}, keptAll)
                                      << QStringLiteral("Scan: Complete! 6 files, 9 cmds");
        // Replace-non-user mode drops Old and the none Zoom line but keeps Mine, giving 8.
        QTest::newRow("replace non-user") << 1 << QStringLiteral("replace ALL NON-USER commands?")
                                          << sortedWith(HostFixture::found(), {QStringLiteral("Mine`MINE`Custom`user")})
                                          << QStringLiteral("Scan: Complete! 6 files, 8 cmds");
        QTest::newRow("replace all") << 2 << QStringLiteral("replace ALL commands?") << HostFixture::found()
                                     << QStringLiteral("Scan: Complete! 6 files, 7 cmds");
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, what);
        QFETCH(QStringList, list);
        QFETCH(QString, status);
        HostFixture fx;
        QVERIFY(modFrmMain::bScanForCommands(qint16(mode)));
        QCOMPARE(fx.lines(ScanFixture::commands()), list);
        // In every mode, the .bak copy holds the list as it was before the scan.
        QCOMPARE(fx.lines(ScanFixture::commands() + QStringLiteral(".bak")), HostFixture::oldList());
        QCOMPARE(fx.front.misc, status);
        QCOMPARE(fx.prompts.texts(), (QStringList{question(what), status}));
        // Only the low byte of the style is compared. The question is Yes/No with the question
        // icon, and the closing box has the exclamation icon.
        QCOMPARE(fx.prompts.boxes.at(0).style & 0xFF, int(modPrompt::vbYesNo + modPrompt::vbQuestion));
        QCOMPARE(fx.prompts.boxes.at(1).style & 0xFF, int(modPrompt::vbExclamation));
        QCOMPARE(fx.prompts.boxes.at(1).title, QStringLiteral("Command Builder Scan"));
        QVERIFY(fx.log().contains(QStringLiteral("bScanForCommands: ") + status));
        QVERIFY(fx.log().contains(QStringLiteral("bScanForCommands: EXIT")));
        // The scan's working list 0 is left empty when the scan ends.
        QVERIFY(modFrmMain::lbCommands(0).isEmpty());
    }

    // A line the user made stays, mark and all, when a menu yields its command again under
    // a category.
    void userLinesStay_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("new commands") << 0;
        QTest::newRow("replace non-user") << 1;
    }
    void userLinesStay()
    {
        QFETCH(int, mode);
        HostFixture fx;
        // The list now holds only the user line, whose none category the menu's View line would
        // otherwise displace.
        fx.lines(ScanFixture::commands(), {QStringLiteral("Zoom`ZOOM`none`user")});
        QVERIFY(modFrmMain::bScanForCommands(qint16(mode)));
        const QStringList list = fx.lines(ScanFixture::commands());
        QVERIFY(list.contains(QStringLiteral("Zoom`ZOOM`none`user")));
        // The menu's line goes in beside the user line.
        QVERIFY(list.contains(QStringLiteral("Zoom`ZOOM`View`")));
    }

    void front()
    {
        HostFixture fx;
        QVERIFY(modFrmMain::bScanForCommands(0));
        // The front is disabled and its controls turned off, then progress is shown starting at 2.
        QStringList expected{QStringLiteral("enabled 0"), QStringLiteral("controls 0"), QStringLiteral("show cmd"),
            QStringLiteral("value cmd 2")};
        // Progress steps by 9 from 11 to 92, ten values, then reaches 100 before the bar is hidden
        // and the controls and enabling come back.
        for (int v = 11; v <= 92; v += 9)
            expected << QStringLiteral("value cmd %1").arg(v);
        expected << QStringLiteral("value cmd 100") << QStringLiteral("hide cmd") << QStringLiteral("controls 1")
                 << QStringLiteral("enabled 1");
        QCOMPARE(fx.front.calls, expected);
    }

    void declined()
    {
        HostFixture fx;
        // The question is answered No.
        fx.prompts.answers << modPrompt::vbNo;
        QVERIFY(!modFrmMain::bScanForCommands(1));
        QCOMPARE(fx.lines(ScanFixture::commands()), HostFixture::oldList());
        // The copy is made before the question.
        QVERIFY(fx.exists(ScanFixture::commands() + QStringLiteral(".bak")));
        // Only the question box appears; there is no closing box.
        QCOMPARE(fx.prompts.boxes.size(), 1);
        QCOMPARE(fx.front.calls.last(), QStringLiteral("enabled 1"));
    }

    // The list itself is never read as a source; it is counted as listed.
    void ownFileNotRead()
    {
        ScanFixture fx;
        // CmdDir is set empty, and the master file is named Mine.QVN while the file written is
        // mine.qvn.
        modIniUtil::WriteToIni(QStringLiteral("CmdDir"), QString(), QStringLiteral("CMDBLDR"));
        modIniUtil::WriteToIni(
            QStringLiteral("MasterCommandFile"), QStringLiteral("Mine.QVN"), QStringLiteral("CMDBLDR"));
        fx.lines(QStringLiteral("C:\\Quorvane\\mine.qvn"), {QStringLiteral("Own`OWN`x`")});
        fx.lines(QStringLiteral("C:\\Quorvane\\other.QVN"), {QStringLiteral("Other`OTHER`x`")});
        QVERIFY(modFrmMain::bScanForCommands(2));
        // The list, found by its name ignoring case, is not read as a source and is rewritten
        // holding only Other. The 2 files are it and other.QVN.
        QCOMPARE(fx.lines(QStringLiteral("C:\\Quorvane\\Mine.QVN")), QStringList{QStringLiteral("Other`OTHER`x`")});
        QCOMPARE(fx.front.misc, QStringLiteral("Scan: Complete! 2 files, 1 cmds"));
    }

    // An exclusion list longer than a setting's reading limit leaves out every name in it.
    void longExclusionListLeavesOutEveryName()
    {
        // 24 add-on names from the fixture, joined with "*" as the setting holds them.
        const QStringList names = addonNames(1, 24);
        ScanFixture fx("[SCAN]\r\nScanExclusionList=" + names.join(u'*').toLatin1() + "\r\n");
        for (const QString& name : names)
            fx.lines(QStringLiteral("C:\\CC2\\") + name, {QStringLiteral("Addon:"), QStringLiteral("  Extra: EXTRA;")});
        fx.lines(QStringLiteral("C:\\CC2\\city.mnu"), {QStringLiteral("City:"), QStringLiteral("  Town: TOWN;")});
        QVERIFY(modFrmMain::bScanForCommands(2));
        // None of the 24 files' Extra items gets in, while city.mnu is not excluded and yields
        // Town under City.
        QCOMPARE(fx.lines(ScanFixture::commands()), QStringList{QStringLiteral("Town` TOWN`City`")});
    }

    void nothingFound()
    {
        ScanFixture fx;
        fx.lines(QStringLiteral("C:\\CC2\\fcw32.mac"), {QStringLiteral("no macros here")});
        // Blanking the icon pool setting leaves the pool file out of the scan.
        modIniUtil::WriteToIni(QStringLiteral("IconPoolCC2"), QString(), QStringLiteral("APPS"));
        // fcw32.mac is listed by both macro passes: 2 files.
        QVERIFY(modFrmMain::bScanForCommands(2));
        QCOMPARE(fx.front.misc, QStringLiteral("Scan: Complete! 2 files, 0 cmds"));
        // With nothing found, the list file is written empty.
        QCOMPARE(fx.pf.readFile(ScanFixture::commands()), QByteArray());
    }

    void oneFile()
    {
        ScanFixture fx;
        fx.lines(QStringLiteral("C:\\Quorvane\\x.qvn"), {QStringLiteral("a`b`c`")});
        QVERIFY(modFrmMain::bScanForCommands(2));
        // A single file is counted in the singular.
        QCOMPARE(fx.front.misc, QStringLiteral("Scan: Complete! 1 file, 1 cmds"));
    }

    void writesTheFileName()
    {
        ScanFixture fx;
        // With the setting removed, the scan writes the default name commands.qvn back even though
        // the question is declined.
        modIniUtil::DeleteFromIni(QStringLiteral("MasterCommandFile"), QStringLiteral("CMDBLDR"));
        fx.prompts.answers << modPrompt::vbNo;
        QVERIFY(!modFrmMain::bScanForCommands(0));
        QCOMPARE(
            modIniUtil::sGetStringFromIni(QStringLiteral("MasterCommandFile"), QString(), QStringLiteral("CMDBLDR")),
            QStringLiteral("commands.qvn"));
    }

    // A list that cannot be copied, read or written stays whole, and the scan ends False.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("where");
        // Per row: the fault to inject, and the place the second box must name.
        QTest::newRow("write fails") << QStringLiteral("write") << QStringLiteral("[modFrmMain.bScanForCommands]");
        QTest::newRow("command folder gone")
            << QStringLiteral("folder") << QStringLiteral("[modFrmMain.bScanForCommands()]");
        QTest::newRow("list is a folder")
            << QStringLiteral("list folder") << QStringLiteral("[modFrmMain.LoadCommandsIntoListbox]");
    }
    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, where);
        HostFixture fx;
        const QByteArray before = fx.pf.readFile(ScanFixture::commands());
        if (fault == QLatin1String("write")) {
            const QString target = fx.pf.nativeOf(ScanFixture::commands());
            // The write hook fails only the list's native path.
            plat::setWriteFaultForTests([target](const QString& p) { return p == target; });
        } else if (fault == QLatin1String("folder")) {
            // A command folder that does not exist; the error box names the file path under it.
            modIniUtil::WriteToIni(QStringLiteral("CmdDir"), QStringLiteral("Gone"), QStringLiteral("CMDBLDR"));
        } else {
            // The list file is replaced by a folder of the same name.
            QFile::remove(fx.pf.nativeOf(ScanFixture::commands()));
            fx.pf.makeFolder(ScanFixture::commands());
        }
        QVERIFY(!modFrmMain::bScanForCommands(0));
        // The question box, then an error box naming where the scan failed.
        QCOMPARE(fx.prompts.boxes.size(), 2);
        QVERIFY2(fx.prompts.boxes.at(1).text.contains(where), qPrintable(fx.prompts.boxes.at(1).text));
        if (fault == QLatin1String("folder"))
            QVERIFY(fx.prompts.boxes.at(1).text.contains(
                QStringLiteral("Possibly, File: C:\\Quorvane\\Gone\\commands.qvn")));
        if (fault == QLatin1String("write"))
            QCOMPARE(fx.pf.readFile(ScanFixture::commands()), before);
        if (fault == QLatin1String("list folder"))
            QVERIFY(plat::isFolder(ScanFixture::commands()));
        // Whatever the fault, the controls come back and the front ends enabled.
        QCOMPARE(fx.front.calls.last(), QStringLiteral("enabled 1"));
        QVERIFY(fx.front.calls.contains(QStringLiteral("controls 1")));
    }

    void loadCommands()
    {
        ScanFixture fx;
        fx.lines(ScanFixture::commands(),
            {QStringLiteral("B`b`x`user"), QStringLiteral("a`a`x`"), QStringLiteral("C`c`x`User"),
                QStringLiteral("user")});
        SortedLines list;
        // Passing true loads only lines that end in a lowercase "user", a bare "user" included and
        // "User" excluded, and returns the count loaded.
        QCOMPARE(modFrmMain::LoadCommandsIntoListbox(list, true), 2);
        QCOMPARE(list.lines(), (QStringList{QStringLiteral("B`b`x`user"), QStringLiteral("user")}));
        list.Clear();
        QCOMPARE(modFrmMain::LoadCommandsIntoListbox(list, false), 4);
        // Passing false loads all four lines, and sorting puts a`a`x` first.
        QCOMPARE(list.List(0), QStringLiteral("a`a`x`"));
    }
};

QTEST_MAIN(TestCmdScan)
#include "tst_cmdscan.moc"
