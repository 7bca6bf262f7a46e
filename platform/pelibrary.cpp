#include "platform/pelibrary.h"

#include "platform/fileops.h"
#include "platform/filestamp.h"
#include "platform/winpath.h"

#include <list>

namespace plat::pe {
namespace {

// A handful: the host picture library, and the odd other one a dialog opens.
constexpr std::size_t kKeptLibraries = 4;

struct Kept {
    QString nativePath;
    FileStamp stamp;
    std::shared_ptr<const PeFile> file;
};

std::list<Kept>& kept()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* libraries = new std::list<Kept>;  // most recently used first
    return *libraries;
}

qint64& readCount()
{
    static qint64 n = 0;
    return n;
}

}  // namespace

Result<std::shared_ptr<const PeFile>> openLibrary(const QString& winPath)
{
    const Result<FileInfo> info = fileInfo(winPath);
    if (!info)
        return info.error();
    if (info.value().attributes & attrDirectory)
        return VbError(vbErrFileNotFound);
    const Result<QString> native = toNative(winPath);
    if (!native)
        return native.error();

    // Taken before the read: a file that changes in between is read again next time.
    const std::optional<FileStamp> stamp = regularFileStamp(native.value());
    std::list<Kept>& libraries = kept();
    for (auto it = libraries.begin(); it != libraries.end(); ++it) {
        if (it->nativePath != native.value())
            continue;
        if (stamp && it->stamp == *stamp) {
            libraries.splice(libraries.begin(), libraries, it);
            return libraries.front().file;
        }
        libraries.erase(it);
        break;
    }

    ++readCount();
    const Result<PeFile> file = PeFile::read(winPath);
    if (!file)
        return file.error();
    auto shared = std::make_shared<const PeFile>(file.value());
    if (!stamp)
        return shared;  // nothing to know it again by
    libraries.push_front(Kept{native.value(), *stamp, shared});
    if (libraries.size() > kKeptLibraries)
        libraries.pop_back();
    return shared;
}

qint64 libraryReadCount() { return readCount(); }

void clearLibraryCache() { kept().clear(); }

}  // namespace plat::pe
