#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringView>

// What this program last read from or wrote to a file it may replace later (a set's menu
// file, a pool file), so that a save can tell when another program has written the file
// since: the host itself, a text editor, or another copy of this program. Only files a
// caller remembers are followed; every whole-file write of this program to such a file
// (the atomic writers, copies, restores) updates what is known of it.
namespace plat {

// The content of the file as this program has just read it.
void rememberContent(const QString& winPath, const QByteArray& bytes);

enum class ContentSince {
    Unknown,  // never remembered: nothing to compare with
    Same,  // the file holds what was read or written last
    Changed,  // someone else wrote it since
    Gone,  // it is no longer there (or cannot be read): nothing of anyone's would be lost
};

// Reads the file now and compares it with what was read or written last.
ContentSince contentSinceRemembered(const QString& winPath);

// What one writer of this program (a kind of write, named by the caller) left in a file, kept
// apart from what is known above, which every read and write of this program updates: the
// writer tells by it whether the file still holds what it put there itself last, with nothing
// written over it since by anyone, this program's other writers included. In memory, for the
// program's run.
void rememberWrittenBy(QStringView writer, const QString& winPath, const QByteArray& bytes);
// Whether bytesNow, what the file holds now as the caller has just read it, is what that
// writer remembered of it last; false when it remembered nothing of the file.
bool writtenBy(QStringView writer, const QString& winPath, const QByteArray& bytesNow);

// Tests start with nothing remembered.
void forgetRememberedContentForTests();

namespace detail {

// The hash of what was read or written: a cryptographic one, so that no change another
// program makes goes unnoticed by chance; BLAKE2b because a pool of 50,000 pictures is read
// whole before its first screen, and it hashes that about 2.5 times as fast as SHA-256.
inline constexpr QCryptographicHash::Algorithm kContentHash = QCryptographicHash::Blake2b_256;

// For the writers: whether the native file is followed, and its new content's hash.
bool contentRemembered(const QString& nativeTarget);
void contentWritten(const QString& nativeTarget, const QByteArray& hash);

}  // namespace detail

}  // namespace plat
