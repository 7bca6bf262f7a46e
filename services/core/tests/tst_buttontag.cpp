// The button tag reader and builder: where a field is found, where its value ends, and how
// setting and appending change the text.

#include "services/core/ButtonTag.h"

#include <QTest>

namespace {
const QString bt = QStringLiteral("`");
}

class TestButtonTag : public QObject
{
    Q_OBJECT

private slots:
    void endMarks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QChar>("end");
        QTest::newRow("command") << "CMD" << QChar(u'`');
        QTest::newRow("command in lower case") << "cmd" << QChar(u'`');
        QTest::newRow("tip") << "TIP" << QChar(u';');
        QTest::newRow("longer name") << "CMDX" << QChar(u';');
        QTest::newRow("position") << "POS" << QChar(u';');
    }
    void endMarks()
    {
        QFETCH(QString, key);
        QFETCH(QChar, end);
        QCOMPARE(ButtonTag::endOf(key), end);
    }

    void value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in the middle") << "KEY:A;TIP:Open a map;BMP:a;"
                                       << "TIP"
                                       << "Open a map";
        QTest::newRow("missing key") << "KEY:A;BMP:a;"
                                     << "TIP"
                                     << "";
        QTest::newRow("empty tag") << ""
                                   << "TIP"
                                   << "";
        QTest::newRow("empty value") << "TIP:;KEY:a;"
                                     << "TIP"
                                     << "";
        QTest::newRow("no end mark after the value") << "KEY:A;TIP:dangling"
                                                     << "TIP"
                                                     << "";
        QTest::newRow("name without its colon") << "TIPS;TIP:a;"
                                                << "TIP"
                                                << "a";
        QTest::newRow("first of two occurrences") << "KEY:A;BMP:b;KEY:B;"
                                                  << "KEY"
                                                  << "A";
        QTest::newRow("first occurrence inside another name") << "KEY:SETTIP:x;TIP:y;"
                                                              << "TIP"
                                                              << "x";
        QTest::newRow("first occurrence inside a value") << "TIP:see KEY:z;KEY:A;"
                                                         << "KEY"
                                                         << "z";
        QTest::newRow("tail of a longer name") << "BMPPATH:#\\a.bmp;"
                                               << "PATH"
                                               << "#\\a.bmp";
        QTest::newRow("command ends at the backtick")
            << QStringLiteral("CMD:LINE;;") + bt + QStringLiteral("TIP:Line;") << "CMD"
            << "LINE;;";
        QTest::newRow("command with semicolons inside")
            << QStringLiteral("KEY:A;CMD:SELECT;WINDOW;;") + bt + QStringLiteral("POS:200;") << "CMD"
            << "SELECT;WINDOW;;";
        QTest::newRow("command without its backtick") << "CMD:a;b;"
                                                      << "CMD"
                                                      << "";
        QTest::newRow("field after a command") << QStringLiteral("CMD:a;b") + bt + QStringLiteral("POS:201;") << "POS"
                                               << "201";
        QTest::newRow("field name inside a command") << QStringLiteral("CMD:TIP:x") + bt + QStringLiteral("TIP:y;")
                                                     << "TIP" << QStringLiteral("x") + bt + QStringLiteral("TIP:y");
        QTest::newRow("long tag") << QString(40000, QLatin1Char('x')) + QStringLiteral("TIP:far;") << "TIP"
                                  << "far";
    }
    void value()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ButtonTag(text).value(key), expected);
        QCOMPARE(ButtonTag::valueIn(text, key).toString(), expected);
        QCOMPARE(ButtonTag(text).value(key, ButtonTag::endOf(key)), expected);
    }

    // An end mark other than the field's own, as a reader of another field layout asks.
    void valueWithAnEndMarkGiven()
    {
        const ButtonTag tag(QStringLiteral("TIP:a`b;CMD:c;d") + bt);
        QCOMPARE(tag.value(u"TIP", u'`'), QStringLiteral("a"));
        QCOMPARE(tag.value(u"CMD", u';'), QStringLiteral("c"));
    }

    void set_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent: appended") << "KEY:A;"
                                          << "TIP"
                                          << "New"
                                          << "KEY:A;TIP:New;";
        QTest::newRow("empty tag") << ""
                                   << "TIP"
                                   << "New"
                                   << "TIP:New;";
        QTest::newRow("present: in place") << "KEY:A;TIP:Old;BMP:b;"
                                           << "TIP"
                                           << "New"
                                           << "KEY:A;TIP:New;BMP:b;";
        QTest::newRow("present twice: the first") << "TIP:a;KEY:k;TIP:b;"
                                                  << "TIP"
                                                  << "n"
                                                  << "TIP:n;KEY:k;TIP:b;";
        QTest::newRow("first occurrence inside another name") << "KEY:SETTIP:x;TIP:y;"
                                                              << "TIP"
                                                              << "z"
                                                              << "KEY:SETTIP:z;TIP:y;";
        QTest::newRow("emptied") << "KEY:A;TIP:Old;"
                                 << "TIP"
                                 << ""
                                 << "KEY:A;TIP:;";
        QTest::newRow("command up to the backtick")
            << QStringLiteral("TIP:t;CMD:a;b") + bt + QStringLiteral("POS:1;") << "CMD"
            << "x;y;" << QStringLiteral("TIP:t;CMD:x;y;") + bt + QStringLiteral("POS:1;");
        QTest::newRow("absent command: appended with its backtick")
            << "KEY:A;"
            << "CMD"
            << "LINE;;" << QStringLiteral("KEY:A;CMD:LINE;;") + bt;
        QTest::newRow("field after a command") << QStringLiteral("CMD:a;b") + bt + QStringLiteral("POS:1;") << "POS"
                                               << "2" << QStringLiteral("CMD:a;b") + bt + QStringLiteral("POS:2;");
        QTest::newRow("no end mark after the name") << "KEY:A;TIP:dangling"
                                                    << "TIP"
                                                    << "n"
                                                    << "KEY:A;TIP:n;";
    }
    void set()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        ButtonTag tag(text);
        tag.set(key, value);
        QCOMPARE(tag.text(), expected);
        QCOMPARE(tag.value(key), value);
        QString inPlace = text;
        ButtonTag::setIn(inPlace, key, value);
        QCOMPARE(inPlace, expected);
    }

    void setAndReadBack()
    {
        ButtonTag tag;
        tag.set(u"CMD", u"LINE;;").set(u"TIP", u"Line");
        QCOMPARE(tag.text(), QStringLiteral("CMD:LINE;;") + bt + QStringLiteral("TIP:Line;"));
        QCOMPARE(tag.value(u"CMD"), QStringLiteral("LINE;;"));
        QCOMPARE(tag.value(u"TIP"), QStringLiteral("Line"));
    }

    // Building appends every field as given, so a value that holds a later field's name
    // does not take that field's place, as setting would.
    void appendBuildsFieldByField()
    {
        ButtonTag built;
        built.append(u"BAR", u"2").append(u"IDX", u"1").append(u"TIP", u"run CMD:x").append(u"CMD", u"a;b");
        built.append(u"POS", u"200");
        QCOMPARE(built.text(), QStringLiteral("BAR:2;IDX:1;TIP:run CMD:x;CMD:a;b") + bt + QStringLiteral("POS:200;"));

        ButtonTag set;
        set.set(u"TIP", u"run CMD:x").set(u"CMD", u"a;b");
        QCOMPARE(set.text(), QStringLiteral("TIP:run CMD:a;b") + bt);

        // A field the tag holds already is appended again; the first is the one read.
        ButtonTag again(QStringLiteral("KEY:A;DLL:0;"));
        again.append(u"DLL", u"1");
        QCOMPARE(again.text(), QStringLiteral("KEY:A;DLL:0;DLL:1;"));
        QCOMPARE(again.value(u"DLL"), QStringLiteral("0"));

        ButtonTag framed;
        framed.append(u"BAR", u"0").appendFields(u"KEY:A;").append(u"SRC", u"BAR");
        QCOMPARE(framed.take(), QStringLiteral("BAR:0;KEY:A;SRC:BAR;"));
    }
};

QTEST_MAIN(TestButtonTag)
#include "tst_buttontag.moc"
