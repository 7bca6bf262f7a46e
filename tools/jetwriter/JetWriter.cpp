/*
 * Builds a complete Jet 4 database image in memory from tables given as rows of text. FileBuilder
 * keeps the finished 4096-byte pages in a map by page number and hands out page numbers from
 * nextPage. write reserves pages 0 to 2 and gives each table a definition page. It then encodes
 * every table's rows into data pages, with long memos spilling into LVAL pages, and fills page 1
 * with usage maps. Each table definition is written last, because it needs its map row indices.
 * The catalog table MSysObjects is stored like any other table, with one row per table, and the
 * pages are finally laid end to end.
 */
#include "tools/jetwriter/JetWriter.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <map>

namespace jetwriter {
namespace {

constexpr int kPage = 4096;
constexpr int kDataHeader = 14;  // page type, free space, owner, 4 unknown bytes, row count
constexpr int kMapBitmapBytes = 64;  // the size Access gives a table's page map
constexpr int kInlineMemoBytes = 1024;  // longer memos go to LVAL pages
// 4096 - 14 - 2 - 4 = 4076 bytes of memo data per LVAL page, after the page header, one row slot
// and the row's next-page pointer.
constexpr int kLvalChunk = kPage - kDataHeader - 2 - 4;  // one chunk a page, after its next pointer
constexpr qint32 kTablesContainer = 0x0F000001;
constexpr qint32 kRootContainer = 0x0F000000;

// put16 and put32 overwrite bytes that must already exist, while append16 and append32 grow the
// array; all four write little-endian.
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
void append16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}
void append32(QByteArray& b, quint32 v)
{
    append16(b, quint16(v & 0xffff));
    append16(b, quint16(v >> 16));
}

// Each QChar becomes two little-endian bytes, so a string of n UTF-16 code units takes 2n bytes.
QByteArray ucs2(const QString& s)
{
    QByteArray out;
    out.reserve(s.size() * 2);
    for (const QChar c : s)
        append16(out, c.unicode());
    return out;
}

// Zero marks a variable-length type; layOut relies on this to decide where a column is stored.
int fixedSize(ColumnType t)
{
    switch (t) {
    case ColumnType::Integer:
        return 2;
    case ColumnType::Long:
        return 4;
    case ColumnType::DateTime:
        return 8;
    default:
        return 0;
    }
}

int declaredLength(ColumnType t)
{
    switch (t) {
    case ColumnType::Text:
        // 510 bytes is 255 characters at two bytes each, the limit that encodeRow enforces for
        // text.
        return 510;
    case ColumnType::Binary:
        return 255;
    case ColumnType::Memo:
    case ColumnType::Ole:
        return 0;
    default:
        return fixedSize(t);
    }
}

// The RC4 stream that masks the database definition page from offset 0x18.
std::array<quint8, 128> headerMask()
{
    // Standard RC4: key scheduling over the 4-byte key, then 128 bytes of keystream, one for each
    // masked byte.
    const quint8 key[4] = {0xc7, 0xda, 0x39, 0x6b};
    std::array<quint8, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = quint8(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 255;
        std::swap(s[i], s[j]);
    }
    std::array<quint8, 128> out{};
    for (int n = 0, i = 0, j = 0; n < 128; ++n) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        out[n] = s[(s[i] + s[j]) & 255];
    }
    return out;
}

// A data or LVAL page being filled: rows are stored from the end of the page down.
struct RowPage {
    int number = 0;
    quint32 owner = 0;  // the table definition's page; for LVAL pages the marker
    bool lval = false;
    QList<QByteArray> rows;
    // used counts the 14-byte header plus, for each row, its 2-byte offset slot and its bytes.
    int used = kDataHeader;

    // A page holding one 100-byte row has used = 14 + 102 = 116, so it can take a further row of
    // up to 4096 - 116 - 2 = 3978 bytes.
    bool fits(qsizetype bytes) const { return used + 2 + bytes <= kPage; }
    int add(const QByteArray& row)
    {
        rows.append(row);
        used += 2 + int(row.size());
        return int(rows.size()) - 1;
    }
    QByteArray bytes() const
    {
        QByteArray p(kPage, '\0');
        p[0] = 0x01;
        p[1] = 0x01;
        put16(p, 2, quint16(kPage - used));
        if (lval)
            std::memcpy(p.data() + 4, "LVAL", 4);
        else
            put32(p, 4, owner);
        put16(p, 12, quint16(rows.size()));
        int end = kPage;
        // Rows are placed downward from the page end in the order they were added, and slot i at
        // 14 + 2i holds row i's start: a first row of 100 bytes sits at 3996.
        for (int i = 0; i < rows.size(); ++i) {
            end -= int(rows.at(i).size());
            put16(p, kDataHeader + 2 * i, quint16(end));
            std::memcpy(p.data() + end, rows.at(i).constData(), size_t(rows.at(i).size()));
        }
        return p;
    }
};

struct ColumnLayout {
    Column column;
    // fixedOffset counts from the start of the fixed area, after the row's 2-byte column count;
    // varIndex is the column's position among the variable columns, or -1 for a fixed one.
    int fixedOffset = 0;
    int varIndex = -1;
};

struct TableLayout {
    const Table* table = nullptr;
    bool system = false;
    int tdefPage = 0;
    QList<ColumnLayout> columns;
    int fixedBytes = 0;
    int varColumns = 0;
    // Data pages are listed in allocation order; LVAL pages allocated between them can leave gaps,
    // which usageMap covers.
    QList<int> dataPages;
    // Row indices on page 1 of this table's used-page and free-page maps.
    int usedMapRow = 0;
    int freeMapRow = 0;
};

class FileBuilder
{
public:
    std::map<int, QByteArray> pages;
    int nextPage = 0;
    QString error;

    int allocate() { return nextPage++; }

    // Fixed columns are packed in declaration order: the catalog's Id, ParentId, Type, DateCreate,
    // DateUpdate and Flags get offsets 0, 4, 8, 10, 18 and 26, for 30 fixed bytes, and its other
    // 11 columns are variable.
    void layOut(TableLayout& t)
    {
        for (const Column& c : t.table->columns) {
            ColumnLayout l{c};
            if (const int n = fixedSize(c.type)) {
                l.fixedOffset = t.fixedBytes;
                t.fixedBytes += n;
            } else {
                l.varIndex = t.varColumns++;
            }
            t.columns.append(l);
        }
    }

    // A memo value's 12-byte field: inline, or pointing to a chain of LVAL rows.
    QByteArray memoField(const QByteArray& data)
    {
        QByteArray f;
        // Up to 1024 bytes, the data follows the 12-byte field itself, and the top bit of the
        // length marks it as inline.
        if (data.size() <= kInlineMemoBytes) {
            append32(f, quint32(data.size()) | 0x80000000u);
            append32(f, 0);
            append32(f, 0);
            return f + data;
        }
        // A 5000-byte value needs (5000 + 4075) / 4076 = 2 chunks; all of their pages are
        // allocated first so that each chunk can name the next.
        const int chunks = int((data.size() + kLvalChunk - 1) / kLvalChunk);
        QList<int> chain;
        for (int i = 0; i < chunks; ++i)
            chain.append(allocate());
        for (int i = 0; i < chunks; ++i) {
            RowPage p;
            p.number = chain.at(i);
            p.lval = true;
            QByteArray row;
            // The pointer is the page number shifted left by 8, with row 0 in the low byte; the
            // last chunk stores 0.
            append32(row, i + 1 < chunks ? quint32(chain.at(i + 1)) << 8 : 0u);
            row += data.mid(qsizetype(i) * kLvalChunk, kLvalChunk);
            p.add(row);
            pages[p.number] = p.bytes();
        }
        // The field gives the total length and a pointer to row 0 of the first chunk's page.
        append32(f, quint32(data.size()));
        append32(f, quint32(chain.first()) << 8);
        append32(f, 0);
        return f;
    }

    bool encodeRow(const TableLayout& t, const QStringList& values, QByteArray* out)
    {
        const int n = int(t.columns.size());
        QByteArray row;
        // Row layout: the column count, the fixed area, the variable data in varIndex order, the
        // end offset, the variable start offsets from last to first, the variable count, and then
        // the null mask.
        append16(row, quint16(n));
        row.append(QByteArray(t.fixedBytes, '\0'));
        QByteArray nullMask((n + 7) / 8, '\0');
        QList<quint16> varStarts(t.varColumns, 0);
        QList<QByteArray> varData(t.varColumns);
        for (int i = 0; i < n; ++i) {
            const ColumnLayout& c = t.columns.at(i);
            const QString v = i < values.size() ? values.at(i) : QString();
            // A null value, including one past the end of values, leaves its mask bit clear, its
            // fixed bytes zero and its variable data empty; an empty but non-null string counts as
            // present.
            if (v.isNull())
                continue;
            nullMask[i / 8] = char(nullMask.at(i / 8) | (1 << (i % 8)));
            bool ok = true;
            char* at = row.data() + 2 + c.fixedOffset;
            switch (c.column.type) {
            case ColumnType::Integer:
                // toShort fails on text that is not a number or lies outside -32768 to 32767, and
                // the value is then reported as not fitting.
                qToLittleEndian(qint16(v.toShort(&ok)), at);
                break;
            case ColumnType::Long:
                qToLittleEndian(qint32(v.toInt(&ok)), at);
                break;
            case ColumnType::DateTime:
                qToLittleEndian(v.toDouble(&ok), at);
                break;
            case ColumnType::Text:
                ok = v.size() <= 255;
                varData[c.varIndex] = ucs2(v);
                break;
            case ColumnType::Memo:
                varData[c.varIndex] = memoField(ucs2(v));
                break;
            case ColumnType::Binary:
            case ColumnType::Ole:
                // Binary and OLE values are stored as the Latin-1 bytes of the text.
                varData[c.varIndex] = v.toLatin1();
                break;
            }
            if (!ok) {
                error = QStringLiteral("%1.%2: the value \"%3\" does not fit the column")
                            .arg(t.table->name, c.column.name, v.left(40));
                return false;
            }
        }
        if (t.varColumns > 0) {
            for (int i = 0; i < t.varColumns; ++i) {
                // A null variable column gets the same start as the column after it, so its length
                // is zero.
                varStarts[i] = quint16(row.size());
                row += varData.at(i);
            }
            append16(row, quint16(row.size()));  // the end of the variable data
            for (int i = t.varColumns - 1; i >= 0; --i)
                append16(row, varStarts.at(i));
            append16(row, quint16(t.varColumns));
        }
        row += nullMask;
        // The limit is 4096 - 14 - 2 = 4080 bytes, so any accepted row fits on an empty page.
        if (row.size() > kPage - kDataHeader - 2) {
            error = QStringLiteral("%1: a row of %2 bytes does not fit a page").arg(t.table->name).arg(row.size());
            return false;
        }
        *out = row;
        return true;
    }

    bool writeRows(TableLayout& t)
    {
        RowPage page;
        bool open = false;
        for (const QStringList& values : t.table->rows) {
            QByteArray row;
            if (!encodeRow(t, values, &row))
                return false;
            // A new page is opened only when the current one cannot take the row, so rows keep
            // their order across pages.
            if (open && !page.fits(row.size())) {
                pages[page.number] = page.bytes();
                open = false;
            }
            if (!open) {
                page = RowPage();
                page.number = allocate();
                page.owner = quint32(t.tdefPage);
                t.dataPages.append(page.number);
                open = true;
            }
            page.add(row);
        }
        if (open)
            pages[page.number] = page.bytes();
        return true;
    }

    QByteArray tableDefinition(const TableLayout& t, quint32 usedMap, quint32 freeMap) const
    {
        QByteArray p(kPage, '\0');
        p[0] = 0x02;
        p[1] = 0x01;
        // d mirrors the page from offset 8, so at() subtracts 8; its 55 bytes reach the end of the
        // free-map pointer at offset 59.
        QByteArray d(63 - 8, '\0');
        // Offsets below are from the page's start, as the format describes them.
        auto at = [&d](int pageOffset) { return pageOffset - 8; };
        // The row count goes at offset 16, the column counts at 41, 43 and 45, and the used and
        // free map pointers at 55 and 59.
        put32(d, at(16), quint32(t.table->rows.size()));
        d[at(24)] = 0x01;
        d[at(40)] = char(t.system ? 0x53 : 0x4e);
        const int n = int(t.columns.size());
        put16(d, at(41), quint16(n));
        put16(d, at(43), quint16(t.varColumns));
        put16(d, at(45), quint16(n));
        put32(d, at(55), usedMap);
        put32(d, at(59), freeMap);
        for (int i = 0; i < n; ++i) {
            const ColumnLayout& c = t.columns.at(i);
            // Each column takes a 25-byte entry: type at 0, column number at 5 and 9, variable
            // index at 7, flags at 15, fixed offset at 21 and declared length at 23.
            QByteArray e(25, '\0');
            e[0] = char(c.column.type);
            put16(e, 5, quint16(i));
            put16(e, 7, quint16(qMax(c.varIndex, 0)));
            put16(e, 9, quint16(i));
            if (c.column.type == ColumnType::Text || c.column.type == ColumnType::Memo)
                put16(e, 11, 0x0409);  // General sort order
            e[15] = char(c.varIndex < 0 ? 0x03 : 0x02);  // fixed, may be null
            put16(e, 21, quint16(c.fixedOffset));
            put16(e, 23, quint16(declaredLength(c.column.type)));
            d += e;
        }
        // The names follow all the entries, each as a 2-byte byte count and then UCS-2 text.
        for (const ColumnLayout& c : t.columns) {
            const QByteArray name = ucs2(c.column.name);
            append16(d, quint16(name.size()));
            d += name;
        }
        append16(d, 0xffff);  // no usage maps of single columns
        // The length stored at offset 8 runs from the page start to the end of the definition, and
        // the free space at offset 2 is 4096 - end - 8.
        const int end = 8 + int(d.size());
        put32(d, 0, quint32(end));
        std::memcpy(p.data() + 8, d.constData(), size_t(d.size()));
        put16(p, 2, quint16(kPage - end - 8));
        return p;
    }

    // Builds a type-0 map: a zero byte, the first page number, then a bitmap of at least 64 bytes
    // with bit n set for page start + n. Pages 5, 6 and 9 give start 5 and a first byte of 0x13,
    // while an empty list gives start 0 and all bits zero.
    static QByteArray usageMap(const QList<int>& dataPages)
    {
        QByteArray m;
        m.append('\0');
        const int start = dataPages.isEmpty() ? 0 : dataPages.first();
        append32(m, quint32(start));
        const int span = dataPages.isEmpty() ? 0 : dataPages.last() - start + 1;
        QByteArray bits(qMax(kMapBitmapBytes, (span + 7) / 8), '\0');
        for (const int page : dataPages)
            bits[(page - start) / 8] = char(bits.at((page - start) / 8) | (1 << ((page - start) % 8)));
        return m + bits;
    }

    static QByteArray definitionPage()
    {
        QByteArray p(kPage, '\0');
        p[1] = 0x01;
        std::memcpy(p.data() + 4, "Standard Jet DB", 15);
        p[0x14] = 0x01;  // Jet 4
        QByteArray plain(128, '\0');
        put16(plain, 0x3c - 0x18, 1252);  // code page
        put32(plain, 0x6e - 0x18, 0x0409);  // collating order: General
        qToLittleEndian(45000.0, plain.data() + (0x72 - 0x18));  // created 15 Mar 2023
        const std::array<quint8, 128> mask = headerMask();
        // Only the 128 bytes from 0x18 onward are masked, each XORed with the matching keystream
        // byte.
        for (int i = 0; i < 128; ++i)
            p[0x18 + i] = char(quint8(plain.at(i)) ^ mask[i]);
        return p;
    }
};

Table catalogTable()
{
    Table t;
    t.name = QStringLiteral("MSysObjects");
    const std::pair<const char*, ColumnType> cols[] = {{"Id", ColumnType::Long}, {"ParentId", ColumnType::Long},
        {"Name", ColumnType::Text}, {"Type", ColumnType::Integer}, {"DateCreate", ColumnType::DateTime},
        {"DateUpdate", ColumnType::DateTime}, {"Owner", ColumnType::Binary}, {"Flags", ColumnType::Long},
        {"Database", ColumnType::Memo}, {"Connect", ColumnType::Memo}, {"ForeignName", ColumnType::Text},
        {"RmtInfoShort", ColumnType::Binary}, {"RmtInfoLong", ColumnType::Ole}, {"Lv", ColumnType::Ole},
        {"LvProp", ColumnType::Ole}, {"LvModule", ColumnType::Ole}, {"LvExtra", ColumnType::Ole}};
    for (const auto& [name, type] : cols)
        t.columns.append({QString::fromLatin1(name), type});
    return t;
}

QStringList catalogRow(qint32 id, qint32 parent, const QString& name, int type, qint32 flags)
{
    // Seventeen null strings, one per catalog column, so every column left unset is stored as
    // null.
    QStringList r(17);
    r[0] = QString::number(id);
    r[1] = QString::number(parent);
    r[2] = name;
    r[3] = QString::number(type);
    // Both date columns get the same day number as the definition page's creation field.
    r[4] = r[5] = QStringLiteral("45000");
    r[7] = QString::number(flags);
    return r;
}

}  // namespace

QByteArray write(const QList<Table>& tables, QString* error)
{
    FileBuilder f;
    f.nextPage = 3;  // 0 definition, 1 the page maps, 2 the catalog's definition
    Table catalog = catalogTable();
    QList<TableLayout> layouts;
    // The catalog comes first, with definition page 2; the user tables then get definition pages 3
    // onward, in order.
    layouts.append(TableLayout{&catalog, true, 2});
    for (const Table& t : tables)
        layouts.append(TableLayout{&t, false, f.allocate()});

    // First comes the container row, then the catalog's own row with Id 2 (its definition page),
    // then one row per table whose Id is that table's definition page number.
    catalog.rows.append(catalogRow(kTablesContainer, kRootContainer, QStringLiteral("Tables"), 3, qint32(0x80000000)));
    catalog.rows.append(catalogRow(2, kTablesContainer, QStringLiteral("MSysObjects"), 1, qint32(0x80000002)));
    for (int i = 1; i < layouts.size(); ++i)
        catalog.rows.append(catalogRow(layouts.at(i).tdefPage, kTablesContainer, layouts.at(i).table->name, 1, 0));

    // All catalog rows must be added before this loop, because writeRows reads them through the
    // layout's pointer; the catalog's data pages follow right after the definition pages.
    for (TableLayout& t : layouts) {
        f.layOut(t);
        if (!f.writeRows(t)) {
            if (error)
                *error = f.error;
            return QByteArray();
        }
    }

    RowPage maps;
    maps.number = 1;
    for (TableLayout& t : layouts) {
        const QByteArray used = FileBuilder::usageMap(t.dataPages);
        const QByteArray none = FileBuilder::usageMap({});
        // A table's two map rows must fit on page 1 together; otherwise the whole write fails and
        // nothing is returned.
        if (!maps.fits(used.size() + none.size() + 2)) {
            if (error)
                *error = QStringLiteral("too many tables for one page of page maps");
            return QByteArray();
        }
        t.usedMapRow = maps.add(used);
        t.freeMapRow = maps.add(none);
    }
    f.pages[1] = maps.bytes();
    f.pages[0] = FileBuilder::definitionPage();
    // Definitions come last because they need the map row indices; each map pointer holds page 1
    // in the upper bits and the row index in the low byte.
    for (const TableLayout& t : layouts)
        f.pages[t.tdefPage]
            = f.tableDefinition(t, (1u << 8) | quint32(t.usedMapRow), (1u << 8) | quint32(t.freeMapRow));

    // Every page number below nextPage was allocated and filled, so every slot of the file is
    // overwritten by its page.
    QByteArray file(qsizetype(f.nextPage) * kPage, '\0');
    for (const auto& [number, bytes] : f.pages)
        std::memcpy(file.data() + qsizetype(number) * kPage, bytes.constData(), kPage);
    return file;
}

// Five text columns, in the same order that HelpJet's rowsOf selects the fields.
Table helpTopicTable(const QList<QStringList>& rows)
{
    Table t{QStringLiteral("tHelp"), {}, rows};
    for (const char* name : {"HelpTopic", "HelpContentKey", "HelpID", "RelatedTopics", "ContentType"})
        t.columns.append({QString::fromLatin1(name), ColumnType::Text});
    return t;
}

// Content is a memo, so unlike the text columns it has no 255-character limit; a value over 1024
// bytes of UCS-2 goes to LVAL pages.
Table helpContentTable(const QList<QStringList>& rows)
{
    return Table{QStringLiteral("tHelpContent"),
        {{QStringLiteral("HelpContentKey"), ColumnType::Text}, {QStringLiteral("Content"), ColumnType::Memo},
            {QStringLiteral("Caption"), ColumnType::Text}},
        rows};
}

}  // namespace jetwriter
