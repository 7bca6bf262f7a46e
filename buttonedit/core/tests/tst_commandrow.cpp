/*
 * Tests that commandrow::mimeData puts a row into MIME data and fromMimeData reads back a row
 * equal to it, with the plain text set beside it being the command, the modifier, or the folder
 * joined to the menu file. The foreign-data cases build a QMimeData by hand and expect no row from
 * it. These cases are text alone, or the program's format holding an empty, non-JSON, wrong-shaped
 * or cut payload. A null pointer also gives no row.
 */
#include "buttonedit/core/commandrow.h"

#include <QMimeData>
#include <QTest>
#include <memory>

using commandrow::Kind;
using commandrow::Row;

namespace {

// A command row with braces, a backslash and a trailing space in its command, and quotes in its
// tooltip, so that encoding and decoding must keep each character as it is.
Row commandRow()
{
    Row r;
    r.kind = Kind::Command;
    r.command = QStringLiteral("{|CMENU System\\Doors.mnc;}ARC ");
    r.tooltip = QStringLiteral(" Arc: \"3 points\"");
    r.category = QStringLiteral("Draw");
    return r;
}

Row modifierRow()
{
    Row r;
    r.kind = Kind::Modifier;
    r.modifier = QStringLiteral("|");
    r.position = QStringLiteral("first");
    return r;
}

Row menuRow()
{
    Row r;
    r.kind = Kind::MenuFile;
    r.menuFile = QStringLiteral("Doors.mnc");
    r.folder = QStringLiteral("System\\");
    return r;
}

}  // namespace

class tst_commandrow : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("text");
        // A menu-file row's text is its folder followed by its file: "System\\" plus "Doors.mnc"
        // gives "System\\Doors.mnc".
        QTest::newRow("command") << commandRow() << "{|CMENU System\\Doors.mnc;}ARC ";
        QTest::newRow("modifier") << modifierRow() << "|";
        QTest::newRow("menu file") << menuRow() << "System\\Doors.mnc";
        Row blank;
        // A default-built row still round-trips, and its text is empty.
        QTest::newRow("empty command row") << blank << "";
        Row odd = commandRow();
        // The tooltip holds CR/LF, a tab and non-ASCII characters, yet the expected text is still
        // only the command, because the tooltip does not go into the text.
        odd.tooltip = QStringLiteral("line\r\nbreak\t\xe9 \u20ac");
        QTest::newRow("any characters survive") << odd << odd.command;
    }
    void roundTrip()
    {
        QFETCH(Row, row);
        QFETCH(QString, text);
        // The test takes ownership of the returned object, so it is freed when the slot ends.
        const std::unique_ptr<QMimeData> data(commandrow::mimeData(row));
        QVERIFY(data->hasFormat(QString::fromLatin1(commandrow::kMimeType)));
        QCOMPARE(data->text(), text);
        const auto back = commandrow::fromMimeData(data.get());
        QVERIFY(back.has_value());
        QVERIFY(*back == row);
    }

    // Only a row this program wrote is a row: text from elsewhere, even text that looks
    // like a command, and damaged payloads give nothing.
    void foreignData_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("withFormat");
        QTest::newRow("text only") << QByteArray() << false;
        QTest::newRow("empty payload") << QByteArray() << true;
        QTest::newRow("not json") << QByteArray("ARC") << true;
        QTest::newRow("json array") << QByteArray("[1,2]") << true;
        QTest::newRow("no kind") << QByteArray(R"({"command":"ARC"})") << true;
        QTest::newRow("unknown kind") << QByteArray(R"({"kind":"trash"})") << true;
        QTest::newRow("field not text") << QByteArray(R"({"kind":"command","command":5})") << true;
        // The first 20 bytes of a real encoded row cut the payload off partway, so even the
        // program's own data is refused once it is damaged.
        QTest::newRow("truncated") << commandrow::encode(commandRow()).left(20) << true;
    }
    void foreignData()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, withFormat);
        QMimeData data;
        // Plain text that looks like a command is set in every case, so only the program's own
        // format could make a row out of this data.
        data.setText(QStringLiteral("ARC"));
        if (withFormat) {
            data.setData(QString::fromLatin1(commandrow::kMimeType), payload);
        }
        QVERIFY(!commandrow::fromMimeData(&data).has_value());
    }

    void nullData() { QVERIFY(!commandrow::fromMimeData(nullptr).has_value()); }
};

QTEST_GUILESS_MAIN(tst_commandrow)
#include "tst_commandrow.moc"
