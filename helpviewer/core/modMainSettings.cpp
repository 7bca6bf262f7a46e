#include "helpviewer/core/modMainSettings.h"

#include "helpviewer/core/helpglobals.h"

#include "services/core/appinfo.h"
#include "services/core/modUtil_2.h"
#include "services/core/vbruntime.h"

#include "platform/profile.h"

namespace modMain {
namespace {

const QString kHelp = QStringLiteral("HELP");

// A Boolean text as the settings hold it: "True"/"False" in any case, or a number, 0
// meaning False. Anything else is no Boolean and reads False.
bool boolText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = vb::toDouble(t, &ok);
    return ok && n != 0.0;
}

}  // namespace

QString sHelpValue(const QString& commandLine, const QString& key)
{
    if (commandLine.isEmpty() || key.isEmpty())
        return QString();
    // The keys are written in capitals; a key in small letters in the line is no key.
    const QString field = key + QLatin1Char('~');
    const qsizetype p = commandLine.indexOf(field);
    if (p < 0)
        return QString();
    const qsizetype start = p + field.size();
    const qsizetype end = commandLine.indexOf(QLatin1Char('@'), start);
    if (end < 0)
        return QString();
    return commandLine.mid(start, end - start);
}

QString sHelpValue(const QString& key) { return sHelpValue(gsHelpCommandLine, key); }

QString sHelpSettingsFile() { return services::appInfo().programFolder + QStringLiteral("\\Lexovia.ini"); }

QString sHelpSetting(const QString& key, const QString& def)
{
    // Read without a report: a failing settings step is skipped, and the default stands.
    return plat::profile::getString(sHelpSettingsFile(), kHelp, key, def).valueOr(def);
}

QString sViewerSubFolder(const QString& commandLineKey, const QString& settingKey)
{
    QString folder = sHelpValue(commandLineKey);
    if (folder.isEmpty())
        folder = sHelpSetting(settingKey);
    return services::appInfo().programFolder + QLatin1Char('\\') + folder;
}

QString sXmlFolder() { return sViewerSubFolder(helpkey::XDIR, QStringLiteral("XmlDir")); }

bool bBlankConnectionText(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(';') && c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    return true;
}

void GetHelpSettings()
{
    const QString xml = sHelpValue(helpkey::XML);
    if (xml.isEmpty())
        gbUseXML = boolText(sHelpSetting(QStringLiteral("UseXML"), QStringLiteral("True")));
    else
        gbUseXML = xml != QLatin1String("0");

    // The main program sends ";" when its own setting is empty; that must not hide the
    // viewer's settings, or help could never open.
    gsConnectionString = sHelpValue(helpkey::CON);
    if (!bBlankConnectionText(gsConnectionString))
        return;

    if (gbUseXML) {
        gsConnectionString = sHelpSetting(QStringLiteral("ConnectionString"));
        if (bBlankConnectionText(gsConnectionString))
            gsConnectionString.clear();
        return;
    }
    gsConnectionString = sHelpSetting(QStringLiteral("ConnectionStringStart"), QStringLiteral("Data Source="))
        + services::appInfo().programFolder + QLatin1Char('\\')
        + sHelpSetting(QStringLiteral("DBDir"), QStringLiteral("MDB")) + QLatin1Char('\\')
        + sHelpSetting(QStringLiteral("DBName"))
        + sHelpSetting(QStringLiteral("ConnectionStringFinish"), QStringLiteral(";Provider=Microsoft.Jet.OLEDB.4.0;"));
}

}  // namespace modMain
