#include "platform/fileops.h"

#include "platform/fileops_p.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace plat {
namespace detail {

std::function<bool(const QString&)>& writeFault()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* f = new std::function<bool(const QString&)>;
    return *f;
}

std::function<bool(const QString&)>& readOnlyFault()
{
    // Never destroyed, as the write hook.
    static auto* f = new std::function<bool(const QString&)>;
    return *f;
}

bool readOnlyAt(const QString& native) { return readOnlyFault() && readOnlyFault()(native); }

QString parentOf(const QString& native)
{
    const qsizetype slash = native.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return QStringLiteral("/");
    return native.left(slash);
}

bool nativeIsDir(const QString& native)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(native).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

VbError errnoError(int err, const QString& native)
{
    return VbError(vbErrorFromErrno(err, nativeIsDir(parentOf(native))));
}

// A file time as a local date-time. Asking the time zone for the local offset costs a
// look at the zone file each time, which would cost a listing of thousands of files more
// than reading the folder; the files of a listing fall into few quarter-hours, and zones
// change their offset only at quarter-hour boundaries, so each quarter-hour's offset is
// looked up once.
QDateTime timeOf(const struct stat& st)
{
    const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    constexpr qint64 kQuarterHour = 15 * 60 * 1000;
    const qint64 quarter = ms >= 0 ? ms / kQuarterHour : (ms - kQuarterHour + 1) / kQuarterHour;
    thread_local QHash<qint64, int> offsets;
    auto it = offsets.constFind(quarter);
    if (it == offsets.constEnd()) {
        if (offsets.size() >= 4096)
            offsets.clear();
        it = offsets.insert(quarter, QDateTime::fromMSecsSinceEpoch(quarter * kQuarterHour).offsetFromUtc());
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, *it);
}

Result<QString> nativeOf(const QString& winPath)
{
    if (winPath.trimmed().isEmpty())
        return VbError(vbErrFileNotFound);
    return toNative(winPath);
}

// Changes this program made to each native name, for FileVersion. By name, not by folder:
// a save writes its work files, backups and targets beside the settings file, and none of
// them makes the settings file worth reading again.
QHash<QString, quint64>& fileChanges()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* changes = new QHash<QString, quint64>;
    return *changes;
}

void touched(const QString& native)
{
    ++fileChanges()[native];
    invalidateDirCache(parentOf(native));
}

}  // namespace detail

using namespace detail;

namespace {

std::function<bool(const QString&)>& listFault()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* f = new std::function<bool(const QString&)>;
    return *f;
}

std::function<bool(const QString&)>& readFault()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* f = new std::function<bool(const QString&)>;
    return *f;
}

int attributesOf(const QString& name, const struct stat& st)
{
    int a = 0;
    if (S_ISDIR(st.st_mode))
        a |= attrDirectory;
    else
        a |= attrArchive;
    if (name.startsWith(QLatin1Char('.')))
        a |= attrHidden;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        a |= attrReadOnly;
    return a;
}

FileInfo infoOf(const QString& name, const struct stat& st)
{
    FileInfo fi;
    fi.name = name;
    fi.attributes = attributesOf(name, st);
    fi.size = S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size);
    fi.modified = timeOf(st);
    fi.statOk = true;
    fi.device = quint64(st.st_dev);
    fi.inode = quint64(st.st_ino);
    fi.detailed = true;
    return fi;
}

Result<struct stat> statOf(const QString& winPath, QString* nativeOut = nullptr)
{
    if (winPath.trimmed().isEmpty())
        return VbError(vbErrFileNotFound);
    struct stat st {
    };
    bool statted = false;
    const Result<QString> n = toNative(winPath, st, statted, nativeOut != nullptr);
    if (!n)
        return n.error();
    if (nativeOut)
        *nativeOut = n.value();
    if (!statted && ::stat(QFile::encodeName(n.value()).constData(), &st) != 0)
        return errnoError(errno, n.value());
    return st;
}

QString leafName(const QString& native) { return native.mid(native.lastIndexOf(QLatin1Char('/')) + 1); }

int& settleSeconds()
{
    static int seconds = 2;
    return seconds;
}

// Name order of a listing: without regard to case, then by code point. Names are mostly
// ASCII, where folding is one subtraction; the general comparison takes over from the
// first character beyond ASCII (the part before it compared equal either way).
bool listedBefore(const QString& a, const QString& b)
{
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        if (ca >= 128 || cb >= 128) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            return c != 0 ? c < 0 : a < b;
        }
        if (ca >= u'A' && ca <= u'Z')
            ca += 32;
        if (cb >= u'A' && cb <= u'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// The first eight characters of a name folded and packed so that comparing two packs
// compares those characters in listing order (a shorter name pads with 0, below every
// character). Only names whose first eight characters are ASCII have one.
struct SortKey {
    quint64 pack = 0;
    bool ascii = true;
    qsizetype index = 0;
};

SortKey sortKeyOf(const QString& name, qsizetype index)
{
    SortKey k;
    k.index = index;
    const qsizetype n = std::min<qsizetype>(name.size(), 8);
    for (qsizetype i = 0; i < 8; ++i) {
        char16_t c = i < n ? name.at(i).unicode() : 0;
        if (c >= 128) {
            k.ascii = false;
            return k;
        }
        if (c >= u'A' && c <= u'Z')
            c += 32;
        k.pack = (k.pack << 8) | c;
    }
    return k;
}

// A folder's entries in listing order. Most pairs are told apart by their packed first
// characters, so the full comparison runs only for the rest; the result is the same.
QList<FileInfo> inListingOrder(QList<FileInfo> entries)
{
    std::vector<SortKey> keys;
    keys.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        keys.push_back(sortKeyOf(entries.at(i).name, i));
    std::sort(keys.begin(), keys.end(), [&entries](const SortKey& a, const SortKey& b) {
        if (a.ascii && b.ascii && a.pack != b.pack)
            return a.pack < b.pack;
        return listedBefore(entries.at(a.index).name, entries.at(b.index).name);
    });
    QList<FileInfo> sorted;
    sorted.reserve(entries.size());
    for (const SortKey& k : keys)
        sorted.append(std::move(entries[k.index]));
    return sorted;
}

}  // namespace

Result<int> fileAttributes(const QString& winPath)
{
    QString native;
    const Result<struct stat> st = statOf(winPath, &native);
    if (!st)
        return st.error();
    return attributesOf(leafName(native), st.value());
}

Result<FileInfo> fileInfo(const QString& winPath)
{
    QString native;
    const Result<struct stat> st = statOf(winPath, &native);
    if (!st)
        return st.error();
    return infoOf(leafName(native), st.value());
}

Result<qint64> fileLength(const QString& winPath)
{
    const Result<struct stat> st = statOf(winPath);
    if (!st)
        return st.error();
    if (S_ISDIR(st.value().st_mode))
        return VbError(vbErrFileNotFound);
    return qint64(st.value().st_size);
}

Result<QDateTime> fileDateTime(const QString& winPath)
{
    const Result<struct stat> st = statOf(winPath);
    if (!st)
        return st.error();
    return timeOf(st.value());
}

bool pathExists(const QString& winPath) { return statOf(winPath).ok(); }

bool isFolder(const QString& winPath)
{
    const Result<struct stat> st = statOf(winPath);
    return st.ok() && S_ISDIR(st.value().st_mode);
}

Result<QList<FileInfo>> listFolder(
    const QString& winFolder, const QString& pattern, int requestedAttributes, ListDetail detail)
{
    const Result<QString> n = nativeOf(winFolder);
    if (!n)
        return n.error();
    if (listFault() && listFault()(n.value()))
        return VbError(vbErrPermissionDenied);
    const QByteArray dirName = QFile::encodeName(n.value());
    DIR* d = ::opendir(dirName.constData());
    if (d)
        plat::detail::noteFolderRead();
    if (!d) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            return VbError(vbErrPathNotFound);
        return errnoError(err, n.value());
    }
    const int fd = ::dirfd(d);
    const bool matchAll = pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*");
    QList<FileInfo> out;
    while (struct dirent* e = ::readdir(d)) {
        const char* raw = e->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0)))
            continue;
        const QString name = windowsName(QFile::decodeName(raw));
        if (!matchAll && !wildcardMatch(pattern, name))
            continue;
        struct stat st {
        };
        FileInfo fi;
        if (detail == ListDetail::NamesOnly && e->d_type == DT_REG) {
            fi.name = name;
            fi.attributes = attrArchive | (name.startsWith(QLatin1Char('.')) ? attrHidden : 0);
            fi.statOk = true;
        } else if (::fstatat(fd, raw, &st, 0) == 0) {
            fi = infoOf(name, st);
        } else {
            fi.name = name;  // a broken link: listed, but nothing about it can be read
            if (name.startsWith(QLatin1Char('.')))
                fi.attributes = attrHidden;
        }
        if (e->d_type == DT_LNK) {
            fi.link = true;
        } else if (e->d_type == DT_UNKNOWN) {
            struct stat lst {
            };
            fi.link = ::fstatat(fd, raw, &lst, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(lst.st_mode);
        }
        if ((fi.attributes & attrDirectory) && !(requestedAttributes & attrDirectory))
            continue;
        if ((fi.attributes & attrHidden) && !(requestedAttributes & attrHidden))
            continue;
        if ((fi.attributes & attrSystem) && !(requestedAttributes & attrSystem))
            continue;
        out.append(std::move(fi));
    }
    ::closedir(d);
    return inListingOrder(std::move(out));
}

bool sameFile(const QString& winPathA, const QString& winPathB)
{
    if (winPathA.trimmed().isEmpty() || winPathB.trimmed().isEmpty())
        return false;
    if (QString::compare(normalizeWinPath(winPathA), normalizeWinPath(winPathB), Qt::CaseInsensitive) == 0)
        return true;
    const Result<struct stat> a = statOf(winPathA);
    if (!a)
        return false;
    const Result<struct stat> b = statOf(winPathB);
    return b && a.value().st_dev == b.value().st_dev && a.value().st_ino == b.value().st_ino;
}

Result<QByteArray> readFile(const QString& winPath, qint64 maxBytes) { return readRegularFile(winPath, maxBytes); }

Result<QByteArray> readRegularFile(const QString& winPath, qint64 maxBytes)
{
    const Result<QString> n = nativeOf(winPath);
    if (!n)
        return n.error();
    return readRegularNativeFile(n.value(), maxBytes);
}

Result<QByteArray> readRegularNativeFile(const QString& nativePath, qint64 maxBytes)
{
    if (readFault() && readFault()(nativePath))
        return VbError(vbErrPermissionDenied);
    // Opened without waiting, so a pipe without a writer cannot hold the caller; its kind
    // and size are then read from the open file, so the name cannot be swapped in between.
    const int fd = ::open(QFile::encodeName(nativePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (nativeIsDir(nativePath))
            return VbError(vbErrPathFileAccess);
        return errnoError(err, nativePath);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || qint64(st.st_size) > maxBytes)
        return VbError(vbErrPathFileAccess);
    // A file that grows while it is read is cut at one byte over the limit and refused.
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        if (have == data.size()) {
            if (have > maxBytes)
                return VbError(vbErrPathFileAccess);
            data.resize(qsizetype(std::min<qint64>(maxBytes + 1, std::max<qint64>(have * 2, have + 4096))));
        }
        const ssize_t got = ::read(fd, data.data() + have, size_t(data.size() - have));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return VbError(vbErrDeviceIO);
        }
        if (got == 0)
            break;
        have += got;
    }
    if (have > maxBytes)
        return VbError(vbErrPathFileAccess);
    data.truncate(qsizetype(have));
    return data;
}

Result<QByteArray> readFileIfChanged(const QString& winPath, qint64 maxBytes, FileVersion& version, bool& unchanged)
{
    unchanged = false;
    struct timespec clock {
    };
    ::clock_gettime(CLOCK_REALTIME, &clock);
    QString native;
    const Result<struct stat> st = statOf(winPath, &native);
    if (!st || !S_ISREG(st.value().st_mode)) {
        version = FileVersion();
        return readRegularFile(winPath, maxBytes);
    }
    if (readFault() && readFault()(native)) {
        version = FileVersion();
        return VbError(vbErrPermissionDenied);
    }
    const struct stat& s = st.value();
    FileVersion now;
    now.device = quint64(s.st_dev);
    now.inode = quint64(s.st_ino);
    now.size = qint64(s.st_size);
    now.mtimeSec = qint64(s.st_mtim.tv_sec);
    now.mtimeNsec = qint64(s.st_mtim.tv_nsec);
    now.ctimeSec = qint64(s.st_ctim.tv_sec);
    now.ctimeNsec = qint64(s.st_ctim.tv_nsec);
    now.changes = fileChanges().value(native);
    if (version.size >= 0 && now == version) {
        unchanged = true;
        return QByteArray();
    }
    // A file changed shortly before this look may change again within the same tick of
    // the file system's clock, leaving the same times and size behind: its version is not
    // kept, and the next look reads it again.
    const qint64 settledBefore = qint64(clock.tv_sec) - settleSeconds();
    const bool settled = now.mtimeSec < settledBefore && now.ctimeSec < settledBefore;
    const Result<QByteArray> data = readRegularNativeFile(native, maxBytes);
    version = data && settled ? now : FileVersion();
    return data;
}

Status appendToFile(const QString& winPath, const QByteArray& data)
{
    const Result<QString> n = nativeOf(winPath);
    if (!n)
        return n.error();
    if (readOnlyAt(n.value()))
        return errnoError(EROFS, n.value());
    const QByteArray name = QFile::encodeName(n.value());
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return errnoError(errno, n.value());
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, size_t(left));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            return errnoError(err, n.value());
        }
        p += w;
        left -= w;
    }
    ::close(fd);
    touched(n.value());
    return {};
}

Status deleteFile(const QString& winPath)
{
    QString native;
    const Result<struct stat> st = statOf(winPath, &native);
    if (!st) {
        // A broken link is still a name that can go.
        struct stat lst {
        };
        if (native.isEmpty() || ::lstat(QFile::encodeName(native).constData(), &lst) != 0)
            return st.error();
    } else if (S_ISDIR(st.value().st_mode)) {
        return VbError(vbErrPathFileAccess);
    }
    if (readOnlyAt(native))
        return errnoError(EROFS, native);
    if (::unlink(QFile::encodeName(native).constData()) != 0)
        return errnoError(errno, native);
    touched(native);
    return {};
}

Status renameFile(const QString& fromWinPath, const QString& toWinPath)
{
    QString from;
    const Result<struct stat> st = statOf(fromWinPath, &from);
    if (!st)
        return st.error();
    const Result<QString> to = nativeOf(toWinPath);
    if (!to)
        return to.error();
    struct stat tst {
    };
    if (::stat(QFile::encodeName(to.value()).constData(), &tst) == 0
        && QFileInfo(from).canonicalFilePath() != QFileInfo(to.value()).canonicalFilePath())
        return VbError(vbErrFileExists);
    if (readOnlyAt(from) || readOnlyAt(to.value()))
        return errnoError(EROFS, to.value());
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to.value()).constData()) != 0)
        return errnoError(errno, to.value());
    touched(from);
    touched(to.value());
    if (S_ISDIR(st.value().st_mode))
        invalidateDirCache(from);
    return {};
}

Status createFolder(const QString& winPath)
{
    const Result<QString> n = nativeOf(winPath);
    if (!n)
        return n.error();
    if (readOnlyAt(n.value()))
        return errnoError(EROFS, n.value());
    if (::mkdir(QFile::encodeName(n.value()).constData(), 0777) != 0) {
        const int err = errno;
        if (err == EEXIST)
            return VbError(vbErrPathFileAccess);
        if (err == ENOENT)
            return VbError(vbErrPathNotFound);
        return errnoError(err, n.value());
    }
    touched(n.value());
    return {};
}

Status createFolderPath(const QString& winPath)
{
    const QString norm = normalizeWinPath(winPath);
    if (!hasDrive(norm))
        return VbError(vbErrPathNotFound);
    // Most calls find the folder there (a save's backup folder): one look, not one a level.
    if (isFolder(norm))
        return {};
    const QStringList comps = norm.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString path = norm.left(3);
    for (const QString& c : comps) {
        path += c;
        if (!isFolder(path)) {
            const Status s = createFolder(path);
            if (!s && !isFolder(path))
                return s;
        }
        path += QLatin1Char('\\');
    }
    return {};
}

Status removeFolder(const QString& winPath)
{
    const Result<QString> n = nativeOf(winPath);
    if (!n)
        return n.error();
    if (::rmdir(QFile::encodeName(n.value()).constData()) != 0) {
        const int err = errno;
        if (err == ENOENT)
            return VbError(vbErrPathNotFound);
        if (err == ENOTEMPTY || err == EEXIST || err == EBUSY)
            return VbError(vbErrPathFileAccess);
        return errnoError(err, n.value());
    }
    touched(n.value());
    invalidateDirCache(n.value());
    return {};
}

QString currentFolder() { return toWindows(QDir::currentPath()); }

void setListFaultForTests(std::function<bool(const QString&)> predicate) { listFault() = std::move(predicate); }

void setReadFaultForTests(std::function<bool(const QString&)> predicate) { readFault() = std::move(predicate); }

void setSettleSecondsForTests(int seconds) { settleSeconds() = seconds; }

void setWriteFaultForTests(std::function<bool(const QString&)> predicate) { writeFault() = std::move(predicate); }

void setReadOnlyFaultForTests(std::function<bool(const QString&)> predicate) { readOnlyFault() = std::move(predicate); }

}  // namespace plat
