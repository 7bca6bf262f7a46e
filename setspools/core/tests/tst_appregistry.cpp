/*
 * Checks that parseRegistry turns settings lines into application entries plus a list of skipped
 * lines, and that applyToSlotTables copies those entries into the shared global slot tables. Each
 * entry's full path is the folder passed to parseRegistry, a backslash and the menu file, so
 * C:\CC2 with fcw32.mnu gives C:\CC2\fcw32.mnu. The parse rows print each entry as name|menu|path,
 * so a whole registry compares as one string list. The slot tests write process-wide globals, and
 * cleanup resets them after each test.
 */
#include "setspools/core/appregistry.h"

#include "services/core/globals.h"

#include <QTest>

// The registry lines of the settings file into application slots.
class TestAppRegistry : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls cleanup after every test function, and after every row of a data-driven one, so
    // slots written by applyToSlotTables or set by hand never reach the next test.
    void cleanup() { resetServiceGlobals(); }

    void parse_data()
    {
        QTest::addColumn<QString>("ini");
        // Each slot as NAME|menu file|full path, then "skipped:" and the skipped lines.
        QTest::addColumn<QStringList>("apps");
        QTest::addColumn<QStringList>("skipped");

        // The name is the key after its IconPool prefix, here CC2.
        QTest::newRow("the host's entry")
            << QStringLiteral("[APPS]\nIconPoolCC2=fcw32.mnu\n")
            << QStringList{QStringLiteral("CC2|fcw32.mnu|C:\\CC2\\fcw32.mnu")} << QStringList();
        // Text after the first ';' is the picture part, and it goes into neither the menu file nor
        // the path.
        QTest::newRow("menu file and picture")
            << QStringLiteral("[APPS]\nIconPoolDD2=dd2.mnu;#Icons\\dd2.bmp\n")
            << QStringList{QStringLiteral("DD2|dd2.mnu|C:\\CC2\\dd2.mnu")} << QStringList();
        QTest::newRow("value ending in ;")
            << QStringLiteral("[APPS]\nIconPoolSYM=sym.mnu;\n")
            << QStringList{QStringLiteral("SYM|sym.mnu|C:\\CC2\\sym.mnu")} << QStringList();
        // The section and the prefix match in any letter case, and blanks around the line are
        // dropped, but the name keeps the case it was written in.
        QTest::newRow("blanks, lower case key, name as written")
            << QStringLiteral("[apps]\n   iconpoolMyApp=my.mnu   \n")
            << QStringList{QStringLiteral("MyApp|my.mnu|C:\\CC2\\my.mnu")} << QStringList();
        // The key ends at the last '=', so IconPoolA=b=c.mnu gives the name A=b and the menu file
        // c.mnu.
        QTest::newRow("name up to the last =")
            << QStringLiteral("[APPS]\nIconPoolA=b=c.mnu\n") << QStringList{QStringLiteral("A=b|c.mnu|C:\\CC2\\c.mnu")}
            << QStringList();
        // Lines outside the first [APPS] section, including a second [APPS], are neither entries
        // nor skipped lines.
        QTest::newRow("only the first [APPS] section counts")
            << QStringLiteral("[MAIN]\nIconPoolX=x.mnu\n[APPS]\nIconPoolCC2=fcw32.mnu\n[PICS]\nIconPoolY=y.mnu\n"
                              "[APPS]\nIconPoolZ=z.mnu\n")
            << QStringList{QStringLiteral("CC2|fcw32.mnu|C:\\CC2\\fcw32.mnu")} << QStringList();
        // Only a prefixed line without '=' is reported, as the whole line.
        QTest::newRow("a line without = takes no slot")
            << QStringLiteral("[APPS]\nIconPoolBroken\nIconPoolCC2=fcw32.mnu\n")
            << QStringList{QStringLiteral("CC2|fcw32.mnu|C:\\CC2\\fcw32.mnu")}
            << QStringList{QStringLiteral("IconPoolBroken")};
        QTest::newRow("two lines of one key, two slots")
            << QStringLiteral("[APPS]\nIconPoolDD2=a.mnu\nIconPoolDD2=b.mnu\n")
            << QStringList{QStringLiteral("DD2|a.mnu|C:\\CC2\\a.mnu"), QStringLiteral("DD2|b.mnu|C:\\CC2\\b.mnu")}
            << QStringList();
        // A key must begin with the prefix; a line starting with ';' and any other key are passed
        // over without being reported.
        QTest::newRow("other keys of [APPS] are no applications")
            << QStringLiteral("[APPS]\nPoolIconX=x.mnu\n;IconPoolY=y.mnu\n") << QStringList() << QStringList();
        // A null string splits into one empty line, which yields nothing.
        QTest::newRow("no settings") << QString() << QStringList() << QStringList();
    }

    void parse()
    {
        QFETCH(QString, ini);
        QFETCH(QStringList, apps);
        QFETCH(QStringList, skipped);
        const appregistry::Registry r = appregistry::parseRegistry(ini.split(u'\n'), QStringLiteral("C:\\CC2"));
        QStringList got;
        for (const appregistry::AppEntry& e : r.apps)
            got << e.name + u'|' + e.menuFile + u'|' + e.fullPath;
        QCOMPARE(got, apps);
        QCOMPARE(r.skipped, skipped);
    }

    // Slots 51 to 53 keep their fixed meaning whatever the file holds.
    void atMost51Applications()
    {
        QStringList lines{QStringLiteral("[APPS]")};
        // 53 lines, A0 to A52: the first 51 fill the entries, and the last two are reported whole
        // as skipped.
        for (int i = 0; i < 53; ++i)
            lines << QStringLiteral("IconPoolA%1=a%1.mnu").arg(i);
        // Sentinel values past slot 50, which applyToSlotTables must leave as set.
        gsSetName[51] = QStringLiteral("NONE");
        gsPoolName[53] = QStringLiteral("DLL");
        const appregistry::Registry r = appregistry::parseRegistry(lines, QStringLiteral("C:\\CC2"));
        QCOMPARE(r.apps.size(), 51);
        QCOMPARE(r.apps.last().name, QStringLiteral("A50"));
        QCOMPARE(
            r.skipped, (QStringList{QStringLiteral("IconPoolA51=a51.mnu"), QStringLiteral("IconPoolA52=a52.mnu")}));
        appregistry::applyToSlotTables(r);
        QCOMPARE(giNumApps, qint16(51));
        QCOMPARE(gsSetName[50], QStringLiteral("A50"));
        QCOMPARE(gsPoolFile[50], QStringLiteral("C:\\CC2\\a50.mnu"));
        QCOMPARE(gsSetName[51], QStringLiteral("NONE"));
        QCOMPARE(gsPoolName[53], QStringLiteral("DLL"));
    }

    // A shorter registry leaves nothing of the longer one in the tables.
    void shrinkingClearsTheSlotsLeft()
    {
        appregistry::Registry r;
        r.apps = {{QStringLiteral("A"), QStringLiteral("a.mnu"), QStringLiteral("C:\\CC2\\a.mnu")},
            {QStringLiteral("B"), QStringLiteral("b.mnu"), QStringLiteral("C:\\CC2\\b.mnu")}};
        appregistry::applyToSlotTables(r);
        r.apps.removeLast();
        // The second call sees one entry, so slot 1 must be emptied rather than kept from the
        // first call.
        appregistry::applyToSlotTables(r);
        QCOMPARE(giNumApps, qint16(1));
        QCOMPARE(gsPoolName[0], QStringLiteral("A"));
        QVERIFY(gsPoolName[1].isEmpty());
        QVERIFY(gsPoolFile[1].isEmpty());
        QVERIFY(gsSetName[1].isEmpty());
    }

    void valueParts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("picture");
        QTest::newRow("menu only") << QStringLiteral("fcw32.mnu") << QStringLiteral("fcw32.mnu") << QString();
        QTest::newRow("menu and picture") << QStringLiteral("dd2.mnu;#Icons\\dd2.bmp") << QStringLiteral("dd2.mnu")
                                          << QStringLiteral("#Icons\\dd2.bmp");
        QTest::newRow("ending in ;") << QStringLiteral("sym.mnu;") << QStringLiteral("sym.mnu") << QString();
        // With nothing before the first ';', the menu file is the whole value, while the picture
        // is still what follows the ';'.
        QTest::newRow("empty menu part") << QStringLiteral(";pic") << QStringLiteral(";pic") << QStringLiteral("pic");
        // Only the first ';' splits, so the picture keeps the rest, b;c.
        QTest::newRow("two ;") << QStringLiteral("a.mnu;b;c") << QStringLiteral("a.mnu") << QStringLiteral("b;c");
    }

    void valueParts()
    {
        QFETCH(QString, value);
        QFETCH(QString, menu);
        QFETCH(QString, picture);
        QCOMPARE(appregistry::menuFileOfValue(value), menu);
        QCOMPARE(appregistry::picturePartOfValue(value), picture);
    }
};

QTEST_GUILESS_MAIN(TestAppRegistry)
#include "tst_appregistry.moc"
