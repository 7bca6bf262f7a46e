#pragma once

#include "services/core/pathtext.h"

#include <QString>

// The settings file: program folder & "\" & executable name & ".ini". Every operation
// takes an optional file; empty means the settings file. An empty section means "Main".
namespace modIniUtil {

QString settingsFile();

// Checked once as a program starts, before anything reads a setting: a settings file that
// cannot be read at all (a folder, too large, unreadable) is set aside for the run, every
// read of it gives its default and no write goes to it, so that a start says so once
// instead of once per setting. Returns why, or "" when the file can be read (and then
// nothing is set aside). A single read of a readable file that fails still says so itself.
QString CheckSettingsFile();
// Whether this run has set the settings file aside.
bool bSettingsFileSetAside();
// The sentence a program shows once for a settings file set aside.
QString settingsSetAsideText(const QString& reason);
void resetSettingsFileCheckForTests();

// A value is cut to the settings file's reading limit, except for the settings this program
// writes that may be longer (services/core/longsettings.h): those come back whole.
QString sGetStringFromIni(
    const QString& key, const QString& def, const QString& section = QString(), const QString& file = QString());
qint32 nGetLongFromIni(
    const QString& key, qint32 def, const QString& section = QString(), const QString& file = QString());
// One operation that writes several settings (a window's placement, the start-up): the
// first failed write shows its box, every later one of the operation is only logged, so a
// settings file that cannot be written gives one box and not one per key. While such an
// object lives, every WriteToIni belongs to it; one made inside another belongs to the
// outer operation too.
class CIniWrite
{
public:
    CIniWrite();
    ~CIniWrite();
    CIniWrite(const CIniWrite&) = delete;
    CIniWrite& operator=(const CIniWrite&) = delete;

    // Whether this operation or one around it has shown its box.
    bool bBoxShown() const;
    // Counts a failure: true for the first of the operation, the one that shows its box.
    bool bFirstFailure();

    // The innermost operation now running, or nullptr.
    static CIniWrite* current();

private:
    bool m_boxShown = false;
    CIniWrite* m_outer;
};

// What a path or name the settings file keeps as a whole value (a set's or pool's file, a
// chosen folder) may hold to be read back as written: a read drops the blanks at each end
// of a value, so none may stand there. Where such a path enters, it is asked of this rule.
const pathtext::LineForm& valueForm();
// A folder as the settings file keeps it: one whose last name ends in a blank (allowed on
// this system) is kept with its closing "\", so the read, which drops a value's end blanks,
// gives back that folder and not another named without them. Readers of a folder take the
// closing "\" as they take that of a drive's root.
QString folderValue(const QString& folder);

// Returns whether the value was written (the failure has been logged, and shown unless the
// operation it belongs to has shown one).
bool WriteToIni(
    const QString& key, const QString& value, const QString& section = QString(), const QString& file = QString());
void DeleteFromIni(const QString& key, const QString& section, const QString& file = QString());
void LoadIniFile(const QString& file = QString());

}  // namespace modIniUtil
