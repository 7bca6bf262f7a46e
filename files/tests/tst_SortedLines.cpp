/*
 * Checks that SortedLines keeps lines in order of their case-folded text, with equal keys in the
 * order they were added. It also checks that the static insertPosition places lines in a plain
 * QStringList the same way. The key index queried through hasKey and idsWithKey must follow
 * replace and Clear. modFrmMain::lbCommands must hand out one lasting list per index.
 */
#include "files/SortedLines.h"

#include <QTest>

namespace {

// Key function for the index queries: the first character, case-folded, so "x1" and "X2" share the
// key "x". An empty line gives an empty key.
QString firstChar(const QString& line) { return line.left(1).toCaseFolded(); }

}  // namespace

class TestSortedLines : public QObject
{
    Q_OBJECT

private slots:
    void order_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("ignoring case") << QStringList{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")}
                                       << QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")};
        // All three fold to "ab", so none sorts before another and the list keeps the order in
        // which they were added.
        QTest::newRow("equal keys keep their order") << QStringList{QStringLiteral("ab"), QStringLiteral("AB"),
            QStringLiteral("Ab")} << QStringList{QStringLiteral("ab"), QStringLiteral("AB"), QStringLiteral("Ab")};
        // By code point of the folded text: "_" (0x5F) before the letters, "`" (0x60) too,
        // a blank before both.
        QTest::newRow("code points") << QStringList{QStringLiteral("Zoom`x"), QStringLiteral("Zoom In`x"),
            QStringLiteral("Zoom_"), QStringLiteral("Zooma")}
                                     << QStringList{QStringLiteral("Zoom In`x"), QStringLiteral("Zoom_"),
                                            QStringLiteral("Zoom`x"), QStringLiteral("Zooma")};
        QTest::newRow("empty") << QStringList() << QStringList();
    }
    void order()
    {
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        SortedLines s;
        for (const QString& l : added)
            s.AddItem(l);
        QCOMPARE(s.lines(), listed);
        QCOMPARE(s.ListCount(), listed.size());
        for (qsizetype i = 0; i < listed.size(); ++i)
            QCOMPARE(s.List(i), listed.at(i));
        // One past the end gives an empty string rather than failing.
        QCOMPARE(s.List(listed.size()), QString());
        // The list box's own insertion agrees.
        QStringList box;
        for (const QString& l : added)
            box.insert(SortedLines::insertPosition(box, l), l);
        QCOMPARE(box, listed);
    }

    void replaceKeepsThePlace()
    {
        SortedLines s;
        const qsizetype a = s.AddItem(QStringLiteral("a1"));
        s.AddItem(QStringLiteral("b"));
        QVERIFY(s.hasKey(&firstChar, QStringLiteral("a")));  // the index exists before the changes
        s.replace(a, QStringLiteral("z9"));
        QCOMPARE(s.lines(), (QStringList{QStringLiteral("z9"), QStringLiteral("b")}));
        // replace re-keys the line: "a" no longer finds it, and "z" finds it under the same id a.
        QVERIFY(!s.hasKey(&firstChar, QStringLiteral("a")));
        QCOMPARE(s.idsWithKey(&firstChar, QStringLiteral("z")), QList<qsizetype>{a});
        // A later line finds its place among the places the others keep: after the place of
        // "a1", which "z9" now holds.
        s.AddItem(QStringLiteral("a2"));
        QCOMPARE(s.lines(), (QStringList{QStringLiteral("z9"), QStringLiteral("a2"), QStringLiteral("b")}));
        // Only "a2" has the key "a" now; "z9" no longer counts under the key of the line it
        // replaced.
        QCOMPARE(s.idsWithKey(&firstChar, QStringLiteral("a")).size(), 1);
    }

    void idsInListOrder()
    {
        SortedLines s;
        const qsizetype late = s.AddItem(QStringLiteral("x3"));
        const qsizetype early = s.AddItem(QStringLiteral("x1"));
        const qsizetype mid = s.AddItem(QStringLiteral("X2"));
        // Ids come back in list order (x1, X2, x3), not in the order the lines were added.
        QCOMPARE(s.idsWithKey(&firstChar, QStringLiteral("x")), (QList<qsizetype>{early, mid, late}));
        s.Clear();
        QVERIFY(s.isEmpty());
        QVERIFY(!s.hasKey(&firstChar, QStringLiteral("x")));
    }

    void twoWorkLists()
    {
        // Indexes 0 and 1 are separate lists, and each call for one index returns the same object.
        // The line is cleared so the shared list is left empty.
        modFrmMain::lbCommands(0).AddItem(QStringLiteral("zero"));
        QVERIFY(modFrmMain::lbCommands(1).isEmpty());
        QCOMPARE(&modFrmMain::lbCommands(0), &modFrmMain::lbCommands(0));
        modFrmMain::lbCommands(0).Clear();
    }
};

QTEST_MAIN(TestSortedLines)
#include "tst_SortedLines.moc"
