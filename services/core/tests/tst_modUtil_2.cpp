/*
 * Checks the text helpers of modUtil_2: cutting a string at the first or last delimiter, reading
 * and rewriting KEY:value fields closed by an end mark, and stripping characters. Each _data slot
 * lists rows that its test slot fetches with QFETCH, so every row runs through the same
 * comparisons. The field rows run twice, once through the QString functions sGetKeyValue and
 * sResetKeyValue and once through fieldValue and setFieldValue, and both must give the same
 * result.
 */
#include "services/core/modUtil_2.h"

#include <QTest>

using namespace modUtil_2;

namespace {
// A backtick, used in the rows as the end mark of CMD fields so that a command's value may itself
// hold semicolons.
const QString bt = QStringLiteral("`");
}

class TestModUtil2 : public QObject
{
    Q_OBJECT

private slots:
    // FromLeft cuts at the first occurrence of the delimiter and FromRight at the last; the
    // delimiter itself is in neither part. When it is absent, all four results are empty, not the
    // whole text.
    void splitters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("beforeLeft");
        QTest::addColumn<QString>("afterLeft");
        QTest::addColumn<QString>("beforeRight");
        QTest::addColumn<QString>("afterRight");
        // "abc" holds no ";", so every column is empty rather than "abc".
        QTest::newRow("absent") << "abc"
                                << ";"
                                << ""
                                << ""
                                << ""
                                << "";
        // A delimiter at the start leaves an empty "before" part on both sides.
        QTest::newRow("at the start") << ";abc"
                                      << ";"
                                      << ""
                                      << "abc"
                                      << ""
                                      << "abc";
        // For "a;b;c", cutting at the first ";" gives "a" and "b;c", and at the last gives "a;b"
        // and "c".
        QTest::newRow("several") << "a;b;c"
                                 << ";"
                                 << "a"
                                 << "b;c"
                                 << "a;b"
                                 << "c";
        QTest::newRow("at the end") << "abc;"
                                    << ";"
                                    << "abc"
                                    << ""
                                    << "abc"
                                    << "";
        // With a backslash, the right-hand pair splits a path into its folder C:\Maps and its file
        // name Town.mnu.
        QTest::newRow("path") << "C:\\Maps\\Town.mnu"
                              << "\\"
                              << "C:"
                              << "Maps\\Town.mnu"
                              << "C:\\Maps"
                              << "Town.mnu";
        // A trailing delimiter is the last one, so the part after it from the right is empty.
        QTest::newRow("trailing pair") << "a;b;"
                                       << ";"
                                       << "a"
                                       << "b;"
                                       << "a;b"
                                       << "";
        // A two-character delimiter is skipped whole: after "--" comes "abc", not "-abc".
        QTest::newRow("two characters at the start") << "--abc"
                                                     << "--"
                                                     << ""
                                                     << "abc"
                                                     << ""
                                                     << "abc";
        QTest::newRow("empty text") << ""
                                    << ";"
                                    << ""
                                    << ""
                                    << ""
                                    << "";
    }
    void splitters()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(QString, beforeLeft);
        QFETCH(QString, afterLeft);
        QFETCH(QString, beforeRight);
        QFETCH(QString, afterRight);
        // The four splitters are checked on the same row so the left and right pairs can be
        // compared against each other.
        QCOMPARE(sGetTextBeforeDelimiterFromLeft(text, delimiter), beforeLeft);
        QCOMPARE(sGetTextAfterDelimiterFromLeft(text, delimiter), afterLeft);
        QCOMPARE(sGetTextBeforeDelimiterFromRight(text, delimiter), beforeRight);
        QCOMPARE(sGetTextAfterDelimiterFromRight(text, delimiter), afterRight);
    }

    // sGetKeyValue upper-cases the key but not the text, so "tip" finds TIP: while "TIP" does not
    // find tip:.
    void tagReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("endMark");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key upper-cased") << "KEY:Open;TIP:Open a map;"
                                         << "tip"
                                         << ";"
                                         << "Open a map";
        QTest::newRow("text is not") << "tip:x;"
                                     << "TIP"
                                     << ";"
                                     << "";
        // A value with no end mark after it is not returned; a field is read only when it is
        // closed.
        QTest::newRow("no end mark") << "TIP:abc"
                                     << "TIP"
                                     << ";"
                                     << "";
        QTest::newRow("empty text") << ""
                                    << "TIP"
                                    << ";"
                                    << "";
        // An empty value reads as empty even though a later field follows.
        QTest::newRow("empty value") << "TIP:;KEY:a;"
                                     << "TIP"
                                     << ";"
                                     << "";
        // A key counts only at the start of the text or right after an end mark: SETTIP:x lies
        // inside KEY's value, so TIP yields "y".
        QTest::newRow("only where a field starts") << "KEY:SETTIP:x;TIP:y;"
                                                   << "TIP"
                                                   << ";"
                                                   << "y";
        // PATH appears only as the tail of BMPPATH, which is where that field starts, so nothing
        // is found.
        QTest::newRow("tail of a longer key") << "BMPPATH:#\\a.bmp;"
                                              << "PATH"
                                              << ";"
                                              << "";
        // The first BMPPATH:x lies inside the command, which runs to the backtick, so the reader
        // passes it and returns "p", the value after the backtick.
        QTest::newRow("name inside a command")
            << QStringLiteral("CMD:a;BMPPATH:x;") + bt + QStringLiteral("BMPPATH:p;") << "BMPPATH"
            << ";"
            << "p";
        // Read with the backtick as end mark, CMD takes everything up to it, semicolons included,
        // giving "a;b".
        QTest::newRow("command ends at a backtick")
            << QStringLiteral("CMD:a;b") + bt + QStringLiteral("BMPPATH:p;") << "CMD" << bt << "a;b";
        // TIP follows a value of 40000 characters; the row fails if the search gives up before
        // reaching it.
        QTest::newRow("long tag") << QStringLiteral("KEY:") + QString(40000, QLatin1Char('x'))
                + QStringLiteral(";TIP:far;")
                                  << "TIP"
                                  << ";"
                                  << "far";
    }
    void tagReader()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, endMark);
        QFETCH(QString, expected);
        // The separator is passed as ":" here; both readers take it as a parameter rather than
        // fixing it.
        QCOMPARE(sGetKeyValue(text, key, QStringLiteral(":"), endMark), expected);
        // The view reader takes the key as it stands in the tag.
        QCOMPARE(fieldValue(text, QString(key.toUpper()), u':', endMark.front()).toString(), expected);
    }

    // sResetKeyValue appends key, separator, value and end mark when the key is absent, or
    // replaces the old value where it stands, keeping the fields around it in order.
    void tagWriter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("endMark");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty text") << ""
                                    << "TIP"
                                    << "New"
                                    << ";"
                                    << "TIP:New;";
        QTest::newRow("appended") << "KEY:A;"
                                  << "TIP"
                                  << "New"
                                  << ";"
                                  << "KEY:A;TIP:New;";
        QTest::newRow("in place") << "KEY:A;TIP:Old;BMP:b;"
                                  << "TIP"
                                  << "New"
                                  << ";"
                                  << "KEY:A;TIP:New;BMP:b;";
        // The new command "x;y" replaces "a;b" up to the backtick, and the BMPPATH field after it
        // is kept as it was.
        QTest::newRow("command") << QStringLiteral("TIP:t;CMD:a;b") + bt + QStringLiteral("BMPPATH:p;") << "CMD"
                                 << "x;y" << bt << QStringLiteral("TIP:t;CMD:x;y") + bt + QStringLiteral("BMPPATH:p;");
        // As in the reader, only the TIP that starts a field is rewritten; SETTIP:x stays
        // untouched.
        QTest::newRow("only where a field starts") << "KEY:SETTIP:x;TIP:y;"
                                                   << "TIP"
                                                   << "z"
                                                   << ";"
                                                   << "KEY:SETTIP:x;TIP:z;";
        // The writer does not upper-case the key: "tip" misses TIP:, so a new field tip:b; is
        // appended and TIP:a; stays.
        QTest::newRow("key not upper-cased") << "TIP:a;"
                                             << "tip"
                                             << "b"
                                             << ";"
                                             << "TIP:a;tip:b;";
        // An unclosed TIP:dangling at the end is replaced whole, and the end mark is added after
        // the new value.
        QTest::newRow("no end mark after the key") << "KEY:A;TIP:dangling"
                                                   << "TIP"
                                                   << "n"
                                                   << ";"
                                                   << "KEY:A;TIP:n;";
    }
    void tagWriter()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, endMark);
        QFETCH(QString, expected);
        QCOMPARE(sResetKeyValue(text, key, value, QStringLiteral(":"), endMark), expected);
        // setFieldValue edits a copy of the text in place and must end up equal to what
        // sResetKeyValue returned.
        QString inPlace = text;
        setFieldValue(inPlace, key, value, u':', endMark.front());
        QCOMPARE(inPlace, expected);
    }

    // sStripString first trims the spaces at both ends of its argument, writing the trimmed text
    // back into it. It then returns that text with every occurrence of the pattern removed, while
    // the argument keeps the pattern.
    void strip()
    {
        QString s = QStringLiteral("  Open...  ");
        QCOMPARE(sStripString(s, QStringLiteral("...")), QStringLiteral("Open"));
        QCOMPARE(s, QStringLiteral("Open..."));
        QString s2 = QStringLiteral("a...b...");
        // Every occurrence is removed, not only the last: "a...b..." gives "ab".
        QCOMPARE(sStripString(s2, QStringLiteral("...")), QStringLiteral("ab"));
        QString s3 = QStringLiteral("\tTab\t");
        QCOMPARE(sStripString(s3, QStringLiteral("x")), QStringLiteral("\tTab\t"));  // spaces only
        QString s4 = QStringLiteral(" a$b$c ");
        // sStripAllChar works the same way: s4 is trimmed in place, and the returned copy has each
        // "$" removed.
        QCOMPARE(sStripAllChar(s4, QStringLiteral("$")), QStringLiteral("abc"));
        QCOMPARE(s4, QStringLiteral("a$b$c"));
        QString s5 = QStringLiteral("a-b_c");
        // Only the first character of the second argument is removed: "-" goes and "_" stays,
        // giving "ab_c".
        QCOMPARE(sStripAllChar(s5, QStringLiteral("-_")), QStringLiteral("ab_c"));
        QString s6 = QStringLiteral("   ");
        // A string of spaces alone trims to nothing and comes back empty.
        QCOMPARE(sStripAllChar(s6, QStringLiteral("a")), QString());
    }
};

QTEST_GUILESS_MAIN(TestModUtil2)
#include "tst_modUtil_2.moc"
