#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace plat {
namespace {

struct Listing {
    struct timespec mtime {
    };
    QHash<QString, QString> byFolded;  // case-folded name -> first actual name in sorted order
    QSet<QString> exact;
};

struct State {
    QMutex mutex;
    QString prefixSetting;  // as set; empty = from the environment
    bool drivesLoaded = false;
    QList<Drive> drives;
    QHash<QString, Listing> listings;  // native folder -> its names
    QHash<QString, QString> dirs;  // folded Windows folder path -> native folder
};

State& state()
{
    static State s;
    return s;
}

constexpr int kMaxListings = 1024;
constexpr int kMaxDirs = 8192;

QString fold(const QString& s) { return s.toCaseFolded(); }

bool statNative(const QString& native, struct stat* st)
{
    return ::stat(QFile::encodeName(native).constData(), st) == 0;
}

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
    s.drivesLoaded = true;
}

// The folder's names, read again when its modification time moved. Null when the
// folder cannot be read.
const Listing* listing(State& s, const QString& nativeDir)
{
    struct stat st {
    };
    if (!statNative(nativeDir, &st) || !S_ISDIR(st.st_mode)) {
        s.listings.remove(nativeDir);
        return nullptr;
    }
    auto it = s.listings.find(nativeDir);
    if (it != s.listings.end() && sameTime(it->mtime, st.st_mtim))
        return &*it;

    Listing l;
    l.mtime = st.st_mtim;
    DIR* d = ::opendir(QFile::encodeName(nativeDir).constData());
    if (!d)
        return nullptr;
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
        const QString f = fold(n);
        if (!l.byFolded.contains(f))
            l.byFolded.insert(f, n);
    }
    if (s.listings.size() >= kMaxListings)
        s.listings.clear();
    return &*s.listings.insert(nativeDir, std::move(l));
}

const Drive* driveFor(State& s, QChar letter)
{
    loadDrives(s);
    const QChar up = letter.toUpper();
    for (const Drive& d : s.drives)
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

QString normalizeWinPath(const QString& winPath)
{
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

Result<QString> toNative(const QString& winPath)
{
    const QString norm = normalizeWinPath(winPath);
    if (!hasDrive(norm))
        return VbError(vbErrPathNotFound);

    State& s = state();
    QMutexLocker lock(&s.mutex);
    const Drive* drive = driveFor(s, norm.at(0));
    if (!drive)
        return VbError(vbErrPathNotFound);  // as Windows answers for a drive that is not there

    const QStringList comps = norm.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (comps.isEmpty())
        return drive->nativeRoot;

    // The exact spelling first: one stat and done.
    QString exact = drive->nativeRoot;
    for (const QString& c : comps)
        exact = joinNative(exact, c);
    struct stat st {
    };
    if (statNative(exact, &st))
        return exact;

    // Otherwise the deepest folder already resolved, then component by component.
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
                return toNative(winPath);
            }
            if (l)
                actual = l->exact.contains(comps.at(i)) ? comps.at(i) : l->byFolded.value(fold(comps.at(i)));
        }
        if (actual.isEmpty()) {
            missing = true;
            actual = comps.at(i);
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
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QString(letter) + QStringLiteral(":\\") + rest;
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
}

}  // namespace plat
