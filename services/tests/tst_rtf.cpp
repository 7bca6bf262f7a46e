/*
 * Checks the rtf module. parse turns RTF bytes or a string into a Document of paragraphs holding
 * formatted runs, and write turns a Document back into RTF bytes. setText, plainText and
 * fromTextDocument move text between RTF and a QTextDocument. Most cases compare describe's
 * compact picture of a parsed document with an expected string, which lets control words, code
 * pages, symbol fields and malformed input be listed row by row. Other cases pin the writer's
 * exact bytes, round-trip documents through write and parse, and check that text which does not
 * look like RTF is shown as it is.
 */
#include "services/rtf.h"

#include <QFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

namespace {

// A compact picture of a document: paragraphs joined by "|", a paragraph's alignment and
// indents in "<...>", formatted runs as "{flags:text}" (b bold, i italic, u underline,
// s strike); tabs as "<tab>", line breaks as "<br>".
QString describe(const rtf::Document& doc)
{
    // One entry per paragraph, joined with | at the end, so an empty last paragraph shows as a
    // trailing |.
    QStringList paras;
    for (const rtf::Paragraph& p : doc.paragraphs) {
        QString s;
        QStringList head;
        // Left is the default and adds no mark, so an unformatted paragraph prints no <...> head
        // at all.
        switch (p.align) {
        case rtf::Align::Left:
            break;
        case rtf::Align::Center:
            head << QStringLiteral("C");
            break;
        case rtf::Align::Right:
            head << QStringLiteral("R");
            break;
        case rtf::Align::Justify:
            head << QStringLiteral("J");
            break;
        }
        // Indents are in twips and a zero indent is left out, so a head such as <li720 fi-360>
        // lists only the ones set.
        if (p.leftIndent)
            head << QStringLiteral("li%1").arg(p.leftIndent);
        if (p.rightIndent)
            head << QStringLiteral("ri%1").arg(p.rightIndent);
        if (p.firstIndent)
            head << QStringLiteral("fi%1").arg(p.firstIndent);
        if (!head.isEmpty())
            s += QLatin1Char('<') + head.join(QLatin1Char(' ')) + QLatin1Char('>');
        for (const rtf::Run& r : p.runs) {
            QString flags;
            if (r.format.bold)
                flags += QLatin1Char('b');
            if (r.format.italic)
                flags += QLatin1Char('i');
            if (r.format.underline)
                flags += QLatin1Char('u');
            if (r.format.strike)
                flags += QLatin1Char('s');
            QString text = r.text;
            // A \line arrives in the text as U+2028 and a \tab as a tab character; both are
            // spelled out so that the rows stay readable.
            text.replace(QLatin1Char('\t'), QStringLiteral("<tab>")).replace(QChar(0x2028), QStringLiteral("<br>"));
            // Runs without flags print bare, so neighbouring plain runs cannot be told apart, and
            // font, size and colour never show; cases that need those read the runs directly.
            s += flags.isEmpty() ? text : QLatin1Char('{') + flags + QLatin1Char(':') + text + QLatin1Char('}');
        }
        paras << s;
    }
    return paras.join(QLatin1Char('|'));
}

// Every run made here is Arial at 10 points, which fixes the font table and the \fs20 the writer
// cases expect.
rtf::Run run(const QString& text, bool bold = false, bool italic = false)
{
    rtf::Run r;
    r.text = text;
    r.format.bold = bold;
    r.format.italic = italic;
    r.format.font = QStringLiteral("Arial");
    r.format.pointSize = 10;
    return r;
}

}  // namespace

class TestRtf : public QObject
{
    Q_OBJECT

private slots:
    void controlWordFamilies_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("{\\rtf1\\ansi Hello, world}") << QStringLiteral("Hello, world");
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1 one\\par two\\par three}")
                                    << QStringLiteral("one|two|three");
        // A \par at the very end leaves an empty last paragraph.
        QTest::newRow("trailing par") << QByteArray("{\\rtf1 one\\par }") << QStringLiteral("one|");
        QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << QStringLiteral("a<br>b<tab>c");
        // A backslash followed by a raw line end acts as \par.
        QTest::newRow("backslash line end is a paragraph") << QByteArray("{\\rtf1 a\\\nb}") << QStringLiteral("a|b");
        // Raw CR and LF bytes are not text and vanish.
        QTest::newRow("raw line ends ignored") << QByteArray("{\\rtf1 a\r\nb\nc}") << QStringLiteral("abc");
        // The single space after a control word is its delimiter, so \b0 followed by two spaces
        // leaves one space before off.
        QTest::newRow("bold and italic") << QByteArray("{\\rtf1 a {\\b b} {\\i i} {\\b\\i bi} \\b on\\b0  off}")
                                         << QStringLiteral("a {b:b} {i:i} {bi:bi} {b:on} off");
        QTest::newRow("underline family")
            << QByteArray("{\\rtf1 \\ul u\\ulnone n \\ul0 x {\\uldb d}{\\ulw w}}") << QStringLiteral("{u:u}n x {u:dw}");
        QTest::newRow("strike") << QByteArray("{\\rtf1 \\strike s\\strike0 t}") << QStringLiteral("{s:s}t");
        // \plain clears every flag at once.
        QTest::newRow("plain resets") << QByteArray("{\\rtf1 \\b\\i\\ul\\strike x\\plain  y}")
                                      << QStringLiteral("{bius:x} y");
        // Each group saves the character format at { and restores it at }, so z is bold again and
        // w plain.
        QTest::newRow("group restores") << QByteArray("{\\rtf1 {\\b x{\\i y}z}w}")
                                        << QStringLiteral("{b:x}{bi:y}{b:z}w");
        // \pard returns to left alignment, and of \ql\qc\ql the last word wins.
        QTest::newRow("alignment") << QByteArray(
            "{\\rtf1 \\qc c\\par \\pard l\\par \\qr r\\par \\qj j\\par \\ql\\qc\\ql q}")
                                   << QStringLiteral("<C>c|l|<R>r|<J>j|q");
        QTest::newRow("indents") << QByteArray("{\\rtf1 \\li720\\ri360\\fi-360 x\\par\\pard y}")
                                 << QStringLiteral("<li720 ri360 fi-360>x|y");
        // The paragraph ends inside the centred group and keeps the centring; the } then restores
        // left alignment for b.
        QTest::newRow("paragraph format at the mark")
            << QByteArray("{\\rtf1 {\\qc a\\par}b}") << QStringLiteral("<C>a|b");
        // With no code page given, \' bytes are decoded as Windows-1252.
        QTest::newRow("hex bytes in 1252") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'93q\\'94 \\'80\\'97}")
                                           << QStringLiteral("caf\u00e9 \u201cq\u201d \u20ac\u2014");
        QTest::newRow("raw high bytes in 1252")
            << QByteArray("{\\rtf1 caf\xe9 \x80}") << QStringLiteral("caf\u00e9 \u20ac");
        QTest::newRow("unicode with fallback") << QByteArray("{\\rtf1 \\u8212?x}") << QStringLiteral("\u2014x");
        QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u8212\\'97\\'97x}") << QStringLiteral("\u2014x");
        QTest::newRow("uc0 skips none") << QByteArray("{\\rtf1\\uc0 \\u8364 x}") << QStringLiteral("\u20acx");
        QTest::newRow("uc is scoped to its group")
            << QByteArray("{\\rtf1 {\\uc2 \\u8212 ab}\\u8212 cd}") << QStringLiteral("\u2014\u2014d");
        // A negative value is taken plus 65536: -3913 gives 61623, that is U+F0B7.
        QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913?}") << QStringLiteral("\uf0b7");
        // -10179 and -8704 give D83D and DE00, a high and a low surrogate that join into U+1F600.
        QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringLiteral("\U0001F600");
        // A high surrogate with no low one after it becomes U+FFFD, and the next character is
        // kept.
        QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 \\u-10179?x}") << QStringLiteral("\ufffdx");
        // The skip of three fallback characters stops at a brace, so a and b still show.
        QTest::newRow("fallback ends at a group")
            << QByteArray("{\\rtf1\\uc3 \\u8212{}ab}") << QStringLiteral("\u2014ab");
        QTest::newRow("symbols") << QByteArray(
            "{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\~\\-\\_}")
                                 << QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0\u00ad\u2011");
        QTest::newRow("escaped specials") << QByteArray("{\\rtf1 \\\\ \\{ \\}}") << QStringLiteral("\\ { }");
        // Destinations such as \info, \stylesheet, \pict, \header, \listtable and any group opened
        // with \* yield no text, nested groups included.
        QTest::newRow("skipped destinations")
            << QByteArray("{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator G;}"
                          "{\\pict\\wmetafile8 0123}{\\*\\unknown zz{\\b y}}{\\header H}{\\listtable{\\list L}}x}")
            << QStringLiteral("x");
        // Unknown words, with or without a number, are dropped together with their delimiter
        // space.
        QTest::newRow("unknown words are ignored") << QByteArray("{\\rtf1 a\\foo b\\bar12 c}") << QStringLiteral("abc");
        // The field instruction is hidden, and only its result shows.
        QTest::newRow("field result shows")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}}") << QStringLiteral("link");
        // \bin3 takes the three bytes after its delimiter as data, so the braces among them
        // neither open nor close groups.
        QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a\\bin3 {}}b}") << QStringLiteral("ab");
    }

    void controlWordFamilies()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(describe(rtf::parse(input)), expected);
    }

    void fontsSizesAndColours()
    {
        // \deff1 makes Times New Roman the starting font; the \*\falt group inside its entry is
        // not part of the name.
        const QByteArray input
            = "{\\rtf1\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman\\fprq2 Times New Roman{\\*\\falt Times};}}"
              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
              "x\\f0\\fs20\\cf1 y\\cf2\\fs31 z\\plain w\\cf9 v}";
        const rtf::Document doc = rtf::parse(input);
        QCOMPARE(doc.paragraphs.size(), 1);
        const QList<rtf::Run> runs = doc.paragraphs.first().runs;
        // Four runs: x, y, z, and wv, since after \plain the out-of-range \cf9 leaves w and v with
        // equal formats.
        QCOMPARE(runs.size(), 4);
        QCOMPARE(runs[0].text, QStringLiteral("x"));
        QCOMPARE(runs[0].format.font, QStringLiteral("Times New Roman"));
        // With no \fs seen yet, the size is 12 points.
        QCOMPARE(runs[0].format.pointSize, 12.0);
        QVERIFY(!runs[0].format.color.isValid());
        QCOMPARE(runs[1].text, QStringLiteral("y"));
        QCOMPARE(runs[1].format.font, QStringLiteral("Arial"));
        // \fs counts half-points: \fs20 is 10 points and the \fs31 below is 15.5.
        QCOMPARE(runs[1].format.pointSize, 10.0);
        // The colour table's first entry is empty, so \cf1 is the first listed colour, red.
        QCOMPARE(runs[1].format.color, QColor(255, 0, 0));
        QCOMPARE(runs[2].format.pointSize, 15.5);
        QCOMPARE(runs[2].format.color, QColor(0, 0, 255));
        // A colour index outside the table is the automatic colour.
        QCOMPARE(runs[3].text, QStringLiteral("wv"));
        QVERIFY(!runs[3].format.color.isValid());
    }

    void codePages()
    {
        // Skipped rather than failed where this Qt lacks the codec the first check needs.
        if (!QStringDecoder("windows-1251").isValid())
            QSKIP("this Qt has no Windows-1251 codec");
        // \ansicpg1251 makes \' bytes decode as Windows-1251.
        QCOMPARE(describe(rtf::parse(QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}"))),
            QStringLiteral("\u041f\u0440\u0438"));
        // A font's character set decides over the document's code page.
        QCOMPARE(describe(rtf::parse(QByteArray("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}a\\'e9\\f1 \\'cf}"))),
            QStringLiteral("a\u00e9\u041f"));
    }

    void symbolFields_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        // The doubled backslashes give an RTF escaped backslash, so the instruction reads SYMBOL
        // 200 \f "Symbol" \s 10; the empty result is replaced by the symbol.
        QTest::newRow("Symbol, decimal, empty result")
            << QByteArray("a{\\field{\\*\\fldinst SYMBOL 200 \\\\f \"Symbol\" \\\\s 10}{\\fldrslt }}b")
            << QStringLiteral("a\u222Ab");
        QTest::newRow("Symbol, hexadecimal")
            << QByteArray("{\\field{\\*\\fldinst SYMBOL 0xC8 \\\\f \"Symbol\"}{\\fldrslt}}")
            << QStringLiteral("\u222A");
        // There is no result group at all, and the instruction sits in an inner group; the symbol
        // still shows.
        QTest::newRow("Symbol, a Greek letter")
            << QByteArray("{\\field{\\*\\fldinst {SYMBOL 97 \\\\f \"Symbol\"}}}") << QStringLiteral("\u03B1");
        // 61640 is 0xF0C8, and a code in the U+F000 area is taken by its low byte 0xC8, the same
        // as 200.
        QTest::newRow("Symbol code in the private area")
            << QByteArray("{\\field{\\*\\fldinst SYMBOL 61640 \\\\f \"Symbol\"}{\\fldrslt }}")
            << QStringLiteral("\u222A");
        QTest::newRow("font name without quotes, lower case keyword")
            << QByteArray("{\\field{\\*\\fldinst symbol 183 \\\\f Symbol}{\\fldrslt }}") << QStringLiteral("\u2022");
        // With no \f switch, the field's own font, \f1 Symbol, chooses the mapping, and 68 gives
        // Δ.
        QTest::newRow("font of the field when the instruction names none")
            << QByteArray("{\\f1\\field{\\*\\fldinst SYMBOL 68}{\\fldrslt }}") << QStringLiteral("\u0394");
        QTest::newRow("Wingdings check mark")
            << QByteArray("{\\field{\\*\\fldinst SYMBOL 252 \\\\f \"Wingdings\" \\\\s 12}{\\fldrslt }}")
            << QStringLiteral("\u2713");
        // 0x9F has no clear Wingdings equal and is decoded as code page 1252 instead.
        QTest::newRow("Wingdings without a clear equal falls back to code page 1252") << QByteArray(
            "{\\field{\\*\\fldinst SYMBOL 0x9F \\\\f \"Wingdings\"}{\\fldrslt }}") << QStringLiteral("\u0178");
        QTest::newRow("another font: code page 1252")
            << QByteArray("{\\field{\\*\\fldinst SYMBOL 128 \\\\f \"Arial\"}{\\fldrslt }}") << QStringLiteral("\u20AC");
        QTest::newRow("Unicode switch") << QByteArray("{\\field{\\*\\fldinst SYMBOL 9731 \\\\u}{\\fldrslt }}")
                                        << QStringLiteral("\u2603");
        // A result that holds text wins over the instruction.
        QTest::newRow("a result that is not empty is shown as it is")
            << QByteArray("{\\field{\\*\\fldinst SYMBOL 200 \\\\f \"Symbol\"}{\\fldrslt {\\f1 X}}}")
            << QStringLiteral("X");
        QTest::newRow("other fields keep their result")
            << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}") << QStringLiteral("link");
        QTest::newRow("other fields with an empty result show nothing")
            << QByteArray("a{\\field{\\*\\fldinst PAGE}{\\fldrslt }}b") << QStringLiteral("ab");
        // An instruction without a code adds nothing.
        QTest::newRow("no code") << QByteArray("a{\\field{\\*\\fldinst SYMBOL \\\\f Symbol}}b") << QStringLiteral("ab");
        // A code that maps to no character adds nothing.
        QTest::newRow("a code no font draws")
            << QByteArray("a{\\field{\\*\\fldinst SYMBOL 0x99999999}}b") << QStringLiteral("ab");
        // Outside a field the instruction is an ordinary skipped destination.
        QTest::newRow("an instruction outside a field is skipped")
            << QByteArray("a{\\*\\fldinst SYMBOL 200 \\\\f Symbol}b") << QStringLiteral("ab");
        // The inner field's empty result is replaced by its symbol, 66 giving Β; the outer field's
        // result now holds text, so it shows as it is.
        QTest::newRow("nested fields") << QByteArray(
            "{\\field{\\*\\fldinst SYMBOL 65 \\\\f Symbol}{\\fldrslt {\\field{\\*\\fldinst SYMBOL 66 "
            "\\\\f Symbol}}}}") << QStringLiteral("\u0392");
    }
    void symbolFields()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        // The fonts the rows refer to: f0 Arial as default, f1 Symbol, and f2 Wingdings with
        // charset 2.
        const QByteArray doc = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\ftech "
                               "Symbol;}{\\f2\\fnil\\fcharset2 Wingdings;}}"
            + body + "}";
        QCOMPARE(describe(rtf::parse(doc)), expected);
        // The same document read as a Latin-1 string must come out the same.
        QCOMPARE(describe(rtf::parse(QString::fromLatin1(doc))), expected);
    }

    void malformedInputGivesAResult_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("missing closing braces") << QByteArray("{\\rtf1 abc{\\b def") << QStringLiteral("abc{b:def}");
        // Text after the outermost group has closed is ignored.
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}b}") << QStringLiteral("a");
        // A } before any group has opened means nothing of the rest is read.
        QTest::newRow("closing before opening") << QByteArray("}{\\rtf1 a}") << QString();
        QTest::newRow("truncated after backslash") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
        // A \' with one hex digit before the end keeps that digit as text.
        QTest::newRow("truncated hex") << QByteArray("{\\rtf1 a\\'4") << QStringLiteral("a4");
        // Characters after \' that are not hex digits are kept as text.
        QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zz}") << QStringLiteral("azz");
        QTest::newRow("truncated word") << QByteArray("{\\rtf1 a\\pa") << QStringLiteral("a");
        QTest::newRow("unicode without value") << QByteArray("{\\rtf1 a\\u b}") << QStringLiteral("ab");
        QTest::newRow("unicode control character") << QByteArray("{\\rtf1 a\\u0?\\u13?b}") << QStringLiteral("ab");
        // A value beyond the 16-bit range becomes U+FFFD.
        QTest::newRow("huge unicode") << QByteArray("{\\rtf1 \\u99999999?c}") << QStringLiteral("\ufffdc");
        // A count larger than the rest of the input consumes all of it, closing brace included.
        QTest::newRow("huge binary count") << QByteArray("{\\rtf1 a\\bin999999999999 xyz}") << QStringLiteral("a");
        // A negative count skips nothing.
        QTest::newRow("negative binary count") << QByteArray("{\\rtf1 a\\bin-5 xyz}") << QStringLiteral("axyz");
        // Control words and numbers of any length are ignored, and the text after them is kept.
        QTest::newRow("long control word") << "{\\rtf1 \\" + QByteArray(100000, 'a') + " x}" << QStringLiteral("x");
        QTest::newRow("long number") << "{\\rtf1 \\fs" + QByteArray(100000, '9') + " x}" << QStringLiteral("x");
        // Ten thousand nested groups still restore the format as they close, so after is plain.
        QTest::newRow("10,000-deep nesting")
            << "{\\rtf1 " + QByteArray(10000, '{') + "\\b deep" + QByteArray(10000, '}') + " after}"
            << QStringLiteral("{b:deep} after");
        QTest::newRow("10,000-deep, never closed") << "{\\rtf1 " + QByteArray(10000, '{') + "x" << QStringLiteral("x");
        // A font table left open swallows everything after it.
        QTest::newRow("unterminated font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << QString();
        QTest::newRow("colour table without entries")
            << QByteArray("{\\rtf1{\\colortbl\\red9}\\cf0 a}") << QStringLiteral("a");
        // The explicit length keeps the literal from ending at its NUL, and the parser drops the
        // NUL byte.
        QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 11) << QStringLiteral("ab");
        // Control bytes, raw or as \', vanish, except the tab: as \'09 or raw it becomes a tab.
        QTest::newRow("control characters")
            << QByteArray("{\\rtf1 a\\'19\x01\\'09b\tc}") << QStringLiteral("a<tab>b<tab>c");
    }

    void malformedInputGivesAResult()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        const rtf::Document doc = rtf::parse(input);
        // Every input, even an empty one, yields at least one paragraph.
        QVERIFY(!doc.paragraphs.isEmpty());
        QCOMPARE(describe(doc), expected);
        // Whatever came back can be written and read again.
        QCOMPARE(describe(rtf::parse(rtf::write(doc))), expected);
    }

    void hugeNumbersAreClamped()
    {
        const rtf::Document doc
            = rtf::parse(QByteArray("{\\rtf1\\fs99999999999999 a\\li-99999999999\\ri99999999\\fi5 b\\fs-4 c}"));
        const QList<rtf::Run> runs = doc.paragraphs.first().runs;
        // a and b share the clamped size and merge into one run; c has a size of its own.
        QCOMPARE(runs.size(), 2);
        // The size stops at 1638 points however large \fs is.
        QCOMPARE(runs[0].format.pointSize, 1638.0);
        // A negative \fs leaves the default of 12 points.
        QCOMPARE(runs[1].format.pointSize, 12.0);
        // Indents stop at -31680 and 31680 twips.
        QCOMPARE(doc.paragraphs.first().leftIndent, -31680);
        QCOMPARE(doc.paragraphs.first().rightIndent, 31680);
    }

    void randomBytesNeverCrash()
    {
        // A fixed generator, so a failure can be replayed.
        quint32 state = 12345;
        // A linear congruential step; the upper 16 bits are returned, since the low bits of such a
        // generator repeat quickly.
        const auto next = [&state] {
            state = state * 1103515245u + 12345u;
            return state >> 16;
        };
        // Thirteen fragments of control syntax, matching the % 13 below.
        static const char kPieces[][8] = {"{", "}", "\\", "\\'", "\\u", "\\b", "\\*", "\\bin", "-", "9", "a", " ", ";"};
        for (int round = 0; round < 200; ++round) {
            QByteArray input = "{\\rtf1 ";
            const int len = int(next() % 400);
            for (int i = 0; i < len; ++i)
                input += (next() % 3 == 0) ? QByteArray(1, char(next() & 0xFF)) : QByteArray(kPieces[next() % 13]);
            const rtf::Document doc = rtf::parse(input);
            QVERIFY(!doc.paragraphs.isEmpty());
            // The writer's output must parse again; the result is not compared.
            rtf::parse(rtf::write(doc));
        }
    }

    void notRtfShowsAsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isRtf");
        QTest::newRow("rtf") << QStringLiteral("{\\rtf1 x}") << true;
        // Blanks, CR, LF and tab before {\rtf still count as RTF.
        QTest::newRow("leading white space") << QStringLiteral(" \r\n\t{\\rtf1 x}") << true;
        QTest::newRow("plain") << QStringLiteral("Just {\\rtf1 text}") << false;
        // A brace and the start of the keyword are not enough.
        QTest::newRow("brace only") << QStringLiteral("{\\rt") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void notRtfShowsAsPlainText()
    {
        QFETCH(QString, text);
        QFETCH(bool, isRtf);
        QCOMPARE(rtf::looksLikeRtf(text), isRtf);
        // The byte overload must agree with the string one.
        QCOMPARE(rtf::looksLikeRtf(text.toLatin1()), isRtf);
        QTextDocument doc;
        rtf::setText(doc, text);
        // Text that does not look like RTF is kept verbatim; RTF is converted, so its plain text
        // differs from the input.
        QCOMPARE(doc.toPlainText() == text, !isRtf);

        // Braces and \par in plain text are not markup: CRLF splits the text into three blocks,
        // and plainText joins them with CRLF again, keeping the tab.
        rtf::setText(doc, QStringLiteral("line one\r\nline {two}\\par\r\n\tthree"));
        QCOMPARE(doc.blockCount(), 3);
        QCOMPARE(rtf::plainText(doc), QStringLiteral("line one\r\nline {two}\\par\r\n\tthree"));
    }

    void writerOutputIsPinned()
    {
        rtf::Document doc;
        rtf::Paragraph p;
        p.align = rtf::Align::Center;
        p.runs << run(QStringLiteral("a{b}\\"), true) << run(QStringLiteral("\t\u00e9\u03b1"), false, true);
        rtf::Paragraph q;
        q.leftIndent = 720;
        q.runs << run(QStringLiteral("x"));
        // Red becomes \cf1, after the empty automatic entry at index 0.
        q.runs.last().format.color = QColor(255, 0, 0);
        doc.paragraphs << p << q;
        QCOMPARE(rtf::write(doc),
            QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                       "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                       "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                       "\\pard\\qc\\plain\\f0\\fs20\\b a\\{b\\}\\\\\\plain\\f0\\fs20\\i \\tab \\'e9\\u945?"
                       "\\par\r\n\\pard\\li720\\plain\\f0\\fs20\\cf1 x}\r\n"));
    }

    void writerRoundTrip()
    {
        rtf::Document doc;
        rtf::Paragraph p;
        p.align = rtf::Align::Right;
        p.rightIndent = 360;
        p.firstIndent = -180;
        p.runs << run(QStringLiteral("Bold {x} \\ "), true)
               << run(QStringLiteral("italic\u2028next\tcol"), false, true);
        p.runs.last().format.underline = true;
        p.runs.last().format.strike = true;
        p.runs.last().format.color = QColor(0, 128, 0);
        rtf::Paragraph q;
        // Characters inside and outside 1252, a surrogate pair, a no-break space, a soft hyphen
        // and a non-breaking hyphen, all of which must survive write and parse.
        q.runs << run(QStringLiteral("caf\u00e9 \u20ac \u03b1\u2192 \U0001F600 nb\u00a0sp soft\u00adhy non\u2011br"));
        q.runs.last().format.font = QStringLiteral("Times New Roman");
        // 13.5 points is 27 half-points, so this fractional size survives the trip.
        q.runs.last().format.pointSize = 13.5;
        // An empty paragraph must still come back as a paragraph of its own.
        rtf::Paragraph empty;
        rtf::Paragraph last;
        last.align = rtf::Align::Justify;
        last.runs << run(QStringLiteral("end"));
        doc.paragraphs << p << q << empty << last;

        const rtf::Document back = rtf::parse(rtf::write(doc));
        QCOMPARE(back.paragraphs.size(), doc.paragraphs.size());
        for (qsizetype i = 0; i < doc.paragraphs.size(); ++i) {
            const rtf::Paragraph& a = doc.paragraphs.at(i);
            const rtf::Paragraph& b = back.paragraphs.at(i);
            QCOMPARE(int(b.align), int(a.align));
            QCOMPARE(b.leftIndent, a.leftIndent);
            QCOMPARE(b.rightIndent, a.rightIndent);
            QCOMPARE(b.firstIndent, a.firstIndent);
            QCOMPARE(b.runs.size(), a.runs.size());
            for (qsizetype k = 0; k < a.runs.size(); ++k) {
                QCOMPARE(b.runs.at(k).text, a.runs.at(k).text);
                // Formats are compared whole, so font, size, colour and every flag must
                // round-trip.
                QVERIFY(b.runs.at(k).format == a.runs.at(k).format);
            }
        }
        // Read back as a string too (the message window's text arrives as one).
        QCOMPARE(describe(rtf::parse(QString::fromLatin1(rtf::write(doc)))), describe(back));
    }

    void textDocumentRoundTrip()
    {
        QTextDocument doc;
        rtf::setText(doc,
            QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\qc\\f0\\fs20 plain {\\b bold} {\\i italic}\\par"
                           "\\pard\\li720 second\\line line\\tab tab}"));
        // \par splits the text into two blocks, while \line stays inside the second.
        QCOMPARE(doc.blockCount(), 2);
        QCOMPARE(int(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
        // 720 twips come out as a left margin of 48, that is 15 twips to each unit.
        QCOMPARE(doc.begin().next().blockFormat().leftMargin(), 48.0);
        // plainText ends blocks and \line alike with CRLF, and keeps the tab.
        QCOMPARE(rtf::plainText(doc), QStringLiteral("plain bold italic\r\nsecond\r\nline\ttab"));

        // fromTextDocument rebuilds the model from the blocks and character formats, so the same
        // picture comes back, twips included.
        const rtf::Document model = rtf::fromTextDocument(doc);
        QCOMPARE(describe(model), QStringLiteral("<C>plain {b:bold} {i:italic}|<li720>second<br>line<tab>tab"));
        // The font table's Arial and the \fs20 reach the first run.
        QCOMPARE(model.paragraphs.first().runs.first().format.font, QStringLiteral("Arial"));
        QCOMPARE(model.paragraphs.first().runs.first().format.pointSize, 10.0);

        // Plain text takes the document's default font.
        QTextDocument plain;
        plain.setDefaultFont(QFont(QStringLiteral("Courier"), 9));
        plain.setPlainText(QStringLiteral("a\nb"));
        const rtf::Document fromPlain = rtf::fromTextDocument(plain);
        QCOMPARE(describe(fromPlain), QStringLiteral("a|b"));
        QCOMPARE(fromPlain.paragraphs.first().runs.first().format.font, QStringLiteral("Courier"));
        QCOMPARE(fromPlain.paragraphs.first().runs.first().format.pointSize, 9.0);
    }

    void documentWrittenByAWordProcessor()
    {
        // Made by LibreOffice from wordprocessor.html (make-wordprocessor-rtf.sh).
        QFile f(QStringLiteral(QV_TEST_DATA_DIR "/wordprocessor.rtf"));
        // The file comes from the test data directory fixed at build time.
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(rtf::looksLikeRtf(bytes));
        const rtf::Document doc = rtf::parse(bytes);
        // The trailing | shows that the document ends with an empty paragraph.
        QCOMPARE(describe(doc),
            QStringLiteral("Plain start, {b:bold words}, {i:italic words} and {u:underlined}."
                           "|<C>Centred line \u2014 caf\u00e9 costs 5 \u20ac"
                           "|Greek \u03b1 and arrow \u2192 end.|"));

        QTextDocument td;
        // Read through setText from a Latin-1 string rather than from the bytes.
        rtf::setText(td, QString::fromLatin1(bytes));
        QCOMPARE(td.begin().text(), QStringLiteral("Plain start, bold words, italic words and underlined."));
        const rtf::Document shown = rtf::fromTextDocument(td);
        // Only the first paragraph is compared after the trip through QTextDocument.
        QCOMPARE(describe(shown).section(QLatin1Char('|'), 0, 0),
            QStringLiteral("Plain start, {b:bold words}, {i:italic words} and {u:underlined}."));
    }
};

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
