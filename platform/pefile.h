#pragma once

#include "platform/vberror.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Windows executables and libraries (PE32 and PE32+) read as data: the section table and
// the resources, as the resource functions of a library loaded as a data file see them.
// Nothing in the file is trusted: every offset, size and count is checked against the
// file, and a malformed part reads as missing.
namespace plat::pe {

// Resource types the program looks at.
enum ResourceType : quint16 {
    rtCursor = 1,
    rtBitmap = 2,
    rtIcon = 3,
    rtGroupCursor = 12,
    rtGroupIcon = 14,
    rtVersion = 16,
};

// A resource type, name or language key: a text name or a 16-bit integer identifier.
class ResourceId
{
public:
    ResourceId() = default;  // invalid: matches nothing
    static ResourceId fromNumber(quint16 id);
    static ResourceId fromName(const QString& name);
    // As the resource functions take a name: "#" and decimal digits (1 to 65535) stand for
    // that integer identifier, any other "#..." is invalid, everything else a text name.
    static ResourceId parse(const QString& text);

    bool isValid() const { return m_kind != Kind::Invalid; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isName() const { return m_kind == Kind::Name; }
    quint16 number() const { return m_number; }
    const QString& name() const { return m_name; }
    // The text name, or "#" and the identifier in decimal.
    QString toString() const;
    // Text names compare without regard to case.
    bool matches(const ResourceId& other) const;

private:
    enum class Kind { Invalid, Number, Name };
    Kind m_kind = Kind::Invalid;
    quint16 m_number = 0;
    QString m_name;
};

struct Section {
    QByteArray name;  // up to 8 bytes, NULs stripped
    quint32 virtualSize = 0;
    quint32 virtualAddress = 0;
    quint32 rawSize = 0;
    quint32 rawPointer = 0;
    quint32 characteristics = 0;
};

class PeFile
{
public:
    PeFile() = default;

    // Reads a Windows-form path through the file layer. Errors: the file layer's (53, 76,
    // 70...), or 321 "Invalid file format" when the file is no PE image.
    static Result<PeFile> read(const QString& winPath);
    static Result<PeFile> fromBytes(QByteArray bytes);

    bool isPe32Plus() const { return m_pe32Plus; }
    quint16 machine() const { return m_machine; }
    const QList<Section>& sections() const { return m_sections; }
    const QByteArray& bytes() const { return m_data; }

    // Enumeration in the order Windows lists resources: text names first (as stored),
    // then integer identifiers ascending.
    QList<ResourceId> resourceTypes() const;
    QList<ResourceId> resourceNames(const ResourceId& type) const;
    QList<quint16> resourceLanguages(const ResourceId& type, const ResourceId& name) const;

    // The raw bytes of a resource. Without a language, the one a lookup by name finds:
    // language neutral, else US English, else the first stored.
    std::optional<QByteArray> resourceData(const ResourceId& type, const ResourceId& name) const;
    std::optional<QByteArray> resourceData(const ResourceId& type, const ResourceId& name, quint16 language) const;

    // The file offset of bytes [rva, rva + size), when they lie in the file.
    std::optional<qint64> rvaToOffset(quint32 rva, quint32 size) const;

    // Why some resources of that type cannot be read, in words for the user ("the file is
    // cut short: ..."): a lookup by one of their names meets a resource directory that lies
    // outside the file, lists more than the file holds or leads back into itself, or data
    // that lies outside the file. With names, only those names are looked at (a name the
    // type does not hold is no damage where its directory is whole); without, every name
    // of the type. Only what such a lookup reads counts: other types, the sizes the
    // sections claim and whatever lies beyond the resources do not, so a file that lost
    // only its end behind them reads as sound. Nothing for a type the file does not hold.
    // Each directory and resource is looked at once, so it takes time in proportion to the
    // resources looked at.
    std::optional<QString> damage(
        const ResourceId& type, const std::optional<QList<ResourceId>>& names = std::nullopt) const;

private:
    struct Entry {
        ResourceId id;
        quint32 target = 0;  // offset from the resource directory's start
        bool isDirectory = false;
    };
    // One directory as read, with its first entry of each key for lookups.
    struct Directory {
        QList<Entry> entries;
        QHash<quint16, int> byNumber;
        QHash<QString, int> byName;  // case-folded
        int firstLeaf = -1;  // first entry that is no directory
        bool overrun = false;  // it lists entries or names beyond its section, or beyond the budget
    };
    // Directories already read, and what reading may still cost. A file can make
    // directories overlap or share, so that looking up every name it lists would read
    // billions of entries; with each directory read once and a budget proportional to the
    // file, the work stays linear in the file's size.
    struct Cache {
        QHash<quint32, std::shared_ptr<const Directory>> directories;
        qint64 entryBudget = 0;
        qint64 nameBudget = 0;
    };
    std::shared_ptr<const Directory> directory(quint32 offset) const;
    std::optional<Entry> findEntry(quint32 directory, const ResourceId& id) const;
    std::optional<quint32> nameDirectory(const ResourceId& type, const ResourceId& name) const;
    // Where the data of a language entry lies in the file, or why it cannot be read (words for
    // the user); fault is empty where it can be read.
    struct DataPlace {
        qint64 offset = 0;
        quint32 size = 0;
        QString fault;
    };
    DataPlace dataPlace(const Entry& languageEntry) const;
    std::optional<QByteArray> dataOf(const Entry& languageEntry) const;
    // The language a lookup without one reads: neutral, else US English, else the first stored.
    static std::optional<Entry> lookupLanguage(const Directory& languages);
    static QList<ResourceId> enumerationOrder(const QList<Entry>& entries);

    QByteArray m_data;
    bool m_pe32Plus = false;
    quint16 m_machine = 0;
    quint32 m_sizeOfHeaders = 0;
    QList<Section> m_sections;
    quint32 m_resourceRva = 0;  // where the header puts the resource directory; 0 for none
    bool m_hasResources = false;
    qint64 m_resBase = 0;  // file offset of the resource directory
    qint64 m_resLimit = 0;  // end of the bytes it may use
    std::shared_ptr<Cache> m_cache;  // shared by copies; a PeFile belongs to one thread
};

}  // namespace plat::pe
