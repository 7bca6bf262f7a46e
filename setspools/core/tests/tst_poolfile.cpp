/*
 * Checks the poolfile functions against tables of inputs and expected results. splitRecord cuts
 * one text line into bitmap, tooltip and command, or into a LineFault. parsePool turns file bytes
 * into records plus a list of broken lines, and the name, path, slot, tag-to-line, unread-line and
 * save-target helpers each get their own table. Most slots pair a _data method, which adds QTest
 * columns and named rows, with a method that QFETCHes one row and compares. Some tests chain
 * functions, such as poolLine then splitRecord, or parsePool into UnreadLines and back out to
 * bytes.
 */
#include "setspools/core/MenuFile.h"
#include "setspools/core/PoolFile.h"

#include <QTest>

using namespace poolfile;

// Registers LineFault with Qt's meta-type system so skippedLines_data can add a LineFault column
// and QFETCH can read it back.
Q_DECLARE_METATYPE(poolfile::LineFault)

class TestPoolFile : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void poundAndUnderscoreLinesCutAlike_data();
    void poundAndUnderscoreLinesCutAlike();
    void skippedLines_data();
    void skippedLines();
    void parseKeepsFileOrderAndLineNumbers();
    void internalCandidate_data();
    void internalCandidate();
    void pictureName_data();
    void pictureName();
    void filePicturePath_data();
    void filePicturePath();
    void slotTable_data();
    void slotTable();
    void writtenLine_data();
    void writtenLine();
    void writtenFileSkipsSeparatorAndMissing();
    void unreadLinesGoBackWhereTheyWere_data();
    void unreadLinesGoBackWhereTheyWere();
    void writtenLinesCutBack_data();
    void writtenLinesCutBack();
    void quietSaveTarget_data();
    void quietSaveTarget();
};

// An underscore line reads _bitmap:[tooltip]command; and a button line puts a position and a comma
// before the bitmap, which the split ignores. The rows show the tooltip ending at the first ]
// after the [, and the command keeping inner ; [ ] and losing only its final ;. The bitmap drops
// whatever single character stands before the [, so _ABCD[T]C; gives ABC.
void TestPoolFile::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("command");

    QTest::newRow("library picture") << QStringLiteral("_ARC:[Arc]{|CMENU System\\Draw.mnc;}ARC;")
                                     << QStringLiteral("ARC") << QStringLiteral("Arc")
                                     << QStringLiteral("{|CMENU System\\Draw.mnc;}ARC");
    QTest::newRow("numbered library picture")
        << QStringLiteral("_#101:[Fractal Line]FRACTAL;") << QStringLiteral("#101") << QStringLiteral("Fractal Line")
        << QStringLiteral("FRACTAL");
    QTest::newRow("file in the host folder")
        << QStringLiteral("_#Icons\\Border.bmp:[Map Border]BORDER;") << QStringLiteral("#Icons\\Border.bmp")
        << QStringLiteral("Map Border") << QStringLiteral("BORDER");
    QTest::newRow("command with ; [ ] whole") << QStringLiteral("_A:[t]{x;}[y]z;w;") << QStringLiteral("A")
                                              << QStringLiteral("t") << QStringLiteral("{x;}[y]z;w");
    QTest::newRow("tooltip cut at ]") << QStringLiteral("_A:[a]b]CMD;") << QStringLiteral("A") << QStringLiteral("a")
                                      << QStringLiteral("b]CMD");
    QTest::newRow("empty tooltip and command")
        << QStringLiteral("_LINE:[];") << QStringLiteral("LINE") << QString() << QString();
    QTest::newRow("bitmap with , and :") << QStringLiteral("_C:\\x,y:z.bmp:[T]C;") << QStringLiteral("C:\\x,y:z.bmp")
                                         << QStringLiteral("T") << QStringLiteral("C");
    QTest::newRow("bitmap without the :")
        << QStringLiteral("_ABCD[T]C;") << QStringLiteral("ABC") << QStringLiteral("T") << QStringLiteral("C");
    // The command starts after the first ] in the whole line, while the tooltip ends at the ]
    // after the [. Here the command therefore begins inside the bitmap, as b:[tip]cmd.
    QTest::newRow("] before the [ goes to the command") << QStringLiteral("_a]b:[tip]cmd;") << QStringLiteral("a]b")
                                                        << QStringLiteral("tip") << QStringLiteral("b:[tip]cmd");
    QTest::newRow("button line, position ignored")
        << QStringLiteral("#712,#Icons\\a.bmp:[Tip]CMD;") << QStringLiteral("#Icons\\a.bmp") << QStringLiteral("Tip")
        << QStringLiteral("CMD");
    QTest::newRow("button line, position not a number")
        << QStringLiteral("#x,LINE:[Line]LINE;") << QStringLiteral("LINE") << QStringLiteral("Line")
        << QStringLiteral("LINE");
    // The tooltip starts after the first [ of the line, but the bitmap is taken from after the
    // comma, so the two fields overlap.
    QTest::newRow("button line, [ before the ,")
        << QStringLiteral("#[1,A:[t]c;") << QStringLiteral("A") << QStringLiteral("1,A:[t") << QStringLiteral("c");
    // Characters above 127 pass through every field unchanged.
    QTest::newRow("bytes above 127") << QStringLiteral("_\u00e9t\u00e9:[caf\u00e9]\u00ff;")
                                     << QStringLiteral("\u00e9t\u00e9") << QStringLiteral("caf\u00e9")
                                     << QStringLiteral("\u00ff");
}

void TestPoolFile::split()
{
    QFETCH(QString, line);
    QFETCH(QString, bitmap);
    QFETCH(QString, tooltip);
    QFETCH(QString, command);
    // Every row here must split without a fault; faulty lines are covered by skippedLines.
    const PoolRecord r = splitRecord(line);
    QCOMPARE(r.fault, LineFault::None);
    QCOMPARE(r.bitmap, bitmap);
    QCOMPARE(r.tooltip, tooltip);
    QCOMPARE(r.command, command);
}

// Each row is the text after the prefix, so the same text is checked as an underscore line and as
// a button line.
void TestPoolFile::poundAndUnderscoreLinesCutAlike_data()
{
    QTest::addColumn<QString>("rest");
    QTest::newRow("plain") << QStringLiteral("LINE:[Line]LINE;");
    QTest::newRow("host folder path") << QStringLiteral("#Icons\\House.bmp:[House]INSSYM House;");
    QTest::newRow("command with ; [ ]") << QStringLiteral("A:[t]{|CMENU a;}[b]c;");
    QTest::newRow("tooltip with ]") << QStringLiteral("A:[a]b]c;");
    QTest::newRow("empty fields") << QStringLiteral("A:[];");
}

void TestPoolFile::poundAndUnderscoreLinesCutAlike()
{
    QFETCH(QString, rest);
    const QString poolText = u'_' + rest;
    // The split ignores the position 204, so the two lines differ only in their prefix.
    const QString buttonText = QStringLiteral("#204,") + rest;
    const PoolRecord pool = splitRecord(poolText);
    const PoolRecord button = splitRecord(buttonText);
    QCOMPARE(pool.fault, LineFault::None);
    QCOMPARE(button.fault, LineFault::None);
    QCOMPARE(button.bitmap, pool.bitmap);
    QCOMPARE(button.tooltip, pool.tooltip);
    QCOMPARE(button.command, pool.command);
    // The set reader cuts the button line into the same fields.
    const menufile::ButtonLine cut = menufile::cutButtonLine(buttonText);
    QCOMPARE(cut.bitmap, pool.bitmap);
    QCOMPARE(cut.tooltip, pool.tooltip);
    QCOMPARE(cut.command, pool.command);
}

// Maps each kind of unusable line to its LineFault. A line that does not start with _ or #, or
// whose very last character is not ;, is NotARecord, so one blank on either side is enough. On a
// button line the [ must come after the comma, and a ] that stands only before the [ does not
// count.
void TestPoolFile::skippedLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<LineFault>("fault");
    QTest::newRow("blank line") << QString() << LineFault::Blank;
    QTest::newRow("menu line") << QStringLiteral("&Open...^O: OPEN;") << LineFault::NotARecord;
    QTest::newRow("bar header line") << QStringLiteral("#ICON BARS FOLLOW:") << LineFault::NotARecord;
    QTest::newRow("record without the ;") << QStringLiteral("_LINE:[Line]LINE") << LineFault::NotARecord;
    QTest::newRow("blank after the ;") << QStringLiteral("_LINE:[Line]LINE; ") << LineFault::NotARecord;
    QTest::newRow("blank before the _") << QStringLiteral(" _LINE:[Line]LINE;") << LineFault::NotARecord;
    QTest::newRow("other first character") << QStringLiteral("*LINE:[Line]LINE;") << LineFault::NotARecord;
    QTest::newRow("no [") << QStringLiteral("_LINE;") << LineFault::NoOpeningBracket;
    QTest::newRow("no [ after the ,") << QStringLiteral("#[0,LINE;") << LineFault::NoOpeningBracket;
    QTest::newRow("no ]") << QStringLiteral("_LINE:[Line LINE;") << LineFault::NoClosingBracket;
    QTest::newRow("] only before the [") << QStringLiteral("_L]INE:[Line LINE;") << LineFault::NoClosingBracket;
    QTest::newRow("empty bitmap") << QStringLiteral("_:[Line]LINE;") << LineFault::EmptyBitmap;
    // With the [ straight after the prefix, dropping the character before it leaves no bitmap.
    QTest::newRow("[ right after the _") << QStringLiteral("_[Line]LINE;") << LineFault::EmptyBitmap;
    // Without a comma, a # line has no bitmap part at all.
    QTest::newRow("button line without ,") << QStringLiteral("#LINE:[Line]LINE;") << LineFault::EmptyBitmap;
    QTest::newRow("; alone after _") << QStringLiteral("_;") << LineFault::NoOpeningBracket;
}

void TestPoolFile::skippedLines()
{
    QFETCH(QString, line);
    QFETCH(LineFault, fault);
    const PoolRecord r = splitRecord(line);
    QCOMPARE(r.fault, fault);
    QVERIFY(!r.usable());
    // Every fault must have a message to show.
    QVERIFY(!faultText(fault).isEmpty());

    // Inside a file the line costs only itself; blank and other lines are not listed.
    const QByteArray bytes = "_A:[a]1;\r\n" + line.toLatin1() + "\r\n_B:[b]2;\r\n";
    const PoolText text = parsePool(bytes);
    // The faulty line sits between two good ones, so both good records still come through, and a
    // listed line is numbered 2, counting from 1.
    QCOMPARE(text.records.size(), 2);
    QCOMPARE(text.records[0].bitmap, QStringLiteral("A"));
    QCOMPARE(text.records[1].bitmap, QStringLiteral("B"));
    // Blank and NotARecord lines are dropped silently; every other fault is listed with its line
    // number, its text and its fault.
    const bool listed = fault != LineFault::Blank && fault != LineFault::NotARecord;
    QCOMPARE(text.brokenRecords.size(), listed ? 1 : 0);
    if (listed) {
        QCOMPARE(text.brokenRecords[0].lineNumber, 2);
        QCOMPARE(text.brokenRecords[0].text, line);
        QCOMPARE(text.brokenRecords[0].record.fault, fault);
    }
}

void TestPoolFile::parseKeepsFileOrderAndLineNumbers()
{
    // CR-LF, LF and CR all end lines; the last line needs no line end.
    const QByteArray bytes = "_Z:[z]1;\r\n#3,Y:[y]2;\n\r_X[x;\r_W:[w]\xe9;";
    const PoolText text = parsePool(bytes);
    QCOMPARE(text.records.size(), 3);
    QCOMPARE(text.records[0].bitmap, QStringLiteral("Z"));
    QCOMPARE(text.records[1].bitmap, QStringLiteral("Y"));
    QCOMPARE(text.records[2].bitmap, QStringLiteral("W"));
    // The byte 0xE9 is read as the single character U+00E9.
    QCOMPARE(text.records[2].command, QStringLiteral("\u00e9"));
    QCOMPARE(text.brokenRecords.size(), 1);
    QCOMPARE(text.brokenRecords[0].lineNumber, 4);
    QCOMPARE(text.brokenRecords[0].record.fault, LineFault::NoClosingBracket);
}

// In these rows isInternalCandidate is false for names longer than four characters that end in
// .bmp or .dib, in any case. Other extensions, numbered names and the empty name are true, and
// .BMP alone, at four characters, stays a candidate.
void TestPoolFile::internalCandidate_data()
{
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<bool>("candidate");
    QTest::newRow("name without extension") << QStringLiteral("POLYGON") << true;
    QTest::newRow("three letters") << QStringLiteral("ARC") << true;
    QTest::newRow("numbered") << QStringLiteral("#101") << true;
    QTest::newRow(".BMP alone, 4 characters") << QStringLiteral(".BMP") << true;
    QTest::newRow("5 characters ending .BMP") << QStringLiteral("A.BMP") << false;
    QTest::newRow("5 characters ending .bmp") << QStringLiteral("a.bmp") << false;
    QTest::newRow(".Dib any case") << QStringLiteral("Tree.Dib") << false;
    QTest::newRow("host folder .bmp") << QStringLiteral("#Icons\\Border.bmp") << false;
    QTest::newRow(".png") << QStringLiteral("Border.png") << true;
    QTest::newRow(".bmpx") << QStringLiteral("Border.bmpx") << true;
    QTest::newRow("empty") << QString() << true;
}

void TestPoolFile::internalCandidate()
{
    QFETCH(QString, bitmap);
    QFETCH(bool, candidate);
    QCOMPARE(isInternalCandidate(bitmap), candidate);
}

void TestPoolFile::pictureName_data()
{
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QString>("name");
    QTest::newRow("library name") << QStringLiteral("LINE") << QStringLiteral("LINE");
    QTest::newRow("host folder") << QStringLiteral("#Icons\\Border.bmp") << QStringLiteral("Border");
    QTest::newRow("capitals") << QStringLiteral("ABC.BMP") << QStringLiteral("ABC");
    QTest::newRow(".dib") << QStringLiteral("C:\\Pics\\Tree.dib") << QStringLiteral("Tree");
    QTest::newRow("other extension stays") << QStringLiteral("C:\\Pics\\Tree.png") << QStringLiteral("Tree.png");
    QTest::newRow("# after the \\") << QStringLiteral("C:\\a\\b#c.bmp") << QStringLiteral("c");
    QTest::newRow("two dots") << QStringLiteral("a.b.bmp") << QStringLiteral("a.b");
    QTest::newRow("numbered") << QStringLiteral("#101") << QStringLiteral("101");
}

void TestPoolFile::pictureName()
{
    QFETCH(QString, bitmap);
    QFETCH(QString, name);
    QCOMPARE(poolfile::pictureName(bitmap), name);
}

void TestPoolFile::filePicturePath_data()
{
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QString>("path");
    const QString icons = QStringLiteral("C:\\CC2\\Icons");
    QTest::newRow("bare, capitals") << QStringLiteral("ABC.BMP") << QStringLiteral("C:\\CC2\\Icons\\ABC.bmp");
    QTest::newRow("bare, no extension") << QStringLiteral("XYZ") << QStringLiteral("C:\\CC2\\Icons\\XYZ.bmp");
    QTest::newRow("bare .dib") << QStringLiteral("Tree.DIB") << QStringLiteral("C:\\CC2\\Icons\\Tree.bmp");
    QTest::newRow("bare .png keeps its name") << QStringLiteral("a.png") << QStringLiteral("C:\\CC2\\Icons\\a.png.bmp");
    QTest::newRow("bare .bmp stays") << QStringLiteral("abc.bmp") << QStringLiteral("abc.bmp");
    QTest::newRow("host form .BMP stays") << QStringLiteral("#Icons\\A.BMP") << QStringLiteral("#Icons\\A.BMP");
    QTest::newRow("full path .BMP stays") << QStringLiteral("D:\\Art\\A.BMP") << QStringLiteral("D:\\Art\\A.BMP");
    QTest::newRow("folder, no extension stays") << QStringLiteral("D:\\Art\\A") << QStringLiteral("D:\\Art\\A");
    QTest::newRow("numbered stays") << QStringLiteral("#101") << QStringLiteral("#101");
    QTest::newRow(".bmp inside the name") << QStringLiteral("a.bmp.png") << QStringLiteral("a.bmp.png");
}

void TestPoolFile::filePicturePath()
{
    QFETCH(QString, bitmap);
    QFETCH(QString, path);
    QCOMPARE(poolfile::filePicturePath(bitmap, QStringLiteral("C:\\CC2\\Icons")), path);
}

// Application slots (0, 3, 7 and 50 here) take the host folder plus the part of the application
// entry before the first ;. When that part is empty the whole entry is used, so ;dungeon.mnu stays
// whole. Slot 51 is program folder, default pool folder and all-pictures list; 52 is the handed-in
// custom file or nothing; 53 is program folder, Pools and the DLL pool. Of these rows, only 51 and
// 52 take drops.
void TestPoolFile::slotTable_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("appEntry");
    QTest::addColumn<QString>("customFile");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("drops");

    QTest::newRow("application: part before ;")
        << 0 << QStringLiteral("fcw32.mnu;fcw32.pool") << QString() << QStringLiteral("C:\\CC2\\fcw32.mnu") << false;
    QTest::newRow("application: no ;") << 3 << QStringLiteral("city.mnu") << QString()
                                       << QStringLiteral("C:\\CC2\\city.mnu") << false;
    QTest::newRow("application: empty part before ;")
        << 50 << QStringLiteral(";dungeon.mnu") << QString() << QStringLiteral("C:\\CC2\\;dungeon.mnu") << false;
    QTest::newRow("application: no entry") << 7 << QString() << QString() << QStringLiteral("C:\\CC2\\") << false;
    QTest::newRow("ALL") << 51 << QString() << QString() << QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst") << true;
    QTest::newRow("custom") << 52 << QString() << QStringLiteral("D:\\My Pools\\a.pool")
                            << QStringLiteral("D:\\My Pools\\a.pool") << true;
    QTest::newRow("custom, none handed in") << 52 << QString() << QString() << QString() << true;
    QTest::newRow("DLL") << 53 << QString() << QString() << QStringLiteral("C:\\Quorvane\\Pools\\Lang.Lst") << false;
}

void TestPoolFile::slotTable()
{
    QFETCH(int, slot);
    QFETCH(QString, appEntry);
    QFETCH(QString, customFile);
    QFETCH(QString, path);
    QFETCH(bool, drops);
    // Every setting is filled in, so the expected path shows which of them slotFile used for the
    // slot.
    SlotSettings s;
    s.programFolder = QStringLiteral("C:\\Quorvane");
    s.hostFolder = QStringLiteral("C:\\CC2");
    s.customPoolDirDefault = QStringLiteral("Pools");
    s.allPics = QStringLiteral("AllPics.Lst");
    s.dllPool = QStringLiteral("Lang.Lst");
    s.appEntry = appEntry;
    s.customFile = customFile;
    const SlotFile f = slotFile(slot, s);
    QCOMPARE(f.path, path);
    QCOMPARE(takesDrops(slot), drops);
}

// lineFromTag takes TIP for the tooltip and CMD up to the backtick for the command. The bitmap
// comes from BMPPATH, or from BMP when BMPPATH is empty or absent. A BMP of exactly Separator or
// Missing gives an empty string; the match is case-sensitive, so SEPARATOR is written.
void TestPoolFile::writtenLine_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("line");
    QTest::newRow("file picture") << QStringLiteral(
        "IDX:1;KEY:Border;TIP:Map Border;CMD:BORDER`ROW:1;COL:1;BMP:Border;BMPPATH:#Icons\\Border.bmp;DLL:0;")
                                  << QStringLiteral("_#Icons\\Border.bmp:[Map Border]BORDER;");
    QTest::newRow("empty BMPPATH takes BMP")
        << QStringLiteral("IDX:2;KEY:ARC;TIP:Arc;CMD:ARC`BMP:ARC;BMPPATH:;") << QStringLiteral("_ARC:[Arc]ARC;");
    QTest::newRow("no BMPPATH field takes BMP")
        << QStringLiteral("KEY:ARC;TIP:;CMD:`BMP:ARC;") << QStringLiteral("_ARC:[];");
    QTest::newRow("command with ; [ ]") << QStringLiteral("KEY:A;TIP:t;CMD:{|CMENU x;}[y]z`BMP:A;BMPPATH:A;")
                                        << QStringLiteral("_A:[t]{|CMENU x;}[y]z;");
    QTest::newRow("Separator not written") << QStringLiteral("KEY:Separator;BMP:Separator;IDX:3;") << QString();
    QTest::newRow("Missing not written") << QStringLiteral("KEY:M;BMP:Missing;BMPPATH:x;") << QString();
    QTest::newRow("separator in another case is written")
        << QStringLiteral("KEY:s;BMP:SEPARATOR;TIP:s;CMD:`BMPPATH:SEPARATOR;") << QStringLiteral("_SEPARATOR:[s];");
}

void TestPoolFile::writtenLine()
{
    QFETCH(QString, tag);
    QFETCH(QString, line);
    QCOMPARE(lineFromTag(tag), line);
}

void TestPoolFile::writtenFileSkipsSeparatorAndMissing()
{
    const QStringList tags = {QStringLiteral("KEY:B;TIP:b;CMD:2`BMP:B;BMPPATH:B;"),
        QStringLiteral("KEY:Separator;BMP:Separator;"), QStringLiteral("KEY:A;TIP:\u00e9;CMD:1`BMP:A;BMPPATH:A;")};
    // Lines end in CR-LF with one byte per character, é as 0xE9. The separator tag adds nothing,
    // and an empty tag list gives an empty array.
    QCOMPARE(poolFileBytes(tags), QByteArray("_B:[b]2;\r\n_A:[\xe9]1;\r\n"));
    QCOMPARE(poolFileBytes({}), QByteArray());
}

// The lines of a file that give no picture are written back as they were, each after the
// picture above it in its file, or the nearest one above that the pool still holds.
void TestPoolFile::unreadLinesGoBackWhereTheyWere_data()
{
    QTest::addColumn<QByteArrayList>("files");  // read into the pool in turn
    QTest::addColumn<QString>("keys");  // the pool's pictures in view order when written
    QTest::addColumn<QByteArray>("written");

    // Tree lacks its ] and NoBracket lacks its [, so both are listed broken lines that UnreadLines
    // keeps. Tree follows A, and NoBracket follows the picture keyed C by its picture name.
    const QByteArray file = "_A:[a]1;\r\n_Tree:[Tree;\r\n_B:[b]2;\r\n_#Icons\\C.bmp:[c]3;\r\n_NoBracket;\r\n";
    QTest::newRow("in place") << QByteArrayList{file} << "A,B,C"
                              << QByteArray("_A:[a]1;\r\n_Tree:[Tree;\r\n_B:[b]2;\r\n_#Icons\\C.bmp:[c]3;\r\n"
                                            "_NoBracket;\r\n");
    // With A gone, Tree has no picture above it still in the pool, so it is written first.
    QTest::newRow("the picture above gone: the next one above")
        << QByteArrayList{file} << "B,C"
        << QByteArray("_Tree:[Tree;\r\n_B:[b]2;\r\n_#Icons\\C.bmp:[c]3;\r\n_NoBracket;\r\n");
    // Each broken line follows its own picture wherever that picture now stands; NEW comes from no
    // file and is written last with nothing after it.
    QTest::newRow("after its picture in the new order")
        << QByteArrayList{file} << "C,B,A,NEW"
        << QByteArray("_#Icons\\C.bmp:[c]3;\r\n_NoBracket;\r\n_B:[b]2;\r\n_A:[a]1;\r\n_Tree:[Tree;\r\n_NEW:[n]9;\r\n");
    // The blank line and the line without a prefix are dropped. _Broken; has no picture above it,
    // so it stays on top, and the last line, with a [ but no ], follows A.
    const QByteArray topFile = "_Broken;\r\n_A:[a]1;\r\n\r\nnot a record\r\n_\xe9[;\r\n";
    QTest::newRow("none above: at the top")
        << QByteArrayList{topFile} << "A" << QByteArray("_Broken;\r\n_A:[a]1;\r\n_\xe9[;\r\n");
    // With no pictures left, only the broken lines are written, in file order.
    QTest::newRow("an empty pool keeps them")
        << QByteArrayList{file} << "" << QByteArray("_Tree:[Tree;\r\n_NoBracket;\r\n");
    QTest::newRow("two files' lines, each after its own picture")
        << QByteArrayList{"_A:[a]1;\r\n_X;\r\n", "_B:[b]2;\r\n_Y;\r\n", "_#Icons\\C.bmp:[c]3;\r\n"} << "A,B,C"
        << QByteArray("_A:[a]1;\r\n_X;\r\n_B:[b]2;\r\n_Y;\r\n_#Icons\\C.bmp:[c]3;\r\n");
    QTest::newRow("no such lines: the pictures alone")
        << QByteArrayList{"_A:[a]1;\r\n\r\nother\r\n"} << "A" << QByteArray("_A:[a]1;\r\n");
}

// Reads each file in turn into one UnreadLines, with the keys its pictures would get. It then
// builds a tag for each key in the row's order and compares the written bytes.
void TestPoolFile::unreadLinesGoBackWhereTheyWere()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QString, keys);
    QFETCH(QByteArray, written);
    UnreadLines unread;
    for (const QByteArray& f : files) {
        const PoolText text = parsePool(f);
        QStringList fileKeys;  // as the pool view keys pictures from files: by their names
        for (const PoolRecord& r : text.records)
            fileKeys << poolfile::pictureName(r.bitmap);
        unread.append(text, fileKeys);
    }
    QStringList tags;
    for (const QString& key : keys.split(u',', Qt::SkipEmptyParts)) {
        // C stands for the picture held by path; the other keys use their own name as the path, so
        // each expected line is _key:[tip]number;.
        const QString path = key == QLatin1String("C") ? QStringLiteral("#Icons\\C.bmp") : key;
        // The command number is the letter's place, A as 1 and B as 2, matching the files; NEW
        // appears in no file and gets 9.
        const QString number
            = key == QLatin1String("NEW") ? QStringLiteral("9") : QString::number(key.at(0).unicode() - 'A' + 1);
        tags << QStringLiteral("KEY:%1;BMP:%1;TIP:%2;CMD:%3`BMPPATH:%4;").arg(key, key.toLower().left(1), number, path);
    }
    QCOMPARE(unread.fileBytes(tags), written);
    // UnreadLines holds something exactly when the files taken together had listed broken lines.
    QCOMPARE(unread.isEmpty(), parsePool(files.join()).brokenRecords.isEmpty());
}

void TestPoolFile::writtenLinesCutBack_data()
{
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("command");
    QTest::newRow("plain") << QStringLiteral("ARC") << QStringLiteral("Arc") << QStringLiteral("ARC");
    QTest::newRow("command with ; [ ]") << QStringLiteral("#Icons\\a.bmp") << QStringLiteral("A")
                                        << QStringLiteral("{|CMENU x;}[y]z;");
    QTest::newRow("bitmap with , and :") << QStringLiteral("C:\\a,b:c.bmp") << QString() << QString();
    QTest::newRow("tooltip with [") << QStringLiteral("A") << QStringLiteral("[x") << QStringLiteral("c");
}

void TestPoolFile::writtenLinesCutBack()
{
    QFETCH(QString, bitmap);
    QFETCH(QString, tooltip);
    QFETCH(QString, command);
    // poolLine's output must cut back into the same three fields, even with a tooltip holding [ or
    // a bitmap holding , and :.
    const PoolRecord r = splitRecord(poolLine(bitmap, tooltip, command));
    QCOMPARE(r.fault, LineFault::None);
    QCOMPARE(r.bitmap, bitmap);
    QCOMPARE(r.tooltip, tooltip);
    QCOMPARE(r.command, command);
}

// A file ending in .mnu, in any case, gets its last extension replaced by .Pool. Other files, and
// a name containing mnu but no dot, are their own target.
void TestPoolFile::quietSaveTarget_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("target");
    QTest::newRow("pool file") << QStringLiteral("C:\\P\\a.pool") << QStringLiteral("C:\\P\\a.pool");
    QTest::newRow("list") << QStringLiteral("C:\\P\\AllPics.Lst") << QStringLiteral("C:\\P\\AllPics.Lst");
    QTest::newRow("host menu file") << QStringLiteral("C:\\CC2\\fcw32.mnu") << QStringLiteral("C:\\CC2\\fcw32.Pool");
    QTest::newRow("MNU in capitals") << QStringLiteral("C:\\CC2\\CITY.MNU") << QStringLiteral("C:\\CC2\\CITY.Pool");
    QTest::newRow("two dots") << QStringLiteral("C:\\CC2\\a.b.mnu") << QStringLiteral("C:\\CC2\\a.b.Pool");
    QTest::newRow("no extension") << QStringLiteral("C:\\CC2\\mnu") << QStringLiteral("C:\\CC2\\mnu");
}

void TestPoolFile::quietSaveTarget()
{
    QFETCH(QString, file);
    QFETCH(QString, target);
    QCOMPARE(poolfile::quietSaveTarget(file), target);
}

// QTEST_GUILESS_MAIN builds main around a QCoreApplication; the moc output is included because the
// test class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestPoolFile)
#include "tst_poolfile.moc"
