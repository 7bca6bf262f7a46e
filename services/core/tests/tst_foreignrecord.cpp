/*
 * Checks how a button record dropped from outside is judged before it enters the host's files.
 * judge checks a Record against the parts the drop writes (Whole, Picture or Texts) and returns a
 * Verdict: either the tooltip and command as they would enter, or a refusal message and title.
 * judgeDragText does the same for tag text with the keys held, and partsToCheck picks the parts
 * from the record's source and the keys. enter shows the first refusal in one box. The helpers
 * below rebuild the expected box texts, so each row names only the character, its code and the
 * value it sits in.
 */
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/foreignrecord.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QTest>

// A button record dropped from outside the program enters the host's files as typed text
// does: its picture's path and names are held or the drop is refused with one box naming the
// character and the file; its tooltip and command become one line, or refuse the drop for a
// character the code page lacks; a "]" in its tooltip refuses it as the tooltip box does.
namespace {

// The tail shared by every code-page refusal, both for names and for texts.
const QString kCodePage = QStringLiteral("only Western European characters (Windows code page 1252).");

// The expected text when a path, picture name or key holds a character the code page lacks. It
// gives the quoted character, its U+ code, and the whole value that holds it.
QString pictureRefusal(const QString& character, const QString& point, const QString& name)
{
    return QLatin1Char('"') + character + QStringLiteral("\" (") + point
        + QStringLiteral(") cannot be used: it is in the name of the file ") + name
        + QStringLiteral(", and the files this name is saved in hold ") + kCodePage;
}

// The expected text when a name holds a mark that pool and menu lines read specially. kind is
// "file" or "folder", and reads says what the mark would be read as.
QString markRefusal(
    const QString& character, const QString& point, const QString& kind, const QString& name, const QString& reads)
{
    return QLatin1Char('"') + character + QStringLiteral("\" (") + point
        + QStringLiteral(") cannot be used: it is in the name of the ") + kind + QLatin1Char(' ') + name
        + QStringLiteral(", and the pool and menu lines this name is saved in read \"") + character
        + QStringLiteral("\" as ") + reads + QLatin1Char('.');
}

// The expected text for a tooltip or command character the code page lacks. It has the same
// wording as filetext::refusalMessage.
QString textRefusal(const QString& character, const QString& point)
{
    return QLatin1Char('"') + character + QStringLiteral("\" (") + point
        + QStringLiteral(") cannot be used: the files this text is saved in hold ") + kCodePage;
}

// The record of the table's rows: an arrow picture of a host's icon folder.
foreignrecord::Record held()
{
    // Every row starts from this record and changes at most one field. An accepted row therefore
    // expects tooltip "arrow" and command "ARR" unless it changed one of them.
    return {QStringLiteral("ARR"), QStringLiteral("Arrow"), QStringLiteral("#Icons\\Arrow.bmp"),
        QStringLiteral("arrow"), QStringLiteral("ARR")};
}

}  // namespace

class TestForeignRecord : public QObject
{
    Q_OBJECT
private slots:
    // judge sets the host folder global on every row, so the globals are reset after each test.
    void cleanup() { resetServiceGlobals(); }

    // field is the one field a row changes (empty for none), and parts are the parts the drop
    // writes. tip and cmd are compared only when the record is taken.
    void judge_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("tip");  // as it enters, when taken
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("message");  // "" when taken
        QTest::addColumn<QString>("title");

        const int whole = foreignrecord::Whole;
        const QString bad = QStringLiteral("Bad Character");
        const QString arrowPath = QStringLiteral("#Icons\\Arrow→Tree.bmp");
        const QString arrow = QStringLiteral("→");
        QTest::newRow("as held") << QString() << QString() << whole << "arrow"
                                 << "ARR" << QString() << QString();
        QTest::newRow("Château in the path") << "BMPPATH"
                                             << "#Icons\\Château.bmp" << whole << "arrow"
                                             << "ARR" << QString() << QString();
        QTest::newRow("Größe as the name") << "BMP"
                                           << "Größe" << whole << "arrow"
                                           << "ARR" << QString() << QString();
        QTest::newRow("Größe as the key") << "KEY"
                                          << "GRÖSSE" << whole << "arrow"
                                          << "ARR" << QString() << QString();
        QTest::newRow("Château in the tooltip") << "TIP"
                                                << "Château € 5" << whole << "Château € 5"
                                                << "ARR" << QString() << QString();
        // The tooltip enters as typed text does: the letter and its combining accent come out
        // composed as Château.
        QTest::newRow("a decomposed Château in the tooltip")
            << "TIP" << QStringLiteral("Cha") + QChar(0x0302) + QStringLiteral("teau") << whole << "Château"
            << "ARR" << QString() << QString();

        // A code-page refusal in the path names the whole path, not just the file name.
        QTest::newRow("arrow in the path") << "BMPPATH" << arrowPath << whole << QString() << QString()
                                           << pictureRefusal(arrow, QStringLiteral("U+2192"), arrowPath) << bad;
        QTest::newRow("arrow in the name")
            << "BMP"
            << "Arrow→Tree" << whole << QString() << QString()
            << pictureRefusal(arrow, QStringLiteral("U+2192"), QStringLiteral("Arrow→Tree")) << bad;
        QTest::newRow("arrow in the key")
            << "KEY"
            << "ARR→" << whole << QString() << QString()
            << pictureRefusal(arrow, QStringLiteral("U+2192"), QStringLiteral("ARR→")) << bad;
        // A control character is not quoted. The message calls it "A control character" and gives
        // its code.
        QTest::newRow("a bell in the path")
            << "BMPPATH"
            << "#Icons\\A\aB.bmp" << whole << QString() << QString()
            << QStringLiteral("A control character (U+0007) cannot be used: it is in the name of the file "
                              "#Icons\\A\aB.bmp, and the files this name is saved in hold ")
                + kCodePage
            << bad;
        // A refusal in the tooltip or command names only the character, in the wording used for
        // texts.
        QTest::newRow("arrow in the tooltip")
            << "TIP"
            << "arrow → tree" << whole << QString() << QString() << textRefusal(arrow, QStringLiteral("U+2192")) << bad;
        QTest::newRow("arrow in the command")
            << "CMD"
            << "ARR→" << whole << QString() << QString() << textRefusal(arrow, QStringLiteral("U+2192")) << bad;
        QTest::newRow("outside the basic plane in the command")
            << "CMD"
            << "ARR \U0001F600" << whole << QString() << QString()
            << textRefusal(QStringLiteral("\U0001F600"), QStringLiteral("U+1F600")) << bad;

        // Controls in a tooltip are blanked, not refused: "t\ai\x1Ap" enters as "t i p".
        QTest::newRow("bell and end-of-file mark in the tooltip") << "TIP"
                                                                  << "t\ai\x1Ap" << whole << "t i p"
                                                                  << "ARR" << QString() << QString();
        // The tab and the CR-LF in the command each become one blank, giving ARR X Y.
        QTest::newRow("tab and line break in the command") << "CMD"
                                                           << "ARR\tX\r\nY" << whole << "arrow"
                                                           << "ARR X Y" << QString() << QString();
        QTest::newRow("NUL and DEL in the tooltip")
            << "TIP" << QStringLiteral("a") + QChar(0) + QStringLiteral("b\x7F") << whole << "a b "
            << "ARR" << QString() << QString();
        // "]" refuses a tooltip under its own title, Bad Tooltip. The next row shows that "]" is
        // kept in a command.
        QTest::newRow("']' in the tooltip")
            << "TIP"
            << "arrow]X" << whole << QString() << QString() << "']' cannot be used in a tooltip"
            << "Bad Tooltip";
        QTest::newRow("']' in the command") << "CMD"
                                            << "{|X]}ARR" << whole << "arrow"
                                            << "{|X]}ARR" << QString() << QString();

        // A path or name holding a mark of the pool and button lines would be read back as
        // another picture; a path under the host folder is written with "#" for the folder.
        const QString tipStart = QStringLiteral("the start of the picture's tooltip");
        const QString file = QStringLiteral("file");
        // "[" in the path would read as the start of the picture's tooltip, so the refusal names
        // the path and that reading.
        QTest::newRow("[ in the path") << "BMPPATH"
                                       << "#Icons\\Puits[1].bmp" << whole << QString() << QString()
                                       << markRefusal(QStringLiteral("["), QStringLiteral("U+005B"), file,
                                              QStringLiteral("#Icons\\Puits[1].bmp"), tipStart)
                                       << bad;
        QTest::newRow("] in the path") << "BMPPATH"
                                       << "#Icons\\Maison]crochet.bmp" << whole << QString() << QString()
                                       << markRefusal(QStringLiteral("]"), QStringLiteral("U+005D"), file,
                                              QStringLiteral("#Icons\\Maison]crochet.bmp"),
                                              QStringLiteral("the end of the picture's tooltip"))
                                       << bad;
        // "#" is taken only as the leading mark for the host folder. A second "#" later in the
        // path is refused.
        QTest::newRow("# in the path after its mark")
            << "BMPPATH"
            << "#Icons\\Moulin #2.bmp" << whole << QString() << QString()
            << markRefusal(QStringLiteral("#"), QStringLiteral("U+0023"), file, QStringLiteral("#Icons\\Moulin #2.bmp"),
                   QStringLiteral("the CC2 folder"))
            << bad;
        // "$" is refused in a path outside the host folder. Rows 755 and 758 accept it after the
        // "#" mark, or under the host folder written in another letter case.
        QTest::newRow("$ in a path outside the host folder")
            << "BMPPATH"
            << "C:\\Art\\Cost$.bmp" << whole << QString() << QString()
            << markRefusal(QStringLiteral("$"), QStringLiteral("U+0024"), file, QStringLiteral("C:\\Art\\Cost$.bmp"),
                   QStringLiteral("the CC2 folder"))
            << bad;
        // A mark in a folder of the path names that folder, C:\CC2\Icons [1], and calls it a
        // folder rather than a file.
        QTest::newRow("[ in a folder of the path")
            << "BMPPATH"
            << "C:\\CC2\\Icons [1]\\Arrow.bmp" << whole << QString() << QString()
            << markRefusal(QStringLiteral("["), QStringLiteral("U+005B"), QStringLiteral("folder"),
                   QStringLiteral("C:\\CC2\\Icons [1]"), tipStart)
            << bad;
        QTest::newRow("[ in the name") << "BMP"
                                       << "Puits[1]" << whole << QString() << QString()
                                       << markRefusal(QStringLiteral("["), QStringLiteral("U+005B"), file,
                                              QStringLiteral("Puits[1]"), tipStart)
                                       << bad;
        QTest::newRow("# in the key") << "KEY"
                                      << "MOULIN #2" << whole << QString() << QString()
                                      << markRefusal(QStringLiteral("#"), QStringLiteral("U+0023"), file,
                                             QStringLiteral("MOULIN #2"), QStringLiteral("the CC2 folder"))
                                      << bad;
        QTest::newRow("$ after the # mark") << "BMPPATH"
                                            << "#Icons\\Cost$.bmp" << whole << "arrow"
                                            << "ARR" << QString() << QString();
        QTest::newRow("$ in a path under the host folder") << "BMPPATH"
                                                           << "c:\\cc2\\Icons\\Cost$.bmp" << whole << "arrow"
                                                           << "ARR" << QString() << QString();
        // A "#" followed by a number is accepted as the path and as the key.
        QTest::newRow("a library picture's number as the path") << "BMPPATH"
                                                                << "#101" << whole << "arrow"
                                                                << "ARR" << QString() << QString();
        QTest::newRow("a library picture's number as the key") << "KEY"
                                                               << "#101" << whole << "arrow"
                                                               << "ARR" << QString() << QString();
        QTest::newRow("Moulin 2 as the name") << "BMP"
                                              << "Moulin 2" << whole << "arrow"
                                              << "ARR" << QString() << QString();
        // The command scan takes the tooltip and the command into the master command list,
        // whose fields a backtick separates; a picture's name becomes its tooltip when it has
        // none. A backtick in a folder of the path reaches neither.
        const QString tickReason = QStringLiteral(": the command lists use it to separate their fields.");
        const QString nameReads = QStringLiteral(
            ", and this name becomes the picture's tooltip, whose line in the command list reads \"`\" as the end of "
            "a field.");
        const QString tickInName = QStringLiteral("\"`\" (U+0060) cannot be used: it is in the name of the file ");
        // A backtick in the tooltip is refused under Bad Tooltip, and one in the command under Bad
        // Character, for the same reason.
        QTest::newRow("backtick in the tooltip")
            << "TIP"
            << "MountainsX`Y" << whole << QString() << QString()
            << QStringLiteral("A backtick (`) cannot be used in a tooltip") + tickReason << "Bad Tooltip";
        QTest::newRow("backtick in the command")
            << "CMD"
            << "INSSYM A`B" << whole << QString() << QString()
            << QStringLiteral("A backtick (`) cannot be used in a command") + tickReason << bad;
        // A backtick in the path's file name, or in the picture name, is refused because that name
        // may become the tooltip. Row 793 accepts one in a folder of the path.
        QTest::newRow("backtick in the file's name of the path")
            << "BMPPATH"
            << "#Icons\\Tick`a.bmp" << whole << QString() << QString()
            << tickInName + QStringLiteral("#Icons\\Tick`a.bmp") + nameReads << bad;
        QTest::newRow("backtick in the name")
            << "BMP"
            << "Tick`a" << whole << QString() << QString() << tickInName + QStringLiteral("Tick`a") + nameReads << bad;
        QTest::newRow("backtick in a folder of the path") << "BMPPATH"
                                                          << "C:\\Art`s\\Arrow.bmp" << whole << "arrow"
                                                          << "ARR" << QString() << QString();
        // A picture-only drop does not check the tooltip, so the backtick passes and the tip comes
        // back unchanged.
        QTest::newRow("backtick in the tooltip, picture only") << "TIP"
                                                               << "a`b" << int(foreignrecord::Picture) << "a`b"
                                                               << "ARR" << QString() << QString();
        // A text-only drop does not check the picture name, so the same backtick, refused under
        // Whole, passes.
        QTest::newRow("backtick in the name, texts only") << "BMP"
                                                          << "Tick`a" << int(foreignrecord::Texts) << "arrow"
                                                          << "ARR" << QString() << QString();
        QTest::newRow("[ in the path, texts only") << "BMPPATH"
                                                   << "#Icons\\Puits[1].bmp" << int(foreignrecord::Texts) << "arrow"
                                                   << "ARR" << QString() << QString();

        // Only what the drop writes is checked: a text-only drop takes no picture name, a
        // picture-only drop no text.
        QTest::newRow("arrow in the path, texts only") << "BMPPATH" << arrowPath << int(foreignrecord::Texts) << "arrow"
                                                       << "ARR" << QString() << QString();
        // In a picture-only drop the tooltip is returned exactly as given: the arrow, "]" and the
        // bell are neither refused nor blanked.
        QTest::newRow("arrow in the tooltip, picture only")
            << "TIP"
            << "arrow → tree" << int(foreignrecord::Picture) << "arrow → tree"
            << "ARR" << QString() << QString();
        QTest::newRow("']' and a bell in the tooltip, picture only") << "TIP"
                                                                     << "a]\a" << int(foreignrecord::Picture) << "a]\a"
                                                                     << "ARR" << QString() << QString();
        QTest::newRow("arrow in the key, texts only") << "KEY"
                                                      << "ARR→" << int(foreignrecord::Texts) << "arrow"
                                                      << "ARR" << QString() << QString();
        // A text-only drop still checks the command, so its arrow refuses the drop.
        QTest::newRow("arrow in the command, texts only")
            << "CMD"
            << "ARR→" << int(foreignrecord::Texts) << QString() << QString()
            << textRefusal(arrow, QStringLiteral("U+2192")) << bad;
    }
    void judge()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, parts);
        QFETCH(QString, tip);
        QFETCH(QString, cmd);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // The host folder is set before judging, so that paths under C:\CC2 are told apart from
        // paths outside it.
        gsCC2Path = QStringLiteral("C:\\CC2");
        foreignrecord::Record r = held();
        // The pointers line up with the names, so a row's field name picks the member to
        // overwrite.
        QString* fields[] = {&r.key, &r.bmp, &r.bmpPath, &r.tip, &r.cmd};
        const QStringList names{QStringLiteral("KEY"), QStringLiteral("BMP"), QStringLiteral("BMPPATH"),
            QStringLiteral("TIP"), QStringLiteral("CMD")};
        if (!field.isEmpty())
            *fields[names.indexOf(field)] = value;

        const foreignrecord::Verdict v = foreignrecord::judge(r, parts);
        QCOMPARE(v.message, message);
        QCOMPARE(v.title, title);
        // taken must be true exactly when the message is empty.
        QCOMPARE(v.taken(), message.isEmpty());
        if (v.taken()) {
            QCOMPARE(v.tip, tip);
            QCOMPARE(v.cmd, cmd);
        }
    }

    // A drag text is judged for what a drop with the keys held writes: Shift alone the
    // picture, Alt alone the texts, anything else both. A text that names no picture is left
    // to the targets' own rules.
    void dragTextsAreJudgedForTheKeysHeld_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("taken");
        const QString badPath = QStringLiteral("KEY:ARR;BMPPATH:#Icons\\Arrow→Tree.bmp;TIP:arrow;CMD:ARR`");
        const QString badTip = QStringLiteral("KEY:ARR;BMP:Arrow;TIP:arrow→;CMD:ARR`");
        // The rows use shift as a key mask: 1 Shift, 2 Ctrl, 4 Alt. A bad path is refused unless
        // Alt alone drops only the texts. A bad tooltip is refused unless Shift alone drops only
        // the picture. Shift with Alt checks both.
        QTest::newRow("bad path, no key") << badPath << 0 << false;
        QTest::newRow("bad path, Ctrl") << badPath << 2 << false;
        QTest::newRow("bad path, Shift") << badPath << 1 << false;
        QTest::newRow("bad path, Alt") << badPath << 4 << true;
        QTest::newRow("bad path, Shift and Ctrl") << badPath << 3 << false;
        QTest::newRow("bad tooltip, Shift") << badTip << 1 << true;
        QTest::newRow("bad tooltip, Alt") << badTip << 4 << false;
        QTest::newRow("bad tooltip, Shift and Alt") << badTip << 5 << false;
        // Text with no BMP or BMPPATH field names no picture, so it is taken whatever characters
        // it holds.
        QTest::newRow("words naming no picture") << QStringLiteral("arrow → tree") << 0 << true;
        QTest::newRow("a key and no picture") << QStringLiteral("KEY:ARR;TIP:arrow→;") << 0 << true;
    }
    void dragTextsAreJudgedForTheKeysHeld()
    {
        QFETCH(QString, text);
        QFETCH(int, shift);
        QFETCH(bool, taken);
        QCOMPARE(foreignrecord::judgeDragText(text, shift).taken(), taken);
    }

    // What the drops on a bar and on the pool check of a record, by its source.
    void partsToCheck_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("fromOutside");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("parts");
        const int whole = foreignrecord::Whole;
        const int picture = foreignrecord::Picture;
        const int texts = foreignrecord::Texts;
        // From outside, the keys alone pick the parts, whatever the source field says, even when
        // that field is empty or HOLD.
        QTest::newRow("from outside, plain") << "BAR" << true << 0 << whole;
        QTest::newRow("from outside, Shift") << "POOL" << true << 1 << picture;
        QTest::newRow("from outside, Alt") << QString() << true << 4 << texts;
        QTest::newRow("from outside, SRC HOLD, Alt") << "HOLD" << true << 4 << texts;
        // A record from the holder is checked for its picture only, whatever keys are held, except
        // Alt, which checks nothing.
        QTest::newRow("holder, plain") << "HOLD" << false << 0 << picture;
        QTest::newRow("holder, Ctrl") << "HOLD" << false << 2 << picture;
        QTest::newRow("holder, Shift") << "HOLD" << false << 1 << picture;
        QTest::newRow("holder, Alt") << "HOLD" << false << 4 << 0;
        // Records from a bar button, a pool picture or Add Icons need no check: 0 parts.
        QTest::newRow("a bar button") << "BAR" << false << 0 << 0;
        QTest::newRow("a pool picture, Shift") << "POOL" << false << 1 << 0;
        QTest::newRow("Add Icons") << "ADD" << false << 0 << 0;
    }
    void partsToCheck()
    {
        QFETCH(QString, source);
        QFETCH(bool, fromOutside);
        QFETCH(int, shift);
        QFETCH(int, parts);
        QCOMPARE(foreignrecord::partsToCheck(source, fromOutside, shift), parts);
    }

    // The first field that refuses names the box: the picture's path before its texts.
    void theFirstRefusalIsTheOneBox()
    {
        qvtest::ProgramFolder pf;
        // prompts.boxes records each box shown, so the test can count the boxes and read their
        // titles and texts.
        qvtest::Prompts prompts;
        gMsgHandler = std::make_unique<CMessageHandler>();
        foreignrecord::Record r = held();
        // The unchanged record is taken with no keys held, and no box appears.
        QVERIFY(foreignrecord::enter(r, foreignrecord::partsFor(0)).taken());
        QVERIFY(prompts.boxes.isEmpty());

        // The path, tooltip and command now all refuse. The path's arrow is the only one reported,
        // in a single box.
        r.bmpPath = QStringLiteral("#Icons\\Arrow→Tree.bmp");
        r.tip = QStringLiteral("a]b ✓");
        r.cmd = QStringLiteral("\U0001F600");
        const foreignrecord::Verdict v = foreignrecord::enter(r, foreignrecord::partsFor(0));
        QVERIFY(!v.taken());
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.at(0).title, QStringLiteral("Bad Character"));
        QCOMPARE(prompts.boxes.at(0).text, pictureRefusal(QStringLiteral("→"), QStringLiteral("U+2192"), r.bmpPath));
        // The box's style, masked to its low byte, must equal vbInformation.
        QCOMPARE(prompts.boxes.at(0).style & 0xFF, int(modPrompt::vbInformation));

        // Of the texts (a text-only drop: Alt), the tooltip's character comes before its "]"
        // and before the command.
        QVERIFY(!foreignrecord::enter(r, foreignrecord::partsFor(4)).taken());
        QCOMPARE(prompts.boxes.size(), 2);
        // The tooltip's ✓ is reported, not its "]" and not the command's character.
        QCOMPARE(prompts.boxes.at(1).text, textRefusal(QStringLiteral("✓"), QStringLiteral("U+2713")));
        // The handler made above is released, so later tests start without it.
        gMsgHandler.reset();
    }
};

QTEST_MAIN(TestForeignRecord)
#include "tst_foreignrecord.moc"
