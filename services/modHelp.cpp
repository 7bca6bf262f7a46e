/*
 * Builds the help viewer's one-string command line from the HELP settings and the two topic
 * arguments. It then starts the viewer from the program folder with that string as its only
 * argument.
 */
#include "services/modHelp.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/modIniUtil.h"

#include "platform/shell.h"

namespace modHelp {
namespace {

const QString kHelp = QStringLiteral("HELP");
// The help viewer's executable in the program folder.
const QString kViewer = QStringLiteral("Lexovia");

// Example: field("TOP", "Maps") gives "TOP~Maps@".
QString field(const QString& name, const QString& value) { return name + QLatin1Char('~') + value + QLatin1Char('@'); }

}  // namespace

QString sHelpCommandLine(const QString& sRelated, const QString& sTopic)
{
    // Each setting is read from the HELP section with an empty default.
    const auto setting
        = [](const char* key) { return modIniUtil::sGetStringFromIni(QLatin1String(key), QString(), kHelp); };
    // The connection string always gets a trailing ";", even when the setting is empty.
    QString line = field(QStringLiteral("XDIR"), setting("XmlDir")) + field(QStringLiteral("RTFDIR"), setting("RtfDir"))
        + field(QStringLiteral("PICDIR"), setting("GrfDir"))
        + field(QStringLiteral("CON"), setting("ConnectionString") + QLatin1Char(';'))
        + field(QStringLiteral("TOP"), sTopic) + field(QStringLiteral("REL"), sRelated);
    if (!sTopic.isEmpty() && !sRelated.isEmpty())
        line += field(QStringLiteral("RTF"), QStringLiteral("RUN"));
    return line;
}

void RunHelp(const QString& sRelated, const QString& sTopic)
{
    const QString folder = services::appInfo().programFolder;
    const QString line = sHelpCommandLine(sRelated, sTopic);
    // The whole line is one argument: the viewer reads its fields from it, and no shell
    // ever sees it.
    if (!plat::shell().startProgram(folder + QLatin1Char('\\') + kViewer, {line}, folder))
        msgHandler().Message(QStringLiteral("Could not load Help"), 48, QStringLiteral("Lexovia Not Found"));
}

}  // namespace modHelp
