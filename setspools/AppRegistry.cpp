/*
 * Rebuilds the application slots from the registry in the settings file and loads each slot's
 * picture, reporting failures through the message handler. rebuildSlots fills the fixed slot
 * tables, reads the registry, writes it into those tables and then builds one AppSlot per entry.
 * Its boxShown flag is shared with LoadAppPicture, so only the first failure of a rebuild shows a
 * box and later ones go to the log. hostAppPicture draws the host's own picture in code instead of
 * loading one.
 */
#include "setspools/AppRegistry.h"

#include "iconviews/modBitmap.h"
#include "iconviews/picturefile.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/modFrmMainPaths.h"

#include <QPainter>

namespace {

const QString kRebuild = QStringLiteral("frmMain.SetupValidApps");
const QString kPicture = QStringLiteral("modFrmMain.LoadAppPicture");

QImage placeholder() { return iconviews::appPicture(QStringLiteral("Missing.gif")); }

// With boxShown null every error shows a box; with it, the first error shows a box and sets the
// flag, and each later one is only logged.
void report(const plat::VbError& error, const QString& location, const QString& input, bool* boxShown)
{
    if (boxShown && *boxShown) {
        msgHandler().ErrorHandlerLog(error, location, input);
        return;
    }
    if (boxShown)
        *boxShown = true;
    msgHandler().ErrorHandler(error, location, input);
}

}  // namespace

namespace appregistry {

QList<AppSlot> rebuildSlots()
{
    // The fixed tables are filled before applyToSlotTables writes the registry into them.
    modFrmMain::FillFixedSlotTables();
    bool boxShown = false;
    // A settings file set aside for the run registers nothing, as a missing one.
    const plat::Result<Registry> read = modIniUtil::bSettingsFileSetAside()
        ? plat::Result<Registry>(Registry())
        : readRegistry(modIniUtil::settingsFile(), gsCC2Path);
    Registry registry;
    // A failed read leaves registry empty, so the rebuild goes on with no applications and no
    // skipped lines to log.
    if (read)
        registry = read.value();
    else
        report(read.error(), kRebuild, modIniUtil::settingsFile(), &boxShown);
    for (const QString& line : std::as_const(registry.skipped))
        msgHandler().LogMessage(kRebuild + QStringLiteral(": registry line without a slot skipped: ") + line);
    applyToSlotTables(registry);

    QList<AppSlot> appSlots;
    for (const AppEntry& e : std::as_const(registry.apps)) {
        AppSlot s;
        s.entry = e;
        // The host's own entry keeps the host picture; any other name (even "cc2") is
        // looked up, first as a library picture of that name.
        if (e.name != QLatin1String("CC2")) {
            QImage pic;
            // The library picture is tried first; a failed or null load falls back to the
            // registry's picture value, which reports through the shared boxShown flag.
            if (!modBitmap::bLoadDllPic(gsPicDll, e.name, pic) || pic.isNull())
                pic = modFrmMain::LoadAppPicture(e.name, &boxShown);
            s.picture = pic;
        }
        // The slot is disabled when its full path names no existing file.
        s.enabled = modUtilFile::bFileExist(e.fullPath);
        appSlots << s;
    }
    return appSlots;
}

QImage hostAppPicture()
{
    // A drafting square over a circle, in the host's blue.
    QImage img(20, 20, QImage::Format_ARGB32);
    // The background stays transparent, so only the drawn shapes cover the button.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(2, 2, 13, 13);
    p.setBrush(QColor(0, 0, 255));
    // Triangle with its right angle at (18,18), over the lower right of the circle, which spans 2
    // to 15 on each axis.
    p.drawPolygon(QPolygon({QPoint(6, 18), QPoint(18, 18), QPoint(18, 6)}));
    return img;
}

}  // namespace appregistry

namespace modFrmMain {

QImage LoadAppPicture(const QString& sName, bool* boxShown)
{
    // Reads key "IconPool" plus the name from section APPS; for example, the name "ABC" reads
    // IconPoolABC.
    const QString value
        = modIniUtil::sGetStringFromIni(QStringLiteral("IconPool") + sName, QString(), QStringLiteral("APPS"));
    QString part = appregistry::picturePartOfValue(value);
    // When the value names no picture, the application's own name is tried as a library picture.
    if (part.isEmpty())
        part = sName;
    // Empty only when the name is empty too.
    if (part.isEmpty())
        return placeholder();
    // Only the lower-case extension marks a file, as the host's own entries write it.
    if (part.contains(QLatin1String(".bmp"))) {
        const QString path = sReplacePoundOrDollar(part);
        const plat::Result<QImage> img = iconviews::readPictureFile(path);
        if (img)
            return img.value();
        const int n = img.error().number();
        // A missing file or folder gives the placeholder with no report; any other read error is
        // reported.
        if (n != plat::vbErrFileNotFound && n != plat::vbErrPathNotFound)
            report(img.error(), kPicture, path, boxShown);
        return placeholder();
    }
    // Neither a ".bmp" part nor a library picture that loads: the placeholder.
    QImage pic;
    if (modBitmap::bLoadDllPic(gsPicDll, part, pic) && !pic.isNull())
        return pic;
    return placeholder();
}

}  // namespace modFrmMain
