#pragma once

#include "platform/pefile.h"

#include <memory>

// Libraries read as data and kept while their file stays as it was, so that a run of
// lookups in one library (a pool of hundreds of library pictures) reads and parses the
// file once. A file whose size, times or identity changed is read again (one put back
// with its old modification time included).
namespace plat::pe {

// The library at a Windows-form path, as PeFile::read gives it (the same errors). The
// result is shared with later calls: use it on the thread that opened it.
Result<std::shared_ptr<const PeFile>> openLibrary(const QString& winPath);

// How many times a library file was read and parsed since the program started (tests
// and benchmarks check that the cache holds).
qint64 libraryReadCount();

// Forgets every kept library.
void clearLibraryCache();

}  // namespace plat::pe
