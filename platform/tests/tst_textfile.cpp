/*
 * Checks the code-page text layer that file reading and writing go through. fromCp1252 decodes
 * bytes, and toCp1252 encodes them while reporting through a flag whether every character had a
 * byte. cp1252Holds must agree with that flag, and splitLines and splitCp1252Lines must cut text
 * and raw bytes into the same lines. The last test runs the whole path: it writes lines into a
 * test program folder, checks the bytes on disk, reads them back and appends a line.
 */
#include "testsupport/qvtest.h"
#include "platform/textfile.h"

#include <QTest>

using namespace plat;

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void everyByteValueRoundTrips()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        // Starts false, so the check proves toCp1252 sets the flag rather than leaving it as it
        // was.
        bool lossless = false;
        QCOMPARE(toCp1252(fromCp1252(all), &lossless), all);
        QVERIFY(lossless);
        QCOMPARE(fromCp1252(QByteArray("\x80\x93\xe9")), QStringLiteral("€“é"));
    }

    void charactersOutsideTheCodePageBecomeQuestionMarks()
    {
        // Starts true, so the check proves the flag is cleared; the character with no byte becomes
        // one '?', while '€' still gets its byte.
        bool lossless = true;
        QCOMPARE(toCp1252(QStringLiteral("a中b€"), &lossless), QByteArray("a?b\x80"));
        QVERIFY(!lossless);
    }

    // The code page holds exactly the characters some byte gives: those toCp1252 writes.
    void holdsTheCharactersOfItsBytes()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        for (const QChar c : fromCp1252(all))
            QVERIFY(cp1252Holds(c.unicode()));
        // No byte decodes to any of these. U+0080 is not what byte 0x80 gives, U+0100 is the first
        // character past the Latin-1 range, and U+D83D is a lone surrogate. Each must be refused
        // and must clear the flag when written.
        for (const char16_t c :
            {char16_t(0x2192), char16_t(0x80), char16_t(0x100), char16_t(0x2028), char16_t(0xD83D)}) {
            QVERIFY(!cp1252Holds(c));
            bool lossless = true;
            toCp1252(QString(QChar(c)), &lossless);
            QVERIFY(!lossless);
        }
    }

    // Each CR, LF or CR-LF ends one line, so LF followed by CR counts as two ends. A final end
    // adds no empty line, and an empty text gives no lines at all.
    void lineEnds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR-LF") << QStringLiteral("a\r\nb") << QStringList({QStringLiteral("a"), QStringLiteral("b")});
        QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringList({QStringLiteral("a"), QStringLiteral("b")});
        QTest::newRow("CR") << QStringLiteral("a\rb\r") << QStringList({QStringLiteral("a"), QStringLiteral("b")});
        QTest::newRow("mixed with blank lines") << QStringLiteral("a\r\n\nb\r\rc")
                                                << QStringList({QStringLiteral("a"), QStringLiteral(""),
                                                       QStringLiteral("b"), QStringLiteral(""), QStringLiteral("c")});
        QTest::newRow("no final end") << QStringLiteral("one") << QStringList({QStringLiteral("one")});
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("only an end") << QStringLiteral("\r\n") << QStringList({QStringLiteral("")});
        QTest::newRow("LF-CR") << QStringLiteral("a\n\rb") << QStringList({QStringLiteral("a"), QStringLiteral(""),
                                                                QStringLiteral("b")});
        // High bytes, 0x85 among them, decode to characters that must not end a line; only the
        // CR-LF and the final CR split.
        QTest::newRow("code page characters") << fromCp1252(QByteArray("\x80\x9f\xa0\xff\r\n\x85x\r"))
                                              << QStringList({fromCp1252(QByteArray("\x80\x9f\xa0\xff")),
                                                     fromCp1252(QByteArray("\x85x"))});
    }
    void lineEnds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(splitLines(text), lines);
        // Split straight from the file's bytes: the same lines.
        QCOMPARE(splitCp1252Lines(toCp1252(text)), lines);
    }

    // The bytes on disk show one byte per character and a CR-LF after every line, including the
    // last and the empty one.
    void writesCrLfAndReadsBack()
    {
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\t"));
        const QStringList lines = {QStringLiteral("Ünïcödé €"), QString(), QStringLiteral("last")};
        QVERIFY(writeTextLines(QStringLiteral("C:\\t\\x.txt"), lines).ok());
        QCOMPARE(pf.readFile(QStringLiteral("C:\\t\\x.txt")),
            QByteArray("\xdcn\xef"
                       "c\xf6"
                       "d\xe9 \x80\r\n\r\nlast\r\n"));
        // Reading back works through an upper-case spelling of the path, and the final CR-LF adds
        // no extra empty line.
        QCOMPARE(readTextLines(QStringLiteral("C:\\T\\X.TXT")).value(), lines);
        QVERIFY(appendTextLine(QStringLiteral("C:\\t\\x.txt"), QStringLiteral("more")).ok());
        QCOMPARE(readTextLines(QStringLiteral("C:\\t\\x.txt")).value().last(), QStringLiteral("more"));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
