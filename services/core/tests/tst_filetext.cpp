/*
 * Checks the rules for text typed into entries saved in Windows code page 1252 files. oneLine
 * turns each line break and each control character into one blank, with CR-LF counted as a single
 * break. firstUnheld gives the first character the code page cannot hold, or an empty string.
 * enter and enterLines compose accents, refuse the whole entry over such a character, and
 * otherwise return the one-line form, or the file form that keeps CR-LF and tabs. refusalMessage
 * and refusalTitle build the box that names the character.
 */
#include "services/core/filetext.h"

#include <QTest>

// The rule for text entered into a one-line box whose text goes into a file line: one line,
// in the host's code page.
class TestFileText : public QObject
{
    Q_OBJECT
private slots:
    // Each break or control becomes exactly one blank, so a CR directly followed by LF is the only
    // pair that shrinks. LF then CR is two breaks, so "a\n\rb" gives "a  b", and "a\r\n\r\nb"
    // gives two blanks as well.
    void oneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QStringLiteral("Circle") << QStringLiteral("Circle");
        QTest::newRow("CR-LF is one break") << QStringLiteral("Ci\r\nrcle") << QStringLiteral("Ci rcle");
        QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a b");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a b");
        QTest::newRow("LF-CR is two") << QStringLiteral("a\n\rb") << QStringLiteral("a  b");
        QTest::newRow("two breaks") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a  b");
        QTest::newRow("tab") << QStringLiteral("rc\tle") << QStringLiteral("rc le");
        QTest::newRow("vertical tab and form feed") << QStringLiteral("a\vb\fc") << QStringLiteral("a b c");
        // The Unicode breaks U+0085, U+2028 and U+2029 are counted as line breaks too, each
        // becoming a blank.
        QTest::newRow("next line, line and paragraph separators") << QStringLiteral("a") + QChar(0x85)
                + QStringLiteral("b") + QChar(0x2028) + QStringLiteral("c") + QChar(0x2029)
                + QStringLiteral("d") << QStringLiteral("a b c d");
        QTest::newRow("break at the ends") << QStringLiteral("\r\nab\n") << QStringLiteral(" ab ");
        const auto with = [](char16_t c) -> QString { return QStringLiteral("a") + QChar(c) + QStringLiteral("b"); };
        QTest::newRow("NUL") << with(0x00) << QStringLiteral("a b");
        QTest::newRow("BEL") << with(0x07) << QStringLiteral("a b");
        QTest::newRow("SUB, the old end-of-file mark") << with(0x1A) << QStringLiteral("a b");
        QTest::newRow("ESC") << with(0x1B) << QStringLiteral("a b");
        QTest::newRow("unit separator") << with(0x1F) << QStringLiteral("a b");
        QTest::newRow("DEL") << with(0x7F) << QStringLiteral("a b");
        // C1 controls from U+0080 to U+009F become blanks, whether or not the code page has a byte
        // at that value.
        QTest::newRow("a C1 control the code page lacks") << with(0x80) << QStringLiteral("a b");
        QTest::newRow("a C1 control at a byte the code page leaves undefined") << with(0x81) << QStringLiteral("a b");
        QTest::newRow("the last C1 control") << with(0x9F) << QStringLiteral("a b");
        QTest::newRow("pasted between letters") << QStringLiteral("K\u001AL\u0007M") << QStringLiteral("K L M");
        // A CR followed by something other than LF is not a pair. CR and BEL each become one
        // blank.
        QTest::newRow("CR before another control is one blank")
            << QStringLiteral("a\r\u0007b") << QStringLiteral("a  b");
        // Printable ASCII, the no-break space and U+00FF are kept. Only controls are replaced.
        QTest::newRow("the characters around the controls stay")
            << QStringLiteral(" ~\u00A0\u00FF") << QStringLiteral(" ~\u00A0\u00FF");
    }
    void oneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(filetext::oneLine(text), line);
    }

    // The result is empty when every character is held. A character outside the basic plane comes
    // back as its whole surrogate pair, and a lone surrogate comes back as itself.
    void firstUnheld_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::newRow("held") << QStringLiteral("Château Größe € “quoted” – Œuvre ™") << QString();
        QTest::newRow("arrow") << QStringLiteral("Road → North ✓") << QString(QChar(0x2192));
        QTest::newRow("check mark") << QStringLiteral("done ✓") << QString(QChar(0x2713));
        QTest::newRow("outside the basic plane, whole")
            << QStringLiteral("ok \U0001F600!") << QStringLiteral("\U0001F600");
        QTest::newRow("a lone surrogate") << QString(QChar(0xD83D)) << QString(QChar(0xD83D));
        // Of the two C1 controls, U+0081 is reported as held and U+0080 is not.
        QTest::newRow("a C1 control the code page leaves undefined") << QString(QChar(0x81)) << QString();
        QTest::newRow("another C1 control") << QString(QChar(0x80)) << QString(QChar(0x80));
        QTest::newRow("Cyrillic") << QStringLiteral("Город") << QStringLiteral("Г");
    }
    void firstUnheld()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QCOMPARE(filetext::firstUnheld(text), first);
    }

    // What an entry becomes in a one-line box, and (lines) in a text saved as a text file of
    // its own, whose CR-LF line ends and tabs stay.
    void enter_data()
    {
        // text is the one-line form and lines is the file form. refused is the first unheld
        // character; when it is set, both forms are empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("refused");
        QTest::newRow("held") << QStringLiteral("Größe €") << QStringLiteral("Größe €") << QStringLiteral("Größe €")
                              << QString();
        QTest::newRow("line break and tab") << QStringLiteral("Ci\r\nrc\tle") << QStringLiteral("Ci rc le")
                                            << QStringLiteral("Ci\r\nrc\tle") << QString();
        // The file form keeps only CR-LF as a line end. A lone LF or CR becomes a blank in both
        // forms.
        QTest::newRow("a lone LF or CR") << QStringLiteral("a\nb\rc") << QStringLiteral("a b c")
                                         << QStringLiteral("a b c") << QString();
        // The letter and its combining accent are composed first, so "Cha" + U+0302 + "teau"
        // becomes the held â and is accepted.
        QTest::newRow("a letter and its accent composed")
            << QStringLiteral("Cha") + QChar(0x0302) + QStringLiteral("teau") << QStringLiteral("Château")
            << QStringLiteral("Château") << QString();
        // An accent with no letter before it has nothing to compose with, and the code page cannot
        // hold it, so it is refused.
        QTest::newRow("an accent alone") << QString(QChar(0x0302)) << QString() << QString() << QString(QChar(0x0302));
        // The arrow refuses the whole entry. The line break before it does not make any part of
        // the text survive.
        QTest::newRow("refused whole") << QStringLiteral("a\nb → c") << QString() << QString()
                                       << QString(QChar(0x2192));
        QTest::newRow("a line separator is a break, not refused")
            << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") << QStringLiteral("a b")
            << QStringLiteral("a b") << QString();
        // A trailing NUL becomes a trailing blank, so the result ends in a space.
        QTest::newRow("control characters become blanks")
            << QStringLiteral("K\u001AL\u0007M") + QChar(0) << QStringLiteral("K L M ") << QStringLiteral("K L M ")
            << QString();
        // U+0093 becomes a blank rather than a refusal, in both forms.
        QTest::newRow("a C1 control the code page lacks is a blank, not refused")
            << QStringLiteral("a\u0093b") << QStringLiteral("a b") << QStringLiteral("a b") << QString();
        // Blanking the bell does not hide the arrow after it. The entry is still refused over the
        // arrow.
        QTest::newRow("a control character does not save a refused entry")
            << QStringLiteral("\u0007→") << QString() << QString() << QString(QChar(0x2192));
    }
    void enter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QFETCH(QString, refused);
        const filetext::Entry e = filetext::enter(typed);
        QCOMPARE(e.text, text);
        QCOMPARE(e.refused, refused);
        // The file form must refuse the same character as the one-line form.
        const filetext::Entry l = filetext::enterLines(typed);
        QCOMPARE(l.text, lines);
        QCOMPARE(l.refused, refused);
    }

    // The box quotes the character and gives its code as U+ with at least four hex digits, so
    // U+0100 is zero-padded. A code outside the basic plane takes five digits, U+1F600. The title
    // is always "Bad Character".
    void theBoxNamesTheCharacterAndItsCode_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("named");
        QTest::newRow("arrow") << QString(QChar(0x2192)) << QStringLiteral("\"→\" (U+2192)");
        QTest::newRow("a code below 0x1000") << QString(QChar(0x100)) << QStringLiteral("\"Ā\" (U+0100)");
        QTest::newRow("outside the basic plane")
            << QStringLiteral("\U0001F600") << QStringLiteral("\"\U0001F600\" (U+1F600)");
    }
    void theBoxNamesTheCharacterAndItsCode()
    {
        QFETCH(QString, character);
        QFETCH(QString, named);
        QCOMPARE(filetext::refusalMessage(character),
            named
                + QStringLiteral(" cannot be used: the files this text is saved in hold only Western European "
                                 "characters (Windows code page 1252)."));
        QCOMPARE(filetext::refusalTitle(), QStringLiteral("Bad Character"));
    }
};

QTEST_GUILESS_MAIN(TestFileText)
#include "tst_filetext.moc"
