/*
 * Checks file names read from the settings so that a name joined to a program folder cannot point
 * outside it. When a name would, the refusal is logged and the default is used.
 */
#include "services/settingnames.h"

#include "services/core/CMessageHandler.h"
#include "services/core/modIniUtil.h"

#include <QRegularExpression>
#include <QStringList>

namespace services {

bool staysInFolder(const QString& name)
{
    const QString t = name.trimmed();
    // A colon anywhere (as in a drive letter) or a leading separator makes the name absolute, so
    // it is refused.
    if (t.contains(QLatin1Char(':')) || t.startsWith(QLatin1Char('\\')) || t.startsWith(QLatin1Char('/')))
        return false;
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    for (const QString& step : t.split(separators)) {
        // Windows drops the dots and blanks that end a name, so "..." and ".. " go up too.
        const QString bare = step.trimmed();
        // A step made only of dots, once trimmed, is refused: "..", "..." and ".. " all fail,
        // while "a.b" and the empty steps that doubled separators leave pass.
        if (!bare.isEmpty() && bare.count(QLatin1Char('.')) == bare.size())
            return false;
    }
    return true;
}

QString fileNameSetting(const QString& key, const QString& def, const QString& section)
{
    const QString value = modIniUtil::sGetStringFromIni(key, def, section);
    if (staysInFolder(value))
        return value;
    msgHandler().LogMessage(QStringLiteral("Setting refused: [") + section + QStringLiteral("] ") + key
        + QLatin1Char('=') + value + QStringLiteral(" leads out of its folder; ") + def + QStringLiteral(" is used."));
    return def;
}

}  // namespace services
