/*
 * Checks pathtext, which finds the first character of a path that a code page 1252 file cannot
 * hold, turns it into a sentence naming the file or folder that holds it, and builds the box and
 * the report for such paths. firstUnheld gives that character, and refusalMessage gives the
 * sentence. heldOrRefused and heldOrNamed show at most one "Bad Character" box per call through
 * gMsgHandler, which Prompts collects, and leftOutReport lists files skipped in a listing. Passing
 * pictureline::nameForm() adds a second check, after the code page, for characters that pool and
 * menu lines read as marks; these are reported in a paragraph of their own.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/pathtext.h"
#include "services/core/pictureline.h"
#include "testsupport/qvtest.h"

#include <QTest>

// Paths from the disk that go into the host's files: held in its code page, or refused with
// one box that names the character and the file or folder.
class TestPathText : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a path and the first character firstUnheld reports, or an empty string when
    // the whole path can be held; accented letters and the euro sign pass.
    void firstUnheld_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("first");
        QTest::newRow("held") << QStringLiteral("C:\\Cartes\\Château\\Größe €.bmp") << QString();
        QTest::newRow("arrow in the name") << QStringLiteral("C:\\CC2\\Icons\\Arrow→Tree.bmp") << QStringLiteral("→");
        QTest::newRow("folder before the name") << QStringLiteral("Z:\\home\\u\\集合\\a→.mnu") << QStringLiteral("集");
        // A character outside the basic plane comes back whole, both halves of its surrogate pair,
        // not one half.
        QTest::newRow("outside the basic plane, whole")
            << QStringLiteral("Z:\\tmp\\\U0001F600.bmp") << QStringLiteral("\U0001F600");
        // Characters are judged one at a time: "e" followed by a combining circumflex is not
        // merged into one letter, so U+0302 is reported.
        QTest::newRow("a decomposed accent is not composed")
            << QStringLiteral("C:\\Cha") + QChar(u'e') + QChar(0x0302) + QStringLiteral("teau") << QString(QChar(0x0302));
        // Control characters are refused even though they are plain ASCII.
        QTest::newRow("tab") << QStringLiteral("C:\\a\tb.bmp") << QStringLiteral("\t");
        QTest::newRow("line break") << QStringLiteral("C:\\a\nb.bmp") << QStringLiteral("\n");
        QTest::newRow("delete character") << QStringLiteral("C:\\a") + QChar(0x7F) << QString(QChar(0x7F));
        // U+0081 is refused even though the code page keeps a byte for it, because it is a control
        // character.
        QTest::newRow("C1 control at a byte the code page keeps")
            << QStringLiteral("C:\\a\u0081b.bmp") << QStringLiteral("\u0081");
        // The scan runs left to right over the whole path, so a control in a folder name is found
        // before a lacked character further on.
        QTest::newRow("C1 control before a lacked character")
            << QStringLiteral("C:\\a\u009D\\b→.bmp") << QStringLiteral("\u009D");
        // Position alone decides between a lacked character and a control: the arrow comes first,
        // so it is reported.
        QTest::newRow("the first of a control and a lacked character")
            << QStringLiteral("C:\\→\\a\tb") << QStringLiteral("→");
        // U+F05C in the path marks a backslash inside a native name; it is reported as "\", the
        // character the user sees.
        QTest::newRow("a native name's backslash, held as its stand-in") << QStringLiteral("C:\\CC2\\Icons\\Back")
                + QChar(0xF05C) + QStringLiteral("slash.bmp") << QStringLiteral("\\");
        QTest::newRow("empty") << QString() << QString();
    }
    void firstUnheld()
    {
        QFETCH(QString, path);
        QFETCH(QString, first);
        QCOMPARE(pathtext::firstUnheld(path), first);
    }

    // Every message ends with the same code page tail except for the backslash rows, which say
    // instead that the saved paths read "\" as the end of a folder's name.
    void refusalNamesTheCharacterAndTheFileOrFolder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString tail = QStringLiteral(", and the files this name is saved in hold only Western European "
                                            "characters (Windows code page 1252).");
        QTest::newRow("a file's name") << QStringLiteral("C:\\CC2\\Icons\\Arrow→Tree.bmp") << int(pathtext::Kind::File)
                                       << QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the file "
                                                         "C:\\CC2\\Icons\\Arrow→Tree.bmp")
                + tail;
        QTest::newRow("a folder on the way to a file")
            << QStringLiteral("Z:\\home\\u\\Kart→en\\Sub\\mine.mnu") << int(pathtext::Kind::File)
            << QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the folder Z:\\home\\u\\Kart→en")
                + tail;
        // With Kind::Folder, the chosen folder itself is named.
        QTest::newRow("a folder chosen") << QStringLiteral("C:\\CC2→") << int(pathtext::Kind::Folder)
                                         << QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the "
                                                           "folder C:\\CC2→")
                + tail;
        // A character outside the basic plane is shown whole, with a five-digit code point.
        QTest::newRow("a character outside the basic plane")
            << QStringLiteral("C:\\a\U0001F600.bmp") << int(pathtext::Kind::File)
            << QStringLiteral("\"\U0001F600\" (U+1F600) cannot be used: it is in the name of the file C:\\a\U0001F600.bmp")
                + tail;
        // A control character is not quoted; the sentence calls it "A control character" and gives
        // only its code point.
        QTest::newRow("a control character by its number")
            << QStringLiteral("C:\\a\tb.bmp") << int(pathtext::Kind::File)
            << QStringLiteral("A control character (U+0009) cannot be used: it is in the name of the file C:\\a\tb.bmp")
                + tail;
        // A C1 control in a folder names the folder, cut just as for any other character.
        QTest::newRow("a C1 control character by its number")
            << QStringLiteral("C:\\Maps\u0090\\a.bmp") << int(pathtext::Kind::File)
            << QStringLiteral("A control character (U+0090) cannot be used: it is in the name of the folder C:\\Maps\u0090")
                + tail;
        // The message prints the path with U+F05C shown as "\", as the user knows it, and uses the
        // folder-ending tail instead of the code page one.
        QTest::newRow("a native name's backslash")
            << QStringLiteral("C:\\CC2\\Icons\\Back") + QChar(0xF05C) + QStringLiteral("slash.bmp")
            << int(pathtext::Kind::File)
            << QStringLiteral(
                   "\"\\\" (U+005C) cannot be used: it is in the name of the file C:\\CC2\\Icons\\Back\\slash.bmp, "
                   "and the paths of the files this name is saved in read \"\\\" as the end of a folder's "
                   "name.");
        // Here U+F05C sits in a folder, so the folder is named up to its end, printed as a\b.
        QTest::newRow("a folder whose native name holds a backslash")
            << QStringLiteral("Z:\\home\\u\\a") + QChar(0xF05C) + QStringLiteral("b\\Tree.bmp")
            << int(pathtext::Kind::File)
            << QStringLiteral(
                   "\"\\\" (U+005C) cannot be used: it is in the name of the folder Z:\\home\\u\\a\\b, and the "
                   "paths of the files this name is saved in read \"\\\" as the end of a folder's name.");
    }
    void refusalNamesTheCharacterAndTheFileOrFolder()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QCOMPARE(pathtext::refusalMessage(path, pathtext::Kind(kind)), message);
    }

    // One box for a choice of several paths, naming the first that cannot be held; none for
    // paths that can.
    void heldOrRefusedShowsOneBox()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        // The boxes reach Prompts with a CMessageHandler set in gMsgHandler; the global is reset
        // at the end of the test.
        gMsgHandler = std::make_unique<CMessageHandler>();
        QVERIFY(pathtext::heldOrRefused(
            QStringList{QStringLiteral("C:\\Château\\a.bmp"), QStringLiteral("C:\\Größe.bmp")}, pathtext::Kind::File));
        QVERIFY(prompts.boxes.isEmpty());
        // The second and third paths both fail, but only one box appears, and it names C:\a→.bmp,
        // the first refused path.
        QVERIFY(!pathtext::heldOrRefused(QStringList{QStringLiteral("C:\\ok.bmp"), QStringLiteral("C:\\a→.bmp"),
                                             QStringLiteral("C:\\b✓.bmp")},
            pathtext::Kind::File));
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.at(0).title, QStringLiteral("Bad Character"));
        QCOMPARE(prompts.boxes.at(0).text, pathtext::refusalMessage(QStringLiteral("C:\\a→.bmp"), pathtext::Kind::File));
        // Only the low byte of the style is compared, so any flags above it do not affect the
        // check.
        QCOMPARE(prompts.boxes.at(0).style & 0xFF, int(modPrompt::vbInformation));
        // The single-path overload with Kind::Folder adds its own second box.
        QVERIFY(!pathtext::heldOrRefused(QStringLiteral("C:\\CC2→"), pathtext::Kind::Folder));
        QCOMPARE(prompts.boxes.size(), 2);
        gMsgHandler.reset();
    }

    void leftOutReportNamesEachFile()
    {
        // An empty list gives an empty string, not a bare heading.
        QCOMPARE(pathtext::leftOutReport({}), QString());
        // A heading, then one line per file with its character, joined by CRLF with no break after
        // the last line.
        QCOMPARE(pathtext::leftOutReport({QStringLiteral("C:\\CC2\\Icons\\Arrow→Tree.bmp"),
                     QStringLiteral("C:\\CC2\\Icons\\Done✓.bmp")}),
            QStringLiteral("Left out, as their names would be saved in files that hold only Western European "
                           "characters (Windows code page 1252):\r\n"
                           "C:\\CC2\\Icons\\Arrow→Tree.bmp: \"→\" (U+2192)\r\n"
                           "C:\\CC2\\Icons\\Done✓.bmp: \"✓\" (U+2713)"));
        // A control character is listed by its code point, as in the refusal sentence.
        QCOMPARE(pathtext::leftOutReport({QStringLiteral("C:\\CC2\\System\\Menu\u008D.mnc")}),
            QStringLiteral("Left out, as their names would be saved in files that hold only Western European "
                           "characters (Windows code page 1252):\r\n"
                           "C:\\CC2\\System\\Menu\u008D.mnc: A control character (U+008D)"));
    }

    // A native name's "\\" has a paragraph of its own in a listing's report, beside the code
    // page's and a form's marks, with the path as the user knows it.
    void leftOutReportNamesANativeNamesBackslash()
    {
        const QString back = QStringLiteral("C:\\CC2\\Icons\\Back") + QChar(0xF05C) + QStringLiteral("slash.bmp");
        const QString arrow = QStringLiteral("C:\\CC2\\Icons\\Arrow→Tree.bmp");
        const QString bracket = QStringLiteral("C:\\CC2\\Icons\\Puits[1].bmp");
        const QString backslash = QStringLiteral("Left out, as the paths of the files their names would be saved in "
                                                 "read \"\\\" as the end of a folder's name:\r\n"
                                                 "C:\\CC2\\Icons\\Back\\slash.bmp: \"\\\" (U+005C)");
        // Without a form, a lone backslash path gets only the backslash paragraph.
        QCOMPARE(pathtext::leftOutReport({back}), backslash);
        // With the form, the paragraphs come in a fixed order: code page, then backslash, then the
        // form's marks, separated by a blank line. This order holds even though the input lists
        // the bracket first and the arrow last.
        QCOMPARE(pathtext::leftOutReport({bracket, back, arrow}, pictureline::nameForm()),
            QStringLiteral("Left out, as their names would be saved in files that hold only Western European "
                           "characters (Windows code page 1252):\r\n"
                           "C:\\CC2\\Icons\\Arrow→Tree.bmp: \"→\" (U+2192)\r\n\r\n")
                + backslash
                + QStringLiteral("\r\n\r\nLeft out, as the pool and menu lines their names would be saved in read "
                                 "these characters as marks of their own:\r\n"
                                 "C:\\CC2\\Icons\\Puits[1].bmp: \"[\" (U+005B)"));
    }

    // A form's marks, after the code page: each path the choice holds is taken one by one,
    // those that cannot be held are named in one box, a sentence each, and the others come
    // back in their order. A listing's report gives the files left out for the form's marks
    // a paragraph of their own.
    void aLineFormsMarksAfterTheCodePage()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        gMsgHandler = std::make_unique<CMessageHandler>();
        const QString arrow = QStringLiteral("C:\\Pics\\Arrow→Tree.bmp");
        const QString bracket = QStringLiteral("C:\\Pics\\Puits[1].bmp");
        // "[" and spaces in a folder name, and a space in the file name, pass: the form's marks
        // count only in the file name itself.
        const QStringList held{QStringLiteral("C:\\Pics\\Tree.bmp"), QStringLiteral("C:\\Pics [1]\\Moulin 2.bmp")};
        // When every path passes, the same list comes back and no box is shown.
        QCOMPARE(pathtext::heldOrNamed(held, pathtext::Kind::File, pictureline::nameForm()), held);
        QVERIFY(prompts.boxes.isEmpty());

        // Held paths return in their original order, and the two refused ones are named in one
        // box, a sentence each, separated by a blank line.
        QCOMPARE(pathtext::heldOrNamed(
                     {held.at(0), arrow, bracket, held.at(1)}, pathtext::Kind::File, pictureline::nameForm()),
            held);
        QCOMPARE(prompts.boxes.size(), 1);
        QCOMPARE(prompts.boxes.at(0).title, QStringLiteral("Bad Character"));
        QCOMPARE(prompts.boxes.at(0).text,
            QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the file C:\\Pics\\Arrow→Tree.bmp, "
                           "and the files this name is saved in hold only Western European characters (Windows code "
                           "page 1252).\r\n\r\n"
                           "\"[\" (U+005B) cannot be used: it is in the name of the file C:\\Pics\\Puits[1].bmp, and "
                           "the pool and menu lines this name is saved in read \"[\" as the start of the picture's "
                           "tooltip."));
        QCOMPARE(prompts.boxes.at(0).style & 0xFF, int(modPrompt::vbInformation));

        // With the form, the bracket path alone is refused in a second box.
        QVERIFY(!pathtext::heldOrRefused(bracket, pathtext::Kind::File, pictureline::nameForm()));
        QCOMPARE(prompts.boxes.size(), 2);
        // Without the form the code page holds "[", so the same path passes and no box is added.
        QVERIFY(pathtext::heldOrRefused(bracket, pathtext::Kind::File));
        QCOMPARE(prompts.boxes.size(), 2);
        gMsgHandler.reset();

        const QString head = QStringLiteral("Left out, as their names would be saved in files that hold only Western "
                                            "European characters (Windows code page 1252):\r\n");
        const QString marks = QStringLiteral("Left out, as the pool and menu lines their names would be saved in read "
                                             "these characters as marks of their own:\r\n");
        QCOMPARE(pathtext::leftOutReport({}, pictureline::nameForm()), QString());
        // The code page paragraph comes first even though the bracket path is listed first; within
        // the marks paragraph, files keep their input order, "[" then "#".
        QCOMPARE(pathtext::leftOutReport(
                     {bracket, arrow, QStringLiteral("C:\\Pics\\Moulin #2.bmp")}, pictureline::nameForm()),
            head + QStringLiteral("C:\\Pics\\Arrow→Tree.bmp: \"→\" (U+2192)\r\n\r\n") + marks
                + QStringLiteral("C:\\Pics\\Puits[1].bmp: \"[\" (U+005B)\r\n"
                                 "C:\\Pics\\Moulin #2.bmp: \"#\" (U+0023)"));
        // When only the form's marks refuse, the report is that paragraph alone, with no code page
        // heading.
        QCOMPARE(pathtext::leftOutReport({bracket}, pictureline::nameForm()),
            marks + QStringLiteral("C:\\Pics\\Puits[1].bmp: \"[\" (U+005B)"));
        // For a path the code page already refuses, adding the form changes nothing in the report.
        QCOMPARE(pathtext::leftOutReport({arrow}, pictureline::nameForm()), pathtext::leftOutReport({arrow}));
    }
};

QTEST_MAIN(TestPathText)
#include "tst_pathtext.moc"
