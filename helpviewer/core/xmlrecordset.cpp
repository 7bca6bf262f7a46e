/*
 * Turns a persisted recordset's XML into a HelpRecordset in one streaming pass. Field names come
 * from the schema's AttributeType elements, and each row element under a data block becomes one
 * record. Rows nested in delete or original blocks are skipped. Two depth counters track where the
 * reader is. The recordset is created when the first data block opens, so every field must be
 * described before it. read loads the file under a size cap, hands the bytes to parse and adds the
 * path to either step's error.
 */
#include "helpviewer/core/xmlrecordset.h"

#include "platform/fileops.h"

#include <QHash>
#include <QXmlStreamReader>

namespace xmlrecordset {
namespace {

// Each URI is compared as a whole string with an element's resolved namespace, so the prefixes a
// file happens to use do not matter.
const QString kSchemaNs = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString kRowsetNs = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString kRowNs = QStringLiteral("#RowsetSchema");

// A help table is far below this; a larger file is refused before it is read.
constexpr qint64 kMaxRecordsetFileBytes = 256 * 1024 * 1024;

// Every structural failure carries the invalid-file-format number, the same number an XML syntax
// error gets below, so callers need only one check.
plat::VbError formatError(const QString& what)
{
    return plat::VbError(plat::vbErrInvalidFileFormat, QStringLiteral("Not a persisted recordset: ") + what);
}

}  // namespace

plat::Result<HelpRecordset> parse(const QByteArray& xml)
{
    QXmlStreamReader r(xml);
    QStringList names;
    // Maps a field's XML attribute name to its column index; names holds the name shown, which
    // rs:name can make differ from the attribute name.
    QHash<QString, int> columnOfAttribute;
    bool schemaSeen = false;
    bool inElementType = false;
    int dataDepth = 0;  // > 0 inside rs:data
    int skipDepth = 0;  // > 0 inside rs:delete or rs:original
    HelpRecordset rs;
    bool rowsStarted = false;

    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            const QStringView ns = r.namespaceUri();
            const QStringView name = r.name();
            // An open block deepens first, whatever the new element turns out to be. For example,
            // data, insert, row reaches depth 3, and the three end tags bring it back to 0.
            if (dataDepth > 0)
                ++dataDepth;
            if (skipDepth > 0)
                ++skipDepth;
            if (ns == kSchemaNs && name == QLatin1String("Schema")) {
                schemaSeen = true;
            } else if (ns == kSchemaNs && name == QLatin1String("ElementType")) {
                inElementType = true;
            } else if (ns == kSchemaNs && name == QLatin1String("AttributeType") && inElementType) {
                if (rowsStarted)
                    return formatError(QStringLiteral("a field described after the rows"));
                const QXmlStreamAttributes a = r.attributes();
                const QString attr = a.value(QLatin1String("name")).toString();
                if (attr.isEmpty())
                    return formatError(QStringLiteral("a field without a name"));
                if (columnOfAttribute.contains(attr))
                    return formatError(QStringLiteral("the field ") + attr + QStringLiteral(" described twice"));
                const QStringView shown = a.value(kRowsetNs, QLatin1String("name"));
                // The column is the field's place in schema order: the third AttributeType gets
                // column 2.
                columnOfAttribute.insert(attr, int(names.size()));
                names.append(shown.isEmpty() ? attr : shown.toString());
                // skipCurrentElement also consumes the end tag, so the end branch never sees it;
                // the two decrements undo the increments made at the top.
                r.skipCurrentElement();
                if (dataDepth > 0)
                    --dataDepth;
                if (skipDepth > 0)
                    --skipDepth;
            } else if (ns == kRowsetNs && name == QLatin1String("data")) {
                if (!schemaSeen)
                    return formatError(QStringLiteral("rows without a schema"));
                // A data block inside an open one only deepens the count. A later, separate data
                // block appends to the same recordset instead of replacing it.
                if (dataDepth == 0) {
                    dataDepth = 1;
                    if (!rowsStarted)
                        rs = HelpRecordset(names);
                    rowsStarted = true;
                }
            } else if (ns == kRowsetNs && (name == QLatin1String("delete") || name == QLatin1String("original"))) {
                if (skipDepth == 0)
                    skipDepth = 1;
            } else if (ns == kRowNs && name == QLatin1String("row") && dataDepth > 0 && skipDepth == 0) {
                // Starts as one default, null string per column, so a field whose attribute is
                // absent stays null. Namespaced attributes and names missing from the schema are
                // ignored.
                QStringList values(names.size());
                for (const QXmlStreamAttribute& a : r.attributes()) {
                    if (!a.namespaceUri().isEmpty())
                        continue;
                    const auto it = columnOfAttribute.constFind(a.name().toString());
                    if (it != columnOfAttribute.constEnd())
                        values[*it] = a.value().toString();
                }
                rs.appendRow(std::move(values));
            }
        } else if (t == QXmlStreamReader::EndElement) {
            const QStringView ns = r.namespaceUri();
            if (ns == kSchemaNs && r.name() == QLatin1String("ElementType"))
                inElementType = false;
            if (dataDepth > 0)
                --dataDepth;
            if (skipDepth > 0)
                --skipDepth;
        }
    }
    // An XML syntax error ends the loop early. It is reported with the reader's line and column
    // instead of falling through to the schema check.
    if (r.hasError())
        return plat::VbError(plat::vbErrInvalidFileFormat,
            QStringLiteral("XML error at line %1, column %2: %3")
                .arg(r.lineNumber())
                .arg(r.columnNumber())
                .arg(r.errorString()));
    if (!schemaSeen)
        return formatError(QStringLiteral("no schema"));
    // A schema with no data block still yields a recordset that has its columns and no rows.
    if (!rowsStarted)
        rs = HelpRecordset(names);
    return rs;
}

plat::Result<HelpRecordset> read(const QString& winPath)
{
    // The size cap goes to readFile, so an oversized file fails here and parse never runs.
    const plat::Result<QByteArray> data = plat::readFile(winPath, kMaxRecordsetFileBytes);
    // Both failures keep their error number; only the description gains the path, placed before
    // the message for a read error and after it for a parse error.
    if (!data)
        return plat::VbError(data.error().number(), data.error().description() + QStringLiteral(": ") + winPath);
    plat::Result<HelpRecordset> rs = parse(data.value());
    if (!rs)
        return plat::VbError(rs.error().number(), winPath + QStringLiteral(": ") + rs.error().description());
    return rs;
}

}  // namespace xmlrecordset
