#include "modMainFiles.h"

#include <globals.h>

#include <fileops.h>

#include <algorithm>

namespace modMain {

bool bIsCC2MnuFile(const QString& sPath)
{
    // The count comes from the main window; never read past the table.
    const int registered = std::clamp<int>(giAppCount, 0, kPoolSlots);
    for (int i = 0; i < registered; ++i)
        if (plat::sameFile(sPath, gsPoolFile.at(size_t(i))))
            return true;
    return false;
}

}  // namespace modMain
