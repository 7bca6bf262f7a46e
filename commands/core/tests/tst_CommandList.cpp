/*
 * Tests the command list: how its backtick-separated lines (tooltip, command, category, user
 * marker) are parsed and written, the work copy's path beside the list, and how replaceRow and
 * deleteRow rewrite the list file. Each _data slot feeds the slot of the same name one row at a
 * time. The file tests work in a qvtest::ProgramFolder, writing and reading files by their program
 * paths.
 */
#include "commands/core/CommandList.h"

#include "platform/textfile.h"
#include "testsupport/qvtest.h"

#include <QFile>
#include <QTest>

using cmdlist::CommandLine;

namespace {

// The list the file tests write. Its work copy has the same name with .wrk in place of the
// extension.
const QString kList = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");

}  // namespace

class TestCommandList : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("user");
        // "none" reads back as an empty category, and a last field of "user" sets the user flag.
        QTest::newRow("user line") << QStringLiteral("Trim`|TRI`none`user") << QStringLiteral("Trim")
                                   << QStringLiteral("|TRI") << QString() << true;
        QTest::newRow("category") << QStringLiteral("Line`LINE;`Draw:Lines`") << QStringLiteral("Line")
                                  << QStringLiteral("LINE;") << QStringLiteral("Draw:Lines") << false;
        QTest::newRow("blank") << QString() << QString() << QString() << QString() << false;
        // Without a closing backtick the third field is dropped, so the category comes back empty.
        QTest::newRow("no closing backtick loses the category")
            << QStringLiteral("Tip`CMD`Draw") << QStringLiteral("Tip") << QStringLiteral("CMD") << QString() << false;
        // With only one backtick, the command comes back empty as well.
        QTest::newRow("one backtick") << QStringLiteral("Tip`CMD") << QStringLiteral("Tip") << QString() << QString()
                                      << false;
        // A line without any backtick gives empty fields, including the tooltip.
        QTest::newRow("no backtick") << QStringLiteral("just text") << QString() << QString() << QString() << false;
        // The marker is matched case-sensitively.
        QTest::newRow("capital User is no marker")
            << QStringLiteral("a`b`none`User") << QStringLiteral("a") << QStringLiteral("b") << QString() << false;
        // Only lower-case "none" means no category.
        QTest::newRow("None is a category") << QStringLiteral("a`b`None`") << QStringLiteral("a") << QStringLiteral("b")
                                            << QStringLiteral("None") << false;
        QTest::newRow("starts with a backtick")
            << QStringLiteral("`b`MACRO`") << QString() << QStringLiteral("b") << QStringLiteral("MACRO") << false;
        // The flag is set here even though the text after the last backtick is "xuser", not "user"
        // alone.
        QTest::newRow("user as the last text of a category-less line")
            << QStringLiteral("a`b`xuser") << QStringLiteral("a") << QStringLiteral("b") << QString() << true;
    }
    void parse()
    {
        QFETCH(QString, line);
        QFETCH(QString, tooltip);
        QFETCH(QString, command);
        QFETCH(QString, category);
        QFETCH(bool, user);
        const CommandLine row = cmdlist::parseLine(line);
        QCOMPARE(row.tooltip, tooltip);
        QCOMPARE(row.command, command);
        QCOMPARE(row.category, category);
        QCOMPARE(row.user, user);
    }

    void format_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");
        // An empty category is written as "none", and the user field stays empty when the flag is
        // clear.
        QTest::newRow("unchanged user line")
            << QStringLiteral("Trim`|TRI`none`user") << QStringLiteral("Trim`|TRI`none`user");
        QTest::newRow("lost category reads none") << QStringLiteral("Tip`CMD`Draw") << QStringLiteral("Tip`CMD`none`");
        // A blank line is written back as four fields.
        QTest::newRow("blank line") << QString() << QStringLiteral("``none`");
    }
    void format()
    {
        QFETCH(QString, line);
        QFETCH(QString, written);
        QCOMPARE(cmdlist::formatLine(cmdlist::parseLine(line)), written);
    }

    void workCopyPath_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("work");
        // The extension is replaced, or .wrk is added when the name has none.
        QTest::newRow("extension") << kList << QStringLiteral("C:\\Quorvane\\Cmd\\commands.wrk");
        QTest::newRow("no extension") << QStringLiteral("C:\\Q\\Cmd\\commands")
                                      << QStringLiteral("C:\\Q\\Cmd\\commands.wrk");
        // A dot in a folder name is not taken as an extension.
        QTest::newRow("dot in a folder") << QStringLiteral("C:\\Q.1\\commands")
                                         << QStringLiteral("C:\\Q.1\\commands.wrk");
    }
    void workCopyPath()
    {
        QFETCH(QString, list);
        QFETCH(QString, work);
        QCOMPARE(cmdlist::workCopyPath(list), work);
    }

    // A work copy an earlier failure left behind never reaches the list, and is gone after
    // the next write, even when it is a link to a file elsewhere.
    void staleWorkCopyIgnored_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("plain file") << false;
        QTest::newRow("link elsewhere") << true;
    }
    // Each case starts from a one-line list and a separate file the write must leave untouched.
    void staleWorkCopyIgnored()
    {
        QFETCH(bool, link);
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        pf.writeFile(kList, "a`A`none`\r\n");
        const QString work = pf.nativeOf(QStringLiteral("C:\\Quorvane\\Cmd\\commands.wrk"));
        pf.writeFile(QStringLiteral("C:\\other.txt"), "keep me\r\n");
        // In the link case the work copy's path is made a link to other.txt.
        if (link)
            QVERIFY(QFile::link(pf.nativeOf(QStringLiteral("C:\\other.txt")), work));
        else
            pf.writeFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.wrk"), "stale`x`none`\r\nmore`y`none`\r\n");
        // The fields are tooltip, command, category and user, in that order.
        CommandLine row{QStringLiteral("b"), QStringLiteral("B"), QString(), true};
        // The expected result is 2, and the row is written as the list's second line.
        const plat::Result<int> at = cmdlist::replaceRow(kList, row, 0);
        QVERIFY(at.ok());
        QCOMPARE(at.value(), 2);
        QCOMPARE(pf.readFile(kList), QByteArray("a`A`none`\r\nb`B`none`user\r\n"));
        // The stale work copy must be gone, and must not remain as a dangling link either.
        QVERIFY(!QFileInfo::exists(work) && !QFileInfo(work).isSymLink());
        // Removing a link must not touch the file it points to.
        QCOMPARE(pf.readFile(QStringLiteral("C:\\other.txt")), QByteArray("keep me\r\n"));
    }

    // A failed write leaves the list whole and no work copy.
    void failedWriteKeepsTheList()
    {
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        pf.writeFile(kList, "a`A`none`\r\n");
        // The hook returns true for every path, so every write fails.
        plat::setWriteFaultForTests([](const QString&) { return true; });
        // Only the tooltip is given; the other fields keep their defaults.
        const plat::Result<int> at = cmdlist::replaceRow(kList, CommandLine{QStringLiteral("b")}, 1);
        QVERIFY(!at.ok());
        QCOMPARE(pf.readFile(kList), QByteArray("a`A`none`\r\n"));
        QVERIFY(!QFileInfo::exists(pf.nativeOf(QStringLiteral("C:\\Quorvane\\Cmd\\commands.wrk"))));
    }

    void deleteFindsTheLineByItsFields_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("fileLine");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QByteArray>("after");
        const QByteArray two = "x`X`none`\r\nt`C`Cat`\r\nt`C`Cat`\r\n";
        // When the given line holds the row, that line is the one removed, and its number is
        // returned.
        QTest::newRow("at its own line") << two << QStringLiteral("C") << QStringLiteral("Cat") << 3 << 3
                                         << QByteArray("x`X`none`\r\nt`C`Cat`\r\n");
        QTest::newRow("line moved: the first equal")
            << two << QStringLiteral("C") << QStringLiteral("Cat") << 1 << 2 << QByteArray("x`X`none`\r\nt`C`Cat`\r\n");
        // "t`C`" parses with an empty category, so it matches a row whose category is empty.
        QTest::newRow("lost category equals none") << QByteArray("t`C`Cat`\r\nt`C`\r\n") << QStringLiteral("C")
                                                   << QString() << 2 << 2 << QByteArray("t`C`Cat`\r\n");
        // No match is still a success: the result is 0 and the file stays as it was.
        QTest::newRow("not there") << QByteArray("x`X`none`\r\n") << QStringLiteral("Q") << QString() << 1 << 0
                                   << QByteArray("x`X`none`\r\n");
    }
    void deleteFindsTheLineByItsFields()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, command);
        QFETCH(QString, category);
        QFETCH(int, fileLine);
        QFETCH(int, removed);
        QFETCH(QByteArray, after);
        qvtest::ProgramFolder pf;
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        pf.writeFile(kList, file);
        // The tooltip is always "t"; the cases vary only the command and the category.
        const CommandLine row{QStringLiteral("t"), command, category, false};
        const plat::Result<int> at = cmdlist::deleteRow(kList, row, fileLine);
        QVERIFY(at.ok());
        QCOMPARE(at.value(), removed);
        QCOMPARE(pf.readFile(kList), after);
    }
};

QTEST_MAIN(TestCommandList)
#include "tst_CommandList.moc"
