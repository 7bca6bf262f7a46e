/*
 * Tests the set reader against SetsHost's fake host folder. placeLine is driven directly with
 * lines built by barZeroLines, and pictureNames with single strings. bLoadIconBarSet and
 * iGetNumberOfIconBars read menu files written through writeMenu. Menu lines take the form
 * '#position,picture:[tip]command;', where position divided by 100 picks the bar, and the helpers
 * here join such lines with CRLF. The checks read back bar contents, button tags, the panels, the
 * prompt recorder's boxes and modal hook, the log, and globals such as giNumIconBars, giBarAlign
 * and giCurSet.
 */
#include "setsfixture.h"

#include "setspools/setreader.h"

#include "services/core/modIniUtil.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"

#include "platform/pefile.h"

#include <QDialog>
#include <QTextEdit>
#include <QtTest>

namespace {

// "3:A 1:B": lines of bar 0 with their position numbers and picture names.
QList<setreader::PlacedLine> barZeroLines(const QString& barLines)
{
    QList<setreader::PlacedLine> out;
    for (const QString& item : barLines.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        setreader::PlacedLine line;
        // The number before ':' is both the line number and its position, and the rest is the
        // picture name, also used as the tip; '3:A' gives number 3, position 3, name 'A' and tag
        // 'BMP:A;KEY:A;'.
        line.number = item.section(QLatin1Char(':'), 0, 0).toInt();
        line.position = line.number;
        line.name = item.section(QLatin1Char(':'), 1);
        line.tooltip = line.name;
        line.tag = QStringLiteral("BMP:") + line.name + QStringLiteral(";KEY:") + line.name + QLatin1Char(';');
        out << line;
    }
    return out;
}

QByteArray lines(const QList<QByteArray>& list)
{
    // Each line gets its own CRLF, the last one included, so {"a","b"} becomes "a\r\nb\r\n".
    QByteArray out;
    for (const QByteArray& l : list)
        out += l + "\r\n";
    return out;
}

// n library buttons of bar 0 from position 0 on.
QByteArray barZeroButtons(int n)
{
    // barZeroButtons(2) gives '#0,P0:[t]c;' and '#1,P1:[t]c;' on their own CRLF lines; the 49th
    // line of barZeroButtons(49) is '#48,P48:[t]c;'.
    QList<QByteArray> out;
    for (int i = 0; i < n; ++i)
        out << "#" + QByteArray::number(i) + ",P" + QByteArray::number(i) + ":[t]c;";
    return lines(out);
}

}  // namespace

class TestSetReader : public QObject
{
    Q_OBJECT

private slots:
    void placesByLoadMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("barLines");
        // In expected, names are placed buttons and '-' is a separator filling a gap, listed in
        // bar order.
        QTest::addColumn<QString>("expected");
        // "o" is a button the bar held before the read.
        QTest::newRow("replace: a later line takes a gap's separator") << 0 << 0 << "3:A 1:B"
                                                                       << "-,B,-,A";
        // Positions 1 and 2 get separators, so B lands at index 3 right after them.
        QTest::newRow("replace: gaps are separators") << 0 << 0 << "0:A 3:B 4:C"
                                                      << "A,-,-,B,C";
        // B at 0 takes the separator placed there when A at 2 was read, so the bar keeps three
        // entries.
        QTest::newRow("replace: a line before its bar's last keeps its place") << 0 << 0 << "2:A 0:B"
                                                                               << "B,-,A";
        // Bottom shifts each position by the five held buttons: A at 2 lands at index 7, with
        // separators at 5 and 6.
        QTest::newRow("bottom: after the buttons held") << 2 << 5 << "2:A"
                                                        << "o,o,o,o,o,-,-,A";
        QTest::newRow("bottom: gaps after the buttons held") << 2 << 1 << "0:A 2:B"
                                                             << "o,A,-,B";
        // Top inserts at the front in file order with its own gaps, pushing the held buttons
        // behind the new ones.
        QTest::newRow("top: in file order in front of the buttons held") << 1 << 3 << "0:A 2:B"
                                                                         << "A,-,B,o,o,o";
        QTest::newRow("top: a first line at position 2") << 1 << 2 << "2:A"
                                                         << "-,-,A,o,o";
    }
    void placesByLoadMode()
    {
        QFETCH(int, mode);
        QFETCH(int, held);
        QFETCH(QString, barLines);
        QFETCH(QString, expected);
        SetsHost host;
        IconBarModel& bar = host.window.bars[0];
        // 48 slots keep room from being the limit here.
        bar.setMaxButtons(48);
        for (int i = 0; i < held; ++i)
            bar.AddIcon(QStringLiteral("o"), QStringLiteral("o"), QStringLiteral("BMP:o;"));
        setreader::ReadRun run;
        // run mirrors what a load does: loadOnTop for mode 1, and startCount as the buttons
        // already on bar 0 for top and bottom, or 0 for replace.
        run.loadOnTop = mode == 1;
        run.startCount[0] = mode == 0 ? 0 : bar.ButtonCount();
        for (const setreader::PlacedLine& line : barZeroLines(barLines))
            QVERIFY(setreader::placeLine(bar, run, line));
        QCOMPARE(host.window.places(0), expected);
        // A placement that fits must raise no message box.
        QVERIFY(host.prompts.boxes.isEmpty());
    }

    void separatorTagsNameTheirPlace()
    {
        SetsHost host;
        IconBarModel& bar = host.window.bars[0];
        setreader::ReadRun run;
        // '2:A' alone fills positions 0 and 1 with separators; elements count from 1, so element 1
        // is the separator at position 0.
        QVERIFY(setreader::placeLine(bar, run, barZeroLines(QStringLiteral("2:A")).first()));
        // Only the first 38 characters are compared, up to 'DLL:', which leaves its value out.
        QCOMPARE(bar.element(1)->tag.left(38), QStringLiteral("KEY:Separator;BMP:Separator;IDX:1;DLL:"));
        // The button after two separators carries 2 in its IDX field.
        QCOMPARE(ButtonTag(bar.element(2)->tag).value(u"IDX"), QStringLiteral("2"));
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("bitmap");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bmpPath");
        // A bare .bmp name gets its stem as the name and a path under '#Icons\'.
        QTest::newRow("bare .bmp name") << "x.bmp"
                                        << "x"
                                        << "#Icons\\x.bmp";
        QTest::newRow("library name") << "LINE"
                                      << "LINE"
                                      << "LINE";
        // A '#' number keeps the '#' in the path but not in the name.
        QTest::newRow("library name by number") << "#200"
                                                << "200"
                                                << "#200";
        QTest::newRow("host-folder form") << "#Icons\\House.bmp"
                                          << "House"
                                          << "#Icons\\House.bmp";
        // A full path inside the host folder matches regardless of case, becomes '#'-relative and
        // keeps its extension's case in the path; .bmp and .DIB come off the name but .pic does
        // not.
        QTest::newRow("full path in the host folder, .DIB") << "c:\\cc2\\Art\\Tree.DIB"
                                                            << "Tree"
                                                            << "#Art\\Tree.DIB";
        QTest::newRow("a dot that is no extension") << "my.pic"
                                                    << "my.pic"
                                                    << "my.pic";
    }
    void pictureNames()
    {
        QFETCH(QString, bitmap);
        QFETCH(QString, name);
        QFETCH(QString, bmpPath);
        SetsHost host;
        QString gotName;
        QString gotPath;
        setreader::pictureNames(bitmap, gotName, gotPath);
        QCOMPARE(gotName, name);
        QCOMPARE(gotPath, bmpPath);
    }

    void pictureOutsideTheHostFolderIsCopied()
    {
        SetsHost host;
        // The picture in C:\Art lies outside the host folder, so the read copies it into the Icons
        // folder and the tag points at the copy.
        host.pf.writeFile(QStringLiteral("C:\\Art\\Pine.bmp"), "pine");
        host.writeMenu(lines({"#0,C:\\Art\\Pine.bmp:[Pine]PINE;"}));
        QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        const ButtonTag tag(host.window.bars[0].element(1)->tag);
        // KEY and BMP take the file's stem 'Pine', not the line's command 'PINE'.
        QCOMPARE(tag.value(u"KEY"), QStringLiteral("Pine"));
        QCOMPARE(tag.value(u"BMP"), QStringLiteral("Pine"));
        QCOMPARE(tag.value(u"BMPPATH"), QStringLiteral("C:\\CC2\\Icons\\Pine.bmp"));
        QCOMPARE(host.pf.readFile(QStringLiteral("C:\\CC2\\Icons\\Pine.bmp")), QByteArray("pine"));
    }

    void buttonTagAsRead()
    {
        SetsHost host;
        // '#0' goes to bar 0 and '#100' to bar 1, each as its bar's first button.
        host.writeMenu(lines({"#0,LINE:[Line]{|CMENU Draw.mnc;}LINE;", "#100,x.bmp:[]X;"}));
        QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        // The tag carries the position, bar, picture, tip and the command with its braces and
        // inner ';' as written, ended by a backtick; neither picture exists here, so both tags
        // carry MISSING:1.
        QCOMPARE(host.window.bars[0].element(1)->tag,
            QStringLiteral("POS:0;BAR:0;BMP:LINE;KEY:LINE;TIP:Line;CMD:{|CMENU "
                           "Draw.mnc;}LINE`BMPPATH:LINE;MISSING:1;DLL:0;IDX:1;"));
        QCOMPARE(host.window.bars[1].element(1)->tag,
            QStringLiteral("POS:100;BAR:1;BMP:x;KEY:x;TIP:;CMD:X`BMPPATH:#Icons\\x.bmp;MISSING:1;DLL:0;IDX:1;"));
        QCOMPARE(host.window.bars[0].element(1)->toolTip, QStringLiteral("Line"));
    }

    void barStateBeforeTheRead()
    {
        // The [SETS] button size of 20 by 30 is expected as 300 by 450 on every bar, while the ini
        // value itself stays 20.
        SetsHost host("[SETS]\r\nButtonWidth=20\r\nButtonHeight=30\r\n");
        // Bar 3's changed flag and its old missing-picture text must both be reset by the read.
        host.window.bars[3].setChanged(true);
        host.window.bars[3].setMissingPics(QStringLiteral("old\r\n"));
        // Only bar 2 gets a button, from '#200'.
        host.writeMenu(lines({"##H:", "#200,LINE:[Line]LINE;"}));
        QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        // Every one of the eight bars is reset, not only the bar the line was read into.
        for (int b = 0; b < 8; ++b) {
            const IconBarModel& bar = host.window.bars[std::size_t(b)];
            QCOMPARE(bar.MaxButtons(), qint16(48));
            QCOMPARE(bar.BitmapDll(), gsPicDll);
            QCOMPARE(bar.IconDir(), gsCC2IconDir);
            QCOMPARE(bar.ButtonWidth(), 300);
            QCOMPARE(bar.ButtonHeight(), 450);
            QVERIFY(!bar.Changed());
        }
        QVERIFY(!host.window.bars[3].MissingPics().contains(QStringLiteral("old")));
        // Only a bar that a line named gets its number as Tag.
        std::array<QString, 8> named;
        named[2] = QStringLiteral("2");
        QCOMPARE(host.window.tags, named);
        QCOMPARE(modIniUtil::sGetStringFromIni(QStringLiteral("ButtonWidth"), QString(), QStringLiteral("SETS")),
            QStringLiteral("20"));
        // The panel names the file that was read.
        QCOMPARE(host.window.panels.value(QStringLiteral("MnuFile")), QStringLiteral("IconBar Set: C:\\CC2\\test.mnu"));
        // Button info is shown once, for bar 2; gbLoadOnTop ends false and the full-bars warning
        // runs once.
        QCOMPARE(host.window.buttonInfo, QList<int>{2});
        QVERIFY(!gbLoadOnTop);
        QCOMPARE(host.window.warnCalls, 1);
    }

    void fullBar_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("stopLine");  // the line a message names, none when it all fits
        QTest::newRow("48 lines fill the bar") << barZeroButtons(48) << true << 48 << 0 << QString();
        // Bar 0 holds 48; the 49th line leaves the count at 48 and raises one message naming it,
        // and the read still returns true.
        QTest::newRow("the 49th line stops the read") << barZeroButtons(49) << true << 48 << 1 << "#48,P48:[t]c;";
        // A first line at '#47' fills positions 0 to 46 with separators and puts its button in the
        // 48th slot.
        QTest::newRow("a first line #47 fits") << lines({"#47,A:[]a;"}) << true << 48 << 0 << QString();
        // At '#48' the 48 separators take every slot, leaving none for the button.
        QTest::newRow("a first line #48: no room for its button")
            << lines({"#48,A:[]a;"}) << true << 48 << 1 << "#48,A:[]a;";
        // '#99' is still bar 0; only one message is raised, and '#100' on bar 1 is never read.
        QTest::newRow("a first line #99: one message")
            << lines({"#99,A:[]a;", "#100,B:[]b;"}) << true << 48 << 1 << "#99,A:[]a;";
    }
    void fullBar()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, result);
        QFETCH(int, count);
        QFETCH(int, boxes);
        QFETCH(QString, stopLine);
        SetsHost host;
        host.writeMenu(file);
        QCOMPARE(setreader::bLoadIconBarSet(host.window, 0, QString()), result);
        QCOMPARE(host.window.bars[0].ButtonCount(), qint16(count));
        QCOMPARE(host.prompts.boxes.size(), boxes);
        // The message starts with the file, names bar 0's limit and holds the stopping line
        // between CRLFs.
        if (boxes > 0) {
            const QString text = host.prompts.texts().constFirst();
            QVERIFY2(text.startsWith(QStringLiteral("IconBar Set: C:\\CC2\\test.mnu\r\n")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("(bar 0) holds no more than 48")), qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("\r\n") + stopLine + QStringLiteral("\r\n")), qPrintable(text));
        }
        // A stopped read reads no further bar, and what it placed is the set shown.
        QCOMPARE(host.window.bars[1].ButtonCount(), qint16(0));
        QCOMPARE(host.window.panels.value(QStringLiteral("MnuFile")), QStringLiteral("IconBar Set: C:\\CC2\\test.mnu"));
    }

    void unsoundLinesAreSkippedAndLoggedOnce()
    {
        SetsHost host;
        // '#800' names bar 8, and '#-5', '#70000' and '#-200' are also unsound; only '#1,D' is
        // placed, behind a separator at 0.
        host.writeMenu(lines({"#800,A:[]a;", "#-5,B:[]b;", "#70000,C:[]c;", "#1,D:[]d;", "#-200,E:[]e;"}));
        QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        QCOMPARE(host.window.places(0), QStringLiteral("-,D"));
        for (int b = 1; b < 8; ++b)
            QCOMPARE(host.window.bars[std::size_t(b)].ButtonCount(), qint16(0));
        QVERIFY(host.prompts.boxes.isEmpty());
        const QByteArray log = host.log();
        // 'skipped' appears once: a single entry carries the count of four and the first line with
        // its reason.
        QCOMPARE(log.count("skipped"), 1);
        QVERIFY(
            log.contains("4 button line(s) of C:\\CC2\\test.mnu skipped; the first: #800,A:[]a; (a bar outside 0-7)"));
    }

    void lineWithoutAPositionIsSkippedAndLogged()
    {
        SetsHost host;
        // '#,ARC' and '#ARC' carry no position; both are skipped, and A and B stay adjacent.
        host.writeMenu(lines({"#0,A:[]a;", "#,ARC:[g]G;", "#ARC:[g]G;", "#1,B:[]b;"}));
        QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        QCOMPARE(host.window.places(0), QStringLiteral("A,B"));
        QVERIFY(host.prompts.boxes.isEmpty());
        QVERIFY(
            host.log().contains("2 button line(s) of C:\\CC2\\test.mnu skipped; the first: #,ARC:[g]G; (no position)"));
    }

    void notANumberFailsTheBarCount()
    {
        SetsHost host;
        // '#x1' has a non-number where the position goes; unlike the unsound numbers, this fails
        // the whole read.
        host.writeMenu(lines({"#0,A:[]a;", "#x1,B:[]b;"}));
        QVERIFY(!setreader::bLoadIconBarSet(host.window, 0, QString()));
        QCOMPARE(host.window.bars[0].ButtonCount(), qint16(0));
        // giNumIconBars -1 marks the failed count, and the message names iGetNumberOfIconBars.
        QCOMPARE(giNumIconBars, qint16(-1));
        QCOMPARE(host.prompts.boxes.size(), 1);
        QVERIFY(host.prompts.texts().first().contains(QStringLiteral("modFrmMain.iGetNumberOfIconBars")));
    }

    void barCountFailures_data()
    {
        // Set 1 reads its file name from the [APPS] entry IconPool plus gsSetName[1], taken
        // relative to C:\CC2.
        QTest::addColumn<QString>("setName");
        QTest::addColumn<QString>("entry");  // [APPS] IconPool + name
        QTest::addColumn<QString>("text");
        QTest::newRow("empty [APPS] entry") << "Empty" << QString() << "Invalid FileName: C:\\CC2\\ !";
        QTest::newRow("file missing") << "Gone"
                                      << "gone.mnu"
                                      << "File C:\\CC2\\gone.mnu not found!";
        QTest::newRow("folder missing") << "Gone"
                                        << "No\\gone.mnu"
                                        << "Path C:\\CC2\\No\\gone.mnu not found!";
        // Only the part before the first ';' is used as the file name.
        QTest::newRow("file before the first ';'") << "Gone"
                                                   << "gone.mnu;test.mnu"
                                                   << "File C:\\CC2\\gone.mnu not found!";
        // With nothing before the ';', the whole entry is used as the name.
        QTest::newRow("nothing before the first ';'") << "Gone"
                                                      << ";gone.mnu"
                                                      << "File C:\\CC2\\;gone.mnu not found!";
    }
    void barCountFailures()
    {
        QFETCH(QString, setName);
        QFETCH(QString, entry);
        QFETCH(QString, text);
        SetsHost host;
        gsSetName[1] = setName;
        // The Empty row writes no entry, so the name comes out empty.
        if (!entry.isEmpty())
            modIniUtil::WriteToIni(QStringLiteral("IconPool") + setName, entry, QStringLiteral("APPS"));
        QVERIFY(!setreader::bLoadIconBarSet(host.window, 1, QString()));
        QCOMPARE(host.prompts.texts(), QStringList{text});
        // Every failure is shown under the same title.
        QCOMPARE(host.prompts.boxes.first().title, QStringLiteral("Get Number of IconBars"));
    }

    void barsInUseByTheCustomView()
    {
        SetsHost host;
        // '#9999' points past bar 7 and does not count, so the bars in use are 0 and 2.
        host.writeMenu(lines({"#0,A:[]a;", "#205,B:[]b;", "#9999,C:[]c;"}));
        QCOMPARE(modFrmMain::iGetNumberOfIconBars(host.window, 0), qint16(2));
        // giBarAlign gets 4 for each bar in use and 0 for the rest.
        QCOMPARE(giBarAlign, (std::array<qint16, 8>{4, 0, 4, 0, 0, 0, 0, 0}));
        QCOMPARE(giNumIconBars, qint16(2));
    }

    void barsInUseByTheHostsDocking()
    {
        SetsHost host;
        // View=CC2 under ALIGNMENT makes the count follow the host's own docking instead of the
        // set's lines.
        modIniUtil::WriteToIni(QStringLiteral("View"), QStringLiteral("CC2"), QStringLiteral("ALIGNMENT"));
        // The host's ToolDir value holds the docking of bars 0-7 at these bytes.
        QByteArray toolDir(48, '\0');
        const int offsets[] = {12, 16, 24, 20, 32, 36, 40, 44};
        const char codes[] = {1, 4, 0, 4, 3, 4, 4, 2};  // the host's own numbering: 4 hidden
        for (int i = 0; i < 8; ++i)
            toolDir[offsets[i]] = codes[i];
        // The bytes go into user.reg in the fake prefix as a comma-separated hex ToolDir value
        // under the host's key.
        QFile reg(host.pf.prefix() + QStringLiteral("/user.reg"));
        QVERIFY(reg.open(QIODevice::WriteOnly | QIODevice::Truncate));
        reg.write("WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software\\\\EvolutionComputing\\\\CampaignCartographer] "
                  "1700000000\n\"ToolDir\"=hex:"
            + toolDir.toHex(',') + "\n");
        reg.close();
        // Every bar the host docks is in use, whether the set fills it or not.
        host.writeMenu(lines({"#0,A:[]a;", "#100,B:[]b;"}));
        // Bars 0, 2, 4 and 7 have codes other than 4, so four bars are in use although the set
        // fills only bars 0 and 1.
        QCOMPARE(modFrmMain::iGetNumberOfIconBars(host.window, 0), qint16(4));
        // Each docked code c becomes c+1 in giBarAlign and a hidden bar becomes 0: codes
        // 1,4,0,4,3,4,4,2 give 2,0,1,0,4,0,0,3.
        QCOMPARE(giBarAlign, (std::array<qint16, 8>{2, 0, 1, 0, 4, 0, 0, 3}));
        QVERIFY(host.prompts.boxes.isEmpty());
    }

    void missingPictures_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("option off: the panel only") << false;
        QTest::newRow("option on: the report too") << true;
    }
    void missingPictures()
    {
        QFETCH(bool, show);
        SetsHost host;
        gsSetName[0] = QStringLiteral("Test");
        host.window.showMissing = show;
        // All three lines name pictures that do not exist, the library name LINE included.
        host.writeMenu(lines({"#0,#Icons\\Nope.bmp:[]a;", "#1,LINE:[]b;", "#100,#Icons\\Gone.bmp:[]c;"}));
        QStringList reports;
        // The hook records each dialog's title and the text of its rtfMain box, so one report adds
        // two entries.
        host.prompts.onModal = [&reports](QDialog& d) {
            reports << d.windowTitle() << d.findChild<QTextEdit*>(QStringLiteral("rtfMain"))->toPlainText();
            return int(QDialog::Rejected);
        };
        QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        // The panel shows the count whether or not the report is shown.
        QCOMPARE(host.window.panels.value(QStringLiteral("Misc")), QStringLiteral("Set Missing: [3] Icons"));
        if (!show) {
            QVERIFY(reports.isEmpty());
            return;
        }
        QCOMPARE(reports.size(), 2);
        QVERIFY(reports[0].contains(QStringLiteral("Missing Pictures")));
        // The report lists the pictures in file order, with library names as written.
        const QString expected = QStringLiteral("SET:  Test\nFILE: C:\\CC2\\test.mnu\n\nThe following 3 picture files "
                                                "were not found: \n#Icons\\Nope.bmp\nLINE\n#Icons\\Gone.bmp\n\nMissing "
                                                "pictures are replaced with the 'X' symbol.");
        QVERIFY2(reports[1].startsWith(expected), qPrintable(reports[1]));
    }

    // A picture library that opens but is cut short: the set reads as if its pictures were
    // not in it, so the library is named once, with why, before the list of missing pictures;
    // a second read names it no more.
    void aDamagedLibraryIsNamedOnce()
    {
        SetsHost host;
        host.window.showMissing = true;
        // layout receives offsets inside the built file, which are used below to cut it.
        qvtest::pe::Layout layout;
        QImage red(16, 15, QImage::Format_RGB32);
        red.fill(qRgb(255, 0, 0));
        // The library holds one 16 by 15 red bitmap, named LINE, as a bitmap resource.
        QByteArray library = qvtest::pe::buildPe(
            {{plat::pe::ResourceId::fromNumber(plat::pe::rtBitmap),
                plat::pe::ResourceId::fromName(QStringLiteral("LINE")), 0x0409, qvtest::img::dibOf(red, 24)}},
            false, &layout);
        // The uncut library must report no damage, so the later failure comes from the cut alone.
        QVERIFY(
            !plat::pe::PeFile::fromBytes(library).value().damage(plat::pe::ResourceId::fromNumber(plat::pe::rtBitmap)));
        // Cutting 16 bytes past the first data entry leaves a file that opens but has its bitmap
        // data cut short.
        library.truncate(layout.dataEntries.constFirst() + 16);
        host.pf.writeFile(gsPicDll, library);
        host.writeMenu(lines({"#0,LINE:[]a;", "#1,LINE:[]b;"}));
        QStringList shown;
        host.prompts.onModal = [&shown](QDialog& d) {
            shown << d.windowTitle();
            return int(QDialog::Rejected);
        };
        // Two reads of the same set: the library message must appear on the first only, while both
        // reads show the missing report.
        for (int read = 0; read < 2; ++read) {
            // The bars are emptied between reads so the second read starts like the first.
            host.window.clearBarsQuietly();
            QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        }
        QCOMPARE(host.prompts.boxes.size(), 1);
        QVERIFY2(host.prompts.texts().constFirst().startsWith(QStringLiteral(
                     "The picture library\r\nC:\\CC2\\fcwlang.dll\r\ncannot be read: the file is cut short")),
            qPrintable(host.prompts.texts().constFirst()));
        QCOMPARE(shown, QStringList({QStringLiteral("Missing Pictures"), QStringLiteral("Missing Pictures")}));
    }

    void noMissingPicturesEmptiesThePanel()
    {
        SetsHost host;
        // With a real bitmap file the set has no missing picture, so the old panel text must be
        // cleared, not left.
        host.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp"), bmpBytes());
        host.window.panels[QStringLiteral("Misc")] = QStringLiteral("old");
        host.writeMenu(lines({"#0,#Icons\\a.bmp:[]a;"}));
        QVERIFY(setreader::bLoadIconBarSet(host.window, 0, QString()));
        QCOMPARE(host.window.panels.value(QStringLiteral("Misc")), QString());
    }

    void customSet_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("status");
        // Set 52 reads the given path or, when none is given, the chooser's answer; 'CANCEL' and
        // an empty answer both fail.
        QTest::newRow("chooser cancelled") << QString() << "CANCEL" << false << "IconBar Set: Blank";
        QTest::newRow("chooser gives nothing") << QString() << QString() << false << "IconBar Set: Blank";
        QTest::newRow("chosen") << QString() << "C:\\CC2\\test.mnu" << true << "IconBar Set: C:\\CC2\\test.mnu";
        QTest::newRow("given") << "C:\\CC2\\test.mnu"
                               << "CANCEL" << true << "IconBar Set: C:\\CC2\\test.mnu";
    }
    void customSet()
    {
        QFETCH(QString, given);
        QFETCH(QString, chosen);
        QFETCH(bool, result);
        QFETCH(QString, status);
        SetsHost host;
        // giCurSet and gbLoadOnTop start changed so the failure rows can show them reset.
        giCurSet = 52;
        gbLoadOnTop = true;
        // customChoice is what the chooser returns when no path is given.
        host.window.customChoice = chosen;
        host.writeMenu(lines({"#0,A:[]a;"}));
        QCOMPARE(setreader::bLoadIconBarSet(host.window, 52, given), result);
        // The end steps run on every way out.
        QCOMPARE(host.window.warnCalls, 1);
        QCOMPARE(host.window.panels.value(QStringLiteral("MnuFile")), status);
        const QString path = given.isEmpty() ? chosen : given;
        // gsCustomSetFile keeps the path asked for even when the read fails, 'CANCEL' included.
        QCOMPARE(gsCustomSetFile, path);
        if (result) {
            QCOMPARE(host.window.files[52], path);
            QCOMPARE(giCurSet, qint16(52));
        } else {
            // A failed custom read falls back to set 51, shows no set once and clears gbLoadOnTop.
            QCOMPARE(giCurSet, qint16(51));
            QCOMPARE(host.window.noSetCalls, 1);
            QVERIFY(!gbLoadOnTop);
        }
    }
};

// QTEST_MAIN builds the application object needed for the dialogs that the reads open.
QTEST_MAIN(TestSetReader)
#include "tst_setreader.moc"
