#pragma once

#include "services/core/pathtext.h"

#include "platform/vberror.h"

#include <QList>
#include <QString>
#include <QStringList>

// The registry of host applications in the settings file: the keys "IconPool" + NAME of
// section [APPS], whose value is a menu file relative to the host folder, optionally
// followed by ";" and a picture. Each registered application holds one slot (0 to 50) of
// the slot tables, in the order of its line in the file.
namespace appregistry {

struct AppEntry {
    QString name;  // as written in the key, case kept
    QString menuFile;  // relative to the host folder
    QString fullPath;  // host folder + "\" + menu file
};

struct Registry {
    QList<AppEntry> apps;  // at most kMaxApps
    // Registry lines that hold no slot (no "=", or past the last application slot), for the log.
    QStringList skipped;
};

// The applications of the settings file's lines: the "IconPool…" keys (any case, leading
// blanks allowed) of its first [APPS] section, the one every settings reader looks in, so
// that a key elsewhere never takes a slot that no reader can find a value for. NAME is the
// key's text after "IconPool" up to the line's last "="; the menu file is the text after
// that "=", cut at its first ";". A line without "=" and every line after the 51st
// application are skipped, so the fixed slots 51 to 53 keep their meaning.
Registry parseRegistry(const QStringList& settingsLines, const QString& hostFolder);

// The settings file read and parsed; the file's read error when it exists but cannot be read
// (a missing file has no applications).
plat::Result<Registry> readRegistry(const QString& settingsFile, const QString& hostFolder);

// How the readers that look a key up through the settings access split its value: the menu
// file is the text before the first ";" (the whole value when that is empty); the picture is
// the text after the first ";" ("" when there is none).
QString menuFileOfValue(const QString& value);
QString picturePartOfValue(const QString& value);

// What an entry's value may hold to be read back as written. The settings reader cuts a key
// line at its first "=" and parseRegistry at its last, and both cut the value's menu file at
// its first ";": so the menu file's name holds neither ";" nor "=" (in "a;b.mnu" the menu file
// is "a", in "a=b.mnu" the application is named after "a"), and the picture after the ";" no
// "=". The picture is opened with its host-folder marks expanded, as every picture path is
// (LoadAppPicture), so it holds no "#" or "$" but that mark either. A read of the settings
// file drops the blanks at both ends of a value (modIniUtil::valueForm): the menu file,
// which starts the value and may end it (and whose path becomes the application's set file,
// a value of its own), has none at either end, and the picture, which ends the value, none
// at its end. Each gives where its first mark stands, -1 for none; the forms are what Add
// Application's refusals ask.
qsizetype firstMarkInMenuFile(QStringView name);
qsizetype firstMarkInPicture(QStringView path);
const pathtext::LineForm& menuFileForm();
const pathtext::LineForm& pictureForm();

// Writes giNumApps and slots 0 to 50 of gsSetName, gsPoolName and gsPoolFile: the
// applications' names and menu file paths, empty past the last application.
void applyToSlotTables(const Registry& registry);

}  // namespace appregistry

namespace modFrmMain {

// gsBarName and the fixed slots: gsSetName 51 "NONE", 52 "CUSTOM"; gsPoolName 51 "ALL",
// 52 "CUSTOM", 53 "DLL"; gsPoolFile 51 [PICS] AllPics and 53 [POOLS] DLLPool (bare file
// names, empty by default).
void FillFixedSlotTables();

}  // namespace modFrmMain
