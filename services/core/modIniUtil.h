#pragma once

#include <QString>

// The settings file: program folder & "\" & executable name & ".ini". Every operation
// takes an optional file; empty means the settings file. An empty section means "Main".
namespace modIniUtil {

QString settingsFile();

QString sGetStringFromIni(
    const QString& key, const QString& def, const QString& section = QString(), const QString& file = QString());
qint32 nGetLongFromIni(
    const QString& key, qint32 def, const QString& section = QString(), const QString& file = QString());
// Returns whether the value was written (the failure has been shown and logged).
bool WriteToIni(
    const QString& key, const QString& value, const QString& section = QString(), const QString& file = QString());
void DeleteFromIni(const QString& key, const QString& section, const QString& file = QString());
void LoadIniFile(const QString& file = QString());

}  // namespace modIniUtil
