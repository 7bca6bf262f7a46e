/*
 * Tests the menu-file reader from its parts up. classifyLine sorts a line by its first and last
 * characters; cutButtonLine cuts a button line into position text, number, bar, place, bitmap,
 * tooltip and command, and sets a fault when the number is unusable. parseMenuFile splits raw
 * bytes into lines and groups them by kind into top, button and bottom lines, counting the ones it
 * drops, and linesToBytes writes lines back. readMenuFile reads a file named by a Windows path and
 * returns either a value or a numbered error; each file test works in its own QTemporaryDir, which
 * is removed when the test ends.
 */
#include "setspools/core/MenuFile.h"

#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace menufile;

// These let the two enums serve as QTest column types and as QFETCH targets.
Q_DECLARE_METATYPE(menufile::LineKind)
Q_DECLARE_METATYPE(menufile::ButtonFault)

class TestMenuFile : public QObject
{
    Q_OBJECT
private slots:
    // Each slot ending in _data fills the rows that the slot of the same name without the suffix
    // runs once per row.
    void classify_data();
    void classify();
    void cut_data();
    void cut();
    void parse_data();
    void parse();
    void keptLinesComeBackByteForByte();
    void readErrors_data();
    void readErrors();
    void readsThroughWindowsPath();
};

void TestMenuFile::classify_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<LineKind>("kind");
    // A '#' start with a ';' end makes a button, and a '#' start with a ':' end makes a bar
    // header; any line not starting with '#' is a menu line, and any other '#' line is neither.
    QTest::newRow("button") << QStringLiteral("#0,LINE:[Line]LINE;") << LineKind::Button;
    QTest::newRow("header") << QStringLiteral("#ICON BARS FOLLOW:") << LineKind::BarHeader;
    QTest::newRow("menu") << QStringLiteral("Draw") << LineKind::Menu;
    QTest::newRow("empty is a menu line") << QString() << LineKind::Menu;
    QTest::newRow("menu ending in ;") << QStringLiteral("LINE;") << LineKind::Menu;
    // Nothing is trimmed: a blank before '#' makes a menu line, and a blank after ';' (two rows
    // on) makes an other '#' line.
    QTest::newRow("blank before #") << QStringLiteral(" #0,A:[a]b;") << LineKind::Menu;
    QTest::newRow("other #") << QStringLiteral("#comment") << LineKind::OtherPound;
    QTest::newRow("# alone") << QStringLiteral("#") << LineKind::OtherPound;
    QTest::newRow("blank after ;") << QStringLiteral("#0,A:[a]b; ") << LineKind::OtherPound;
    // The two shortest lines show that nothing is needed between the first and the last character.
    QTest::newRow("#;") << QStringLiteral("#;") << LineKind::Button;
    QTest::newRow("#:") << QStringLiteral("#:") << LineKind::BarHeader;
}

void TestMenuFile::classify()
{
    QFETCH(QString, line);
    QFETCH(LineKind, kind);
    QCOMPARE(classifyLine(line), kind);
}

void TestMenuFile::cut_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("positionText");
    QTest::addColumn<ButtonFault>("fault");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("command");

    const auto ok = ButtonFault::None;
    // The bitmap runs from the first ',' to the ':' before the first '['; the tooltip runs from
    // that '[' to the next ']'; the command runs from there up to the final ';'. Number 0 gives
    // bar 0 and place 0.
    QTest::newRow("library picture") << QStringLiteral("#0,LINE:[Line]{|CMENU System\\Draw.mnc;}LINE;")
                                     << QStringLiteral("0") << ok << 0 << 0 << 0 << QStringLiteral("LINE")
                                     << QStringLiteral("Line") << QStringLiteral("{|CMENU System\\Draw.mnc;}LINE");
    // The bar is the number divided by 100 and the place is the remainder: 747 gives bar 7 and
    // place 47.
    QTest::newRow("last bar, last place")
        << QStringLiteral("#747,#Icons\\a.bmp:[Tip]CMD;") << QStringLiteral("747") << ok << 747 << 7 << 47
        << QStringLiteral("#Icons\\a.bmp") << QStringLiteral("Tip") << QStringLiteral("CMD");
    QTest::newRow("bitmap with , and :") << QStringLiteral("#5,C:\\x,y:z.bmp:[T]C;") << QStringLiteral("5") << ok << 5
                                         << 0 << 5 << QStringLiteral("C:\\x,y:z.bmp") << QStringLiteral("T")
                                         << QStringLiteral("C");
    // The tooltip ends at the first ']', so the second one belongs to the command.
    QTest::newRow("tooltip with ]") << QStringLiteral("#1,A:[a]b]CMD;") << QStringLiteral("1") << ok << 1 << 0 << 1
                                    << QStringLiteral("A") << QStringLiteral("a") << QStringLiteral("b]CMD");
    // Only the last character is dropped from the command, so inner ';', '[' and ']' stay; 102
    // gives bar 1 and place 2.
    QTest::newRow("command with ; [ ]") << QStringLiteral("#102,A:[t]{x;}[y]z;") << QStringLiteral("102") << ok << 102
                                        << 1 << 2 << QStringLiteral("A") << QStringLiteral("t")
                                        << QStringLiteral("{x;}[y]z");
    QTest::newRow("empty tooltip and command") << QStringLiteral("#3,A:[];") << QStringLiteral("3") << ok << 3 << 0 << 3
                                               << QStringLiteral("A") << QString() << QString();
    // positionText keeps the blanks, but the number is read from the trimmed text.
    QTest::newRow("blanks around the number")
        << QStringLiteral("# 12 ,A:[t]c;") << QStringLiteral(" 12 ") << ok << 12 << 0 << 12 << QStringLiteral("A")
        << QStringLiteral("t") << QStringLiteral("c");
    // Place 99 is no fault.
    QTest::newRow("far position") << QStringLiteral("#99,A:[t]c;") << QStringLiteral("99") << ok << 99 << 0 << 99
                                  << QStringLiteral("A") << QStringLiteral("t") << QStringLiteral("c");
    // Without a '[', nothing after the comma is cut out: bitmap, tooltip and command are all
    // empty, and the number is still read.
    QTest::newRow("no [ part") << QStringLiteral("#3,ABC;") << QStringLiteral("3") << ok << 3 << 0 << 3 << QString()
                               << QString() << QString();
    // Bars 0 to 7 are usable; 800 gives bar 8 and this fault, while number, bar and place are
    // still filled in.
    QTest::newRow("bar 8") << QStringLiteral("#800,A:[t]c;") << QStringLiteral("800") << ButtonFault::BarOutOfRange
                           << 800 << 8 << 0 << QStringLiteral("A") << QStringLiteral("t") << QStringLiteral("c");
    // 32767 still fits in 16 bits and is cut into bar 327 and place 67 before the bar is refused.
    QTest::newRow("largest 16-bit") << QStringLiteral("#32767,A:[t]c;") << QStringLiteral("32767")
                                    << ButtonFault::BarOutOfRange << 32767 << 327 << 67 << QStringLiteral("A")
                                    << QStringLiteral("t") << QStringLiteral("c");
    // A value past 16 bits leaves number, bar and place at zero, while the texts are still cut.
    QTest::newRow("beyond 16 bits") << QStringLiteral("#32768,A:[t]c;") << QStringLiteral("32768")
                                    << ButtonFault::NotInt16 << 0 << 0 << 0 << QStringLiteral("A")
                                    << QStringLiteral("t") << QStringLiteral("c");
    QTest::newRow("far beyond 16 bits") << QStringLiteral("#99999999999,A:[t]c;") << QStringLiteral("99999999999")
                                        << ButtonFault::NotInt16 << 0 << 0 << 0 << QStringLiteral("A")
                                        << QStringLiteral("t") << QStringLiteral("c");
    // Division truncates toward zero: -1 gives bar 0 and place -1, and -105 gives bar -1 and place
    // -5. When the bar is out of range, that is the fault reported rather than the negative place.
    QTest::newRow("negative position") << QStringLiteral("#-1,A:[t]c;") << QStringLiteral("-1")
                                       << ButtonFault::NegativePosition << -1 << 0 << -1 << QStringLiteral("A")
                                       << QStringLiteral("t") << QStringLiteral("c");
    QTest::newRow("negative bar") << QStringLiteral("#-105,A:[t]c;") << QStringLiteral("-105")
                                  << ButtonFault::BarOutOfRange << -105 << -1 << -5 << QStringLiteral("A")
                                  << QStringLiteral("t") << QStringLiteral("c");
    QTest::newRow("not a number") << QStringLiteral("#x1,A:[t]c;") << QStringLiteral("x1") << ButtonFault::NotANumber
                                  << 0 << 0 << 0 << QStringLiteral("A") << QStringLiteral("t") << QStringLiteral("c");
    // An empty position text and a blank one give the same fault.
    QTest::newRow("empty number") << QStringLiteral("#,A:[t]c;") << QString() << ButtonFault::EmptyPosition << 0 << 0
                                  << 0 << QStringLiteral("A") << QStringLiteral("t") << QStringLiteral("c");
    QTest::newRow("blank number") << QStringLiteral("# ,A:[t]c;") << QStringLiteral(" ") << ButtonFault::EmptyPosition
                                  << 0 << 0 << 0 << QStringLiteral("A") << QStringLiteral("t") << QStringLiteral("c");
    // With no comma, the position text and the bitmap stay empty, yet the tooltip and the command
    // are still cut from the '['.
    QTest::newRow("no comma") << QStringLiteral("#5:[t]c;") << QString() << ButtonFault::EmptyPosition << 0 << 0 << 0
                              << QString() << QStringLiteral("t") << QStringLiteral("c");
}

void TestMenuFile::cut()
{
    QFETCH(QString, line);
    const ButtonLine b = cutButtonLine(line);
    QTEST(b.positionText, "positionText");
    QTEST(b.fault, "fault");
    QTEST(int(b.number), "number");
    QTEST(b.bar, "bar");
    QTEST(b.position, "position");
    QTEST(b.bitmap, "bitmap");
    QTEST(b.tooltip, "tooltip");
    QTEST(b.command, "command");
    QFETCH(ButtonFault, fault);
    // usable() is true exactly when there is no fault, checked for every row.
    QCOMPARE(b.usable(), fault == ButtonFault::None);
}

void TestMenuFile::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("top");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("bottom");
    QTest::addColumn<int>("dropped");

    // Lines go to the top, button or bottom group by their kind, each group in file order, and
    // their line ends are removed.
    QTest::newRow("plain") << QByteArray("#HEAD:\r\n#0,A:[a]x;\r\nMenu\r\n") << QStringList{QStringLiteral("#HEAD:")}
                           << QStringList{QStringLiteral("#0,A:[a]x;")} << QStringList{QStringLiteral("Menu")} << 0;
    // Grouping ignores a line's place in the file: a header after menu lines still goes to the
    // top.
    QTest::newRow("header after menu lines moves to the top")
        << QByteArray("Menu\r\n#0,A:[a]x;\r\nMore\r\n#LATE:\r\n") << QStringList{QStringLiteral("#LATE:")}
        << QStringList{QStringLiteral("#0,A:[a]x;")} << QStringList{QStringLiteral("Menu"), QStringLiteral("More")}
        << 0;
    // Other '#' lines are kept nowhere and are only counted.
    QTest::newRow("other # line dropped")
        << QByteArray("#HEAD:\r\n#note\r\n#0,A:[a]x;\r\n") << QStringList{QStringLiteral("#HEAD:")}
        << QStringList{QStringLiteral("#0,A:[a]x;")} << QStringList() << 1;
    // Empty lines are menu lines; the last CRLF ends the last empty line rather than starting
    // another, so five lines come out.
    QTest::newRow("empty lines stay in the bottom")
        << QByteArray("Menu\r\n\r\n\r\nEnd\r\n\r\n") << QStringList() << QStringList()
        << QStringList{QStringLiteral("Menu"), QString(), QString(), QStringLiteral("End"), QString()} << 0;
    // LF alone and CR alone each end a line, and a last line with no ending is kept.
    QTest::newRow("LF and CR line ends, no end at the end")
        << QByteArray("#H:\nMenu\r#1,B:[b]y;") << QStringList{QStringLiteral("#H:")}
        << QStringList{QStringLiteral("#1,B:[b]y;")} << QStringList{QStringLiteral("Menu")} << 0;
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList() << QStringList() << 0;
}

void TestMenuFile::parse()
{
    QFETCH(QByteArray, bytes);
    const MenuFile f = parseMenuFile(bytes);
    QTEST(f.topLines, "top");
    QTEST(f.buttonLines, "buttons");
    QTEST(f.bottomLines, "bottom");
    QTEST(f.droppedLines, "dropped");
}

void TestMenuFile::keptLinesComeBackByteForByte()
{
    // Every byte value but the line ends, in a header line and in a menu line: the five
    // bytes the code page leaves undefined among them.
    QByteArray all;
    // Starting at 1 leaves out the NUL byte as well as CR and LF.
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n')
            all.append(char(c));
    // '#' first and ':' last make the first line a header, and 'M' first makes the second a menu
    // line, whatever bytes lie between.
    const QByteArray header = "#" + all + ":";
    const QByteArray menu = "M" + all;
    const MenuFile f = parseMenuFile(header + "\r\n" + menu + "\r\n");
    QCOMPARE(f.topLines.size(), 1);
    QCOMPARE(f.bottomLines.size(), 1);
    // linesToBytes ends each line with CRLF, so both groups must come back exactly as written.
    QCOMPARE(linesToBytes(f.topLines), header + "\r\n");
    QCOMPARE(linesToBytes(f.bottomLines), menu + "\r\n");
}

void TestMenuFile::readErrors_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("error");
    // Each row names a path inside a fresh temporary folder that holds nothing but sub.
    QTest::newRow("missing file") << QStringLiteral("none.mnu") << 53;
    QTest::newRow("missing folder") << QStringLiteral("nofolder/none.mnu") << 76;
    QTest::newRow("a folder") << QStringLiteral("sub") << 75;
}

void TestMenuFile::readErrors()
{
    QFETCH(QString, relative);
    QTemporaryDir dir;
    // sub is made in every row so that the folder case has a real folder to open.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // The path is first converted with plat::toWindows, the form readMenuFile takes.
    const auto r = readMenuFile(plat::toWindows(dir.filePath(relative)));
    QVERIFY(!r.ok());
    QTEST(r.error().number(), "error");
}

void TestMenuFile::readsThroughWindowsPath()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a.mnu")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#H:\r\n#0,A:[a]x;\r\nMenu\r\n");
    file.close();
    // Letter case does not matter to a Windows path.
    const auto r = readMenuFile(plat::toWindows(dir.filePath(QStringLiteral("A.MNU"))));
    QVERIFY2(r.ok(), qPrintable(r.error().description()));
    // One button line was written, and its tooltip is the text between '[' and ']'.
    QCOMPARE(r.value().buttons().size(), 1);
    QCOMPARE(r.value().buttons().front().tooltip, QStringLiteral("a"));
}

QTEST_GUILESS_MAIN(TestMenuFile)
#include "tst_menufile.moc"
