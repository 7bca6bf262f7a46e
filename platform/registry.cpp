#include "platform/registry.h"

#include "platform/filestamp.h"
#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace plat::registry {
namespace {

// One key of a hive: where its bodies start (a key may be written more than once) and
// whether Wine marked it as a link.
struct Node {
    QList<qsizetype> bodies;  // offsets of the lines after each of its headers
    bool link = false;
};

// A key's place in the tree: its parent node and its folded name. Keys are stored as a
// tree of components, so a header nested thousands of levels costs what its text costs
// and not the sum of all its prefixes.
struct ChildName {
    qsizetype parent = 0;
    QString name;
    bool operator==(const ChildName&) const = default;
};
size_t qHash(const ChildName& c, size_t seed = 0) { return qHashMulti(seed, c.parent, c.name); }

// One registry file, indexed by key. Values are parsed only when asked for: system.reg
// runs to megabytes and a caller wants a handful of values from it.
struct Hive {
    QByteArray data;
    bool win64 = false;
    // The folded components of the key the file's keys are relative to ("registry",
    // "machine"), as links name their targets from the registry's top.
    QStringList base;
    std::vector<Node> nodes{Node()};  // node 0 is the root
    QHash<ChildName, qsizetype> children;

    qsizetype child(qsizetype parent, const QString& foldedName) const
    {
        return children.value(ChildName{parent, foldedName}, -1);
    }
};

struct CacheEntry {
    FileStamp stamp;
    std::shared_ptr<const Hive> hive;
};

struct Cache {
    QMutex mutex;
    QHash<QString, CacheEntry> entries;
};

Cache& cache()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* c = new Cache;
    return *c;
}

QString fold(const QString& s) { return s.toCaseFolded(); }

// Splits on backslashes and drops empty components, so "Software\\X\" and "Software\X"
// name the same key.
QStringList components(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = fold(p);
    return parts;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Wine's escaped text: \a \b \e \f \n \r \t \v, \x and up to four hex digits, \ and up to
// three octal digits, a backslash before any other character stands for that character.
// Bytes above 127 (Wine writes none, a hand edit may) are read as UTF-8. Reads from p up
// to the unescaped endChar, which is consumed; closed tells whether it was found.
QString unescape(const char*& p, const char* end, char endChar, bool* closed)
{
    QString out;
    QByteArray pending;  // raw non-ASCII bytes
    auto flush = [&] {
        if (!pending.isEmpty()) {
            out += QString::fromUtf8(pending);
            pending.clear();
        }
    };
    *closed = false;
    while (p < end) {
        const char c = *p;
        if (c == endChar) {
            ++p;
            *closed = true;
            break;
        }
        if (static_cast<unsigned char>(c) > 127) {
            pending += c;
            ++p;
            continue;
        }
        flush();
        if (c != '\\') {
            out += QLatin1Char(c);
            ++p;
            continue;
        }
        ++p;
        if (p >= end)
            break;
        const char e = *p++;
        switch (e) {
        case 'a':
            out += QChar(0x07);
            break;
        case 'b':
            out += QChar(0x08);
            break;
        case 'e':
            out += QChar(0x1b);
            break;
        case 'f':
            out += QChar(0x0c);
            break;
        case 'n':
            out += QChar(0x0a);
            break;
        case 'r':
            out += QChar(0x0d);
            break;
        case 't':
            out += QChar(0x09);
            break;
        case 'v':
            out += QChar(0x0b);
            break;
        case 'x': {
            if (p >= end || !isHexDigit(*p)) {
                out += QLatin1Char('x');
                break;
            }
            char16_t v = 0;
            for (int i = 0; i < 4 && p < end && isHexDigit(*p); ++i)
                v = char16_t(v * 16 + hexValue(*p++));
            out += QChar(v);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                char16_t v = char16_t(e - '0');
                for (int i = 0; i < 2 && p < end && *p >= '0' && *p <= '7'; ++i)
                    v = char16_t(v * 8 + (*p++ - '0'));
                out += QChar(v);
            } else if (static_cast<unsigned char>(e) > 127) {
                --p;  // a backslash before a UTF-8 sequence: take the sequence as it stands
            } else {
                out += QLatin1Char(e);
            }
            break;
        }
    }
    flush();
    return out;
}

// [begin, end) of the line at pos, without its CR; next is where the following line starts.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

Line lineAt(const QByteArray& data, qsizetype pos)
{
    Line l;
    l.begin = pos;
    qsizetype nl = data.indexOf('\n', pos);
    if (nl < 0)
        nl = data.size();
    l.next = nl < data.size() ? nl + 1 : nl;
    l.end = nl;
    if (l.end > l.begin && data.at(l.end - 1) == '\r')
        --l.end;
    return l;
}

std::shared_ptr<const Hive> parseHive(QByteArray data, bool machine)
{
    auto hive = std::make_shared<Hive>();
    hive->data = std::move(data);
    // What Wine writes at the top of system.reg; user.reg names its user.
    if (machine)
        hive->base = QStringList{QStringLiteral("registry"), QStringLiteral("machine")};
    const QByteArray& d = hive->data;
    static const QByteArrayView relativeTo(";; All keys relative to ");
    qsizetype current = -1;  // the key whose body the lines belong to
    qsizetype pos = 0;
    while (pos < d.size()) {
        const Line l = lineAt(d, pos);
        pos = l.next;
        if (l.end == l.begin)
            continue;
        const QByteArrayView line(d.constData() + l.begin, l.end - l.begin);
        const char first = line.front();
        if (first == '#') {
            if (line.startsWith("#arch=win64"))
                hive->win64 = true;
            else if (line == "#link" && current > 0)
                hive->nodes[std::size_t(current)].link = true;
            continue;
        }
        if (first == ';') {
            if (line.startsWith(relativeTo)) {
                const char* p = line.data() + relativeTo.size();
                bool closed = false;
                hive->base = components(unescape(p, line.data() + line.size(), '\0', &closed));
                // Older files leave out the "REGISTRY" that links name their targets from.
                if (!hive->base.isEmpty() && hive->base.front() != QLatin1String("registry"))
                    hive->base.prepend(QStringLiteral("registry"));
            }
            continue;
        }
        if (first != '[')
            continue;
        current = -1;
        const char* p = d.constData() + l.begin + 1;
        bool closed = false;
        const QString path = unescape(p, d.constData() + l.end, ']', &closed);
        if (!closed)
            continue;
        qsizetype node = 0;
        for (const QString& name : components(path)) {
            ChildName key{node, name};
            const auto it = hive->children.constFind(key);
            if (it != hive->children.constEnd()) {
                node = *it;
                continue;
            }
            node = qsizetype(hive->nodes.size());
            hive->children.insert(std::move(key), node);
            hive->nodes.emplace_back();
        }
        hive->nodes[std::size_t(node)].bodies.append(l.next);
        current = node;
    }
    return hive;
}

Result<std::shared_ptr<const Hive>> loadHive(Root root)
{
    const QString file = hiveFile(root);
    // The stamp is taken before the read: a file that changes in between is read again
    // next time, never kept under the new file's stamp with the old contents.
    const std::optional<FileStamp> stamp = regularFileStamp(file);
    if (!stamp)
        return VbError(kErrKeyMissing, QStringLiteral("Registry file not found: ") + file);

    Cache& c = cache();
    {
        QMutexLocker lock(&c.mutex);
        const auto it = c.entries.constFind(file);
        if (it != c.entries.constEnd() && it->stamp == *stamp)
            return it->hive;
    }
    const Result<QByteArray> bytes = readRegularNativeFile(file, kMaxHiveFileBytes);
    if (!bytes)
        return VbError(vbErrPathFileAccess, QStringLiteral("Registry file cannot be read: ") + file);
    std::shared_ptr<const Hive> hive = parseHive(bytes.value(), root == Root::LocalMachine);
    QMutexLocker lock(&c.mutex);
    c.entries.insert(file, CacheEntry{*stamp, hive});
    return hive;
}

QByteArray utf16Bytes(const QString& text)
{
    QByteArray out;
    out.reserve((text.size() + 1) * 2);
    for (const QChar ch : text) {
        out += char(ch.unicode() & 0xff);
        out += char(ch.unicode() >> 8);
    }
    out += '\0';
    out += '\0';
    return out;
}

// Parses "hex:..." bytes from p; continuation lines (a backslash at the line's end) are
// taken from the data after lineEnd. Returns false on a malformed list.
bool parseHexList(const QByteArray& d, const char* p, qsizetype lineEnd, QByteArray* out)
{
    const char* end = d.constData() + lineEnd;
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == ','))
            ++p;
        if (p >= end)
            return true;
        if (*p == '\\') {
            const char* q = p + 1;
            while (q < end && (*q == ' ' || *q == '\t'))
                ++q;
            if (q != end)
                return false;
            const qsizetype nextStart = lineEnd < d.size() ? lineEnd + (d.at(lineEnd) == '\r' ? 2 : 1) : d.size();
            if (nextStart >= d.size())
                return true;
            const Line next = lineAt(d, nextStart);
            p = d.constData() + next.begin;
            end = d.constData() + next.end;
            lineEnd = next.end;
            continue;
        }
        if (!isHexDigit(*p))
            return false;
        int v = hexValue(*p++);
        if (p < end && isHexDigit(*p))
            v = v * 16 + hexValue(*p++);
        if (p < end && *p != ',' && *p != ' ' && *p != '\t' && *p != '\\')
            return false;
        out->append(char(v));
    }
}

bool startsWith(const char* p, const char* end, const char* lit)
{
    for (; *lit; ++lit, ++p)
        if (p >= end || *p != *lit)
            return false;
    return true;
}

// Up to eight hex digits from p into *value; how many there were.
int readHexNumber(const char*& p, const char* end, quint32* value)
{
    *value = 0;
    int digits = 0;
    while (p < end && isHexDigit(*p) && digits < 8) {
        *value = *value * 16 + quint32(hexValue(*p++));
        ++digits;
    }
    return digits;
}

// The value of one "name"=data line, from the character after "=".
bool parseData(const QByteArray& d, const char* p, qsizetype lineEnd, Value* v)
{
    const char* end = d.constData() + lineEnd;
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool closed = false;
    quint32 type = 1;
    if (startsWith(p, end, "str(")) {
        p += 4;
        if (readHexNumber(p, end, &type) == 0 || !startsWith(p, end, "):\""))
            return false;
        p += 2;
    }
    if (p < end && *p == '"') {
        ++p;
        const QString text = unescape(p, end, '"', &closed);
        if (!closed)
            return false;
        v->rawType = type;
        v->type = (type == 1 || type == 2) ? Value::String : Value::Other;
        v->text = text;
        v->bytes = utf16Bytes(text);
        return true;
    }
    if (startsWith(p, end, "dword:")) {
        p += 6;
        quint32 dw = 0;
        if (readHexNumber(p, end, &dw) == 0)
            return false;
        v->rawType = 4;
        v->type = Value::DWord;
        v->dword = dw;
        v->bytes = QByteArray(4, '\0');
        for (int i = 0; i < 4; ++i)
            v->bytes[i] = char((dw >> (8 * i)) & 0xff);
        return true;
    }
    if (startsWith(p, end, "hex:")) {
        p += 4;
        type = 3;
    } else if (startsWith(p, end, "hex(")) {
        p += 4;
        if (readHexNumber(p, end, &type) == 0 || !startsWith(p, end, "):"))
            return false;
        p += 2;
    } else {
        return false;
    }
    QByteArray bytes;
    if (!parseHexList(d, p, lineEnd, &bytes))
        return false;
    v->rawType = type;
    v->bytes = bytes;
    if (type == 3) {
        v->type = Value::Binary;
    } else if (type == 4 && bytes.size() == 4) {
        v->type = Value::DWord;
        v->dword = quint32(quint8(bytes[0])) | quint32(quint8(bytes[1])) << 8 | quint32(quint8(bytes[2])) << 16
            | quint32(quint8(bytes[3])) << 24;
    } else if (type == 1 || type == 2) {
        // A string Wine could not write as text (no terminator): the registry query still
        // returns it as a string.
        QString text;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            const char16_t ch = char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8);
            if (ch == 0)
                break;
            text += QChar(ch);
        }
        v->type = Value::String;
        v->text = text;
    } else {
        v->type = Value::Other;
    }
    return true;
}

// Looks through the lines of one key body for the value; the last one of that name wins,
// as a reload of the file would leave it.
bool findValue(const QByteArray& d, qsizetype pos, const QString& foldedName, Value* out)
{
    bool found = false;
    while (pos < d.size()) {
        const Line l = lineAt(d, pos);
        pos = l.next;
        if (l.end == l.begin)
            continue;
        const char first = d.at(l.begin);
        if (first == '[')
            break;
        const char* p = d.constData() + l.begin;
        const char* end = d.constData() + l.end;
        QString name;
        if (first == '@') {
            ++p;
        } else if (first == '"') {
            ++p;
            bool closed = false;
            name = unescape(p, end, '"', &closed);
            if (!closed)
                continue;
        } else {
            continue;
        }
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (p >= end || *p != '=')
            continue;
        ++p;
        if (fold(name) != foldedName)
            continue;
        Value v;
        if (parseData(d, p, l.end, &v)) {
            *out = std::move(v);
            found = true;
        }
    }
    return found;
}

QString rootName(Root root)
{
    return root == Root::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER") : QStringLiteral("HKEY_LOCAL_MACHINE");
}

// Wine's server gives up on a chain of links after this many, so a loop ends too.
constexpr int kMaxLinkHops = 16;

// A key as found: the hive that holds it and its node there.
struct Located {
    std::shared_ptr<const Hive> hive;
    qsizetype node = -1;
};

// The target of a link key as the root that holds it and the folded components below the
// root; none when the link names no key of the two hives.
std::optional<std::pair<Root, QStringList>> linkTarget(const Hive& hive, qsizetype node)
{
    static const QString valueName = QStringLiteral("symboliclinkvalue");
    Value v;
    bool found = false;
    for (const qsizetype body : hive.nodes[std::size_t(node)].bodies)
        found = findValue(hive.data, body, valueName, &v) || found;
    if (!found)
        return std::nullopt;
    // UTF-16LE without a terminator, as the link was set; a stray NUL ends it.
    QString text;
    for (qsizetype i = 0; i + 1 < v.bytes.size(); i += 2) {
        const char16_t ch = char16_t(quint8(v.bytes[i]) | quint8(v.bytes[i + 1]) << 8);
        if (ch == 0)
            break;
        text += QChar(ch);
    }
    const QStringList target = components(text);
    for (const Root root : {Root::LocalMachine, Root::CurrentUser}) {
        const Result<std::shared_ptr<const Hive>> other = loadHive(root);
        const QStringList base = other.ok() ? other.value()->base : QStringList();
        if (base.isEmpty() || target.size() < base.size() || target.mid(0, base.size()) != base)
            continue;
        return std::pair{root, target.mid(base.size())};
    }
    return std::nullopt;
}

// Walks the path from the root's top, following every link key on the way, the last
// component included: opening a link opens its target.
std::optional<Located> resolve(Root root, QStringList path, int* hops)
{
    Result<std::shared_ptr<const Hive>> loaded = loadHive(root);
    if (!loaded.ok())
        return std::nullopt;
    std::shared_ptr<const Hive> hive = loaded.value();
    qsizetype node = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        node = hive->child(node, path[i]);
        if (node < 0)
            return std::nullopt;
        if (!hive->nodes[std::size_t(node)].link)
            continue;
        if (++*hops > kMaxLinkHops)
            return std::nullopt;
        std::optional<std::pair<Root, QStringList>> target = linkTarget(*hive, node);
        if (!target)
            return std::nullopt;
        QStringList rest = target->second;
        rest += path.mid(i + 1);
        path = std::move(rest);
        loaded = loadHive(target->first);
        if (!loaded.ok())
            return std::nullopt;
        hive = loaded.value();
        node = 0;
        i = -1;
    }
    return Located{hive, node};
}

// The key a 32-bit program opens for keyPath: under HKEY_LOCAL_MACHINE of a 64-bit prefix
// its "Software\..." view is "Software\Wow6432Node\..." where that exists; links are
// followed in either view.
std::optional<Located> findKey(Root root, const QString& keyPath)
{
    const QStringList path = components(keyPath);
    static const QString software = QStringLiteral("software");
    if (root == Root::LocalMachine && !path.isEmpty() && path.front() == software) {
        const Result<std::shared_ptr<const Hive>> hive = loadHive(root);
        if (hive.ok() && hive.value()->win64) {
            QStringList wow = path;
            wow.insert(1, QStringLiteral("wow6432node"));
            int hops = 0;
            if (std::optional<Located> found = resolve(root, wow, &hops))
                return found;
        }
    }
    int hops = 0;
    return resolve(root, path, &hops);
}

}  // namespace

QString hiveFile(Root root)
{
    return winePrefix() + (root == Root::CurrentUser ? QStringLiteral("/user.reg") : QStringLiteral("/system.reg"));
}

qint64 indexedKeyChars(Root root)
{
    const Result<std::shared_ptr<const Hive>> hive = loadHive(root);
    if (!hive.ok())
        return 0;
    qint64 chars = 0;
    for (auto it = hive.value()->children.keyBegin(); it != hive.value()->children.keyEnd(); ++it)
        chars += it->name.size();
    return chars;
}

bool keyExists(Root root, const QString& keyPath) { return findKey(root, keyPath).has_value(); }

Result<Value> readValue(Root root, const QString& keyPath, const QString& valueName)
{
    const Result<std::shared_ptr<const Hive>> loaded = loadHive(root);
    if (!loaded.ok())
        return loaded.error();
    const std::optional<Located> key = findKey(root, keyPath);
    if (!key)
        return VbError(
            kErrKeyMissing, QStringLiteral("Registry key not found: ") + rootName(root) + QLatin1Char('\\') + keyPath);
    const Hive& hive = *key->hive;
    const QString foldedName = fold(valueName);
    Value v;
    bool found = false;
    for (const qsizetype body : hive.nodes[std::size_t(key->node)].bodies)
        found = findValue(hive.data, body, foldedName, &v) || found;
    if (!found)
        return VbError(kErrValueMissing,
            QStringLiteral("Registry value not found: ") + rootName(root) + QLatin1Char('\\') + keyPath
                + QStringLiteral(" \"") + valueName + QLatin1Char('"'));
    return v;
}

}  // namespace plat::registry
