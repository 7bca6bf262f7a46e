#pragma once

#include <QString>

// A file that more than one process rewrites as a whole (the settings file: Quorvane and
// Lexovia share a folder, and each rewrites the file from what it read) loses one writer's
// change when two read before either writes. While an UpdateLock lives, no other process's
// lock on the same folder is granted, so a read-modify-write done under it reads what the
// last writer left. The lock is on the file's folder, which exists before the file does.
// Locks of one process nest.
namespace plat {

class UpdateLock
{
public:
    explicit UpdateLock(const QString& winFile);
    ~UpdateLock();
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    // False when the lock could not be had (a folder that cannot be opened or locked, or a
    // holder that kept it past the wait): the caller goes on without, as before there was one.
    bool held() const { return !m_folder.isEmpty(); }

private:
    QString m_folder;
};

// How long a lock waits for another process's to end (milliseconds; 5 seconds).
inline constexpr int kUpdateLockWaitMs = 5000;

}  // namespace plat
