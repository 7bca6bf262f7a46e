#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Writes small Jet 4 database files (Access 2000 form) holding plain tables, for tests and
// the help fixtures: no indexes, no relations, no properties. Text and memo values are
// stored as uncompressed UCS-2; a memo too long for its row goes to LVAL pages. The page
// layout follows the public description of the format that the mdbtools project keeps.
namespace jetwriter {

enum class ColumnType : quint8 {
    Integer = 0x03,  // 16 bits
    Long = 0x04,  // 32 bits
    DateTime = 0x08,  // a double, days since 30 Dec 1899
    Binary = 0x09,
    Text = 0x0A,  // at most 255 characters
    Ole = 0x0B,
    Memo = 0x0C,
};

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
};

// A row holds one value per column as text (numbers in decimal); a null QString is a null
// value, an empty one an empty text.
struct Table {
    QString name;
    QList<Column> columns;
    QList<QStringList> rows;
};

// The whole file. Fails (an empty result and the reason) when a table cannot be laid out:
// a text over 255 characters, a row larger than a page, a value that is no number.
QByteArray write(const QList<Table>& tables, QString* error = nullptr);

// The two help tables, every field a text (memo for the content).
Table helpTopicTable(const QList<QStringList>& rows);  // HelpTopic, HelpContentKey, HelpID, RelatedTopics, ContentType
Table helpContentTable(const QList<QStringList>& rows);  // HelpContentKey, Content, Caption

}  // namespace jetwriter
