#include "setspools/core/SetWriter.h"

#include <QTest>

#include <array>

using namespace setwriter;

namespace {

// Eight bars of tags, places 1-based.
struct FakeBars : SetBars {
    // One tag list per bar: a bar's button count is its list size, and place n reads element n-1.
    std::array<QStringList, 8> tags;
    int buttonCount(int bar) const override { return int(tags[size_t(bar)].size()); }
    QString buttonTag(int bar, int place) const override { return tags[size_t(bar)].at(place - 1); }
    QString barName(int bar) const override { return QStringLiteral("Bar") + QString::number(bar); }
};

// Builds a tag with the name as KEY and BMP, t plus the name as tooltip and C plus the name as
// command. more goes after the backtick that ends the command.
QString button(const QString& name, const QString& more = QString())
{
    return QStringLiteral("KEY:") + name + QStringLiteral(";BMP:") + name + QStringLiteral(";TIP:t") + name
        + QStringLiteral(";CMD:C") + name + QStringLiteral("`") + more;
}

// A separator writes no line but still uses up its place number.
const QString kSep = QStringLiteral("KEY:Separator;BMP:Separator;IDX:2;");

WriterEnv env(QStringList library = {})
{
    WriterEnv e;
    e.libraryHolds = [library](const QString& bmp) { return library.contains(bmp); };
    // Mimics a host folder of C:\CC2: a path under it, in any case, becomes # plus the rest, and
    // other paths are returned as given.
    e.putPound = [](const QString& path) {
        const QString host = QStringLiteral("C:\\CC2\\");
        return path.startsWith(host, Qt::CaseInsensitive) ? QStringLiteral("#") + path.mid(host.size()) : path;
    };
    return e;
}

}  // namespace

class TestSetWriter : public QObject
{
    Q_OBJECT
private slots:
    void positionsLeaveGapsForSeparators();
    void bitmapField_data();
    void bitmapField();
    void commandRunsToTheBacktick();
    void overFullBarWritesFortyEight();
    void noWarningAtFortyEight();
    void fileBytes_data();
    void fileBytes();
    void workFileNames_data();
    void workFileNames();
    void readBackGivesTheSameButtons();
};

void TestSetWriter::positionsLeaveGapsForSeparators()
{
    FakeBars bars;
    // Separators at places 2 and 5 of six; the one at place 5 has an empty tag.
    bars.tags[0] = {button(QStringLiteral("A")), kSep, button(QStringLiteral("B")), button(QStringLiteral("C")),
        QString(), button(QStringLiteral("D"))};
    bars.tags[3] = {button(QStringLiteral("E"))};
    const QStringList lines = buttonLines(bars,
        env({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")}));
    // A position is bar times 100 plus place minus one, so place 3 on bar 0 is #2 and place 1 on
    // bar 3 is #300. The separators, including the empty tag, leave their numbers unused.
    QCOMPARE(lines,
        QStringList({QStringLiteral("#0,A:[tA]CA;"), QStringLiteral("#2,B:[tB]CB;"), QStringLiteral("#3,C:[tC]CC;"),
            QStringLiteral("#5,D:[tD]CD;"), QStringLiteral("#300,E:[tE]CE;")}));
}

void TestSetWriter::bitmapField_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("library");
    QTest::addColumn<QString>("field");  // null: the button writes no line
    const QStringList scale{QStringLiteral("Scale")};
    QTest::newRow("bare library name") << QStringLiteral("BMP:Scale;KEY:Scale;BMPPATH:Scale;DLL:1;IDX:1;") << scale
                                       << QStringLiteral("Scale");
    QTest::newRow("library pool drop, no DLL mark")
        << QStringLiteral("BAR:0;IDX:1;KEY:Scale;BMP:Scale;TIP:;CMD:`POS:0;BMPPATH:Scale;") << scale
        << QStringLiteral("Scale");
    QTest::newRow("library picture by number")
        << QStringLiteral("BMP:#200;BMPPATH:#200;") << QStringList{QStringLiteral("#200")} << QStringLiteral("#200");
    QTest::newRow("bare name the library lacks")
        << QStringLiteral("BMP:Gone;BMPPATH:Gone;") << QStringList() << QStringLiteral("Gone");
    QTest::newRow("no BMPPATH, library name") << QStringLiteral("BMP:Scale;") << scale << QStringLiteral("Scale");
    QTest::newRow("DLL mark: the bar shows the library's picture")
        << QStringLiteral("BMP:Scale;BMPPATH:#Icons\\Scale.bmp;DLL:1;") << scale << QStringLiteral("Scale");
    QTest::newRow("file path of a picture the library also names")
        << QStringLiteral("BMP:Scale;KEY:Scale;BMPPATH:#Icons\\Scale.bmp;DLL:0;IDX:2;") << scale
        << QStringLiteral("#Icons\\Scale.bmp");
    QTest::newRow("file path under the host folder, library also names it") << QStringLiteral(
        "BMP:Scale;BMPPATH:C:\\CC2\\Icons\\Scale.bmp;DLL:0;") << scale << QStringLiteral("#Icons\\Scale.bmp");
    QTest::newRow("file path outside the host folder, library also names it")
        << QStringLiteral("BMP:Scale;BMPPATH:D:\\Pics\\Scale.dib;") << scale << QStringLiteral("D:\\Pics\\Scale.dib");
    QTest::newRow("bare picture file name, library also names it")
        << QStringLiteral("BMP:Scale;BMPPATH:Scale.bmp;") << scale << QStringLiteral("Scale.bmp");
    QTest::newRow("missing file whose name the library has")
        << QStringLiteral("BMP:Scale;BMPPATH:#Icons\\Scale.bmp;MISSING:1;DLL:0;") << scale
        << QStringLiteral("#Icons\\Scale.bmp");
    QTest::newRow("path without extension, library also names it")
        << QStringLiteral("BMP:Scale;BMPPATH:#Icons\\Scale;MISSING:1;DLL:0;") << scale
        << QStringLiteral("#Icons\\Scale");
    QTest::newRow("file path of a picture the library does not have")
        << QStringLiteral("BMP:Tree;BMPPATH:#Icons\\Tree.bmp;") << QStringList() << QStringLiteral("#Icons\\Tree.bmp");
    QTest::newRow("BMPPATH under the host folder gets #")
        << QStringLiteral("BMP:Tree;BMPPATH:c:\\cc2\\Icons\\Tree.bmp;") << QStringList()
        << QStringLiteral("#Icons\\Tree.bmp");
    QTest::newRow("BMPPATH elsewhere stays") << QStringLiteral("BMP:Tree;BMPPATH:D:\\Pics\\Tree.bmp;") << QStringList()
                                             << QStringLiteral("D:\\Pics\\Tree.bmp");
    QTest::newRow("BMP without extension")
        << QStringLiteral("BMP:Tree;") << QStringList() << QStringLiteral("#Icons\\Tree.bmp");
    QTest::newRow("BMP with .BMP") << QStringLiteral("BMP:Tree.BMP;") << QStringList()
                                   << QStringLiteral("#Icons\\Tree.BMP");
    QTest::newRow("BMP with .dib") << QStringLiteral("BMP:Tree.dib;") << QStringList()
                                   << QStringLiteral("#Icons\\Tree.dib");
    QTest::newRow("BMP with another extension")
        << QStringLiteral("BMP:Tree.png;") << QStringList() << QStringLiteral("#Icons\\Tree.png.bmp");
    QTest::newRow("empty BMPPATH") << QStringLiteral("BMP:Tree;BMPPATH:;") << QStringList()
                                   << QStringLiteral("#Icons\\Tree.bmp");
    QTest::newRow("separator, even one the library names")
        << kSep << QStringList{QStringLiteral("Separator")} << QString();
}

void TestSetWriter::bitmapField()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, library);
    QFETCH(QString, field);
    FakeBars bars;
    bars.tags[0] = {tag};
    const QStringList lines = buttonLines(bars, env(library));
    // A null expected field means the button writes no line, which is checked on buttonLines
    // alone.
    if (field.isNull()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'|')));
        return;
    }
    QCOMPARE(setwriter::bitmapField(tag, env(library)), field);
    // The tags carry no TIP or CMD, so the line is at position 0 of bar 0 with empty tooltip and
    // command.
    QCOMPARE(lines, QStringList{QStringLiteral("#0,") + field + QStringLiteral(":[];")});
}

void TestSetWriter::commandRunsToTheBacktick()
{
    FakeBars bars;
    bars.tags[1] = {QStringLiteral("TIP:A tip;BMP:X;CMD:{|CMENU a.mnc;}LINE;`BMPPATH:#Icons\\X.bmp;")};
    // The command keeps its own ; and the line adds one more, giving ;; at the end. Bar 1 starts
    // at position 100.
    QCOMPARE(buttonLines(bars, env()), QStringList{QStringLiteral("#100,#Icons\\X.bmp:[A tip]{|CMENU a.mnc;}LINE;;")});
}

// Bar 2 holds 60 buttons, but only places 1 to 48 become lines, numbered 200 to 247. Bar 5's 49
// separators write nothing yet still count toward the warning, which lists each bar over 48 with
// its number, name and item count.
void TestSetWriter::overFullBarWritesFortyEight()
{
    FakeBars bars;
    for (int i = 0; i < 60; ++i)
        bars.tags[2].append(button(QStringLiteral("P") + QString::number(i)));
    bars.tags[5] = QStringList(49, kSep);
    const QStringList lines = buttonLines(bars, env());
    QCOMPARE(lines.size(), 48);
    QCOMPARE(lines.front(), QStringLiteral("#200,#Icons\\P0.bmp:[tP0]CP0;"));
    QCOMPARE(lines.back(), QStringLiteral("#247,#Icons\\P47.bmp:[tP47]CP47;"));
    QCOMPARE(overFullMessage(bars),
        QStringLiteral("The following IconBars have more than 48 items.\r\n"
                       "When saving an IconBar Set only the first 48 will be saved.\r\n"
                       "Other undesirable results may occur due to an over-full bar.\r\n"
                       "You have been warned.\r\n\r\n"
                       "#2 Bar2\t has \t60\t icons\r\n"
                       "#5 Bar5\t has \t49\t icons\r\n"));
}

void TestSetWriter::noWarningAtFortyEight()
{
    FakeBars bars;
    // Exactly 48 items is still within the limit, so no message is built.
    bars.tags[0] = QStringList(48, button(QStringLiteral("A")));
    QVERIFY(overFullMessage(bars).isEmpty());
}

// With no base file, only the button lines are written. With a base, the rows show a # line ending
// in : moved to the top with the button lines after it, and other # lines dropped. The remaining
// lines, empty ones included, keep their order, each ends in CR-LF, and bytes above 127 are copied
// unchanged.
void TestSetWriter::fileBytes_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<bool>("none");
    QTest::addColumn<QByteArray>("written");
    const QStringList lines;
    QTest::newRow("base None: button lines alone")
        << QByteArray("#H:\r\nMenu\r\n") << true << QByteArray("#0,A:[a]x;\r\n#1,B:[b]y;\r\n");
    QTest::newRow("header after menu lines moves to the top, other # dropped, empty lines kept")
        << QByteArray("Menu\n\n#7,OLD:[o]z;\n#note\nEnd\n#LATE:\n\n") << false
        << QByteArray("#LATE:\r\n#0,A:[a]x;\r\n#1,B:[b]y;\r\nMenu\r\n\r\nEnd\r\n\r\n");
    QTest::newRow("code page bytes kept")
        << QByteArray("#Ch\xe2teau \x81:\r\n\x9d\xff\r\n") << false
        << QByteArray("#Ch\xe2teau \x81:\r\n#0,A:[a]x;\r\n#1,B:[b]y;\r\n\x9d\xff\r\n");
}

void TestSetWriter::fileBytes()
{
    QFETCH(QByteArray, base);
    QFETCH(bool, none);
    const menufile::MenuFile f = menufile::parseMenuFile(base);
    const QStringList lines{QStringLiteral("#0,A:[a]x;"), QStringLiteral("#1,B:[b]y;")};
    // When none is set a null base is passed, so that row's base bytes are ignored.
    QTEST(setFileBytes(none ? nullptr : &f, lines), "written");
}

// _TOP and _BOT go before the last extension, or at the end of a name that has none.
void TestSetWriter::workFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("extension") << QStringLiteral("fcw32.mnu") << QStringLiteral("fcw32_TOP.mnu")
                               << QStringLiteral("fcw32_BOT.mnu");
    QTest::newRow("two dots") << QStringLiteral("my.set.mnu") << QStringLiteral("my.set_TOP.mnu")
                              << QStringLiteral("my.set_BOT.mnu");
    QTest::newRow("no extension") << QStringLiteral("fcw32") << QStringLiteral("fcw32_TOP")
                                  << QStringLiteral("fcw32_BOT");
}

void TestSetWriter::workFileNames()
{
    QFETCH(QString, name);
    QTEST(workTopName(name), "top");
    QTEST(workBottomName(name), "bottom");
}

void TestSetWriter::readBackGivesTheSameButtons()
{
    FakeBars bars;
    // A is in the library, so its bitmap stays bare. B is not, so it is written as #Icons\B.bmp at
    // position 2, after the separator.
    bars.tags[0] = {button(QStringLiteral("A")), kSep, button(QStringLiteral("B"))};
    // Tags with only BMP, TIP and CMD still make lines; 48 of them fill bar 7 without any being
    // cut.
    bars.tags[7] = QStringList(48, QStringLiteral("BMP:Z;TIP:z;CMD:Q;`"));
    const QByteArray bytes = setFileBytes(nullptr, buttonLines(bars, env({QStringLiteral("A")})));
    const menufile::MenuFile f = menufile::parseMenuFile(bytes);
    const QList<menufile::ButtonLine> b = f.buttons();
    // Two lines come from bar 0, since the separator writes none, and 48 from bar 7.
    QCOMPARE(b.size(), 2 + 48);
    QCOMPARE(b[0].bitmap, QStringLiteral("A"));
    QCOMPARE(b[1].position, 2);
    QCOMPARE(b[1].bitmap, QStringLiteral("#Icons\\B.bmp"));
    QCOMPARE(b.back().bar, 7);
    // The reader splits the written position back into bar 7 and place number 47.
    QCOMPARE(b.back().position, 47);
    for (const auto& line : b)
        QVERIFY(line.usable());
}

QTEST_GUILESS_MAIN(TestSetWriter)
#include "tst_setwriter.moc"
