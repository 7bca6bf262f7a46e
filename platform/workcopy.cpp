#include "platform/fileops.h"

#include "platform/fileops_p.h"
#include "platform/knowncontent.h"
#include "platform/winpath.h"
#include "platform/workcopy.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

// Whole-file replacement: work copies, the atomic rename, the syncs that make it last, and
// the sweep of work copies a stopped write left behind.
namespace plat {
namespace detail {

// What a write replaces: a link is followed to the file it names, so the link stays a
// link (as the settings file of a shared set-up may be).
QString writeTarget(const QString& native)
{
    // A plain name, the usual case, is answered by one look that reads no link.
    struct stat st {
    };
    if (::lstat(QFile::encodeName(native).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return native;
    QFileInfo fi(native);
    for (int depth = 0; depth < 40 && fi.isSymLink(); ++depth)
        fi.setFile(fi.symLinkTarget());
    return fi.isSymLink() ? native : fi.filePath();
}

}  // namespace detail

using namespace detail;

namespace {

// One look at what a whole-file write replaces: the file a link leads to, and what is
// there now. Every question a write asks before it starts (a folder in the way, no folder
// to write in, a read-only file, the permissions the new file keeps, the same file as a
// copy's source) is answered from it.
struct TargetLook {
    QString path;  // the file replaced: the name itself unless it is a link
    bool exists = false;
    struct stat st {
    };  // of that file, when it exists
};

TargetLook lookAtTarget(const QString& native)
{
    TargetLook t;
    if (::lstat(QFile::encodeName(native).constData(), &t.st) == 0 && !S_ISLNK(t.st.st_mode)) {
        t.path = native;
        t.exists = true;
        return t;
    }
    t.path = writeTarget(native);
    t.exists = ::stat(QFile::encodeName(t.path).constData(), &t.st) == 0;
    return t;
}

// Why a whole-file write to native would fail before it starts, from the look: a folder
// in its place, no folder to write in, a read-only file.
Status checkWritable(const QString& native, const TargetLook& t)
{
    if (t.exists && S_ISDIR(t.st.st_mode))
        return VbError(vbErrPathFileAccess);
    if (!t.exists && !nativeIsDir(parentOf(native)))
        return VbError(vbErrPathNotFound);
    // The read-only attribute: nobody may write the file (write access for this process
    // would say yes to everything when it runs as root).
    if (t.exists && (t.st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return VbError(vbErrPermissionDenied);
    return {};
}

std::function<void(SyncKind, const QString&)>& syncObserver()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* f = new std::function<void(SyncKind, const QString&)>;
    return *f;
}

// A write that failed: the disk full (or the user's quota spent) but for a device error.
VbError writeError(int err) { return VbError(err == EIO ? vbErrDeviceIO : vbErrDiskFull); }

// The work copy's data and size on the disk. A file system that cannot sync (EINVAL) has
// nothing to wait for; a failed sync is a failed write, since the data may be lost.
Status syncData(int fd, const QByteArray& nativeName)
{
    if (syncObserver())
        syncObserver()(SyncKind::WorkCopy, QFile::decodeName(nativeName));
    while (::fdatasync(fd) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == EROFS)
            return {};
        return writeError(errno);
    }
    return {};
}

// The folder's entry for a renamed file on the disk. The file is in place whatever this
// says; a folder that cannot be synced is left as it is.
void syncFolder(const QString& nativeFolder)
{
    const int fd = ::open(QFile::encodeName(nativeFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (syncObserver())
        syncObserver()(SyncKind::Folder, nativeFolder);
    while (::fsync(fd) != 0 && errno == EINTR) {
    }
    ::close(fd);
}

// Work copies carry a tag no one names a file with, so a start-up can tell the ones a
// killed write left behind from anything the user keeps in the same folder.
constexpr char kWorkCopyTag[] = ".~qvwork-";
constexpr int kWorkCopyRandomLength = 6;  // what mkostemp puts in place of its XXXXXX

mode_t processUmask()
{
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

// Whether a replace waits for the disk. Every file the user or the host keeps does; only
// work files that nothing reads once the program has ended (their folder is emptied at
// start-up) do not, since a power cut can cost them nothing anyone needs.
enum class Lasting { Synced, Unsynced };

// A work copy beside the file it will replace, renamed over it at commit; removed again
// when it is dropped without a commit. Its data reaches the disk before the rename, and
// the rename before the commit returns: a power cut after a save that said it succeeded
// finds the new file, never an empty one.
class WorkCopy
{
public:
    WorkCopy(const TargetLook& look, Lasting lasting)
        : m_target(look.path)
        , m_mode(look.exists ? (look.st.st_mode & 07777) : (0666 & ~processUmask()))
        , m_sync(lasting == Lasting::Synced)
    {
    }
    ~WorkCopy()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temp.isEmpty())
            ::unlink(m_temp.constData());
    }
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    Status open()
    {
        if (readOnlyAt(m_target))
            return errnoError(EROFS, m_target);
        QByteArray name = QFile::encodeName(m_target) + kWorkCopyTag + QByteArray(kWorkCopyRandomLength, 'X');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return errnoError(errno, m_target);
        m_fd = fd;
        m_temp = name;
        // The replaced file's permissions carry over; a new file gets what a plain create
        // would have given it.
        ::fchmod(fd, m_mode);
        if (contentRemembered(m_target))
            m_hash.emplace(kContentHash);
        return {};
    }

    Status write(const char* p, qint64 left)
    {
        if (m_hash)
            m_hash->addData(QByteArrayView(p, left));
        while (left > 0) {
            const ssize_t w = ::write(m_fd, p, size_t(std::min<qint64>(left, qint64(1) << 30)));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return writeError(errno);
            }
            p += w;
            left -= w;
        }
        return {};
    }

    // The modification time the finished file shows.
    void setModified(const struct timespec& mtime)
    {
        const struct timespec times[2] = {{0, UTIME_OMIT}, mtime};
        ::futimens(m_fd, times);
    }

    // The work copy complete on the disk; the file it replaces still untouched.
    Status finish()
    {
        const int fd = m_fd;
        m_fd = -1;
        const Status synced = m_sync ? syncData(fd, m_temp) : Status();
        if (::close(fd) != 0)
            return writeError(errno);
        return synced;
    }

    // The work copy renamed over the file, and the rename made lasting.
    Status replace()
    {
        if (::rename(m_temp.constData(), QFile::encodeName(m_target).constData()) != 0)
            return VbError(vbErrPathFileAccess);
        m_temp.clear();
        if (m_sync)
            syncFolder(parentOf(m_target));
        if (m_hash)
            contentWritten(m_target, m_hash->result());
        return {};
    }

    Status commit()
    {
        if (const Status finished = finish(); !finished)
            return finished;
        return replace();
    }

    const QString& target() const { return m_target; }

private:
    QString m_target;
    mode_t m_mode;
    bool m_sync;
    QByteArray m_temp;
    int m_fd = -1;
    std::optional<QCryptographicHash> m_hash;
};

}  // namespace

namespace {

Status writeReplacing(const QString& winPath, const QByteArray& data, const QString& backupWinPath,
    SaveStep* failedStep, Lasting lasting)
{
    SaveStep step = SaveStep::Target;
    const auto failed = [&](const Status& s) {
        if (failedStep)
            *failedStep = s ? SaveStep::None : step;
        return s;
    };
    const Result<QString> n = nativeOf(winPath);
    if (!n)
        return failed(n.error());
    const QString native = n.value();
    const TargetLook look = lookAtTarget(native);
    if (const Status writable = checkWritable(native, look); !writable)
        return failed(writable);
    WorkCopy f(look, lasting);
    if (const Status opened = f.open(); !opened)
        return failed(opened);
    if (const Status written = f.write(data.constData(), data.size()); !written)
        return failed(written);
    if (writeFault() && writeFault()(native))
        return failed(VbError(vbErrDiskFull));
    if (const Status finished = f.finish(); !finished)
        return failed(finished);

    // Only now, with the new content safe on the disk, does the old content take the
    // backup's place: a save that cannot be made spends no backup.
    struct stat st {
    };
    if (!backupWinPath.isEmpty() && ::stat(QFile::encodeName(f.target()).constData(), &st) == 0
        && S_ISREG(st.st_mode)) {
        step = SaveStep::Backup;
        const qsizetype slash = backupWinPath.lastIndexOf(QLatin1Char('\\'));
        Status kept = slash > 0 ? createFolderPath(backupWinPath.left(slash)) : Status();
        if (kept)
            kept = copyFile(winPath, backupWinPath);
        if (!kept)
            return failed(kept);
    }

    step = SaveStep::Target;
    const Status replaced = f.replace();
    touched(native);
    if (f.target() != native)
        touched(f.target());
    return failed(replaced);
}

}  // namespace

Status writeFileAtomic(const QString& winPath, const QByteArray& data)
{
    return writeReplacing(winPath, data, QString(), nullptr, Lasting::Synced);
}

Status writeWorkFile(const QString& winPath, const QByteArray& data)
{
    return writeReplacing(winPath, data, QString(), nullptr, Lasting::Unsynced);
}

Status writeFileKeepingBackup(
    const QString& winPath, const QByteArray& data, const QString& backupWinPath, SaveStep* failedStep)
{
    return writeReplacing(winPath, data, backupWinPath, failedStep, Lasting::Synced);
}

Status replaceFileThroughWorkCopy(const QString& winPath, const QString& workWinPath, const QByteArray& data)
{
    const Result<QString> n = nativeOf(winPath);
    if (!n)
        return n.error();
    const Result<QString> w = nativeOf(workWinPath);
    if (!w)
        return w.error();
    const QString native = n.value();
    const TargetLook look = lookAtTarget(native);
    if (const Status writable = checkWritable(native, look); !writable)
        return writable;
    const QString& target = look.path;
    const QByteArray work = QFile::encodeName(w.value());
    if (readOnlyAt(target) || readOnlyAt(w.value()))
        return errnoError(EROFS, target);
    // A work copy an earlier failure left behind is dropped, never written through: it
    // might be a link to some other file.
    ::unlink(work.constData());
    const mode_t mode = look.exists ? (look.st.st_mode & 07777) : (0666 & ~processUmask());
    const int fd = ::open(work.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return errnoError(errno, w.value());
    ::fchmod(fd, mode);
    const char* p = data.constData();
    qint64 left = data.size();
    bool failed = false;
    while (left > 0 && !failed) {
        const ssize_t written = ::write(fd, p, size_t(std::min<qint64>(left, qint64(1) << 30)));
        if (written < 0) {
            failed = errno != EINTR;
            continue;
        }
        p += written;
        left -= written;
    }
    failed = failed || (writeFault() && writeFault()(native)) || !syncData(fd, work);
    failed = (::close(fd) != 0) || failed;
    if (failed) {
        ::unlink(work.constData());
        touched(w.value());
        return VbError(vbErrDiskFull);
    }
    if (::rename(work.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(work.constData());
        touched(w.value());
        return VbError(vbErrPathFileAccess);
    }
    syncFolder(parentOf(target));
    if (contentRemembered(target))
        contentWritten(target, QCryptographicHash::hash(data, kContentHash));
    touched(w.value());
    touched(native);
    touched(target);
    return {};
}

Status copyFile(const QString& fromWinPath, const QString& toWinPath)
{
    const Result<QString> from = nativeOf(fromWinPath);
    if (!from)
        return from.error();
    const Result<QString> to = nativeOf(toWinPath);
    if (!to)
        return to.error();
    // The source is opened without waiting and its kind read from the open file: a pipe or
    // a device in a file's place is refused rather than read for ever.
    const int fd = ::open(QFile::encodeName(from.value()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (nativeIsDir(from.value()))
            return VbError(vbErrPathFileAccess);
        return errnoError(err, from.value());
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return VbError(vbErrPathFileAccess);
    // One look at the target answers every question about it: the same file as the source
    // (by identity, whatever the spelling or links on the way), a folder, read-only.
    const TargetLook there = lookAtTarget(to.value());
    if (there.exists && there.st.st_dev == st.st_dev && there.st.st_ino == st.st_ino)
        return VbError(vbErrPermissionDenied);  // a file cannot be copied onto itself
    if (const Status writable = checkWritable(to.value(), there); !writable)
        return writable;

    WorkCopy out(there, Lasting::Synced);
    if (const Status opened = out.open(); !opened)
        return opened;
    // One buffer for the whole copy, no larger than the file: most copies are of small
    // files (backups of menu and pool files), for which a buffer of a megabyte at every
    // read cost more than the copy itself.
    QByteArray buf(qsizetype(std::clamp<qint64>(qint64(st.st_size) + 1, 4096, 1 << 20)), Qt::Uninitialized);
    ssize_t got = 0;
    for (;;) {
        got = ::read(fd, buf.data(), size_t(buf.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (const Status written = out.write(buf.constData(), got); !written)
            return written;
    }
    if (got < 0)
        return VbError(vbErrDeviceIO);
    if (writeFault() && writeFault()(to.value()))
        return VbError(vbErrDiskFull);
    out.setModified(st.st_mtim);
    const Status committed = out.commit();
    touched(to.value());
    return committed;
}

namespace {

// Why one file of copyNewFiles was not copied.
struct CopyFailure {
    bool reading = false;  // its source could not be read
    VbError error;
};

// One file of copyNewFiles written into a work copy beside the target name; empty when it
// could not be, with the reason in failure.
QByteArray copyIntoWorkCopy(
    int fromDir, int toDir, const QByteArray& name, quint32& serial, const QString& toNative, CopyFailure& failure)
{
    const QString targetNative = toNative + QLatin1Char('/') + QFile::decodeName(name);
    const auto failed = [&failure](bool reading, VbError error) {
        failure = {reading, std::move(error)};
        return QByteArray();
    };
    const int in = ::openat(fromDir, name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return failed(true, VbError(vbErrorFromErrno(errno, true)));
    struct stat st {
    };
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return failed(true, VbError(vbErrPathFileAccess));
    }
    if (readOnlyAt(targetNative)) {
        ::close(in);
        return failed(false, VbError(vbErrPermissionDenied));
    }
    if (writeFault() && writeFault()(targetNative)) {
        ::close(in);
        return failed(false, VbError(vbErrDiskFull));
    }
    // The work copy's name has the form removeStaleWorkCopies knows; a number of this
    // process's own makes it, with the process id mixed in, so no random source is read.
    QByteArray temp;
    int out = -1;
    for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
        static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        quint64 v = (quint64(::getpid()) << 32) ^ (quint64(++serial) * 0x9E3779B97F4A7C15ull);
        temp = name + kWorkCopyTag;
        for (int i = 0; i < kWorkCopyRandomLength; ++i) {
            temp += kDigits[v % 62];
            v /= 62;
        }
        out = ::openat(toDir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out < 0 && errno != EEXIST)
            break;
    }
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return failed(false, VbError(vbErrorFromErrno(err, true)));
    }
    // The side that failed: the source read, else the copy written (err, its errno).
    bool readFailed = false;
    int err = 0;
    bool ok = true;
    off_t left = st.st_size;
    // The kernel copies without the bytes passing through this process where it can;
    // otherwise (another file system, an old kernel) they are read and written.
    bool plain = false;
    while (ok && left > 0 && !plain) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(std::min<off_t>(left, 1 << 30)), 0);
        if (n > 0)
            left -= n;
        else if (n == 0)
            plain = true;  // the read below copies what is left, or meets the end the file shrank to
        else if (errno == EINTR)
            continue;
        else if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EPERM
            || errno == ETXTBSY || errno == EBADF)
            plain = true;  // EPERM: a sandbox that refuses the call itself
        else {
            ok = false;
            err = errno;
        }
    }
    if (ok && plain) {
        char buf[64 * 1024];
        for (bool more = true; ok && more;) {
            const ssize_t n = ::read(in, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n >= 0;
            readFailed = !ok;
            more = n > 0;
            for (ssize_t done = 0; ok && done < n;) {
                const ssize_t w = ::write(out, buf + done, size_t(n - done));
                if (w < 0 && errno != EINTR) {
                    ok = false;
                    err = errno;
                } else if (w > 0) {
                    done += w;
                }
            }
        }
    }
    ::close(in);
    if (ok) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
        ::futimens(out, times);
    }
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlinkat(toDir, temp.constData(), 0);
        return failed(readFailed, readFailed ? VbError(vbErrDeviceIO) : writeError(err));
    }
    return temp;
}

}  // namespace

Result<CopyNewCounts> copyNewFiles(const QString& fromWinFolder, const QStringList& names, const QString& toWinFolder,
    const std::function<void(int done)>& progress)
{
    const Result<QString> from = nativeOf(fromWinFolder);
    if (!from)
        return from.error();
    const Result<QString> to = nativeOf(toWinFolder);
    if (!to)
        return to.error();
    const auto openFolder = [](const QString& native, int& fd) -> Status {
        fd = ::open(QFile::encodeName(native).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            return {};
        if (errno == ENOENT || errno == ENOTDIR)
            return VbError(vbErrPathNotFound);
        return errnoError(errno, native);
    };
    int fromDir = -1;
    int toDir = -1;
    if (const Status s = openFolder(from.value(), fromDir); !s)
        return s.error();
    if (const Status s = openFolder(to.value(), toDir); !s) {
        ::close(fromDir);
        return s.error();
    }
    // What the target holds, by folded name; the names copied are added as they are.
    QSet<QString> there;
    {
        DIR* d = ::fdopendir(::dup(toDir));
        if (!d) {
            const int err = errno;
            ::close(fromDir);
            ::close(toDir);
            return errnoError(err, to.value());
        }
        plat::detail::noteFolderRead();
        while (struct dirent* e = ::readdir(d)) {
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            there.insert(windowsName(QFile::decodeName(n)).toCaseFolded());
        }
        ::closedir(d);
    }
    there.reserve(there.size() + names.size());

    // Every copy into its work copy first, then one sync of the file system for all of
    // them, and only then the names: a copy under its own name is whole on the disk, as a
    // single file's copy is, without a sync for each of thousands of pictures.
    CopyNewCounts counts;
    const auto noteFailed = [&counts](const QString& name, const CopyFailure& failure) {
        if (counts.failed++ == 0) {
            counts.firstFailed = name;
            counts.firstFailedReading = failure.reading;
            counts.firstError = failure.error;
        }
    };
    std::vector<std::pair<QByteArray, QByteArray>> written;  // work copy, name
    quint32 serial = 0;
    int done = 0;
    for (const QString& name : names) {
        QString folded = name.toCaseFolded();
        if (there.contains(folded)) {
            ++counts.kept;
        } else {
            // The names are the listing's, in Windows form.
            const QByteArray encoded = QFile::encodeName(nativeName(name));
            CopyFailure failure;
            QByteArray temp = copyIntoWorkCopy(fromDir, toDir, encoded, serial, to.value(), failure);
            if (temp.isEmpty()) {
                noteFailed(name, failure);
            } else {
                written.emplace_back(std::move(temp), encoded);
                there.insert(std::move(folded));
            }
        }
        if (progress)
            progress(++done);
    }
    ::close(fromDir);
    if (!written.empty()) {
        if (syncObserver())
            syncObserver()(SyncKind::WorkCopy, to.value());
        ::syncfs(toDir);
    }
    for (const auto& [temp, name] : written) {
        // An entry of the name made by someone else since the folder was read stays.
        if (::renameat2(toDir, temp.constData(), toDir, name.constData(), RENAME_NOREPLACE) == 0) {
            ++counts.copied;
            continue;
        }
        const int renameError = errno;
        bool taken = renameError == EEXIST;
        bool renamed = false;
        if (renameError == EINVAL || renameError == ENOSYS) {
            // A file system without the no-replace rename: the check and the rename apart.
            struct stat here {
            };
            taken = ::fstatat(toDir, name.constData(), &here, AT_SYMLINK_NOFOLLOW) == 0;
            renamed = !taken && ::renameat(toDir, temp.constData(), toDir, name.constData()) == 0;
        }
        if (renamed)
            ++counts.copied;
        else if (taken)
            ++counts.kept;
        else
            noteFailed(windowsName(QFile::decodeName(name)), {false, VbError(vbErrorFromErrno(renameError, true))});
        if (!renamed)
            ::unlinkat(toDir, temp.constData(), 0);
    }
    ::close(toDir);
    if (!written.empty()) {
        syncFolder(to.value());
        touched(to.value() + QLatin1Char('/') + QFile::decodeName(written.back().second));
    }
    return counts;
}

bool isWorkCopyName(const QByteArray& name)
{
    const qsizetype tagAt = name.size() - kWorkCopyRandomLength - qsizetype(sizeof(kWorkCopyTag) - 1);
    if (tagAt <= 0 || name.indexOf(kWorkCopyTag, tagAt) != tagAt)
        return false;
    for (qsizetype i = name.size() - kWorkCopyRandomLength; i < name.size(); ++i) {
        const char c = name.at(i);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

int longestName(bool file)
{
    return file ? NAME_MAX - int(sizeof(kWorkCopyTag) - 1) - kWorkCopyRandomLength : NAME_MAX;
}

qsizetype nameBytes(const QString& name) { return QFile::encodeName(nativeName(name)).size(); }

QString nameTooLong(const QString& winPath, bool* isFile)
{
    const QStringList names = winPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool file = i + 1 == names.size();
        if (nameBytes(names.at(i)) > longestName(file)) {
            if (isFile)
                *isFile = file;
            return names.at(i);
        }
    }
    return QString();
}

QStringList removeStaleWorkCopies(const QString& winFolder)
{
    QStringList removed;
    const Result<QString> n = nativeOf(winFolder);
    if (!n)
        return removed;
    DIR* d = ::opendir(QFile::encodeName(n.value()).constData());
    if (!d)
        return removed;
    const int fd = ::dirfd(d);
    const time_t staleBefore = ::time(nullptr) - kWorkCopyStaleSeconds;
    while (struct dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (!isWorkCopyName(name))
            continue;
        // Only a plain file of this user's that no write can still be busy with: another
        // instance of the program may be writing its work copy at this very moment.
        struct stat st {
        };
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
            || st.st_mtime > staleBefore || readOnlyAt(n.value() + QLatin1Char('/') + QFile::decodeName(name)))
            continue;
        if (::unlinkat(fd, e->d_name, 0) == 0)
            removed.append(QFile::decodeName(name));
    }
    ::closedir(d);
    if (!removed.isEmpty())
        invalidateDirCache(n.value());
    std::sort(removed.begin(), removed.end());
    return removed;
}

void setSyncObserverForTests(std::function<void(SyncKind, const QString&)> observer)
{
    syncObserver() = std::move(observer);
}

}  // namespace plat
