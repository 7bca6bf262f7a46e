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
        // Halves go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, where rounding halves
        // away from zero would give 1 and 3; -2.5 gives -2 and -1.5 gives -2.
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        // Values not on a half round to the nearest whole number as usual.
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
        // 32767.4 rounds to 32767, the largest 16-bit value, and ok stays true.
        QCOMPARE(vb::toInt16(32767.4, &ok), qint16(32767));
        QVERIFY(ok);
        // 32767.5 rounds half-even to 32768, one past the range, so ok turns false.
        vb::toInt16(32767.5, &ok);
        QVERIFY(!ok);
        // -2.5 rounds to -2 before the conversion.
        QCOMPARE(vb::toInt32(-2.5, &ok), -2);
        QVERIFY(ok);
        // 3e9 is above 2147483647, the 32-bit limit.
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
        // val drops blanks anywhere, so " 1 2 3" reads as 123.
        QTest::newRow("blanks anywhere") << " 1 2 3" << 123.0;
        // Reading stops at the first character that cannot continue a number, so trailing text is
        // ignored, and text with no leading number gives 0.
        QTest::newRow("trailing text") << "24px" << 24.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("sign") << "-7.5x" << -7.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // An "&H" prefix reads hexadecimal, so 1F is 31.
        QTest::newRow("hex") << "&H1F" << 31.0;
        // A second point ends the number, and so does a comma, so "6,038" gives 6.
        QTest::newRow("two points") << "6.1.2" << 6.1;
        QTest::newRow("comma is no decimal point") << "6,038" << 6.0;
        QTest::newRow("whole number") << "00042" << 42.0;
        QTest::newRow("fifteen digits") << "999999999999999" << 999999999999999.0;
        // Past 15 digits the result is the nearest double: 9007199254740993 lies between two
        // doubles and becomes 9007199254740992.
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
        // isNumeric allows blanks around the number but, unlike val, refuses trailing text, empty
        // text and a comma.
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
        // Only spaces are removed, so the tab stays and ends the trim at the right, keeping the
        // blank before it.
        QCOMPARE(vb::trim(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
        QCOMPARE(vb::ltrim(QStringLiteral("  a ")), QStringLiteral("a "));
        QCOMPARE(vb::rtrim(QStringLiteral("  a ")), QStringLiteral("  a"));
    }

    void logDates_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("expected");
        // The text is month/day/year with a 12-hour clock, no leading zero on month, day or hour,
        // two digits for minutes and seconds, then AM or PM.
        QTest::newRow("morning") << 2026 << 12 << 13 << 8 << 25 << 3 << QStringLiteral("12/13/2026 8:25:03 AM");
        QTest::newRow("evening") << 2026 << 3 << 5 << 21 << 0 << 9 << QStringLiteral("3/5/2026 9:00:09 PM");
        // Hour 0 is written as 12 AM, and hour 12 (next row) as 12 PM.
        QTest::newRow("midnight") << 2026 << 3 << 5 << 0 << 0 << 0 << QStringLiteral("3/5/2026 12:00:00 AM");
        QTest::newRow("noon") << 2026 << 11 << 30 << 12 << 30 << 0 << QStringLiteral("11/30/2026 12:30:00 PM");
        // A second of 60 is accepted and written as it is.
        QTest::newRow("a leap second") << 2026 << 12 << 31 << 23 << 59 << 60
                                       << QStringLiteral("12/31/2026 11:59:60 PM");
        // No date: the local time could not be read, or the fields are out of range.
        QTest::newRow("all zero") << 0 << 0 << 0 << 0 << 0 << 0 << QString();
        // Any field out of range gives empty text instead of a date.
        QTest::newRow("month 13") << 2026 << 13 << 1 << 8 << 0 << 0 << QString();
        QTest::newRow("day 0") << 2026 << 1 << 0 << 8 << 0 << 0 << QString();
        QTest::newRow("hour 24") << 2026 << 1 << 1 << 24 << 0 << 0 << QString();
        QTest::newRow("negative time") << 2026 << 1 << 1 << -1 << -1 << -1 << QString();
    }
    void logDates()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, second);
        QFETCH(QString, expected);
        QCOMPARE(vb::generalDate(vb::DateTimeParts{year, month, day, hour, minute, second}), expected);
    }
};

QTEST_GUILESS_MAIN(TestVbRuntime)
#include "tst_vbruntime.moc"
