#include "platform/fileops.h"

#include "platform/fileops_p.h"
#include "platform/knowncontent.h"
#include "platform/winpath.h"
#include "platform/workcopy.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>

// Whole-file replacement: work copies, the atomic rename, the syncs that make it last, and
// the sweep of work copies a stopped write left behind.
namespace plat {
namespace detail {

// What a write replaces: a link is followed to the file it names, so the link stays a
// link (as the settings file of a shared set-up may be).
QString writeTarget(const QString& native)
{
    QFileInfo fi(native);
    for (int depth = 0; depth < 40 && fi.isSymLink(); ++depth)
        fi.setFile(fi.symLinkTarget());
    return fi.isSymLink() ? native : fi.filePath();
}

}  // namespace detail

using namespace detail;

namespace {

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

// A work copy beside the file it will replace, renamed over it at commit; removed again
// when it is dropped without a commit. Its data reaches the disk before the rename, and
// the rename before the commit returns: a power cut after a save that said it succeeded
// finds the new file, never an empty one.
class WorkCopy
{
public:
    explicit WorkCopy(const QString& nativeTarget) : m_target(writeTarget(nativeTarget)) { }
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
        QByteArray name = QFile::encodeName(m_target) + kWorkCopyTag + QByteArray(kWorkCopyRandomLength, 'X');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return errnoError(errno, m_target);
        m_fd = fd;
        m_temp = name;
        // The replaced file's permissions carry over; a new file gets what a plain create
        // would have given it.
        struct stat st {
        };
        const mode_t mode = ::stat(QFile::encodeName(m_target).constData(), &st) == 0 ? (st.st_mode & 07777)
                                                                                      : (0666 & ~processUmask());
        ::fchmod(fd, mode);
        if (contentRemembered(m_target))
            m_hash.emplace(QCryptographicHash::Sha256);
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
        const Status synced = syncData(fd, m_temp);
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
    QByteArray m_temp;
    int m_fd = -1;
    std::optional<QCryptographicHash> m_hash;
};

}  // namespace

Status writeFileAtomic(const QString& winPath, const QByteArray& data)
{
    return writeFileKeepingBackup(winPath, data, QString());
}

Status writeFileKeepingBackup(
    const QString& winPath, const QByteArray& data, const QString& backupWinPath, SaveStep* failedStep)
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
    if (const Status writable = checkFileWritable(native); !writable)
        return failed(writable);
    WorkCopy f(native);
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
    touched(f.target());
    return failed(replaced);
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
    if (const Status writable = checkFileWritable(native); !writable)
        return writable;
    const QString target = writeTarget(native);
    const QByteArray work = QFile::encodeName(w.value());
    // A work copy an earlier failure left behind is dropped, never written through: it
    // might be a link to some other file.
    ::unlink(work.constData());
    struct stat st {
    };
    const mode_t mode
        = ::stat(QFile::encodeName(target).constData(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~processUmask());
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
        contentWritten(target, QCryptographicHash::hash(data, QCryptographicHash::Sha256));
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
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return VbError(vbErrPathFileAccess);
    }
    struct stat st {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return VbError(vbErrPathFileAccess);
    if (QFileInfo(from.value()).canonicalFilePath() == QFileInfo(to.value()).canonicalFilePath())
        return VbError(vbErrPermissionDenied);  // a file cannot be copied onto itself
    if (!nativeIsDir(parentOf(to.value())))
        return VbError(vbErrPathNotFound);
    if (nativeIsDir(to.value()))
        return VbError(vbErrPathFileAccess);
    if (nativeReadOnly(to.value()))
        return VbError(vbErrPermissionDenied);

    WorkCopy out(to.value());
    if (const Status opened = out.open(); !opened)
        return opened;
    // One buffer for the whole copy, no larger than the file: most copies are of small
    // files (backups of menu and pool files), for which a buffer of a megabyte at every
    // read cost more than the copy itself.
    QByteArray buf(qsizetype(std::clamp<qint64>(qint64(st.st_size) + 1, 4096, 1 << 20)), Qt::Uninitialized);
    qint64 got = 0;
    while ((got = in.read(buf.data(), buf.size())) > 0) {
        if (const Status written = out.write(buf.constData(), got); !written)
            return written;
    }
    if (got < 0 || in.error() != QFileDevice::NoError)
        return VbError(vbErrDeviceIO);
    if (writeFault() && writeFault()(to.value()))
        return VbError(vbErrDiskFull);
    out.setModified(st.st_mtim);
    const Status committed = out.commit();
    touched(to.value());
    return committed;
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
            || st.st_mtime > staleBefore)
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
