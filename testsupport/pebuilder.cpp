/*
 * Builds small PE images in memory. buildPe groups the given resources into a tree of type, name
 * and language, works out every offset of the resource section in one pass, then fills the
 * section. It puts a 0x200-byte header in front that holds just enough of the DOS, COFF, optional
 * and section headers to point at that section. buildVersionBlock builds a version resource out of
 * nested nodes made by versionNode, and buildVersionPe wraps such a block in an image through
 * buildPe. A Layout passed in is filled with file offsets, so a test can spoil chosen fields
 * afterwards.
 */
#include "testsupport/pebuilder.h"

#include "platform/lebytes.h"

#include <algorithm>

namespace qvtest::pe {
namespace {

using plat::pe::ResourceId;

// The resource section is mapped at this RVA, so each data entry's RVA is this value plus the
// data's offset within the section.
constexpr quint32 kRsrcRva = 0x1000;
// The headers fill the first 0x200 bytes of the file and the section's raw data starts right after
// them, so a section offset plus this value gives its file offset.
constexpr qint64 kHeaderSize = 0x200;

using plat::le::append16;
using plat::le::append32;
using plat::le::put16;
using plat::le::put32;

// Pads with zero bytes up to the next multiple of 4, because version nodes align their parts that
// way: a size of 6 becomes 8.
void pad4(QByteArray& b)
{
    while (b.size() % 4)
        b += '\0';
}

// Writes UTF-16 code units through append16 and then one zero unit: "ab" gives 6 bytes.
QByteArray utf16z(const QString& s)
{
    QByteArray b;
    for (const QChar c : s)
        append16(b, c.unicode());
    append16(b, 0);
    return b;
}

// Directory order puts every named id before every numbered one, compares names in upper case and
// compares numbers by value. writeDirectory counts the named entries and writes them first, so its
// entries must already be in this order.
bool before(const ResourceId& a, const ResourceId& b)
{
    if (a.isName() != b.isName())
        return a.isName();
    if (a.isName())
        return a.name().toUpper() < b.name().toUpper();
    return a.number() < b.number();
}

// entry and dataOffset are offsets within the section: entry is where the 16-byte data entry lies
// and dataOffset is where the bytes lie. Both are set while buildPe lays out the section.
struct LangNode {
    quint16 language = 0;
    QByteArray data;
    quint32 entry = 0;
    quint32 dataOffset = 0;
};
// dir is where this node's directory lies in the section, and str is where its name string lies
// (str stays 0 for a numbered id).
struct NameNode {
    ResourceId id;
    QList<LangNode> languages;
    quint32 dir = 0;
    quint32 str = 0;
};
struct TypeNode {
    ResourceId id;
    QList<NameNode> names;
    quint32 dir = 0;
    quint32 str = 0;
};

// Returns the node whose id matches, or else appends a new node with that id. The returned
// reference stays good only until the same list is appended to again.
template <class T> T& nodeFor(QList<T>& list, const ResourceId& id)
{
    for (T& n : list)
        if (n.id.matches(id))
            return n;
    list.append(T{});
    list.last().id = id;
    return list.last();
}

// Fills the directory at `at`. The 12 bytes before the two counts stay zero because the section
// starts zero-filled. strings runs parallel to entries and is read only for named ids.
void writeDirectory(QByteArray& r, quint32 at, const QList<QPair<ResourceId, quint32>>& entries,
    const QList<quint32>& strings, bool leaves)
{
    int named = 0;
    for (const auto& e : entries)
        named += e.first.isName() ? 1 : 0;
    put16(r, at + 12, quint32(named));
    put16(r, at + 14, quint32(entries.size() - named));
    for (int i = 0; i < entries.size(); ++i) {
        const quint32 e = at + 16 + quint32(i) * 8;
        const ResourceId& id = entries[i].first;
        // A named entry sets the top bit over its string's offset, while a numbered entry holds
        // the number itself. A subdirectory offset also gets the top bit, but a data entry's
        // offset (leaves) does not.
        put32(r, e, id.isName() ? (0x80000000u | strings[i]) : id.number());
        put32(r, e + 4, leaves ? entries[i].second : (0x80000000u | entries[i].second));
    }
}

// Builds one version node: a 6-byte header of total length, value length and type (1 text, 0
// binary), then the key as zero-ended UTF-16, then the value and each child, each started on a
// 4-byte boundary. For key "Translation" with 4 value bytes: 6 + 24 = 30 bytes, padded to 32,
// giving a total of 36.
QByteArray versionNode(
    const QString& key, const QByteArray& value, quint16 valueLength, bool text, const QList<QByteArray>& children)
{
    QByteArray b(6, '\0');
    b += utf16z(key);
    pad4(b);
    b += value;
    for (const QByteArray& c : children) {
        pad4(b);
        b += c;
    }
    // The total length is written last, once all children are in, and it includes no padding after
    // the last child.
    put16(b, 0, quint32(b.size()));
    put16(b, 2, valueLength);
    put16(b, 4, text ? 1 : 0);
    return b;
}

}  // namespace

QByteArray buildPe(const QList<Resource>& resources, bool pe32Plus, Layout* layout)
{
    QList<TypeNode> types;
    // Resources with the same type and name share one name node, and each adds a language to it,
    // so a repeated type, name and language gives two entries.
    for (const Resource& res : resources) {
        TypeNode& t = nodeFor(types, res.type);
        NameNode& n = nodeFor(t.names, res.name);
        n.languages.append(LangNode{res.language, res.data});
    }
    // The stable sorts keep input order among equal ids and among equal languages.
    std::stable_sort(
        types.begin(), types.end(), [](const TypeNode& a, const TypeNode& b) { return before(a.id, b.id); });
    for (TypeNode& t : types) {
        std::stable_sort(
            t.names.begin(), t.names.end(), [](const NameNode& a, const NameNode& b) { return before(a.id, b.id); });
        for (NameNode& n : t.names)
            std::stable_sort(n.languages.begin(), n.languages.end(),
                [](const LangNode& a, const LangNode& b) { return a.language < b.language; });
    }

    // Directories, then data entries, then name strings, then the data.
    quint32 off = 16 + 8 * quint32(types.size());
    // Each directory takes 16 bytes plus 8 per entry. For one numbered type, name and language, as
    // buildVersionPe makes: root 0..24, type directory 24..48, name directory 48..72, data entry
    // 72..88, and the data starts at 88.
    for (TypeNode& t : types) {
        t.dir = off;
        off += 16 + 8 * quint32(t.names.size());
    }
    for (TypeNode& t : types)
        for (NameNode& n : t.names) {
            n.dir = off;
            off += 16 + 8 * quint32(n.languages.size());
        }
    for (TypeNode& t : types)
        for (NameNode& n : t.names)
            for (LangNode& l : n.languages) {
                l.entry = off;
                off += 16;
            }
    // A name string is a 16-bit length followed by its UTF-16 units, with no zero at the end; a
    // numbered id takes no room.
    auto placeString = [&off](const ResourceId& id, quint32& str) {
        if (id.isName()) {
            str = off;
            off += 2 + 2 * quint32(id.name().size());
        }
    };
    for (TypeNode& t : types) {
        placeString(t.id, t.str);
        for (NameNode& n : t.names)
            placeString(n.id, n.str);
    }
    for (TypeNode& t : types)
        for (NameNode& n : t.names)
            for (LangNode& l : n.languages) {
                // Each resource's bytes start on a 4-byte boundary.
                off = (off + 3) & ~3u;
                l.dataOffset = off;
                off += quint32(l.data.size());
            }

    // The section starts zero-filled, so every field not written below, such as time stamps and
    // code pages, stays zero.
    QByteArray r(off, '\0');
    QList<QPair<ResourceId, quint32>> rootEntries;
    QList<quint32> rootStrings;
    for (const TypeNode& t : std::as_const(types)) {
        rootEntries.append({t.id, t.dir});
        rootStrings.append(t.str);
        QList<QPair<ResourceId, quint32>> nameEntries;
        QList<quint32> nameStrings;
        for (const NameNode& n : t.names) {
            nameEntries.append({n.id, n.dir});
            nameStrings.append(n.str);
            QList<QPair<ResourceId, quint32>> langEntries;
            for (const LangNode& l : n.languages) {
                langEntries.append({ResourceId::fromNumber(l.language), l.entry});
                // The data entry holds the data's RVA rather than its section offset, followed by
                // its size.
                put32(r, l.entry, kRsrcRva + l.dataOffset);
                put32(r, l.entry + 4, quint32(l.data.size()));
                std::copy(l.data.cbegin(), l.data.cend(), r.begin() + l.dataOffset);
                if (layout)
                    layout->dataEntries.append(kHeaderSize + l.entry);
            }
            // Language ids are numbers, so the all-zero string list is never read.
            writeDirectory(r, n.dir, langEntries, QList<quint32>(langEntries.size(), 0), true);
            if (n.id.isName()) {
                put16(r, n.str, quint32(n.id.name().size()));
                for (int c = 0; c < n.id.name().size(); ++c)
                    put16(r, n.str + 2 + 2 * quint32(c), n.id.name().at(c).unicode());
            }
        }
        writeDirectory(r, t.dir, nameEntries, nameStrings, false);
        if (t.id.isName()) {
            put16(r, t.str, quint32(t.id.name().size()));
            for (int c = 0; c < t.id.name().size(); ++c)
                put16(r, t.str + 2 + 2 * quint32(c), t.id.name().at(c).unicode());
        }
    }
    writeDirectory(r, 0, rootEntries, rootStrings, false);

    // The raw size is the section rounded up to the 0x200 file alignment: a section of 188 bytes
    // takes 0x200.
    const quint32 rawSize = (quint32(r.size()) + 0x1ff) & ~0x1ffu;
    QByteArray f(kHeaderSize, '\0');
    f[0] = 'M';
    f[1] = 'Z';
    // e_lfanew points at the "PE" signature at 0x40, whose other two bytes stay zero; the COFF
    // header follows at 0x44.
    put32(f, 0x3c, 0x40);
    f[0x40] = 'P';
    f[0x41] = 'E';
    const qint64 coff = 0x44;
    const quint32 optSize = pe32Plus ? 240 : 224;
    // Writes machine i386 or x86-64, a section count of one and the optional header's size, and
    // then characteristics 0x2102 (executable image, 32-bit machine, DLL).
    put16(f, coff, pe32Plus ? 0x8664 : 0x14c);
    put16(f, coff + 2, 1);
    put16(f, coff + 16, optSize);
    put16(f, coff + 18, 0x2102);
    const qint64 opt = coff + 20;
    put16(f, opt, pe32Plus ? 0x20b : 0x10b);
    put32(f, opt + 32, 0x1000);  // section alignment
    put32(f, opt + 36, 0x200);  // file alignment
    // SizeOfImage is the section's RVA plus its raw size rounded up to the 0x1000 section
    // alignment.
    put32(f, opt + 56, kRsrcRva + ((rawSize + 0xfff) & ~0xfffu));
    put32(f, opt + 60, quint32(kHeaderSize));
    // NumberOfRvaAndSizes lies at 92 in a PE32 optional header and at 108 in PE32+. The data
    // directories follow it, 8 bytes each, and entry 2 is the resource directory.
    const qint64 countField = pe32Plus ? 108 : 92;
    put32(f, opt + countField, 16);
    put32(f, opt + countField + 4 + 2 * 8, kRsrcRva);
    // This is the unpadded size: r is padded only further below, after the resource directory size
    // and the section's virtual size have been written from it.
    put32(f, opt + countField + 4 + 2 * 8 + 4, quint32(r.size()));
    const qint64 sec = opt + optSize;
    // The section header follows the optional header, with these fields: the name in its 8-byte
    // field, virtual size, RVA, raw size, raw data offset, and characteristics of initialized
    // readable data.
    f.replace(sec, 6, QByteArray(".rsrc\0", 6));
    put32(f, sec + 8, quint32(r.size()));
    put32(f, sec + 12, kRsrcRva);
    put32(f, sec + 16, rawSize);
    put32(f, sec + 20, quint32(kHeaderSize));
    put32(f, sec + 36, 0x40000040);
    r.resize(rawSize, '\0');
    if (layout) {
        layout->rsrcOffset = kHeaderSize;
        layout->rsrcRva = kRsrcRva;
        layout->sectionTable = sec;
        layout->optionalHeader = opt;
    }
    return f + r;
}

// Each string's value length counts UTF-16 units including the terminator, so "1.0" gives 4. The
// Translation value instead counts bytes and is binary.
QByteArray buildVersionBlock(const QList<StringTable>& tables, const QList<quint32>& translations, bool withTranslation)
{
    QList<QByteArray> tableNodes;
    for (const StringTable& t : tables) {
        QList<QByteArray> strings;
        for (const auto& [key, value] : t.strings)
            strings.append(versionNode(key, utf16z(value), quint16(value.size() + 1), true, {}));
        tableNodes.append(versionNode(t.name, QByteArray(), 0, true, strings));
    }
    QList<QByteArray> children{versionNode(QStringLiteral("StringFileInfo"), QByteArray(), 0, true, tableNodes)};
    if (withTranslation) {
        QByteArray pairs;
        // Each translation is written as two words with the low half (language) first: 0x04E40409
        // gives 0x0409 then 0x04E4.
        for (const quint32 t : translations) {
            append16(pairs, t & 0xffff);
            append16(pairs, t >> 16);
        }
        const QByteArray var = versionNode(QStringLiteral("Translation"), pairs, quint16(pairs.size()), false, {});
        children.append(versionNode(QStringLiteral("VarFileInfo"), QByteArray(), 0, true, {var}));
    }
    // The VS_FIXEDFILEINFO part holds only its signature and structure version; every version
    // number and flag stays zero.
    QByteArray fixed(52, '\0');
    put32(fixed, 0, 0xfeef04bd);
    put32(fixed, 4, 0x00010000);
    return versionNode(QStringLiteral("VS_VERSION_INFO"), fixed, 52, false, children);
}

QByteArray buildVersionPe(const QByteArray& versionBlock)
{
    // Gives a PE32 image that holds the block as version resource 1 in language 0x0409.
    return buildPe(
        {Resource{ResourceId::fromNumber(plat::pe::rtVersion), ResourceId::fromNumber(1), 0x0409, versionBlock}});
}

}  // namespace qvtest::pe
