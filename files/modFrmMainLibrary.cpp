#include "files/modFrmMainScans.h"

#include "files/scanfronts.h"
#include "files/scanpass.h"

#include "services/core/CMessageHandler.h"
#include "iconviews/ImageView.h"
#include "services/core/globals.h"
#include "iconviews/modBitmap.h"
#include "services/core/modUtil_2.h"
#include "services/core/mousepointer.h"

#include "platform/fileops.h"
#include "platform/textfile.h"

namespace modFrmMain {
namespace {

const QString kUpdateLocation = QStringLiteral("modFrmMain.UpdateInternalBitmaps");
using scanpass::kAllPool;
using scanpass::kDllPool;

// The picture a pool line names for the library update: its text before the first ":",
// case-folded; "" for a line without ":", which never matches a name.
QString namedPicture(const QString& line)
{
    return modUtil_2::sGetTextBeforeDelimiterFromLeft(line, QStringLiteral(":")).toCaseFolded();
}

void addUnlessNamed(SortedLines& list, const QString& name)
{
    const QString named = QLatin1Char('_') + name;
    if (!list.hasKey(&namedPicture, named.toCaseFolded()))
        list.AddItem(named + QStringLiteral(":[];"));
}

// Both lists are read before either is written, so a list that cannot be read leaves both
// as they were.
bool readBoth(const QString& dll, const QString& all)
{
    // A folder in a list's place counts as there, so that it is reported as unreadable; a
    // list without a name in the settings is missing.
    const auto there = [](const QString& list) { return !list.endsWith(QLatin1Char('\\')) && plat::pathExists(list); };
    if (!there(dll))
        return false;
    lbCommands(0).Clear();
    bool ok = true;
    scanpass::loadLines(lbCommands(0), dll, kUpdateLocation, &ok);
    if (!ok || !there(all))
        return false;
    lbCommands(1).Clear();
    scanpass::loadLines(lbCommands(1), all, kUpdateLocation, &ok);
    return ok;
}

}  // namespace

void AddInternalBitmapName(const QString& sName)
{
    // The 24-pixel twins and the two page pictures are no buttons.
    if (sName.endsWith(QLatin1String("24")) || sName == QLatin1String("LANDSCAPE")
        || sName == QLatin1String("PORTRAIT"))
        return;
    addUnlessNamed(lbCommands(0), sName);
    addUnlessNamed(lbCommands(1), sName);
}

void UpdateInternalBitmaps()
{
    services::setHourglass(true);
    const QString dll = sDllPoolListPath();
    const QString all = sAllPicsListPath();
    if (readBoth(dll, all)) {
        modBitmap::EnumDllPics(gsPicDll, &AddInternalBitmapName);
        if (const plat::Status s = plat::writeTextLines(dll, lbCommands(0).lines()); !s)
            msgHandler().ErrorHandler(s.error(), kUpdateLocation, QStringLiteral("File: ") + dll);
        if (const plat::Status s = plat::writeTextLines(all, lbCommands(1).lines()); !s)
            msgHandler().ErrorHandler(s.error(), kUpdateLocation, QStringLiteral("File: ") + all);
        if (giCurPool == kAllPool || giCurPool == kDllPool) {
            PoolFront& front = poolFront();
            const qint16 pool = giCurPool;
            front.unClickAllOptPool(pool);
            front.optIconPoolClick(pool);
        }
    }
    lbCommands(0).Clear();
    lbCommands(1).Clear();
    services::restoreDefaultPointer();
}

}  // namespace modFrmMain

namespace modFrmMain {

void RemoveMissingPoolIcons()
{
    services::setHourglass(true);
    PoolFront& front = poolFront();
    if (ImageView* pool = front.poolImageView()) {
        // Every picture is looked up once, so each missing one gets its mark, while only
        // those in sight keep their pictures in memory.
        for (qint32 i = 1; i <= pool->ImageCount(); ++i) {
            pool->LoadImagePicture(i);
            pool->UnloadNonVisibleImages();
        }
        qint32 position = 1;
        while (position <= pool->ImageCount()) {
            if (pool->sGetImgMissing(position) == QLatin1String("1")) {
                // The pictures after it move down: the same position is looked at again.
                pool->RemoveIcon(position);
                services::setHourglass(true);
            } else {
                ++position;
            }
        }
    }
    front.saveCurrentPool();
    services::restoreDefaultPointer();
}

}  // namespace modFrmMain
