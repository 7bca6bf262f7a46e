/*
 * Checks the main form's path helpers against a host folder set in gsCC2Path. Three text rewrites
 * run over one table of paths. sVerifyFileName runs in a throwaway program folder where each row
 * first lays out the icon folder, the settings file and a source picture. Results are read back in
 * three places: the rewritten path, the file left in the icon folder, and the log written through
 * gMsgHandler.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modFrmMainPaths.h"
#include "testsupport/qvtest.h"

#include <QTest>

class TestModFrmMainPaths : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives one input and what each helper makes of it: replaced for
    // sReplacePoundOrDollar, tested for sTestCC2Path, pounded for sPutPound.
    void placeholders_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("tested");
        QTest::addColumn<QString>("pounded");
        QTest::newRow("pound") << "#Icons\\Tree.bmp"
                               << "C:\\CC2\\Icons\\Tree.bmp"
                               << "#Icons\\Tree.bmp"
                               << "#Icons\\Tree.bmp";
        QTest::newRow("dollar") << "$Icons\\a.bmp"
                                << "C:\\CC2\\Icons\\a.bmp"
                                << "$Icons\\a.bmp"
                                << "$Icons\\a.bmp";
        QTest::newRow("pound wins over dollar") << "#$a.bmp"
                                                << "C:\\CC2\\$a.bmp"
                                                << "#$a.bmp"
                                                << "#$a.bmp";
        // Every #, not only the first, is replaced, so a second one inside the path becomes a
        // second host folder.
        QTest::newRow("every pound") << "#Icons\\#a.bmp"
                                     << "C:\\CC2\\Icons\\C:\\CC2\\a.bmp"
                                     << "#Icons\\#a.bmp"
                                     << "#Icons\\#a.bmp";
        QTest::newRow("every dollar") << "$a$"
                                      << "C:\\CC2\\aC:\\CC2\\"
                                      << "$a$"
                                      << "$a$";
        QTest::newRow("pound alone") << "#"
                                     << "C:\\CC2\\"
                                     << "#"
                                     << "#";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        // Only sTestCC2Path changes a bare bitmap name, putting the host folder in front; a name
        // such as LINE is left alone.
        QTest::newRow("bare bitmap name") << "Tree.BMP"
                                          << "Tree.BMP"
                                          << "C:\\CC2\\Tree.BMP"
                                          << "Tree.BMP";
        QTest::newRow("library name") << "LINE"
                                      << "LINE"
                                      << "LINE"
                                      << "LINE";
        // sPutPound matches the host folder regardless of case and turns it into # only at the
        // start of the path.
        QTest::newRow("full path in the host folder") << "c:\\cc2\\Icons\\a.bmp"
                                                      << "c:\\cc2\\Icons\\a.bmp"
                                                      << "c:\\cc2\\Icons\\a.bmp"
                                                      << "#Icons\\a.bmp";
        // Only a leading host folder stands for "#": the same text further in is another folder.
        QTest::newRow("host folder inside another path") << "D:\\Old\\C:\\CC2\\a.bmp"
                                                         << "D:\\Old\\C:\\CC2\\a.bmp"
                                                         << "D:\\Old\\C:\\CC2\\a.bmp"
                                                         << "D:\\Old\\C:\\CC2\\a.bmp";
        // C:\CC2x starts with the host folder's letters but not with its following backslash, so
        // it is not treated as a host path.
        QTest::newRow("sibling folder") << "C:\\CC2x\\a.bmp"
                                        << "C:\\CC2x\\a.bmp"
                                        << "C:\\CC2x\\a.bmp"
                                        << "C:\\CC2x\\a.bmp";
        QTest::newRow("elsewhere") << "D:\\Art\\a.bmp"
                                   << "D:\\Art\\a.bmp"
                                   << "D:\\Art\\a.bmp"
                                   << "D:\\Art\\a.bmp";
    }
    void placeholders()
    {
        QFETCH(QString, in);
        QFETCH(QString, replaced);
        QFETCH(QString, tested);
        QFETCH(QString, pounded);
        // gsCC2Path is a global read by all three helpers; it is cleared after the row so later
        // tests start with none.
        gsCC2Path = QStringLiteral("C:\\CC2");
        QCOMPARE(modFrmMain::sReplacePoundOrDollar(in), replaced);
        QCOMPARE(modFrmMain::sTestCC2Path(in), tested);
        QCOMPARE(modFrmMain::sPutPound(in), pounded);
        gsCC2Path.clear();
    }

    // What the host icon folder holds before: nothing of that name, another file of that
    // name, or no icon folder at all.
    void verifyFileName_data()
    {
        // iconFolder is empty (icon folder made, nothing in it), other (a different a.bmp already
        // there), link (that a.bmp plus C:\Link pointing at the folder) or missing (only the host
        // folder made).
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("iconFolder");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("inIcons");  // C:\CC2\Icons\a.bmp afterwards
        QTest::addColumn<QByteArray>("logged");
        const QByteArray none;
        // Paths already in # form or under the host folder come out in # form; a bare name is
        // placed in the icon folder, whose name the [PICS] CC2Icons setting changes.
        QTest::newRow("host-folder form") << "#Icons\\a.bmp"
                                          << "empty" << none << "#Icons\\a.bmp" << none << none;
        QTest::newRow("under the host folder") << "c:\\cc2\\Art\\a.bmp"
                                               << "empty" << none << "#Art\\a.bmp" << none << none;
        QTest::newRow("a sibling of the host folder") << "C:\\CC2old\\a.bmp"
                                                      << "empty" << none << "C:\\CC2old\\a.bmp" << none << none;
        QTest::newRow("bare name") << "a.bmp"
                                   << "empty" << none << "#Icons\\a.bmp" << none << none;
        QTest::newRow("bare name, icon folder of its own name")
            << "a.bmp"
            << "empty" << QByteArray("[PICS]\r\nCC2Icons=Pics\r\n") << "#Pics\\a.bmp" << none << none;
        // A picture elsewhere is copied into the icon folder, and the path then names the copy in
        // full, not in # form.
        QTest::newRow("elsewhere: copied") << "C:\\Art\\a.bmp"
                                           << "empty" << none << "C:\\CC2\\Icons\\a.bmp" << QByteArray("art") << none;
        // When the icon folder already holds another file of that name, the copy is skipped, the
        // original path kept, and a log line says so.
        QTest::newRow("elsewhere, another picture of that name: kept")
            << "C:\\Art\\a.bmp"
            << "other" << none << "C:\\Art\\a.bmp" << QByteArray("host's")
            << QByteArray("sVerifyFileName --> kept: C:\\CC2\\Icons\\a.bmp exists already\r\nC:\\Art\\a.bmp");
        // C:\Link leads into the icon folder itself, so the file is already the host's: no copy,
        // no log, and the path names the icon folder.
        QTest::newRow("elsewhere, the same file through a link")
            << "C:\\Link\\a.bmp"
            << "link" << none << "C:\\CC2\\Icons\\a.bmp" << QByteArray("host's") << none;
        QTest::newRow("elsewhere, not there")
            << "C:\\Art\\b.bmp"
            << "empty" << none << "C:\\Art\\b.bmp" << none
            << QByteArray("sVerifyFileName --> ERROR:File Not Found\r\nC:\\Art\\b.bmp");
        // Without an icon folder the copy fails; the path is kept and the error logged.
        QTest::newRow("elsewhere, no icon folder: the copy fails")
            << "C:\\Art\\a.bmp"
            << "missing" << none << "C:\\Art\\a.bmp" << none
            << QByteArray("sVerifyFileName --> ERROR:Path Not Found\r\nC:\\Art\\a.bmp");
    }
    void verifyFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, iconFolder);
        QFETCH(QByteArray, ini);
        QFETCH(QString, expected);
        QFETCH(QByteArray, inIcons);
        QFETCH(QByteArray, logged);
        qvtest::ProgramFolder pf;
        // The settings file is always written, and stays empty unless the row gives [PICS]
        // settings.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), ini);
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        // The source picture is written for every row, which is why the not-there row asks for
        // b.bmp instead.
        pf.writeFile(QStringLiteral("C:\\Art\\a.bmp"), "art");
        if (iconFolder == QLatin1String("missing"))
            pf.makeFolder(gsCC2Path);
        else
            pf.makeFolder(gsCC2IconDir);
        // QFile::link makes C:\Link a link to the icon folder; the host's a.bmp written next is
        // then reachable through both paths.
        if (iconFolder == QLatin1String("link"))
            QVERIFY(QFile::link(pf.nativeOf(gsCC2IconDir), pf.nativeOf(QStringLiteral("C:\\Link"))));
        if (iconFolder == QLatin1String("other") || iconFolder == QLatin1String("link"))
            pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp"), "host's");

        QString p = path;
        modFrmMain::sVerifyFileName(p);
        QCOMPARE(p, expected);
        // Where inIcons is empty, no a.bmp may exist in the icon folder afterwards; otherwise its
        // bytes tell a copy ("art") from the host's own file.
        const QString copy = pf.nativeOf(QStringLiteral("C:\\CC2\\Icons\\a.bmp"));
        if (inIcons.isEmpty())
            QVERIFY(!QFile::exists(copy));
        else
            QCOMPARE(pf.readFile(QStringLiteral("C:\\CC2\\Icons\\a.bmp")), inIcons);
        // The source is never touched.
        QCOMPARE(pf.readFile(QStringLiteral("C:\\Art\\a.bmp")), QByteArray("art"));
        const QByteArray log = pf.readFile(gMsgHandler->logFilePath());
        // With no expected text the log must not mention sVerifyFileName at all; the whole log is
        // printed if the check fails.
        if (logged.isEmpty())
            QVERIFY2(!log.contains("sVerifyFileName"), log.constData());
        else
            QVERIFY2(log.contains(logged), log.constData());
        resetServiceGlobals();
    }
};

QTEST_GUILESS_MAIN(TestModFrmMainPaths)
#include "tst_modFrmMainPaths.moc"
