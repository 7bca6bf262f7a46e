/*
 * Writes new contents of the same size into a file, either into it directly or by renaming a
 * sibling ".new" file over it, then sets the access and modification times back to those read
 * beforehand. Any failing system call ends the process through qFatal.
 */
#include "testsupport/filetimes.h"

#include <QFile>
#include <QThread>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace qvtest {
namespace {

struct stat statOf(const QByteArray& path)
{
    struct stat st {
    };
    if (::stat(path.constData(), &st) != 0)
        qFatal("cannot stat %s", path.constData());
    return st;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

void replaceKeepingTimes(const QString& nativePath, const QByteArray& bytes, bool inPlace)
{
    const QByteArray path = QFile::encodeName(nativePath);
    const struct stat before = statOf(path);
    // A size mismatch is fatal before anything is written.
    if (before.st_size != bytes.size())
        qFatal("the new contents must keep the size");
    const QString target = inPlace ? nativePath : nativePath + QStringLiteral(".new");
    {
        QFile f(target);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(target));
    }
    if (!inPlace && ::rename(QFile::encodeName(target).constData(), path.constData()) != 0)
        qFatal("cannot rename over %s", path.constData());
    // Order is access time, then modification time, as utimensat expects.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    // Within one coarse tick the change time can stay equal to before, so times are set again
    // every 2 ms until it moves.
    for (;;) {
        if (::utimensat(AT_FDCWD, path.constData(), times, 0) != 0)
            qFatal("cannot set the times of %s", path.constData());
        if (!sameTime(statOf(path).st_ctim, before.st_ctim))
            return;
        QThread::msleep(2);
    }
}

}  // namespace qvtest
