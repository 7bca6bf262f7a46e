#include "platform/registry.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>

#include <memory>

namespace plat::registry {
namespace {

// One registry file, indexed by key. Values are parsed only when asked for: system.reg
// runs to megabytes and a caller wants a handful of values from it.
struct Hive {
    QByteArray data;
    bool win64 = false;
    QHash<QString, QList<qsizetype>> bodies;  // folded key path -> offsets of the lines after each header
    QSet<QString> keys;  // every stored key and all its parents, folded
};

struct CacheEntry {
    qint64 size = -1;
    struct timespec mtime {
    };
    std::shared_ptr<const Hive> hive;
};

struct Cache {
    QMutex mutex;
    QHash<QString, CacheEntry> entries;
};

Cache& cache()
{
    static Cache c;
    return c;
}

QString fold(const QString& s) { return s.toCaseFolded(); }

// Splits on backslashes and drops empty components, so "Software\\X\" and "Software\X"
// name the same key.
QString canonicalPath(const QString& path)
{
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return fold(parts.join(QLatin1Char('\\')));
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

std::shared_ptr<const Hive> parseHive(QByteArray data)
{
    auto hive = std::make_shared<Hive>();
    hive->data = std::move(data);
    const QByteArray& d = hive->data;
    qsizetype pos = 0;
    while (pos < d.size()) {
        const Line l = lineAt(d, pos);
        pos = l.next;
        if (l.end == l.begin)
            continue;
        const char first = d.at(l.begin);
        if (first == '#') {
            if (QByteArrayView(d.constData() + l.begin, l.end - l.begin).startsWith("#arch=win64"))
                hive->win64 = true;
            continue;
        }
        if (first != '[')
            continue;
        const char* p = d.constData() + l.begin + 1;
        bool closed = false;
        const QString path = canonicalPath(unescape(p, d.constData() + l.end, ']', &closed));
        if (!closed)
            continue;
        hive->bodies[path].append(l.next);
        QString parent = path;
        while (!parent.isEmpty() && !hive->keys.contains(parent)) {
            hive->keys.insert(parent);
            const qsizetype slash = parent.lastIndexOf(QLatin1Char('\\'));
            parent = slash < 0 ? QString() : parent.left(slash);
        }
    }
    hive->keys.insert(QString());
    return hive;
}

Result<std::shared_ptr<const Hive>> loadHive(Root root)
{
    const QString file = hiveFile(root);
    const QByteArray encoded = QFile::encodeName(file);
    struct stat st {
    };
    if (::stat(encoded.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return VbError(kErrKeyMissing, QStringLiteral("Registry file not found: ") + file);

    Cache& c = cache();
    {
        QMutexLocker lock(&c.mutex);
        const auto it = c.entries.constFind(file);
        if (it != c.entries.constEnd() && it->size == st.st_size && it->mtime.tv_sec == st.st_mtim.tv_sec
            && it->mtime.tv_nsec == st.st_mtim.tv_nsec)
            return it->hive;
    }
    const Result<QByteArray> bytes = readRegularNativeFile(file, kMaxHiveFileBytes);
    if (!bytes)
        return VbError(vbErrPathFileAccess, QStringLiteral("Registry file cannot be read: ") + file);
    std::shared_ptr<const Hive> hive = parseHive(bytes.value());
    QMutexLocker lock(&c.mutex);
    CacheEntry& e = c.entries[file];
    e.size = st.st_size;
    e.mtime = st.st_mtim;
    e.hive = hive;
    return hive;
}

// The stored key a 32-bit program opens for keyPath, or a null string when there is none.
QString findKey(const Hive& hive, Root root, const QString& keyPath)
{
    const QString path = canonicalPath(keyPath);
    static const QString software = QStringLiteral("software");
    if (root == Root::LocalMachine && hive.win64
        && (path == software || path.startsWith(software + QLatin1Char('\\')))) {
        const QString wow = software + QStringLiteral("\\wow6432node") + path.mid(software.size());
        if (hive.keys.contains(wow))
            return wow;
    }
    return hive.keys.contains(path) ? path : QString();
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

}  // namespace

QString hiveFile(Root root)
{
    return winePrefix() + (root == Root::CurrentUser ? QStringLiteral("/user.reg") : QStringLiteral("/system.reg"));
}

bool keyExists(Root root, const QString& keyPath)
{
    const Result<std::shared_ptr<const Hive>> hive = loadHive(root);
    return hive.ok() && !findKey(*hive.value(), root, keyPath).isNull();
}

Result<Value> readValue(Root root, const QString& keyPath, const QString& valueName)
{
    const Result<std::shared_ptr<const Hive>> loaded = loadHive(root);
    if (!loaded.ok())
        return loaded.error();
    const Hive& hive = *loaded.value();
    const QString key = findKey(hive, root, keyPath);
    if (key.isNull())
        return VbError(
            kErrKeyMissing, QStringLiteral("Registry key not found: ") + rootName(root) + QLatin1Char('\\') + keyPath);
    const QString foldedName = fold(valueName);
    Value v;
    bool found = false;
    for (const qsizetype body : hive.bodies.value(key))
        found = findValue(hive.data, body, foldedName, &v) || found;
    if (!found)
        return VbError(kErrValueMissing,
            QStringLiteral("Registry value not found: ") + rootName(root) + QLatin1Char('\\') + keyPath
                + QStringLiteral(" \"") + valueName + QLatin1Char('"'));
    return v;
}

}  // namespace plat::registry
