#pragma once

#include "setspools/core/appregistry.h"

#include <QImage>
#include <QList>
#include <QString>

// The application registry with what the strips show of each application: its picture and
// whether its menu file exists.
namespace appregistry {

struct AppSlot {
    AppEntry entry;
    QImage picture;  // null for the host's own entry "CC2": its buttons keep the host picture
    bool enabled = false;  // the menu file exists
    // The item of "Restore Original mnu" for this slot.
    QString restoreCaption() const { return QStringLiteral("Restore Original ") + entry.menuFile; }
};

// The rebuild of frmMain.SetupValidApps without its buttons: the fixed slot tables, the
// registry read from the settings file into the slot tables, and each application's
// picture and enabled state. A settings file that cannot be read is reported once (the
// rebuild then has no applications); skipped registry lines are logged.
QList<AppSlot> rebuildSlots();

// The picture the slot buttons show for the host's own application.
QImage hostAppPicture();

}  // namespace appregistry

namespace modFrmMain {

// The picture of application sName: the picture part of its registry value (a ".bmp" file,
// "#" or "$" standing for the host folder, or else a picture of the host library), NAME
// itself as a library picture when the value names none, else the placeholder Missing.gif.
// A picture file that is not there gives the placeholder quietly; any other failure is
// reported once per rebuild when boxShown is given (the rest logged), else every time.
QImage LoadAppPicture(const QString& sName, bool* boxShown = nullptr);

}  // namespace modFrmMain
