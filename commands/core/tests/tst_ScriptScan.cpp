#include "commands/core/ScriptScan.h"

#include "services/core/globals.h"

#include "platform/winpath.h"
#include "testsupport/qvtest.h"

#include <QFile>
#include <QTest>

namespace {

QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromUtf8(i);
    return l;
}

QString pounded(const QString& path)
{
    const QString host = QStringLiteral("C:\\CC2\\");
    return path.startsWith(host, Qt::CaseInsensitive) ? QLatin1Char('#') + path.mid(host.size()) : path;
}

}  // namespace

class TestScriptScan : public QObject
{
    Q_OBJECT

private slots:
    void namesAndPaths_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("in a sub folder") << QStringLiteral("C:\\CC2\\Sub\\Tools\\A.scr") << QStringLiteral("A")
                                         << QStringLiteral("#Sub\\Tools\\A");
        QTest::newRow("two dots") << QStringLiteral("C:\\CC2\\a.b.scr") << QStringLiteral("a.b")
                                  << QStringLiteral("#a.b");
        QTest::newRow("all extension") << QStringLiteral("C:\\CC2\\.scr") << QStringLiteral(".scr")
                                       << QStringLiteral("#");
        QTest::newRow("outside the host")
            << QStringLiteral("D:\\Other\\X.SCR") << QStringLiteral("X") << QStringLiteral("D:\\Other\\X");
    }
    void namesAndPaths()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(scriptscan::scriptName(file), name);
        QCOMPARE(pounded(scriptscan::pathWithoutExtension(file)), path);
    }

    void scanOfAHostFolder()
    {
        qvtest::ProgramFolder pf;
        const auto put = [&](const char* path) { pf.writeFile(QString::fromLatin1(path), "x"); };
        put("C:\\CC2\\Map.scr");
        put("C:\\CC2\\notes.txt");
        put("C:\\CC2\\Sub\\map.scr");
        put("C:\\CC2\\Sub\\Tools\\A.scr");
        put("C:\\CC2\\Sub\\Tools\\a.b.SCR");
        put("C:\\CC2\\Other\\Map.scr");
        put("C:\\CC2\\.hidden\\H.scr");
        put("C:\\Outside\\Far.scr");
        put("C:\\CC2\\Sub\\Tick`ed.scr");
        // A folder link leads out of the host folder: not followed.
        QVERIFY(QFile::link(pf.nativeOf(QStringLiteral("C:\\Outside")),
            pf.nativeOf(QStringLiteral("C:\\CC2")) + QStringLiteral("/Linked")));
        plat::invalidateDirCache();

        // The host folder's own files first, then its sub folders in name order.
        const QStringList files = scriptscan::listScripts(QStringLiteral("C:\\CC2"), QStringLiteral("test"));
        QCOMPARE(files,
            L({"C:\\CC2\\Map.scr", "C:\\CC2\\Other\\Map.scr", "C:\\CC2\\Sub\\map.scr", "C:\\CC2\\Sub\\Tick`ed.scr",
                "C:\\CC2\\Sub\\Tools\\a.b.SCR", "C:\\CC2\\Sub\\Tools\\A.scr"}));

        // A is listed already; of the two Map scripts only the first gets a row, and map is
        // another name.
        QSet<QString> names{QStringLiteral("A")};
        QStringList refused;
        gsCC2Path = QStringLiteral("C:\\CC2");
        const QList<scriptlist::ListRow> rows = scriptscan::newRows(
            files, names, QStringLiteral("Scripts"), [](const QString& p) { return pounded(p); }, &refused);
        gsCC2Path.clear();
        QStringList got;
        for (const scriptlist::ListRow& r : rows)
            got << scriptlist::formatListLine(r);
        QCOMPARE(got,
            L({"1`Map` `Scripts` ``#Map`99`", "1`map` `Scripts` ``#Sub\\map`99`",
                "1`a.b` `Scripts` ``#Sub\\Tools\\a.b`99`"}));
        QVERIFY(names.contains(QStringLiteral("a.b")));
        // Its backtick would split its fields in every list it went into.
        QCOMPARE(refused, L({"C:\\CC2\\Sub\\Tick`ed.scr"}));
    }

    // A script's name is an item's label and its path the item's command: a name starting
    // with "#", and ":" or ";" in the path below the host folder, are marks of the menu lines
    // the fragment writes, so such a file gets no row and goes to unheld with the files the
    // code page cannot hold. "#" inside a name, and the host folder's own drive, are no mark.
    void filesTheMenuLinesCannotHoldGetNoRow()
    {
        const QStringList files
            = L({"C:\\CC2\\Scripts\\#1 Trees.scr", "C:\\CC2\\Scripts\\Co:lon.scr", "C:\\CC2\\Se;mi\\B.scr",
                "C:\\CC2\\Scripts\\Arrow→.scr", "C:\\CC2\\Scripts\\Moulin #2.scr", "C:\\CC2\\#Sub\\Tree.scr"});
        gsCC2Path = QStringLiteral("C:\\CC2");
        QSet<QString> names;
        QStringList unheld;
        const QList<scriptlist::ListRow> rows = scriptscan::newRows(
            files, names, QStringLiteral("Scripts"), [](const QString& p) { return pounded(p); }, nullptr, &unheld);
        QStringList paths;
        for (const scriptlist::ListRow& r : rows)
            paths << r.cell(scriptlist::colScriptPath);
        QCOMPARE(paths, L({"#Scripts\\Moulin #2", "##Sub\\Tree"}));
        QCOMPARE(unheld, files.mid(0, 4));
        QCOMPARE(pathtext::firstUnheld(files.at(0), scriptscan::fileForm()), QStringLiteral("#"));
        QCOMPARE(pathtext::firstUnheld(files.at(1), scriptscan::fileForm()), QStringLiteral(":"));
        QCOMPARE(pathtext::firstUnheld(files.at(2), scriptscan::fileForm()), QStringLiteral(";"));
        gsCC2Path.clear();
    }

    void aMissingHostFolderListsNothing()
    {
        qvtest::ProgramFolder pf;
        QVERIFY(scriptscan::listScripts(QStringLiteral("C:\\Nowhere"), QStringLiteral("test")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScriptScan)
#include "tst_ScriptScan.moc"
