#include "platform/winpath.h"

#include "platform/casefold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QVarLengthArray>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>

namespace plat {
namespace {

struct Listing {
    struct timespec mtime {
    };
    QHash<QString, QString> byFolded;  // case-folded name -> first actual name in sorted order
    QSet<QString> exact;
};

// A folder path as asked for (Windows form, letter case as given) and where it resolved.
// It saves the component walk for the next name in the same folder, the common case of
// a pool or a scan asking for thousands of files of one folder.
struct Parent {
    QString native;
    QByteArray encoded;  // native, as the system calls take it
    // The native folder is spelled exactly as asked: its current listing then tells
    // whether the exact name exists, without a stat of the file.
    bool exactSpelling = false;
};

struct State {
    QMutex mutex;
    QString prefixSetting;  // as set; empty = from the environment
    bool drivesLoaded = false;
    QList<Drive> drives;
    QList<QByteArray> encodedRoots;  // each drive's native root, as the system calls take it
    QHash<QString, Listing> listings;  // native folder -> its names
    QHash<QString, QString> dirs;  // folded Windows folder path -> native folder
    QHash<QString, Parent> parents;  // Windows folder path as asked -> where it resolved
};

State& state()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* s = new State;
    return *s;
}

constexpr int kMaxListings = 1024;
constexpr int kMaxDirs = 8192;
constexpr int kMaxParents = 8192;

QString fold(const QString& s) { return foldCase(s); }

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

QString joinNative(const QString& dir, const QString& name)
{
    if (dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

void loadDrives(State& s)
{
    if (s.drivesLoaded)
        return;
    s.drives.clear();
    QString prefix = s.prefixSetting;
    if (prefix.isEmpty())
        prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::homePath() + QStringLiteral("/.wine");
    const QDir devices(prefix + QStringLiteral("/dosdevices"));
    bool haveZ = false;
    const QStringList names = devices.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (name.size() != 2 || name.at(1) != QLatin1Char(':') || !name.at(0).isLetter() || name.at(0).unicode() > 127)
            continue;
        const QString target = QFileInfo(devices.filePath(name)).canonicalFilePath();
        if (target.isEmpty() || !QFileInfo(target).isDir())
            continue;
        const QChar letter = name.at(0).toUpper();
        if (letter == QLatin1Char('Z'))
            haveZ = true;
        s.drives.append(Drive{letter, target});
    }
    if (!haveZ)
        s.drives.append(Drive{QLatin1Char('Z'), QStringLiteral("/")});
    std::sort(s.drives.begin(), s.drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    s.encodedRoots.clear();
    for (const Drive& d : std::as_const(s.drives))
        s.encodedRoots.append(QFile::encodeName(d.nativeRoot));
    s.drivesLoaded = true;
}

// The folder's names, read again when its modification time moved. Null when the
// folder cannot be read, or, with onlyCached, when it has not been listed yet.
const Listing* listing(State& s, const QString& nativeDir, const QByteArray& encoded, bool onlyCached = false)
{
    auto it = s.listings.find(nativeDir);
    if (onlyCached && it == s.listings.end())
        return nullptr;
    struct stat st {
    };
    if (::stat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (it != s.listings.end())
            s.listings.erase(it);
        return nullptr;
    }
    if (it != s.listings.end() && sameTime(it->mtime, st.st_mtim))
        return &*it;

    Listing l;
    l.mtime = st.st_mtim;
    DIR* d = ::opendir(encoded.constData());
    if (!d)
        return nullptr;
    detail::noteFolderRead();
    QStringList names;
    while (struct dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        names.append(QFile::decodeName(n));
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    l.exact.reserve(names.size());
    l.byFolded.reserve(names.size());
    for (const QString& n : std::as_const(names)) {
        l.exact.insert(n);
        // Asked for by its Windows form: a "\" in the name by its stand-in.
        const QString f = fold(windowsName(n));
        if (!l.byFolded.contains(f))
            l.byFolded.insert(f, n);
    }
    if (s.listings.size() >= kMaxListings)
        s.listings.clear();
    return &*s.listings.insert(nativeDir, std::move(l));
}

const Listing* listing(State& s, const QString& nativeDir)
{
    return listing(s, nativeDir, QFile::encodeName(nativeDir));
}

// The actual name of a folder's entry: the exact spelling first, else the first name in
// sorted order that matches without regard to case, else empty.
QString entryName(const Listing& l, const QString& name)
{
    if (l.exact.contains(name))
        return name;
    return l.byFolded.value(fold(name));
}

const Drive* driveFor(State& s, QChar letter)
{
    loadDrives(s);
    // Drive letters are ASCII: upper-cased without the Unicode tables, which a pool's
    // thousands of look-ups would otherwise read between its system calls.
    const char16_t c = letter.unicode();
    const QChar up = c >= u'a' && c <= u'z' ? QChar(char16_t(c - 32)) : letter;
    for (const Drive& d : std::as_const(s.drives))
        if (d.letter == up)
            return &d;
    return nullptr;
}

}  // namespace

void setWinePrefix(const QString& nativeDir)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    s.prefixSetting = nativeDir;
    s.drivesLoaded = false;
    s.drives.clear();
    s.listings.clear();
    s.dirs.clear();
    s.parents.clear();
}

QString winePrefix()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    QString prefix = s.prefixSetting;
    if (prefix.isEmpty())
        prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::homePath() + QStringLiteral("/.wine");
    return prefix;
}

QList<Drive> mappedDrives()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    loadDrives(s);
    return s.drives;
}

QString firstDriveRoot()
{
    const QList<Drive> drives = mappedDrives();
    for (const Drive& d : drives)
        if (d.letter != QLatin1Char('Z'))
            return QString(d.letter) + QStringLiteral(":\\");
    return QStringLiteral("Z:\\");
}

bool hasDrive(const QString& winPath)
{
    return winPath.size() >= 2 && winPath.at(1) == QLatin1Char(':') && winPath.at(0).unicode() < 128
        && winPath.at(0).isLetter();
}

namespace {

// Already in normal form but perhaps for the drive letter's case: "X:\" followed by
// components without "/", empty, "." or ".." ones. Most paths the program handles are.
bool normalBeyondDrive(const QString& p)
{
    if (!hasDrive(p) || p.size() < 3 || p.at(2) != QLatin1Char('\\'))
        return false;
    const QChar* c = p.constData();
    const qsizetype n = p.size();
    qsizetype compStart = 3;
    for (qsizetype i = 3; i <= n; ++i) {
        if (i < n && c[i] == QLatin1Char('/'))
            return false;
        if (i == n || c[i] == QLatin1Char('\\')) {
            const qsizetype len = i - compStart;
            if (len == 0 && i < n)
                return false;  // a doubled separator, or one right after the root
            if (len == 1 && c[compStart] == QLatin1Char('.'))
                return false;
            if (len == 2 && c[compStart] == QLatin1Char('.') && c[compStart + 1] == QLatin1Char('.'))
                return false;
            compStart = i + 1;
        }
    }
    return true;
}

}  // namespace

QString normalizeWinPath(const QString& winPath)
{
    if (normalBeyondDrive(winPath)) {
        if (winPath.at(0).isUpper())
            return winPath;
        QString p = winPath;
        p[0] = p.at(0).toUpper();
        return p;
    }
    QString p = winPath;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!hasDrive(p)) {
        // Keep a leading double backslash (a network name); fold the rest.
        const bool unc = p.startsWith(QStringLiteral("\\\\"));
        QString body = unc ? p.mid(2) : p;
        while (body.contains(QStringLiteral("\\\\")))
            body.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        return unc ? QStringLiteral("\\\\") + body : body;
    }
    const QString drive = QString(p.at(0).toUpper()) + QLatin1Char(':');
    const QString rest = p.mid(2);
    const bool trailing = rest.endsWith(QLatin1Char('\\')) && rest.size() > 1;
    QStringList out;
    const QStringList parts = rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out.append(part);
    }
    QString result = drive + QLatin1Char('\\') + out.join(QLatin1Char('\\'));
    if (trailing && !out.isEmpty())
        result += QLatin1Char('\\');
    return result;
}

namespace {

// The path a system call takes for folder/name, in a buffer on the stack for most names.
using EncodedPath = QVarLengthArray<char, 512>;

// folder/path, the path's backslashes as slashes.
void encodeJoined(EncodedPath& out, const QByteArray& folder, QStringView path)
{
    out.append(folder.constData(), folder.size());
    if (!folder.endsWith('/'))
        out.append('/');
    const bool ascii = std::all_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        for (const QChar c : path)
            out.append(c == QLatin1Char('\\') ? '/' : char(c.unicode()));
    } else {
        const QByteArray encoded = QFile::encodeName(path.toString().replace(QLatin1Char('\\'), QLatin1Char('/')));
        out.append(encoded.constData(), encoded.size());
    }
    out.append('\0');
}

// folder/path as a native path, the path's backslashes as slashes, made in one piece.
QString nativeJoined(const QString& folder, QStringView path)
{
    QString out;
    out.reserve(folder.size() + 1 + path.size());
    out.append(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        out.append(QLatin1Char('/'));
    const qsizetype from = out.size();
    out.append(path);
    std::replace(out.begin() + from, out.end(), QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

Result<QString> resolve(const QString& winPath, struct stat* st, bool* statted, bool nameNeeded = true)
{
    const QString norm = normalizeWinPath(winPath);
    if (!hasDrive(norm))
        return VbError(vbErrPathNotFound);

    State& s = state();
    QMutexLocker lock(&s.mutex);
    const Drive* drive = driveFor(s, norm.at(0));
    if (!drive)
        return VbError(vbErrPathNotFound);  // as Windows answers for a drive that is not there

    // After "X:\", without a trailing backslash; normalised, so no empty components.
    QStringView body = QStringView(norm).mid(3);
    if (body.endsWith(QLatin1Char('\\')))
        body.chop(1);
    if (body.isEmpty())
        return drive->nativeRoot;
    const qsizetype sep = body.lastIndexOf(QLatin1Char('\\'));
    const QStringView leaf = body.mid(sep + 1);
    // The drive letter of norm is the drive's, in upper case. Looked up in norm's own
    // storage; a copy is made only when the key is kept.
    const QString parentKey = QString::fromRawData(norm.constData(), 3 + std::max<qsizetype>(sep, 0));

    // A folder asked for before in this spelling: its time check and its names answer,
    // when it is spelled exactly as asked (an exact name is then in its listing).
    auto parent = s.parents.constFind(parentKey);
    if (parent != s.parents.constEnd() && parent->exactSpelling) {
        const QString name = QString::fromRawData(leaf.data(), leaf.size());
        // A caller about to stat the answer: the folder is spelled as on disk, so a name
        // that stats in this spelling is the answer, exactly as the full exact-spelling stat
        // below would find it, and that stat is the only system call. No listing is looked
        // at: a pool asks for thousands of names, and each look-up would cost more memory
        // traffic than the rest of the answer.
        if (st) {
            EncodedPath path;
            encodeJoined(path, parent->encoded, leaf);
            if (::stat(path.constData(), st) == 0) {
                *statted = true;
                return nameNeeded ? joinNative(parent->native, name) : QString();
            }
            // Spelled otherwise than on disk: the folder's listing as last read names the
            // file, and the stat the caller wants of that name also tells that the listing
            // still holds; only when it does not is the folder looked at again below.
            if (const auto known = s.listings.constFind(parent->native); known != s.listings.cend()) {
                const QString actual = known->byFolded.value(fold(name));
                if (!actual.isEmpty() && actual != name) {
                    EncodedPath other;
                    encodeJoined(other, parent->encoded, actual);
                    if (::stat(other.constData(), st) == 0) {
                        *statted = true;
                        return nameNeeded ? joinNative(parent->native, actual) : QString();
                    }
                }
            }
        }
        if (const Listing* l = listing(s, parent->native, parent->encoded, true)) {
            const QString actual = entryName(*l, name);
            return joinNative(parent->native, actual.isEmpty() ? nativeName(name) : actual);
        }
    }

    // The exact spelling first: one stat and done.
    {
        EncodedPath path;
        encodeJoined(path, s.encodedRoots.at(drive - s.drives.constData()), body);
        struct stat exactSt {
        };
        if (::stat(path.constData(), &exactSt) == 0) {
            if (st) {
                *st = exactSt;
                *statted = true;
                if (!nameNeeded)
                    return QString();
            }
            return nativeJoined(drive->nativeRoot, body);
        }
    }
    QString relative = body.toString();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));

    if (parent != s.parents.constEnd()) {
        if (const Listing* l = listing(s, parent->native, parent->encoded)) {
            const QString actual = entryName(*l, leaf.toString());
            return joinNative(parent->native, actual.isEmpty() ? nativeName(leaf.toString()) : actual);
        }
        // The folder has gone: resolve it again.
        s.parents.remove(parentKey);
    }

    // Otherwise the deepest folder already resolved, then component by component.
    const QStringList comps = body.toString().split(QLatin1Char('\\'));
    const QString foldedDrive = QString(drive->letter) + QLatin1Char(':');
    QString native = drive->nativeRoot;
    int start = 0;
    QString key = foldedDrive;
    QList<QString> keys;
    keys.reserve(comps.size());
    for (const QString& c : comps) {
        key += QLatin1Char('\\') + fold(c);
        keys.append(key);
    }
    for (int i = comps.size() - 2; i >= 0; --i) {
        auto it = s.dirs.constFind(keys.at(i));
        if (it != s.dirs.constEnd()) {
            native = *it;
            start = i + 1;
            break;
        }
    }
    bool missing = false;
    for (int i = start; i < comps.size(); ++i) {
        QString actual;
        if (!missing) {
            const Listing* l = listing(s, native);
            if (!l && i == start && start > 0) {
                // The cached folder has gone; resolve it again from further up.
                s.dirs.remove(keys.at(start - 1));
                lock.unlock();
                return resolve(winPath, st, statted, nameNeeded);
            }
            if (l) {
                actual = entryName(*l, comps.at(i));
                if (i == comps.size() - 1) {
                    // The folder the name was looked up in, for the next name asked for in it.
                    if (s.parents.size() >= kMaxParents)
                        s.parents.clear();
                    const QString exactParent
                        = sep < 0 ? drive->nativeRoot : joinNative(drive->nativeRoot, relative.left(sep));
                    s.parents.insert(QString(parentKey.constData(), parentKey.size()),
                        Parent{native, QFile::encodeName(native), native == exactParent});
                }
            }
        }
        if (actual.isEmpty()) {
            missing = true;
            actual = nativeName(comps.at(i));
        }
        native = joinNative(native, actual);
        if (!missing && i < comps.size() - 1) {
            if (s.dirs.size() >= kMaxDirs)
                s.dirs.clear();
            s.dirs.insert(keys.at(i), native);
        }
    }
    return native;
}

}  // namespace

Result<QString> toNative(const QString& winPath) { return resolve(winPath, nullptr, nullptr); }

Result<QString> toNative(const QString& winPath, struct stat& st, bool& statted, bool nameNeeded)
{
    statted = false;
    return resolve(winPath, &st, &statted, nameNeeded);
}

QString toWindows(const QString& nativePath)
{
    const QString clean
        = QDir::cleanPath(QDir::isAbsolutePath(nativePath) ? nativePath : QDir::rootPath() + nativePath);
    const QList<Drive> drives = mappedDrives();
    const Drive* best = nullptr;
    for (const Drive& d : drives) {
        const QString& root = d.nativeRoot;
        const bool under = root == QLatin1String("/") || clean == root || clean.startsWith(root + QLatin1Char('/'));
        if (!under)
            continue;
        if (!best || root.size() > best->nativeRoot.size()
            || (root.size() == best->nativeRoot.size() && best->letter == QLatin1Char('Z')))
            best = &d;
    }
    QString rest;
    QChar letter = QLatin1Char('Z');
    if (best) {
        letter = best->letter;
        rest = best->nativeRoot == QLatin1String("/") ? clean.mid(1) : clean.mid(best->nativeRoot.size() + 1);
    } else {
        rest = clean.mid(1);
    }
    rest.replace(QLatin1Char('\\'), QChar(kBackslashStandIn));
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(letter) + QStringLiteral(":\\") + rest;
}

QString windowsName(const QString& nativeName)
{
    if (!nativeName.contains(QLatin1Char('\\')))
        return nativeName;
    QString out = nativeName;
    return out.replace(QLatin1Char('\\'), QChar(kBackslashStandIn));
}

QString nativeName(const QString& windowsName)
{
    if (!windowsName.contains(QChar(kBackslashStandIn)))
        return windowsName;
    QString out = windowsName;
    return out.replace(QChar(kBackslashStandIn), QLatin1Char('\\'));
}

QString relativeToNative(const QString& winPath)
{
    return nativeName(QString(winPath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

namespace {

bool matchFolded(const QString& p, const QString& s)
{
    qsizetype pi = 0, si = 0, starP = -1, starS = 0;
    const qsizetype pn = p.size(), sn = s.size();
    while (si < sn) {
        if (pi < pn && (p.at(pi) == QLatin1Char('?') || p.at(pi) == s.at(si))) {
            ++pi;
            ++si;
        } else if (pi < pn && p.at(pi) == QLatin1Char('*')) {
            starP = pi++;
            starS = si;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < pn && p.at(pi) == QLatin1Char('*'))
        ++pi;
    return pi == pn;
}

}  // namespace

bool wildcardMatch(const QString& pattern, const QString& name)
{
    if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
        return true;
    const QString p = fold(pattern);
    const QString n = fold(name);
    if (matchFolded(p, n))
        return true;
    if (p.endsWith(QLatin1String(".*")) && !n.contains(QLatin1Char('.')))
        return matchFolded(p.chopped(2), n);
    return false;
}

void invalidateDirCache(const QString& nativePath)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (nativePath.isEmpty()) {
        s.listings.clear();
        s.dirs.clear();
        s.parents.clear();
        return;
    }
    QString dir = nativePath;
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    s.listings.remove(dir);
    // A folder that moved or went away leaves stale folder entries behind.
    for (auto it = s.dirs.begin(); it != s.dirs.end();) {
        if (*it == dir || it->startsWith(dir + QLatin1Char('/')))
            it = s.dirs.erase(it);
        else
            ++it;
    }
    for (auto it = s.parents.begin(); it != s.parents.end();) {
        if (it->native == dir || it->native.startsWith(dir + QLatin1Char('/')))
            it = s.parents.erase(it);
        else
            ++it;
    }
}

namespace {
std::atomic<qint64> g_folderReads{0};
}

qint64 folderReadCount() { return g_folderReads.load(std::memory_order_relaxed); }

void detail::noteFolderRead() { g_folderReads.fetch_add(1, std::memory_order_relaxed); }

}  // namespace plat
