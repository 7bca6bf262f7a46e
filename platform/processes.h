#pragma once

#include <QtGlobal>

namespace plat {

// When a process started: the kernel's clock ticks since boot (field 22 of its stat file),
// which with its id names one process for good, since an id the system gives again goes to a
// process started later. 0 when no process of that id runs: a process runs until its last
// thread has ended (its first thread may be a zombie already while the others still hold
// what the process had open, its sockets among them).
qint64 processStartTime(qint64 pid);

}  // namespace plat
