// The button tag reader and builder: where a field is found, where its value ends, how
// setting and appending change the text, and that every text comes back as it was set.

#include "services/core/ButtonTag.h"

#include <QTest>

namespace {
// The end mark of a CMD value. Rows splice it between fields so that each expected text shows
// where a command stops, while every other field stops at a semicolon.
const QString bt = QStringLiteral("`");
}

// value and set each check two paths on every row: a ButtonTag object, and the static forms
// (valueIn, setIn) working on plain text. Both must agree.
class TestButtonTag : public QObject
{
    Q_OBJECT

private slots:
    // The end mark depends on the whole field name. Only CMD, matched without regard to case, ends
    // at a backtick. CMDX starts with CMD but is another name, so it ends at a semicolon like TIP
    // and POS.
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

    // A field is found only where a field starts, at the text's start or just after an end mark,
    // and only as its whole name followed by a colon. A value with no end mark after it reads as
    // empty, the same as a missing field.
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
        // "dangling" has no semicolon after it, so TIP never ends and reads as empty rather than
        // as the rest of the text.
        QTest::newRow("no end mark after the value") << "KEY:A;TIP:dangling"
                                                     << "TIP"
                                                     << "";
        // "TIPS" is not "TIP" followed by a colon, so it is no match. The walk passes it up to its
        // semicolon, and TIP:a starts right after.
        QTest::newRow("name without its colon") << "TIPS;TIP:a;"
                                                << "TIP"
                                                << "a";
        QTest::newRow("first of two occurrences") << "KEY:A;BMP:b;KEY:B;"
                                                  << "KEY"
                                                  << "A";
        // The walk skips KEY's whole value "SETTIP:x" up to its semicolon, so the TIP inside it is
        // never taken. TIP:y after it is read.
        QTest::newRow("name inside another field's value") << "KEY:SETTIP:x;TIP:y;"
                                                           << "TIP"
                                                           << "y";
        QTest::newRow("name inside an earlier value") << "TIP:see KEY:z;KEY:A;"
                                                      << "KEY"
                                                      << "A";
        QTest::newRow("name only inside a value") << "TIP:see KEY:z;BMP:b;"
                                                  << "KEY"
                                                  << "";
        // PATH must be a whole name at a field start. Here the field is BMPPATH, which only ends
        // in PATH, so PATH reads as empty.
        QTest::newRow("tail of a longer name") << "BMPPATH:#\\a.bmp;"
                                               << "PATH"
                                               << "";
        QTest::newRow("text that is no field is passed over") << "junk;TIP:a;"
                                                              << "TIP"
                                                              << "a";
        // TIP's value runs up to the first semicolon, which comes after "A". KEY therefore lies
        // inside TIP's value, not at a field start, and is not found.
        QTest::newRow("a field after one without its end mark") << "TIP:dangling KEY:A;"
                                                                << "KEY"
                                                                << "";
        // A CMD value runs up to the backtick, so the two semicolons belong to it: LINE;; is read.
        // The TIP field then starts right after the backtick.
        QTest::newRow("command ends at the backtick")
            << QStringLiteral("CMD:LINE;;") + bt + QStringLiteral("TIP:Line;") << "CMD"
            << "LINE;;";
        QTest::newRow("command with semicolons inside")
            << QStringLiteral("KEY:A;CMD:SELECT;WINDOW;;") + bt + QStringLiteral("POS:200;") << "CMD"
            << "SELECT;WINDOW;;";
        // With no backtick the command never ends, even though semicolons follow it, so CMD reads
        // as empty.
        QTest::newRow("command without its backtick") << "CMD:a;b;"
                                                      << "CMD"
                                                      << "";
        QTest::newRow("field after a command") << QStringLiteral("CMD:a;b") + bt + QStringLiteral("POS:201;") << "POS"
                                               << "201";
        // Inside a command the walk skips to the backtick, so "TIP:x" in the command is not a
        // field and the later TIP:y is read.
        QTest::newRow("field name inside a command")
            << QStringLiteral("CMD:TIP:x") + bt + QStringLiteral("TIP:y;") << "TIP"
            << "y";
        // Only CMD ends at a backtick. A TIP value runs to its semicolon and keeps the backtick
        // inside it, giving a`b.
        QTest::newRow("backtick inside a tooltip") << QStringLiteral("TIP:a") + bt + QStringLiteral("b;CMD:c") + bt
                                                   << "TIP" << QStringLiteral("a") + bt + QStringLiteral("b");
        // The backtick inside TIP ends nothing. CMD starts after TIP's semicolon and runs to the
        // final backtick, so its semicolons stay in the value: c;d.
        QTest::newRow("command after a tooltip with a backtick")
            << QStringLiteral("TIP:a") + bt + QStringLiteral("b;CMD:c;d") + bt << "CMD"
            << "c;d";
        // A KEY value of 40000 characters comes before TIP. TIP must still be found at the field
        // start after that long value.
        QTest::newRow("long tag") << QStringLiteral("KEY:") + QString(40000, QLatin1Char('x'))
                + QStringLiteral(";TIP:far;")
                                  << "TIP"
                                  << "far";
    }
    // Each row must give the same value from the object, from valueIn, and from the stored form.
    void value()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ButtonTag(text).value(key), expected);
        QCOMPARE(ButtonTag::valueIn(text, key), expected);
        // None of these values holds an escape: stored as they read.
        QCOMPARE(ButtonTag::storedValueIn(text, key).toString(), expected);
    }

    // Setting replaces the value of the first field found where a field starts, and keeps that
    // field's place and the fields after it. A field not found is appended with its own end mark:
    // a backtick for CMD, a semicolon for any other name.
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
        // Only the first TIP found is replaced. The second TIP:b stays as it was.
        QTest::newRow("present twice: the first") << "TIP:a;KEY:k;TIP:b;"
                                                  << "TIP"
                                                  << "n"
                                                  << "TIP:n;KEY:k;TIP:b;";
        QTest::newRow("name inside another field's value") << "KEY:SETTIP:x;TIP:y;"
                                                           << "TIP"
                                                           << "z"
                                                           << "KEY:SETTIP:x;TIP:z;";
        // CMD appears only inside TIP's value, so it is not found. A new CMD is appended with a
        // backtick after RUN.
        QTest::newRow("name only inside a value: added") << "TIP:see CMD:x;"
                                                         << "CMD"
                                                         << "RUN" << QStringLiteral("TIP:see CMD:x;CMD:RUN") + bt;
        // Setting an empty value keeps the field's name, colon and end mark. Reading it back gives
        // empty, as a missing field would.
        QTest::newRow("emptied") << "KEY:A;TIP:Old;"
                                 << "TIP"
                                 << ""
                                 << "KEY:A;TIP:;";
        // The command is replaced up to its backtick. The new value x;y; keeps its semicolons, the
        // backtick is written after it, and POS:1; is untouched.
        QTest::newRow("command up to the backtick")
            << QStringLiteral("TIP:t;CMD:a;b") + bt + QStringLiteral("POS:1;") << "CMD"
            << "x;y;" << QStringLiteral("TIP:t;CMD:x;y;") + bt + QStringLiteral("POS:1;");
        QTest::newRow("absent command: appended with its backtick")
            << "KEY:A;"
            << "CMD"
            << "LINE;;" << QStringLiteral("KEY:A;CMD:LINE;;") + bt;
        QTest::newRow("field after a command") << QStringLiteral("CMD:a;b") + bt + QStringLiteral("POS:1;") << "POS"
                                               << "2" << QStringLiteral("CMD:a;b") + bt + QStringLiteral("POS:2;");
        // A last field without its end mark is still found for setting, and it is written back
        // whole with its semicolon.
        QTest::newRow("no end mark after the name") << "KEY:A;TIP:dangling"
                                                    << "TIP"
                                                    << "n"
                                                    << "KEY:A;TIP:n;";
        // Before a tail without its end mark, where the walk can still find it.
        QTest::newRow("added before a field without its end mark") << "KEY:A;TIP:dangling"
                                                                   << "POS"
                                                                   << "1"
                                                                   << "KEY:A;POS:1;TIP:dangling";
        // Trailing text that is no field is handled like the tail above: POS:1; goes in before
        // "junk", which stays last.
        QTest::newRow("added before text that is no field") << "KEY:A;junk"
                                                            << "POS"
                                                            << "1"
                                                            << "KEY:A;POS:1;junk";
    }
    // After setting, the value must read back as given. setIn on a copy of the original text must
    // produce the same text as the object.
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
        // set returns the tag, so calls chain. On an empty tag CMD is added first with its
        // backtick, then TIP with its semicolon.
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
        // The end marks show in the expected text: a semicolon after BAR, IDX, TIP and POS, and a
        // backtick after CMD, whose value a;b keeps its semicolon.
        QCOMPARE(built.text(), QStringLiteral("BAR:2;IDX:1;TIP:run CMD:x;CMD:a;b") + bt + QStringLiteral("POS:200;"));

        // Setting finds fields where they start too.
        ButtonTag set;
        // CMD:x sits inside TIP's value, not at a field start, so set finds no CMD. It appends one
        // instead of overwriting part of the tooltip.
        set.set(u"TIP", u"run CMD:x").set(u"CMD", u"a;b");
        QCOMPARE(set.text(), QStringLiteral("TIP:run CMD:x;CMD:a;b") + bt);
        QCOMPARE(set.value(u"TIP"), QStringLiteral("run CMD:x"));
        QCOMPARE(set.value(u"CMD"), QStringLiteral("a;b"));

        // A field the tag holds already is appended again; the first is the one read.
        ButtonTag again(QStringLiteral("KEY:A;DLL:0;"));
        again.append(u"DLL", u"1");
        QCOMPARE(again.text(), QStringLiteral("KEY:A;DLL:0;DLL:1;"));
        QCOMPARE(again.value(u"DLL"), QStringLiteral("0"));

        ButtonTag framed;
        // appendFields adds ready-made field text such as KEY:A; as it stands, between single
        // appends. take gives back the built text.
        framed.append(u"BAR", u"0").appendFields(u"KEY:A;").append(u"SRC", u"BAR");
        QCOMPARE(framed.take(), QStringLiteral("BAR:0;KEY:A;SRC:BAR;"));
    }

    // Any text set into any field, by setting or by appending, in a tag of other fields
    // with texts of their own, reads back as it was, and so do the other fields.
    void everyTextComesBack_data()
    {
        QTest::addColumn<QString>("text");
        // This private-use character is what the stored form holds as its escape. Rows place it in
        // values, and next to end marks, to check that an escape already in a value still reads
        // back as given.
        const QChar escape(0xE000);
        QTest::newRow("semicolons") << "Zoom; fast;";
        QTest::newRow("backticks") << QStringLiteral("a") + bt + QStringLiteral("b") + bt;
        // Colons, semicolons and field names inside a value must not make a later read or set find
        // a field inside that value.
        QTest::newRow("field names") << "see CMD:x TIP:y BMPPATH:z; DLL:1;IDX:4;POS:9;KEY:k;MISSING:1;";
        QTest::newRow("command form") << QStringLiteral("{R;}L;") + bt + QStringLiteral("CMD:q") + bt;
        QTest::newRow("an escape") << QString(escape) + QStringLiteral("s") + QString(escape);
        QTest::newRow("an escape before a mark") << QString(escape) + QStringLiteral(";") + bt;
        QTest::newRow("empty") << "";
        QTest::newRow("colon alone") << ":";
    }
    void everyTextComesBack()
    {
        QFETCH(QString, text);
        const QStringList keys{QStringLiteral("KEY"), QStringLiteral("BMP"), QStringLiteral("TIP"),
            QStringLiteral("CMD"), QStringLiteral("BMPPATH"), QStringLiteral("POS"), QStringLiteral("DLL")};
        // Each key in turn gets the text. Every other field gets a value holding a semicolon, a
        // backtick and field names. The built text is then set twice on that key, first "old" and
        // then the text, so that set is checked as well as append.
        for (const QString& key : keys) {
            ButtonTag built;
            for (const QString& other : keys)
                built.append(other, other == key ? text : other + QStringLiteral(" ; ` CMD:x TIP:y"));
            ButtonTag set(built.text());
            set.set(key, QStringLiteral("old")).set(key, text);
            // Both tags must read every field back and walk exactly the seven names in order,
            // which shows that no value split into extra fields.
            for (const ButtonTag& tag : {built, set}) {
                for (const QString& other : keys)
                    QCOMPARE(tag.value(other), other == key ? text : other + QStringLiteral(" ; ` CMD:x TIP:y"));
                // The tag is whole fields, each found where it stands.
                QStringList names;
                QVERIFY(ButtonTag::forEachField(
                    tag.text(), [&](QStringView name, QStringView) { names << name.toString(); }));
                QCOMPARE(names, keys);
            }
        }
    }

    // The stored form holds no end mark inside a value, and only there differs from it.
    void storedForm()
    {
        // In TIP the semicolon is escaped, because TIP ends at it. In CMD the semicolon stays as
        // it is and only the backtick is escaped, because the command ends at the backtick.
        const QChar escape(0xE000);
        ButtonTag tag;
        tag.append(u"TIP", u"a;b`c").append(u"CMD", u"x;y`z");
        QVERIFY(!tag.text().contains(QStringLiteral("a;b")));
        QVERIFY(tag.text().contains(QStringLiteral("x;y")));
        QVERIFY(!tag.text().contains(QStringLiteral("y`z")));
        QCOMPARE(tag.value(u"TIP"), QStringLiteral("a;b`c"));
        QCOMPARE(tag.value(u"CMD"), QStringLiteral("x;y`z"));
        QVERIFY(ButtonTag::storedValueIn(tag.text(), u"TIP").contains(escape));
        // stored escapes a value for the named field, and unescaped reverses it. A value with no
        // end mark in it is stored as it reads.
        QCOMPARE(ButtonTag::unescaped(ButtonTag::stored(u"TIP", u"a;b")), QStringLiteral("a;b"));
        QCOMPARE(ButtonTag::stored(u"TIP", u"plain"), QStringLiteral("plain"));
        // A stored value moves between fields of the same name unchanged.
        QString other = QStringLiteral("KEY:k;");
        // setStoredIn takes the already stored form. Copying storedValueIn from one tag into
        // another therefore moves the value without unescaping it and escaping it again.
        ButtonTag::setStoredIn(other, u"TIP", ButtonTag::storedValueIn(tag.text(), u"TIP"));
        QCOMPARE(ButtonTag::valueIn(other, u"TIP"), QStringLiteral("a;b`c"));
    }

    // The walk over a tag's fields, and whether the tag is whole fields alone.
    void fieldWalk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("whole");
        // An empty text is whole: no fields are reported and the walk returns true.
        QTest::newRow("empty") << "" << QStringList() << true;
        QTest::newRow("fields") << QStringLiteral("KEY:a;CMD:b;c") + bt + QStringLiteral("POS:1;")
                                << QStringList{QStringLiteral("KEY"), QStringLiteral("CMD"), QStringLiteral("POS")}
                                << true;
        // Names inside values are not reported. TIP's value "x KEY:y" holds KEY, but only TIP and
        // BMP are listed.
        QTest::newRow("names in values") << "TIP:x KEY:y;BMP:z;"
                                         << QStringList{QStringLiteral("TIP"), QStringLiteral("BMP")} << true;
        // Text that is no field is skipped and makes the result false. The field after it is still
        // reported.
        QTest::newRow("text that is no field") << "junk;KEY:a;" << QStringList{QStringLiteral("KEY")} << false;
        QTest::newRow("no field at the end") << "KEY:a;junk" << QStringList{QStringLiteral("KEY")} << false;
        // A last field with no end mark is still reported by name, but the text is not whole.
        QTest::newRow("no end mark") << "KEY:a;TIP:b" << QStringList{QStringLiteral("KEY"), QStringLiteral("TIP")}
                                     << false;
        // The extra semicolon after a complete field is a segment that is no field, so the text is
        // not whole.
        QTest::newRow("a mark at the end") << "KEY:a;;" << QStringList{QStringLiteral("KEY")} << false;
    }
    void fieldWalk()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QFETCH(bool, whole);
        QStringList seen;
        // forEachField hands each field's name to the callback and returns whether the text was
        // made of whole fields alone.
        QCOMPARE(ButtonTag::forEachField(text, [&](QStringView name, QStringView) { seen << name.toString(); }), whole);
        QCOMPARE(seen, names);
    }
};

QTEST_MAIN(TestButtonTag)
#include "tst_buttontag.moc"
