#pragma once

#include "services/core/vbruntime.h"

#include <QDateTime>
#include <QString>

// Who the running program is and where it lives. The program folder is the folder of the
// running executable in Windows form; the settings file, log folder and data folders live
// there. Tests set all of it to a temporary folder.
namespace services {

struct AppInfo {
    QString programFolder;  // Windows form, no trailing backslash
    QString title;  // program title, "Quorvane"
    QString exeName;  // executable name without extension
    QString productName;
    QString copyright;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

const AppInfo& appInfo();
void setAppInfo(const AppInfo& info);
// Fills the program's own values from the running executable.
void initAppInfo(const QString& title, int major, int minor, int revision, const QString& copyright);

// major & "." & minor & "." & revision
QString versionText();

// The current local date and time; tests pin it.
QDateTime now();
void setNowForTests(const QDateTime& pinned);
// now() as its local fields, taken from the C library's clock and time zone (or from the
// pinned time): the log's lines are stamped with it also while the process ends, when a
// library's exit() may have destroyed Qt's own time and calendar objects.
vb::DateTimeParts nowParts();

}  // namespace services
