#pragma once

#include <QString>

// The help command line and the viewer's own settings file.
namespace modMain {

// The keys of the help command line; each field is KEY "~" value "@".
namespace helpkey {
inline const QString XML = QStringLiteral("XML");
inline const QString CON = QStringLiteral("CON");
inline const QString XDIR = QStringLiteral("XDIR");
inline const QString RTFDIR = QStringLiteral("RTFDIR");
inline const QString PICDIR = QStringLiteral("PICDIR");
inline const QString REL = QStringLiteral("REL");
inline const QString TOP = QStringLiteral("TOP");
inline const QString RTF = QStringLiteral("RTF");
inline const QString COL = QStringLiteral("COL");
}  // namespace helpkey

// The value of a field of a help command line: the text after the first "KEY~" (the key
// as given, matched with case) up to the next "@"; empty when either is missing.
QString sHelpValue(const QString& commandLine, const QString& key);
// The same on the viewer's own command line, looked up afresh at every call.
QString sHelpValue(const QString& key);

// The viewer's settings file, Lexovia.ini in the viewer's folder.
QString sHelpSettingsFile();
// A [HELP] value of that file; the default when it is missing or cannot be read.
QString sHelpSetting(const QString& key, const QString& def = QString());

// The folder below the viewer's folder that a command line value names, or the [HELP]
// setting when that value is empty: viewer folder & "\" & folder.
QString sViewerSubFolder(const QString& commandLineKey, const QString& settingKey);
// The folder of tHelp.xml and tHelpContent.xml (XDIR, else [HELP] XmlDir).
QString sXmlFolder();

// Whether a connection text holds nothing but ";" and blanks, which counts as no text.
bool bBlankConnectionText(const QString& text);

// Sets gbUseXML and gsConnectionString from the command line and the settings file.
void GetHelpSettings();

}  // namespace modMain
