#include "services/core/vbruntime.h"

#include <QTest>

class TestVbRuntime : public QObject
{
    Q_OBJECT

private slots:
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("r");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("7.4") << 7.4 << 7.0;
    }
    void roundsHalfToEven()
    {
        QFETCH(double, x);
        QFETCH(double, r);
        QCOMPARE(vb::roundHalfEven(x), r);
    }

    void wholeNumbersOverflow()
    {
        bool ok = true;
        QCOMPARE(vb::toInt16(32767.4, &ok), qint16(32767));
        QVERIFY(ok);
        vb::toInt16(32767.5, &ok);
        QVERIFY(!ok);
        QCOMPARE(vb::toInt32(-2.5, &ok), -2);
        QVERIFY(ok);
        vb::toInt32(3e9, &ok);
        QVERIFY(!ok);
        // Twips to pixels: 15 twips per pixel times 1 to 5, and 12 on a 120-dpi screen.
        QCOMPARE(vb::toInt16(double(12.0f * 3.0f)), qint16(36));
    }

    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "6.038" << 6.038;
        QTest::newRow("blanks anywhere") << " 1 2 3" << 123.0;
        QTest::newRow("trailing text") << "24px" << 24.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign") << "-7.5x" << -7.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("two points") << "6.1.2" << 6.1;
        QTest::newRow("comma is no decimal point") << "6,038" << 6.0;
        QTest::newRow("whole number") << "00042" << 42.0;
        QTest::newRow("fifteen digits") << "999999999999999" << 999999999999999.0;
        QTest::newRow("sixteen digits") << "9007199254740993" << 9007199254740992.0;
        QTest::newRow("twenty digits") << "12345678901234567890" << 12345678901234567890.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(vb::val(text), value);
    }

    void numericTexts()
    {
        QVERIFY(vb::isNumeric(QStringLiteral(" 6.038 ")));
        QVERIFY(vb::isNumeric(QStringLiteral("-2")));
        QVERIFY(!vb::isNumeric(QStringLiteral("3abc")));
        QVERIFY(!vb::isNumeric(QString()));
        QVERIFY(!vb::isNumeric(QStringLiteral("6,038")));
        bool ok = false;
        QCOMPARE(vb::toDouble(QStringLiteral("6.1"), &ok), 6.1);
        QVERIFY(ok);
        QVERIFY(vb::toDouble(QStringLiteral("6.1"), &ok) > 6.038);
    }

    void trimsSpacesOnly()
    {
        QCOMPARE(vb::trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
        QCOMPARE(vb::ltrim(QStringLiteral("  a ")), QStringLiteral("a "));
        QCOMPARE(vb::rtrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    }

    void logDates()
    {
        QCOMPARE(
            vb::generalDate(QDateTime(QDate(2026, 12, 13), QTime(8, 25, 3))), QStringLiteral("12/13/2026 8:25:03 AM"));
        QCOMPARE(vb::generalDate(QDateTime(QDate(2026, 3, 5), QTime(21, 0, 9))), QStringLiteral("3/5/2026 9:00:09 PM"));
        QCOMPARE(vb::generalDate(QDateTime(QDate(2026, 3, 5), QTime(0, 0, 0))), QStringLiteral("3/5/2026 12:00:00 AM"));
        QCOMPARE(vb::generalDate(vb::DateTimeParts{2026, 11, 30, 12, 30, 0}), QStringLiteral("11/30/2026 12:30:00 PM"));
    }
};

QTEST_GUILESS_MAIN(TestVbRuntime)
#include "tst_vbruntime.moc"
