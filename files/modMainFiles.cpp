#include "files/modMainFiles.h"

#include "files/modFrmMainScans.h"
#include "files/scanpass.h"

#include "services/core/globals.h"

#include "platform/fileops.h"

#include <QStringList>

#include <algorithm>

namespace modMain {
namespace {

using scanpass::iniText;

// A setting naming a file or folder: a full path when it holds ":" from its second
// character on, else a path below the program folder.
QString resolvedSetting(const QString& v)
{
    if (v.indexOf(QLatin1Char(':')) >= 1)
        return v;
    return scanpass::belowProgramFolder(v);
}

}  // namespace

bool bIsCC2MnuFile(const QString& sPath)
{
    // The count comes from the main window; never read past the table.
    const int registered = std::clamp<int>(giNumApps, 0, kPoolSlots);
    for (int i = 0; i < registered; ++i)
        if (plat::sameFile(sPath, gsPoolFile.at(size_t(i))))
            return true;
    return false;
}

bool isProtectedList(const QString& sFilePath)
{
    const QString allPics = iniText("AllPics", QString(), "PICS");
    const QString dllPool = iniText("DLLPool", QString(), "POOLS");
    QStringList lists;
    if (!allPics.isEmpty()) {
        lists << resolvedSetting(iniText("CustomPoolDir", QString(), "POOLS")) + QLatin1Char('\\') + allPics;
        // The scans write the list into the default pool folder; protect it there too.
        lists << modFrmMain::sAllPicsListPath();
    }
    if (!dllPool.isEmpty()) {
        lists << resolvedSetting(dllPool);
        lists << modFrmMain::sDllPoolListPath();
    }
    return std::any_of(lists.cbegin(), lists.cend(), [&](const QString& l) { return plat::sameFile(sFilePath, l); });
}

}  // namespace modMain
