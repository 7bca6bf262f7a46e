/*
 * Checks grid::LikePattern, a wildcard matcher, against a table of texts and patterns. The table
 * covers * for any run, ? for one character and # for one digit. It also covers bracket lists with
 * !, ranges, and wildcards that stand for themselves inside a list. Case::Upper upper-cases both
 * sides before matching, while Case::Sensitive compares as written. A second table lists malformed
 * patterns, which must report invalid and match nothing.
 */
#include "grid/core/likepattern.h"

#include <QTest>

using grid::LikePattern;

class TestLikePattern : public QObject
{
    Q_OBJECT

private slots:
    void match_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("match");
        // row turns UTF-8 literals into QString, so accented letters arrive intact.
        const auto row = [](const char* name, const char* text, const char* pattern, bool upper, bool match) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(pattern) << upper << match;
        };
        row("literal", "abc", "abc", false, true);
        row("literal differs in case", "abc", "ABC", false, false);
        row("upper-cased both sides", "abc", "ABC", true, true);
        row("question one char", "xabcx", "*a?c*", true, true);
        row("question needs a char", "ac", "a?c", true, false);
        row("star empty run", "ac", "a*c", true, true);
        row("star long run", "a123c", "a*c", true, true);
        row("stars together", "abc", "a**c", true, true);
        row("hash a digit", "a7", "a#", true, true);
        row("hash not a letter", "ab", "a#", true, false);
        row("list member", "b", "[abc]", true, true);
        row("list non member", "d", "[abc]", true, false);
        row("not list", "d", "[!abc]", true, true);
        row("not list member", "a", "[!abc]", true, false);
        row("range", "m", "[a-z]", true, true);
        row("range outside", "5", "[a-z]", true, false);
        row("range case-sensitive", "m", "[A-Z]", false, false);
        // A dash first or last in a list is a plain member, not a range.
        row("dash first is itself", "-", "[-a]", true, true);
        row("dash last is itself", "-", "[a-]", true, true);
        row("wildcards in a list stand for themselves", "*", "[?#*]", true, true);
        row("star in list not a run", "ab", "[*]", true, false);
        row("open bracket in a list", "[", "[[]", true, true);
        row("close bracket outside a list", "a]", "a]", true, true);
        // An empty list consumes no character: a[]b matches ab but not axb.
        row("empty list matches nothing taken", "ab", "a[]b", true, true);
        row("empty list against a char", "axb", "a[]b", true, false);
        row("contains", "Middle", "*MID*", true, true);
        row("contains lower pattern", "pyramid", "*mid*", true, true);
        row("contains absent", "Mode", "*mid*", true, false);
        row("empty pattern empty text", "", "", true, true);
        row("empty pattern text", "a", "", true, false);
        row("double star any", "", "**", true, true);
        // Under Case::Upper, ß must stay one character, so SS is not found in straße.
        row("sharp s stays one character", "straße", "*SS*", true, false);
        row("accented letters upper-case", "café", "*CAFÉ*", true, true);
        row("backtracking", "aaab", "*a*b", true, true);
        row("trailing text after star", "abcx", "*c", true, false);
        row("star at the start", "Tree", "*ee", false, true);
        row("two questions", "Tree", "T??e", false, true);
        row("hash at the end", "Icon7", "Icon#", false, true);
        row("hash at the end fails", "IconX", "Icon#", false, false);
        row("upper range", "M", "[A-Z]", false, true);
        row("not upper range", "M", "[!A-Z]", false, false);
        row("contains a word", "Big Tree", "*Tree*", false, true);
        row("star in a list is a star", "a*b", "a[*]b", false, true);
        // 5000 a's and no b: the answer is false, and the many stars must not make the search take
        // runaway time.
        row("many stars stay fast", QString(5000, QLatin1Char('a')).toLatin1().constData(), "*a*a*a*a*a*a*a*a*b", false,
            false);
    }
    void match()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, upper);
        QFETCH(bool, match);
        const LikePattern p(pattern, upper ? LikePattern::Case::Upper : LikePattern::Case::Sensitive);
        QVERIFY(p.valid());
        QCOMPARE(p.matches(text), match);
    }

    void invalid_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("lone bracket") << QStringLiteral("[");
        QTest::newRow("unclosed list") << QStringLiteral("a[bc");
        QTest::newRow("high to low") << QStringLiteral("[z-a]");
        // Validity is judged after upper-casing, so b-A becomes B-A, a descending range.
        QTest::newRow("high to low after upper-casing") << QStringLiteral("[b-A]");
        QTest::newRow("second list unclosed") << QStringLiteral("[a]x[");
        QTest::newRow("unclosed after a star") << QStringLiteral("*[");
    }
    void invalid()
    {
        QFETCH(QString, pattern);
        // Built through contains(), so that factory must carry the invalid state as well.
        const LikePattern p = LikePattern::contains(pattern);
        QVERIFY(!p.valid());
        QVERIFY(!p.matches(QString()));
        QVERIFY(!p.matches(pattern));
    }
};

QTEST_GUILESS_MAIN(TestLikePattern)
#include "tst_likepattern.moc"
