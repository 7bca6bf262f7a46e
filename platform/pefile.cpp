/*
 * Parses a Windows PE image held whole in memory and reads its resources. fromBytes checks the MZ
 * and PE headers, copies the section table and finds where the resource root lies in the file.
 * Lookups then go from the root (types) to names, then languages, then a data entry whose address
 * maps back to a file offset through the sections. directory() parses each resource directory once
 * into a shared cache, with entry and name budgets that bound the work a malformed file can cause.
 * damage() walks the same path to say what is wrong, where the readers just return nothing.
 */
#include "platform/pefile.h"

#include "platform/fileops.h"
#include "platform/lebytes.h"

#include <QSet>

#include <algorithm>

namespace plat::pe {
namespace {

// The top bit of an entry's fields flags a name string or a subdirectory; the other bits are an
// offset from the resource base.
constexpr quint32 kHighBit = 0x80000000u;
// Slot of the resource table in the optional header's data-directory array.
constexpr int kResourceDirectoryIndex = 2;

using le::u16;
using le::u32;

// Written as off <= size - size so that off + size is never computed; with 100 bytes, off 90 and
// size 16 fail because 90 > 84.
bool fits(const QByteArray& d, qint64 off, qint64 size) { return off >= 0 && size >= 0 && off <= d.size() - size; }

VbError invalidFormat(const QString& why)
{
    return VbError(vbErrInvalidFileFormat, QStringLiteral("Invalid file format: ") + why);
}

}  // namespace

ResourceId ResourceId::fromNumber(quint16 id)
{
    ResourceId r;
    r.m_kind = Kind::Number;
    r.m_number = id;
    return r;
}

ResourceId ResourceId::fromName(const QString& name)
{
    ResourceId r;
    r.m_kind = Kind::Name;
    r.m_name = name;
    return r;
}

// After '#' only decimal digits from 1 to 65535 are taken: "#12" gives number 12, while "#", "#0",
// "#+5" and "#70000" give a default-constructed id. Any other text, the empty one too, becomes a
// name.
ResourceId ResourceId::parse(const QString& text)
{
    if (!text.startsWith(QLatin1Char('#')))
        return fromName(text);
    bool ok = false;
    const uint n = text.mid(1).toUInt(&ok, 10);
    const bool digitsOnly
        = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !digitsOnly || n == 0 || n > 0xffff)
        return ResourceId();
    return fromNumber(quint16(n));
}

QString ResourceId::toString() const
{
    switch (m_kind) {
    case Kind::Number:
        return QLatin1Char('#') + QString::number(m_number);
    case Kind::Name:
        return m_name;
    case Kind::Invalid:
        break;
    }
    return QString();
}

bool ResourceId::matches(const ResourceId& other) const
{
    // Ids of different kinds never match, nor do two invalid ones; names compare without case, as
    // the directory indexes do.
    if (m_kind != other.m_kind || m_kind == Kind::Invalid)
        return false;
    if (m_kind == Kind::Number)
        return m_number == other.m_number;
    return m_name.compare(other.m_name, Qt::CaseInsensitive) == 0;
}

Result<PeFile> PeFile::read(const QString& winPath)
{
    // kMaxLibraryFileBytes is passed as the read's limit; a read error is returned as it is.
    Result<QByteArray> bytes = plat::readFile(winPath, kMaxLibraryFileBytes);
    if (!bytes.ok())
        return bytes.error();
    return fromBytes(bytes.value());
}

Result<PeFile> PeFile::fromBytes(QByteArray bytes)
{
    PeFile f;
    f.m_data = std::move(bytes);
    const QByteArray& d = f.m_data;
    // 64 bytes cover the DOS header up to the PE header's offset, which sits at 0x3c.
    if (!fits(d, 0, 64) || d.at(0) != 'M' || d.at(1) != 'Z')
        return invalidFormat(QStringLiteral("no MZ header"));
    const qint64 pe = u32(d, 0x3c);
    // 24 bytes: the four-byte signature and the 20-byte COFF header with machine, section count
    // and optional header size.
    if (!fits(d, pe, 24) || !d.mid(pe, 4).startsWith(QByteArray("PE\0\0", 4)))
        return invalidFormat(QStringLiteral("no PE signature"));
    const qint64 coff = pe + 4;
    f.m_machine = u16(d, coff);
    const int sectionCount = u16(d, coff + 2);
    const qint64 optionalSize = u16(d, coff + 16);
    const qint64 opt = coff + 20;
    // At least the two-byte magic must be there; each later read inside the optional header is
    // checked against optionalSize.
    if (optionalSize < 2 || !fits(d, opt, optionalSize))
        return invalidFormat(QStringLiteral("optional header cut off"));
    const quint16 magic = u16(d, opt);
    // 0x20b sets PE32+ and 0x10b stays PE32; the two place the directory count at different
    // offsets.
    if (magic == 0x20b)
        f.m_pe32Plus = true;
    else if (magic != 0x10b)
        return invalidFormat(QStringLiteral("unknown optional header"));

    const qint64 countField = f.m_pe32Plus ? 108 : 92;
    const qint64 directories = countField + 4;
    // A shorter header leaves m_sizeOfHeaders at its initial value; it bounds the header mapping
    // in rvaToOffset.
    if (optionalSize >= 64)
        f.m_sizeOfHeaders = u32(d, opt + 60);

    const qint64 sectionTable = opt + optionalSize;
    // Each section header is 40 bytes, and the whole table must lie in the file before any is
    // read.
    if (!fits(d, sectionTable, qint64(sectionCount) * 40))
        return invalidFormat(QStringLiteral("section table cut off"));
    f.m_sections.reserve(sectionCount);
    for (int i = 0; i < sectionCount; ++i) {
        const qint64 s = sectionTable + qint64(i) * 40;
        Section sec;
        // A name fills eight bytes and ends at the first NUL when shorter.
        sec.name = d.mid(s, 8);
        const qsizetype nul = sec.name.indexOf('\0');
        if (nul >= 0)
            sec.name.truncate(nul);
        sec.virtualSize = u32(d, s + 8);
        sec.virtualAddress = u32(d, s + 12);
        sec.rawSize = u32(d, s + 16);
        sec.rawPointer = u32(d, s + 20);
        sec.characteristics = u32(d, s + 36);
        f.m_sections.append(sec);
    }

    // The resource directory: an absent or unreadable one leaves a file without resources.
    const qint64 resEntry = directories + qint64(kResourceDirectoryIndex) * 8;
    // The count must exceed 2 and the slot's eight bytes must fit. For PE32: count at 92,
    // directories at 96, the resource slot at 96 + 2 * 8 = 112, so optionalSize must be at least
    // 120.
    if (optionalSize >= countField + 4 && u32(d, opt + countField) > quint32(kResourceDirectoryIndex)
        && optionalSize >= resEntry + 8) {
        const quint32 rva = u32(d, opt + resEntry);
        f.m_resourceRva = rva;
        if (rva != 0) {
            // Only stored bytes count here, and the first section holding the address decides; a
            // root that does not fit leaves m_hasResources false with m_resourceRva set, which
            // damage reports.
            for (const Section& sec : std::as_const(f.m_sections)) {
                const qint64 delta = qint64(rva) - sec.virtualAddress;
                if (delta < 0 || delta >= sec.rawSize)
                    continue;
                const qint64 base = qint64(sec.rawPointer) + delta;
                // Cut to the file's length, so a truncated section still bounds every resource
                // read.
                const qint64 limit = std::min<qint64>(qint64(sec.rawPointer) + sec.rawSize, d.size());
                if (base + 16 <= limit) {
                    f.m_hasResources = true;
                    f.m_resBase = base;
                    f.m_resLimit = limit;
                    // A sound file's directories and names do not overlap, so reading each
                    // once stays within what the section can hold; a few times that leaves
                    // room for directories that claim more entries than they have.
                    f.m_cache = std::make_shared<Cache>();
                    // A span of 800 bytes has 100 eight-byte slots, so 400 entries may be read,
                    // and 800 name characters in all.
                    f.m_cache->entryBudget = 4 * ((limit - base) / 8);
                    f.m_cache->nameBudget = 2 * ((limit - base) / 2);
                }
                break;
            }
        }
    }
    return f;
}

std::optional<qint64> PeFile::rvaToOffset(quint32 rva, quint32 size) const
{
    // The first section whose virtual or raw extent holds rva decides; later ones are not tried.
    // Virtual address 0x1000, raw pointer 0x400, raw size 0x200: rva 0x1010 with size 16 gives
    // offset 0x410.
    for (const Section& sec : m_sections) {
        const qint64 delta = qint64(rva) - sec.virtualAddress;
        if (delta < 0 || delta >= std::max(sec.virtualSize, sec.rawSize))
            continue;
        // Only bytes stored in the file count; the zero fill past a section's raw data does not.
        if (delta + size > sec.rawSize)
            return std::nullopt;
        const qint64 off = qint64(sec.rawPointer) + delta;
        if (!fits(m_data, off, size))
            return std::nullopt;
        return off;
    }
    // An address outside every section maps one to one into the headers, up to m_sizeOfHeaders.
    if (qint64(rva) + size <= m_sizeOfHeaders && fits(m_data, rva, size))
        return qint64(rva);
    return std::nullopt;
}

std::shared_ptr<const PeFile::Directory> PeFile::directory(quint32 offset) const
{
    // Files without resources share one empty directory, which is not put in the cache.
    static const auto empty = std::make_shared<const Directory>();
    if (!m_hasResources || !m_cache)
        return empty;
    // A cached directory costs no budget again, however often a walk comes back to it.
    const auto cached = m_cache->directories.constFind(offset);
    if (cached != m_cache->directories.constEnd())
        return *cached;

    auto dirData = std::make_shared<Directory>();
    const qint64 dir = m_resBase + offset;
    // The header is 16 bytes, with the counts of named and numbered entries at 12 and 14; entries
    // of 8 bytes follow.
    if (offset < quint32(m_resLimit - m_resBase) && dir + 16 <= m_resLimit) {
        const int named = u16(m_data, dir + 12);
        const int ids = u16(m_data, dir + 14);
        // Entries cut off by the end of the section are not read, nor any once the budget is spent.
        const qint64 room = (m_resLimit - dir - 16) / 8;
        // 3 named and 5 numbered entries with room for 6 read 6 and mark the directory overrun; a
        // spent budget reads none.
        const int count = int(std::min({qint64(named) + ids, room, std::max<qint64>(m_cache->entryBudget, 0)}));
        dirData->overrun = count < named + ids;
        m_cache->entryBudget -= count;
        dirData->entries.reserve(count);
        for (int i = 0; i < count; ++i) {
            const qint64 e = dir + 16 + qint64(i) * 8;
            const quint32 nameField = u32(m_data, e);
            const quint32 dataField = u32(m_data, e + 4);
            Entry entry;
            // A set top bit makes the name field an offset to a length-prefixed UTF-16 string; one
            // past the limit drops the entry and marks overrun.
            if (nameField & kHighBit) {
                const qint64 str = m_resBase + (nameField & ~kHighBit);
                if (str + 2 > m_resLimit) {
                    dirData->overrun = true;
                    continue;
                }
                const int length = u16(m_data, str);
                if (str + 2 + qint64(length) * 2 > m_resLimit) {
                    dirData->overrun = true;
                    continue;
                }
                // Names may overlap or all point at one long string.
                m_cache->nameBudget -= length;
                // Once the name budget is spent, the rest of this directory is left unread.
                if (m_cache->nameBudget < 0) {
                    dirData->overrun = true;
                    break;
                }
                QString text(length, Qt::Uninitialized);
                for (int c = 0; c < length; ++c)
                    text[c] = QChar(u16(m_data, str + 2 + qint64(c) * 2));
                entry.id = ResourceId::fromName(text);
            } else {
                entry.id = ResourceId::fromNumber(quint16(nameField & 0xffff));
            }
            entry.isDirectory = (dataField & kHighBit) != 0;
            entry.target = dataField & ~kHighBit;
            // Only the first entry of an id enters the index, names keyed case-folded, so a
            // duplicate stays listed but is never found by lookup.
            const int index = int(dirData->entries.size());
            if (entry.id.isName()) {
                const QString key = entry.id.name().toCaseFolded();
                if (!dirData->byName.contains(key))
                    dirData->byName.insert(key, index);
            } else if (!dirData->byNumber.contains(entry.id.number()))
                dirData->byNumber.insert(entry.id.number(), index);
            // The first data entry in stored order, lookupLanguage's last choice.
            if (!entry.isDirectory && dirData->firstLeaf < 0)
                dirData->firstLeaf = index;
            dirData->entries.append(entry);
        }
    }
    // An empty or out-of-range directory is cached too, so a bad offset is parsed once.
    m_cache->directories.insert(offset, dirData);
    return dirData;
}

std::optional<QString> PeFile::damage(const ResourceId& type, const std::optional<QList<ResourceId>>& names) const
{
    // A file cut short is said as such, whichever of its parts the cut took away.
    const auto why = [this](const QString& what) {
        // The expected end is the furthest raw data of any section: sections ending at 5000 in a
        // 4096-byte file give "it holds 4096 of its 5000 bytes" in place of the detail.
        qint64 end = 0;
        for (const Section& sec : m_sections) {
            if (sec.rawSize > 0)
                end = std::max(end, qint64(sec.rawPointer) + sec.rawSize);
        }
        if (end > m_data.size())
            return QStringLiteral("the file is cut short: it holds %1 of its %2 bytes").arg(m_data.size()).arg(end);
        return what;
    };
    if (m_resourceRva != 0 && !m_hasResources)
        return why(QStringLiteral("its resource directory lies outside the file"));
    if (!m_hasResources)
        return std::nullopt;

    const QString overrun = QStringLiteral("its resource directory lists more than the file holds");
    const QString loop = QStringLiteral("its resource directory leads back into itself");
    const QString malformed = QStringLiteral("its resource directory is out of order");
    // Types, then names, then languages: a directory below another is never one above it.
    const std::optional<Entry> t = findEntry(0, type);
    // A missing type is damage only when the root lost entries it might have been among.
    if (!t)
        return directory(0)->overrun ? std::optional<QString>(why(overrun)) : std::nullopt;
    if (!t->isDirectory)
        return why(malformed);
    // Target 0 is the root itself.
    if (t->target == 0)
        return why(loop);
    const std::shared_ptr<const Directory> nameDir = directory(t->target);
    QList<ResourceId> wanted;
    // Given names are checked as listed; otherwise every name in the directory is, which needs the
    // directory read whole.
    if (names) {
        wanted = *names;
    } else {
        if (nameDir->overrun)
            return why(overrun);
        for (const Entry& e : nameDir->entries)
            wanted.append(e.id);
    }
    QSet<quint32> looked;  // language directories already looked at
    for (const ResourceId& n : std::as_const(wanted)) {
        const std::optional<Entry> name = findEntry(t->target, n);
        if (!name) {
            // Where the directory lost entries, the name may have been among them.
            if (nameDir->overrun)
                return why(overrun);
            continue;
        }
        if (!name->isDirectory)
            return why(malformed);
        if (name->target == 0 || name->target == t->target)
            return why(loop);
        // Names sharing one language directory check it once.
        if (looked.contains(name->target))
            continue;
        looked.insert(name->target);
        const std::shared_ptr<const Directory> languages = directory(name->target);
        if (languages->overrun)
            return why(overrun);
        const std::optional<Entry> language = lookupLanguage(*languages);
        if (!language) {
            if (languages->entries.isEmpty())
                continue;  // no language at all: the name is not there
            // Only directories where the languages should be.
            const quint32 target = languages->entries.constFirst().target;
            const bool back = target == 0 || target == t->target || target == name->target;
            return why(back ? loop : malformed);
        }
        if (const DataPlace data = dataPlace(*language); !data.fault.isEmpty())
            return why(data.fault);
    }
    return std::nullopt;
}

PeFile::DataPlace PeFile::dataPlace(const Entry& languageEntry) const
{
    const QString outside = QStringLiteral("a resource lies outside the file");
    // A data entry is 16 bytes: the data's address first, then its size.
    const qint64 entry = m_resBase + languageEntry.target;
    if (languageEntry.target >= quint32(m_resLimit - m_resBase) || entry + 16 > m_resLimit)
        return {0, 0, outside};
    const quint32 size = u32(m_data, entry + 4);
    // A size beyond the whole file gets its own message before the address is mapped.
    if (qint64(size) > m_data.size())
        return {0, size, QStringLiteral("a resource claims %1 bytes, more than the whole file").arg(size)};
    const std::optional<qint64> off = rvaToOffset(u32(m_data, entry), size);
    if (!off)
        return {0, size, outside};
    return {*off, size, QString()};
}

std::optional<PeFile::Entry> PeFile::findEntry(quint32 offset, const ResourceId& id) const
{
    if (!id.isValid())
        return std::nullopt;
    const std::shared_ptr<const Directory> dir = directory(offset);
    // Lookup goes through the indexes built in directory(), so names match without case and a
    // duplicate id yields its first entry.
    const int index
        = id.isName() ? dir->byName.value(id.name().toCaseFolded(), -1) : dir->byNumber.value(id.number(), -1);
    if (index < 0)
        return std::nullopt;
    return dir->entries.at(index);
}

// The directory of a name's languages. Types and names must lead to directories other than
// the ones above them, so a directory that points back at itself or its parent ends the
// walk instead of looping.
std::optional<quint32> PeFile::nameDirectory(const ResourceId& type, const ResourceId& name) const
{
    const std::optional<Entry> t = findEntry(0, type);
    if (!t || !t->isDirectory || t->target == 0)
        return std::nullopt;
    const std::optional<Entry> n = findEntry(t->target, name);
    // A target equal to the type's directory would lead back to the parent.
    if (!n || !n->isDirectory || n->target == 0 || n->target == t->target)
        return std::nullopt;
    return n->target;
}

QList<ResourceId> PeFile::enumerationOrder(const QList<Entry>& entries)
{
    // Names come first in stored order, then numbers sorted ascending: [#5, ICON, #2] gives [ICON,
    // #2, #5].
    QList<ResourceId> names;
    QList<quint16> numbers;
    for (const Entry& e : entries) {
        if (e.id.isName())
            names.append(e.id);
        else
            numbers.append(e.id.number());
    }
    std::stable_sort(numbers.begin(), numbers.end());
    for (const quint16 n : std::as_const(numbers))
        names.append(ResourceId::fromNumber(n));
    return names;
}

QList<ResourceId> PeFile::resourceTypes() const { return enumerationOrder(directory(0)->entries); }

QList<ResourceId> PeFile::resourceNames(const ResourceId& type) const
{
    const std::optional<Entry> t = findEntry(0, type);
    if (!t || !t->isDirectory || t->target == 0)
        return {};
    return enumerationOrder(directory(t->target)->entries);
}

QList<quint16> PeFile::resourceLanguages(const ResourceId& type, const ResourceId& name) const
{
    const std::optional<quint32> dir = nameDirectory(type, name);
    if (!dir)
        return {};
    QList<quint16> languages;
    const std::shared_ptr<const Directory> d = directory(*dir);
    // Only numbered data entries count as languages; the list is sorted and keeps duplicates.
    for (const Entry& e : d->entries)
        if (!e.isDirectory && e.id.isNumber())
            languages.append(e.id.number());
    std::stable_sort(languages.begin(), languages.end());
    return languages;
}

std::optional<QByteArray> PeFile::dataOf(const Entry& languageEntry) const
{
    if (languageEntry.isDirectory)
        return std::nullopt;
    const DataPlace data = dataPlace(languageEntry);
    if (!data.fault.isEmpty())
        return std::nullopt;
    // dataPlace has checked that all size bytes lie in the section's stored data.
    return m_data.mid(data.offset, data.size);
}

std::optional<QByteArray> PeFile::resourceData(const ResourceId& type, const ResourceId& name, quint16 language) const
{
    const std::optional<quint32> dir = nameDirectory(type, name);
    if (!dir)
        return std::nullopt;
    // Only the exact language is taken, with no fallback.
    const std::optional<Entry> e = findEntry(*dir, ResourceId::fromNumber(language));
    if (!e)
        return std::nullopt;
    return dataOf(*e);
}

std::optional<QByteArray> PeFile::resourceData(const ResourceId& type, const ResourceId& name) const
{
    const std::optional<quint32> dir = nameDirectory(type, name);
    if (!dir)
        return std::nullopt;
    const std::optional<Entry> e = lookupLanguage(*directory(*dir));
    if (!e)
        return std::nullopt;
    return dataOf(*e);
}

std::optional<PeFile::Entry> PeFile::lookupLanguage(const Directory& languages)
{
    // Language 0 is tried first, then 0x0409, each only when it is a data entry; failing both, the
    // first data entry in stored order.
    for (const quint16 preferred : {quint16(0), quint16(0x0409)}) {
        const int index = languages.byNumber.value(preferred, -1);
        if (index >= 0 && !languages.entries.at(index).isDirectory)
            return languages.entries.at(index);
    }
    if (languages.firstLeaf >= 0)
        return languages.entries.at(languages.firstLeaf);
    return std::nullopt;
}

}  // namespace plat::pe
