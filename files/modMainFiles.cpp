#include "modMainFiles.h"

#include <appinfo.h>
#include <globals.h>
#include <modIniUtil.h>

#include <fileops.h>

#include <QStringList>

#include <algorithm>

namespace modMain {
namespace {

QString setting(const char* key, const char* section)
{
    return modIniUtil::sGetStringFromIni(QLatin1String(key), QString(), QLatin1String(section));
}

// A setting naming a file or folder: a full path when it holds ":" from its second
// character on, else a path below the program folder.
QString resolvedSetting(const QString& v)
{
    if (v.indexOf(QLatin1Char(':')) >= 1)
        return v;
    return services::appInfo().programFolder + QLatin1Char('\\') + v;
}

}  // namespace

bool bIsCC2MnuFile(const QString& sPath)
{
    // The count comes from the main window; never read past the table.
    const int registered = std::clamp<int>(giAppCount, 0, kPoolSlots);
    for (int i = 0; i < registered; ++i)
        if (plat::sameFile(sPath, gsPoolFile.at(size_t(i))))
            return true;
    return false;
}

bool isProtectedList(const QString& sFilePath)
{
    const QString allPics = setting("AllPics", "PICS");
    const QString dllPool = setting("DLLPool", "POOLS");
    const QString defaultPools =
        services::appInfo().programFolder + QLatin1Char('\\') + setting("CustomPoolDirDefault", "POOLS");
    QStringList lists;
    if (!allPics.isEmpty()) {
        lists << resolvedSetting(setting("CustomPoolDir", "POOLS")) + QLatin1Char('\\') + allPics;
        // The scans write the list into the default pool folder; protect it there too.
        lists << defaultPools + QLatin1Char('\\') + allPics;
    }
    if (!dllPool.isEmpty()) {
        lists << resolvedSetting(dllPool);
        lists << defaultPools + QLatin1Char('\\') + dllPool;
    }
    return std::any_of(lists.cbegin(), lists.cend(), [&](const QString& l) { return plat::sameFile(sFilePath, l); });
}

}  // namespace modMain
