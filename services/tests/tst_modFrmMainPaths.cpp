#include "services/core/globals.h"
#include "services/modFrmMainPaths.h"

#include <QTest>

class TestModFrmMainPaths : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("bare bitmap name") << "Tree.BMP"
                                          << "Tree.BMP"
                                          << "C:\\CC2\\Tree.BMP"
                                          << "Tree.BMP";
        QTest::newRow("library name") << "LINE"
                                      << "LINE"
                                      << "LINE"
                                      << "LINE";
        QTest::newRow("full path in the host folder") << "c:\\cc2\\Icons\\a.bmp"
                                                      << "c:\\cc2\\Icons\\a.bmp"
                                                      << "c:\\cc2\\Icons\\a.bmp"
                                                      << "#Icons\\a.bmp";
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
        gsCC2Path = QStringLiteral("C:\\CC2");
        QCOMPARE(modFrmMain::sReplacePoundOrDollar(in), replaced);
        QCOMPARE(modFrmMain::sTestCC2Path(in), tested);
        QCOMPARE(modFrmMain::sPutPound(in), pounded);
        gsCC2Path.clear();
    }
};

QTEST_GUILESS_MAIN(TestModFrmMainPaths)
#include "tst_modFrmMainPaths.moc"
