/*
 * Checks, row by row with QTest data tables, the pictureline and pathtext functions that decide
 * which characters a picture's path or name may hold in the pool, button and command-list lines,
 * and how a line is cut into fields. The firstMark functions return the index of the first refused
 * character, or -1 when there is none. That index is counted in the string as passed, even when a
 * host-folder path is judged in its "#" form. pathForm, nameForm and fileForm select the rules
 * that firstUnheld, refusalMessage and leftOutReport apply. Several tests set the global gsCC2Path
 * first, because the host-folder cases read it.
 */
#include "services/core/globals.h"
#include "services/core/pictureline.h"

#include <QTest>

// What a picture's path and name may hold in a pool or button line: no "[" or "]", which end
// the line's fields, and no "#" but the host-folder mark at a path's start ("$" is that mark
// too, in a path without "#"). A path under the host folder is judged as the line holds it,
// with "#" in place of the folder.
class TestPictureLine : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function; the tests assign gsCC2Path, and resetting the globals keeps
    // one test's host folder from reaching the next.
    void cleanup() { resetServiceGlobals(); }

    void firstMarkInPath_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("at");
        const QString cc2 = QStringLiteral("C:\\CC2");
        // The leading "#" is the host-folder mark itself, so nothing is refused and the result is
        // -1.
        QTest::newRow("host-folder form") << cc2 << QStringLiteral("#Icons\\Tree.bmp") << -1;
        QTest::newRow("Château and blanks") << cc2 << QStringLiteral("#Icons\\Château 2 €.bmp") << -1;
        QTest::newRow("a library picture") << cc2 << QStringLiteral("CITY") << -1;
        // Counted from 0: "#Icons\" takes 0 to 6 and "Puits" 7 to 11, so "[" is at 12.
        QTest::newRow("[ in the name") << cc2 << QStringLiteral("#Icons\\Puits[1].bmp") << 12;
        QTest::newRow("] in the name") << cc2 << QStringLiteral("#Icons\\Maison]crochet.bmp") << 13;
        QTest::newRow("# in the name") << cc2 << QStringLiteral("#Icons\\Moulin #2.bmp") << 14;
        QTest::newRow("[ in a folder") << cc2 << QStringLiteral("#Icons [1]\\Tree.bmp") << 7;
        // After a "#" mark a "$" is an ordinary character. In a path that starts with "$", both a
        // later "$" (at 11) and a later "#" (at 14) are refused, as the next rows show.
        QTest::newRow("$ after the # mark") << cc2 << QStringLiteral("#Icons\\Cost$.bmp") << -1;
        QTest::newRow("the $ mark") << cc2 << QStringLiteral("$Icons\\Tree.bmp") << -1;
        QTest::newRow("$ after the $ mark") << cc2 << QStringLiteral("$Icons\\Cost$.bmp") << 11;
        QTest::newRow("# after the $ mark") << cc2 << QStringLiteral("$Icons\\Moulin #2.bmp") << 14;
        // The host folder "C:\CC2" is matched without regard to case and replaced by "#", so the
        // "$" in "Cost$" (next row) is judged as in a "#" path and allowed.
        QTest::newRow("under the host folder") << cc2 << QStringLiteral("C:\\CC2\\Icons\\Moulin 2.bmp") << -1;
        QTest::newRow("under the host folder, any case, $") << cc2 << QStringLiteral("c:\\cc2\\ICONS\\Cost$.bmp") << -1;
        // The index stays in the full path: "C:\CC2\ICONS\" covers 0 to 12 and "Zed " 13 to 16, so
        // "[" is at 17.
        QTest::newRow("under the host folder, [") << cc2 << QStringLiteral("C:\\CC2\\ICONS\\Zed [2].bmp") << 17;
        // The host folder's own "#" is not judged, since the line writes that whole folder as "#".
        QTest::newRow("the host folder's own # is not written")
            << QStringLiteral("Z:\\opt\\CC2 #1") << QStringLiteral("Z:\\opt\\CC2 #1\\Icons\\Tree.bmp") << -1;
        // "C:\CC2 [old]" only begins with the host folder's text; the match must end at a
        // separator, so this path is outside the folder and its "[" at 7 is refused.
        QTest::newRow("a folder whose name begins as the host folder's")
            << cc2 << QStringLiteral("C:\\CC2 [old]\\Icons\\a.bmp") << 7;
        QTest::newRow("outside the host folder") << cc2 << QStringLiteral("C:\\Art\\Tree.bmp") << -1;
        // Outside the host folder "$" is refused anywhere, here at 11 after "C:\Art\Cost".
        QTest::newRow("$ outside the host folder") << cc2 << QStringLiteral("C:\\Art\\Cost$.bmp") << 11;
        QTest::newRow("# outside the host folder") << cc2 << QStringLiteral("C:\\Art#2\\Tree.bmp") << 6;
        // With no host folder set, the leading "\" is not taken as the host folder, so the "$" at
        // 8 is refused.
        QTest::newRow("no host folder") << QString() << QStringLiteral("\\Icons\\a$.bmp") << 8;
        QTest::newRow("empty") << cc2 << QString() << -1;
    }
    void firstMarkInPath()
    {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(int, at);
        gsCC2Path = host;
        // The int cast lets QCOMPARE match the int column whatever index type the function
        // returns.
        QCOMPARE(int(pictureline::firstMarkInPath(path)), at);
    }

    // The code page is asked of what the line holds of a path: the host folder's own name is
    // written as "#", the whole of any other path as it is.
    void thePathsCodePageIsAskedOfWhatTheLineHolds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("unheld");
        // The "✓" in the host folder's name checks that the host part is replaced by "#" before
        // the code page is asked, so it is not reported for a path under that folder.
        const QString host = QStringLiteral("Z:\\opt\\CC2✓");
        QTest::newRow("under the host folder") << host + QStringLiteral("\\Icons\\Tree.bmp") << QString();
        // Under pathForm, firstUnheld also reports line marks, not only characters the code page
        // lacks.
        QTest::newRow("under the host folder, [") << host + QStringLiteral("\\Icons\\Zed [2].bmp") << "[";
        // Only the first unheld character is returned: the folder's "✓" comes before the "→" in
        // the file's name.
        QTest::newRow("under the host folder, in a folder written")
            << host + QStringLiteral("\\Icons ✓\\Arrow→Tree.bmp") << QStringLiteral("✓");
        QTest::newRow("host-folder form") << QStringLiteral("#Icons\\Tree.bmp") << QString();
        // Outside the host folder the whole path is judged, so the "✓" in "Art✓" is reported.
        QTest::newRow("outside the host folder")
            << QStringLiteral("Z:\\opt\\Art✓\\Tree.bmp") << QStringLiteral("✓");
    }
    void thePathsCodePageIsAskedOfWhatTheLineHolds()
    {
        QFETCH(QString, path);
        QFETCH(QString, unheld);
        gsCC2Path = QStringLiteral("Z:\\opt\\CC2✓");
        QCOMPARE(pathtext::firstUnheld(path, pictureline::pathForm()), unheld);
        // Each refusal message opens with the refused character in quotes, so it must agree with
        // firstUnheld.
        if (!unheld.isEmpty())
            QVERIFY(pathtext::refusalMessage(path, pathtext::Kind::File, pictureline::pathForm())
                        .startsWith(u'"' + unheld + u'"'));
    }

    void firstMarkInName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("at");
        QTest::newRow("a name") << QStringLiteral("Moulin 2") << -1;
        // In a name "$" is no mark, unlike in a path outside the host folder.
        QTest::newRow("$ and Château") << QStringLiteral("Château$") << -1;
        QTest::newRow("[") << QStringLiteral("Puits[1]") << 5;
        QTest::newRow("]") << QStringLiteral("Maison]crochet") << 6;
        QTest::newRow("#") << QStringLiteral("Moulin #2") << 7;
        // Only the last name of the path is judged, but the index counts the whole string:
        // "C:\Pics\" is 0 to 7 and "Moulin " 8 to 14, so "#" is at 15.
        QTest::newRow("a file's name") << QStringLiteral("C:\\Pics\\Moulin #2.bmp") << 15;
        QTest::newRow("marks in the folders only") << QStringLiteral("C:\\Pics [1]\\#2\\Tree.bmp") << -1;
        // A name made of "#" and digits only stands for a library picture's number and is allowed.
        // "#101.bmp" in the next row is not such a name, so its "#" at 8 is refused.
        QTest::newRow("a library picture by its number") << QStringLiteral("#101") << -1;
        QTest::newRow("a file named as a library number") << QStringLiteral("C:\\Pics\\#101.bmp") << 8;
        // A letter after the digits, or no digit at all, makes the leading "#" a refused mark at
        // 0.
        QTest::newRow("# and more than a number") << QStringLiteral("#1a") << 0;
        QTest::newRow("# alone") << QStringLiteral("#") << 0;
        // A picture's name becomes its tooltip when it has none, and the command list reads a
        // tooltip's backtick as the end of its field.
        QTest::newRow("backtick") << QStringLiteral("Tick`a") << 4;
        // "C:\Pics\" ends at 7 and "Tick" runs 8 to 11, so the backtick is at 12.
        QTest::newRow("backtick in a file's name") << QStringLiteral("C:\\Pics\\Tick`a.bmp") << 12;
        // A backtick in a folder is allowed, since only the last name is judged.
        QTest::newRow("backtick in a folder only") << QStringLiteral("C:\\Pics`\\Tick.bmp") << -1;
    }
    void firstMarkInName()
    {
        QFETCH(QString, name);
        QFETCH(int, at);
        QCOMPARE(int(pictureline::firstMarkInName(name)), at);
    }

    // A picture file's path: the marks of the path as the lines hold it, and a backtick in the
    // file's name, whichever comes first.
    void firstMarkInFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("at");
        QTest::newRow("held") << QStringLiteral("#Icons\\Tree.bmp") << -1;
        // In "#Icons\Tick`a.bmp" the name starts at 7 and its backtick is at 11.
        QTest::newRow("backtick in the name") << QStringLiteral("#Icons\\Tick`a.bmp") << 11;
        QTest::newRow("backtick in a folder") << QStringLiteral("#Icons`\\Tree.bmp") << -1;
        // Whichever mark comes first is returned: "[" at 8 here, and the backtick at 8 in the next
        // row.
        QTest::newRow("[ before a backtick") << QStringLiteral("#Icons\\P[1]`a.bmp") << 8;
        QTest::newRow("a backtick before [") << QStringLiteral("#Icons\\P`[1].bmp") << 8;
        // The folder's "[" at 7 comes before the name's backtick at 12, so 7 is returned.
        QTest::newRow("[ in a folder, a backtick in the name") << QStringLiteral("#Icons [1]\\T`a.bmp") << 7;
    }
    void firstMarkInFile()
    {
        QFETCH(QString, path);
        QFETCH(int, at);
        gsCC2Path = QStringLiteral("C:\\CC2");
        QCOMPARE(int(pictureline::firstMarkInFile(path)), at);
    }

    // A scan's report puts the files left out for a backtick under a head of their own: the
    // pool and menu lines would hold them, the command list not.
    void reportHeadsTheBacktickApart()
    {
        gsCC2Path = QStringLiteral("C:\\CC2");
        // The files are passed in full host-folder form and judged as the lines hold them, but the
        // report lists them as passed.
        const QString report = pathtext::leftOutReport(
            {QStringLiteral("C:\\CC2\\Icons\\Tick`a.bmp"), QStringLiteral("C:\\CC2\\Icons\\Puits[1].bmp")},
            pictureline::fileForm());
        // Groups are joined by an empty CRLF line. The "[" group comes first though its file was
        // passed second, and each file is followed by its quoted character and its U+ code.
        QCOMPARE(report,
            QStringLiteral("Left out, as the pool and menu lines their names would be saved in read these characters "
                           "as marks of their own:\r\nC:\\CC2\\Icons\\Puits[1].bmp: \"[\" (U+005B)\r\n\r\n"
                           "Left out, as their names would become the pictures' tooltips, whose lines in the command "
                           "list read these characters as marks of their own:\r\nC:\\CC2\\Icons\\Tick`a.bmp: "
                           "\"`\" (U+0060)"));
    }

    // A pool line and a button line cut into the same fields.
    void cut_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("fields");
        // The bitmap runs from start up to ":[", the tooltip up to "]", and the command up to the
        // closing ";", which is dropped. The "|" inside the command is only data.
        QTest::newRow("pool line") << QStringLiteral("_#Icons\\a.bmp:[Tip]{|X;}CMD;") << 1
                                   << QStringLiteral("#Icons\\a.bmp|Tip|{|X;}CMD");
        // From start 5 the "#707," prefix is skipped. A comma in the bitmap is kept, and so are
        // brackets in the command after the tooltip has closed.
        QTest::newRow("button line") << QStringLiteral("#707,#Icons\\a,b.bmp:[Tip]CMD [1];") << 5
                                     << QStringLiteral("#Icons\\a,b.bmp|Tip|CMD [1]");
        // A start of -1 gives an empty bitmap, while the tooltip and command are still cut.
        QTest::newRow("no bitmap start") << QStringLiteral("#707:[Tip]CMD;") << -1 << QStringLiteral("|Tip|CMD");
        // The first "[" is taken as the tooltip's start, so the bitmap loses the character before
        // it and every field shifts; this is why "[" is refused in a path.
        QTest::newRow("[ in the bitmap") << QStringLiteral("_#Icons\\Puits[1].bmp:[Puits[1]];") << 1
                                         << QStringLiteral("#Icons\\Puit|1|.bmp:[Puits[1]]");
        // A "]" in the bitmap's name makes the command repeat the text from "crochet.bmp" on,
        // which is why "]" is refused as well.
        QTest::newRow("] in the bitmap") << QStringLiteral("_#Icons\\Maison]crochet.bmp:[Maison]crochet];") << 1
                                         << QStringLiteral(
                                                "#Icons\\Maison]crochet.bmp|Maison|crochet.bmp:[Maison]crochet]");
    }
    void cut()
    {
        QFETCH(QString, line);
        QFETCH(int, start);
        QFETCH(QString, fields);
        const pictureline::Fields f = pictureline::cut(line, start);
        QCOMPARE(f.bitmap + u'|' + f.tooltip + u'|' + f.command, fields);
    }

    // The refusal names the mark, the file or folder that holds it, and what the lines read it
    // as; a mark of a folder on the way is named with that folder.
    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("name");  // judged as a name (the path's last name)
        QTest::addColumn<QString>("message");
        // The shared middle of the mark messages; the backtick and code-page messages in the last
        // rows use other wording.
        const QString lines = QStringLiteral(", and the pool and menu lines this name is saved in read ");
        QTest::newRow("[ in a file's name")
            << QStringLiteral("C:\\Pics\\Puits[1].bmp") << true
            << QStringLiteral("\"[\" (U+005B) cannot be used: it is in the name of the file C:\\Pics\\Puits[1].bmp")
                + lines + QStringLiteral("\"[\" as the start of the picture's tooltip.");
        QTest::newRow("] in a file's name")
            << QStringLiteral("C:\\Pics\\Maison]crochet.bmp") << true
            << QStringLiteral("\"]\" (U+005D) cannot be used: it is in the name of the file "
                              "C:\\Pics\\Maison]crochet.bmp")
                + lines + QStringLiteral("\"]\" as the end of the picture's tooltip.");
        // Judged with pathForm, the "#" after the leading mark is refused, and the file is named
        // in the form passed.
        QTest::newRow("# in a path's name, after the mark")
            << QStringLiteral("#Icons\\Moulin #2.bmp") << false
            << QStringLiteral("\"#\" (U+0023) cannot be used: it is in the name of the file #Icons\\Moulin #2.bmp")
                + lines + QStringLiteral("\"#\" as the CC2 folder.");
        // A mark in a folder names that folder, with the path cut just after it, rather than the
        // file.
        QTest::newRow("$ in a path outside the host folder")
            << QStringLiteral("C:\\Art$\\Tree.bmp") << false
            << QStringLiteral("\"$\" (U+0024) cannot be used: it is in the name of the folder C:\\Art$") + lines
                + QStringLiteral("\"$\" as the CC2 folder.");
        // Under the host folder, the folder is named by its full path, though it is judged in "#"
        // form.
        QTest::newRow("[ in the host's icon folder")
            << QStringLiteral("C:\\CC2\\Icons [1]\\Proxy1.bmp") << false
            << QStringLiteral("\"[\" (U+005B) cannot be used: it is in the name of the folder C:\\CC2\\Icons [1]")
                + lines + QStringLiteral("\"[\" as the start of the picture's tooltip.");
        QTest::newRow("backtick in a file's name")
            << QStringLiteral("C:\\Pics\\Tick`a.bmp") << true
            << QStringLiteral("\"`\" (U+0060) cannot be used: it is in the name of the file C:\\Pics\\Tick`a.bmp, and "
                              "this name becomes the picture's tooltip, whose line in the command list reads \"`\" as "
                              "the end of a field.");
        // The name also holds "[", but the character outside code page 1252 is reported first.
        QTest::newRow("the code page's refusal first")
            << QStringLiteral("C:\\Pics\\Puits[→].bmp") << true
            << QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the file C:\\Pics\\Puits[→].bmp, "
                              "and the files this name is saved in hold only Western European characters (Windows "
                              "code page 1252).");
    }
    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(bool, name);
        QFETCH(QString, message);
        gsCC2Path = QStringLiteral("C:\\CC2");
        // The name column chooses between nameForm and pathForm.
        const pathtext::LineForm& form = name ? pictureline::nameForm() : pictureline::pathForm();
        QCOMPARE(pathtext::refusalMessage(path, pathtext::Kind::File, form), message);
        // Any refused path must also have a nonempty firstUnheld, so the two functions agree on
        // what is refused.
        QVERIFY(!pathtext::firstUnheld(path, form).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPictureLine)
#include "tst_pictureline.moc"
