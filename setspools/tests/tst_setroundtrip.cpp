/*
 * The tests read a menu file into a fake window's bars with the set reader, save it back unchanged
 * over the same file with the set writer, and compare the bytes. ModelBars lets the writer see
 * exactly the bars the reader filled. DemoHost points the host globals at the demo host and gives
 * a work folder for generated files. The cases cover the demo's own menu files, eight generated
 * full bars, single picture and text lines that must come back as written, and what a write of an
 * unchanged set does change.
 */
#include "setsfixture.h"

#include "setspools/SetWriterHost.h"
#include "setspools/frmSaveIconBarSet.h"
#include "setspools/setreader.h"

#include "platform/winpath.h"
#include "testsupport/buttontexts.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The bars as the writer reads them.
class ModelBars final : public SetWriterHost
{
public:
    explicit ModelBars(FakeSetsWindow& window) : m_window(window) { }
    int buttonCount(int bar) const override { return m_window.bars[std::size_t(bar)].ButtonCount(); }
    QString buttonTag(int bar, int place) const override
    {
        // element(place) can give null, and then the tag is an empty string.
        const IconBarElement* e = m_window.bars[std::size_t(bar)].element(place);
        return e ? e->tag : QString();
    }
    // A bar's name is its index as text, so bar 3 is named "3".
    QString barName(int bar) const override { return QString::number(bar); }
    // The set the reader put into the window's bars.
    QString currentSetFile() const override { return m_window.shownSetFile(); }
    // The set index is ignored: every set button reports the shown file, so the file being saved
    // is always found on the button.
    QString setButtonFile(int) const override { return m_window.shownSetFile(); }
    // Only records the file as the shown one; the set index is not kept.
    void makeCurrentSet(int, const QString& file) override { m_window.setShownSetFile(file); }
    // This host keeps no changed flags, so there is nothing to clear.
    void unsetChanged() override { }

private:
    FakeSetsWindow& m_window;
};

// The demo host as the host folder, a work folder for generated menu files.
struct DemoHost {
    SetsHost host;
    // A Windows path; host.pf maps it onto its program folder.
    QString work = QStringLiteral("C:\\Sets");

    DemoHost()
    {
        // Sets the globals the reader and writer use for the host folder, its icon folder and its
        // picture library. Each DemoHost sets them again, so no test depends on what an earlier
        // one left behind.
        gsCC2Path = plat::toWindows(qvtest::demoHost());
        gsCC2IconDir = gsCC2Path + QStringLiteral("\\Icons");
        gsPicDll = gsCC2Path + QStringLiteral("\\fcwlang.dll");
        // The folder must exist before writeFile puts menu files into it.
        host.pf.makeFolder(work);
    }

    // Reads the file into the bars as the custom set and saves the bars over it with the
    // set writer, with nothing changed; gives the file's bytes afterwards.
    QByteArray readAndWrite(const QString& winPath)
    {
        // Slot 52 is the custom set, the same slot given to the writer below. A short text on
        // failure makes the byte comparison fail with that text shown.
        if (!setreader::bLoadIconBarSet(host.window, 52, winPath))
            return "read failed";
        ModelBars bars(host.window);
        frmSaveIconBarSet writer(bars);
        writer.giSaveIconBarSet = 52;
        // The file's name is the part after the last backslash, so "C:\Sets\full.mnu" gives
        // "full.mnu".
        if (!writer.bWriteToFile(winPath, winPath.mid(winPath.lastIndexOf(QLatin1Char('\\')) + 1), true, false))
            return "write failed";
        // Reads back through the program folder, so the comparison sees what the writer left on
        // disk.
        return host.pf.readFile(winPath);
    }

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        // For example, "n.mnu" becomes "C:\Sets\n.mnu".
        const QString path = work + QLatin1Char('\\') + name;
        host.pf.writeFile(path, bytes);
        return path;
    }
};

// Eight full bars: 48 buttons each, library pictures and picture files by turns.
QByteArray eightFullBars()
{
    const QList<QByteArray> library = {"LINE", "PLINE", "ARC", "CIRCLE", "ELLIPSE", "BOX", "POLYGON", "TEXT", "SYMBOL",
        "FILL", "HATCH", "ERASE", "MOVE", "COPY", "ROTATE", "SCALE"};
    const QList<QByteArray> files = {"Border", "Bridge", "Castle", "Church", "Compass", "Farm", "Forest", "Gate",
        "House", "Legend", "Mill", "Mountain", "River", "Road", "Ship", "Tower", "Tree", "Wall", "Well"};
    QByteArray out = "#GENERATED MENU FILE:\r\n#ICON BARS FOLLOW:\r\n";
    for (int bar = 0; bar < 8; ++bar) {
        for (int place = 0; place < 48; ++place) {
            // n numbers the buttons across all bars from 0 to 383. Odd n takes a library name and
            // even n a picture file. For example, bar 1, place 3 gives n 51 and position #103; 51
            // % 16 is 3, so the picture is CIRCLE.
            const int n = bar * 48 + place;
            const QByteArray bitmap
                = n % 2 ? library.at(n % library.size()) : "#Icons\\" + files.at(n % files.size()) + ".bmp";
            // Each line holds a position, a picture, a tooltip in brackets, a braced part, the
            // command and a CR-LF.
            out += "#" + QByteArray::number(bar * 100 + place) + "," + bitmap + ":[Tip " + QByteArray::number(n)
                + "]{|CMENU System\\Draw.mnc;}CMD" + QByteArray::number(n) + ";\r\n";
        }
    }
    // The menu lines include a blank line and an indented item, and these must come back unchanged
    // too.
    out += "&File:\r\n&Open...^O: OPEN;\r\n\r\n  E&xit: QUIT;\r\n";
    return out;
}

}  // namespace

class TestSetRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void demoMenuFilesComeBackByteForByte_data()
    {
        QTest::addColumn<QString>("file");
        // The names are sorted and are only the demo host's .mnu files. At least three are
        // required, so a missing demo fails instead of passing with no rows.
        const QStringList names = QDir(qvtest::demoHost()).entryList({QStringLiteral("*.mnu")}, QDir::Files, QDir::Name);
        QVERIFY(names.size() >= 3);
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void demoMenuFilesComeBackByteForByte()
    {
        QFETCH(QString, file);
        DemoHost demo;
        QFile original(qvtest::demoHost() + QLatin1Char('/') + file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        const QString path = demo.writeFile(file, bytes);
        const QByteArray written = demo.readAndWrite(path);
        // Lines are compared first, so a mismatch is reported line by line. The whole bytes are
        // compared after that.
        QCOMPARE(written.split('\n'), bytes.split('\n'));
        QCOMPARE(written, bytes);
    }

    void eightFullBarsComeBackByteForByte()
    {
        DemoHost demo;
        const QByteArray bytes = eightFullBars();
        const QString path = demo.writeFile(QStringLiteral("full.mnu"), bytes);
        const QByteArray written = demo.readAndWrite(path);
        QCOMPARE(written.split('\n'), bytes.split('\n'));
        QCOMPARE(written, bytes);
        for (int b = 0; b < 8; ++b)
            QCOMPARE(demo.host.window.bars[std::size_t(b)].ButtonCount(), qint16(48));
        // The Misc panel is empty and no message box was shown, so a full set reads and saves
        // without warnings.
        QCOMPARE(demo.host.window.panels.value(QStringLiteral("Misc")), QString());
        QVERIFY(demo.host.prompts.boxes.isEmpty());
    }

    // The picture a button line names comes back as it was named, also when the library
    // holds a picture of the same name; the demo's library has LINE, SCALE and #200 but no
    // Icons\Line.bmp.
    void pictureLinesComeBack_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("library name") << QByteArray("#0,SCALE:[Scale]SCALE;\r\n");
        QTest::newRow("library picture by number") << QByteArray("#0,#200:[City Wall]CITYWALL;\r\n");
        QTest::newRow("picture file the library also names") << QByteArray("#0,#Icons\\Scale.bmp:[Scale Bar]SB;\r\n");
        QTest::newRow("picture file the library does not have") << QByteArray("#0,#Icons\\Tree.bmp:[Tree]T;\r\n");
        QTest::newRow("missing picture file whose name the library has")
            << QByteArray("#0,#Icons\\Line.bmp:[Line]LINE;\r\n");
        QTest::newRow("missing picture file without extension whose name the library has")
            << QByteArray("#0,#Icons\\Scale:[Scale]SCALE;\r\n");
    }
    void pictureLinesComeBack()
    {
        QFETCH(QByteArray, line);
        DemoHost demo;
        // A header line and a menu line surround the single button line, so the file has all its
        // parts.
        const QByteArray bytes = "#HEADER:\r\n" + line + "&File:\r\n";
        QCOMPARE(demo.readAndWrite(demo.writeFile(QStringLiteral("p.mnu"), bytes)), bytes);
    }

    // Tooltips and commands that hold a tag's field names, its end marks or nothing at
    // all come back as they were: a value is never cut short by its end mark, and a field
    // is never read out of another field's value.
    void buttonTextsComeBack_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a command's name in the tooltip") << QByteArray("#101,X:[see CMD:x]REAL;\r\n");
        QTest::newRow("a semicolon in the tooltip") << QByteArray("#101,X:[Zoom; fast]ZOOMIN;\r\n");
        QTest::newRow("a library mark in the command") << QByteArray("#101,#Icons\\Zoom.bmp:[t]{DLL:1;}X;\r\n");
        QTest::newRow("an index in the tooltip") << QByteArray("#101,X:[see IDX:1 x]Y;\r\n");
        // The library holds SCALE: a library mark read from the command would write it.
        QTest::newRow("a library mark in the command of a picture file the library names")
            << QByteArray("#101,#Icons\\Scale.bmp:[Scale]{DLL:1;}SCALE;\r\n");
        QTest::newRow("a separator's mark in the tooltip") << QByteArray("#101,LINE:[BMP:Separator;]LINE;\r\n");
        // For each kind of text, the same fields go on a library button (#101) and on a
        // picture-file button (#102).
        for (const qvtest::ButtonTexts& t : qvtest::buttonTextsOfEveryKind()) {
            const QByteArray fields = "[" + t.tooltip.toLatin1() + "]" + t.command.toLatin1() + ";\r\n";
            QTest::addRow("%s", t.name) << QByteArray("#101,LINE:" + fields + "#102,#Icons\\Tree.bmp:" + fields);
        }
    }
    void buttonTextsComeBack()
    {
        QFETCH(QByteArray, line);
        DemoHost demo;
        // The neighbouring buttons #100 and #103 show that a text does not disturb the lines
        // around it.
        const QByteArray bytes = "#HEADER:\r\n#100,ARC:[Arc]ARC;\r\n" + line + "#103,BOX:[Box]BOX;\r\n&File:\r\n";
        QCOMPARE(demo.readAndWrite(demo.writeFile(QStringLiteral("t.mnu"), bytes)), bytes);
    }

    // What a write of an unchanged set changes in a file, each alone.
    void whatTheWriterNormalises_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("a header line after the menu lines moves to the top")
            << QByteArray("#A:\r\n#0,LINE:[Line]LINE;\r\n&File:\r\n#B:\r\n&Open: OPEN;\r\n")
            << QByteArray("#A:\r\n#B:\r\n#0,LINE:[Line]LINE;\r\n&File:\r\n&Open: OPEN;\r\n");
        QTest::newRow("another \"#\" line is dropped")
            << QByteArray("#A:\r\n# a comment\r\n#0,LINE:[Line]LINE;\r\n#\r\n&File:\r\n")
            << QByteArray("#A:\r\n#0,LINE:[Line]LINE;\r\n&File:\r\n");
        QTest::newRow("line ends become CR-LF")
            << QByteArray("#A:\n#0,LINE:[Line]LINE;\r#1,ARC:[Arc]ARC;\n&File:\n\n&Open: OPEN;")
            << QByteArray("#A:\r\n#0,LINE:[Line]LINE;\r\n#1,ARC:[Arc]ARC;\r\n&File:\r\n\r\n&Open: OPEN;\r\n");
        QTest::newRow("a bare picture file name is put in the host icon folder")
            << QByteArray("#0,Scale.bmp:[Scale]SCALE;\r\n#1,Tree.BMP:[Tree]TREE;\r\n")
            << QByteArray("#0,#Icons\\Scale.bmp:[Scale]SCALE;\r\n#1,#Icons\\Tree.BMP:[Tree]TREE;\r\n");
        QTest::newRow("button lines come out bar by bar in position order")
            << QByteArray("#100,ARC:[Arc]ARC;\r\n#2,LINE:[Line]LINE;\r\n#0,BOX:[Box]BOX;\r\n")
            << QByteArray("#0,BOX:[Box]BOX;\r\n#2,LINE:[Line]LINE;\r\n#100,ARC:[Arc]ARC;\r\n");
        QTest::newRow("a position number loses its leading zeros and blanks")
            << QByteArray("#007,LINE:[Line]LINE;\r\n# 101,ARC:[Arc]ARC;\r\n")
            << QByteArray("#7,LINE:[Line]LINE;\r\n#101,ARC:[Arc]ARC;\r\n");
        // A picture named Separator is read as a separator, which no line keeps.
        QTest::newRow("a picture named Separator becomes a gap")
            << QByteArray("#0,Separator:[Gap]GAP;\r\n#1,LINE:[Line]LINE;\r\n") << QByteArray("#1,LINE:[Line]LINE;\r\n");
        QTest::newRow("empty lines stay among the menu lines")
            << QByteArray("#A:\r\n\r\n#0,LINE:[Line]LINE;\r\n&File:\r\n\r\n")
            << QByteArray("#A:\r\n#0,LINE:[Line]LINE;\r\n\r\n&File:\r\n\r\n");
    }
    void whatTheWriterNormalises()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, written);
        DemoHost demo;
        // Unlike the other cases, the expected bytes here differ from the input.
        QCOMPARE(demo.readAndWrite(demo.writeFile(QStringLiteral("n.mnu"), original)), written);
    }
};

// Builds a main() that runs each private slot, with each _data slot feeding its rows to the slot
// of the same name.
QTEST_MAIN(TestSetRoundTrip)
#include "tst_setroundtrip.moc"
