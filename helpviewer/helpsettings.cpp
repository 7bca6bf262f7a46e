/*
 * Reads the viewer's shared settings from the settings file as text and converts them. Colours
 * travel as an integer with red in the low byte and blue in the third.
 */
#include "helpviewer/helpsettings.h"

#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"

namespace helpsettings {

bool bBoolSetting(const QString& key, const QString& def)
{
    const QString t = modIniUtil::sGetStringFromIni(key, def).trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double n = vb::toDouble(t, &ok);
    // Any non-zero number is True: "-1" and "2" both read True, while "abc" reads False.
    return ok && n != 0.0;
}

qint32 nColorSetting(const QString& key, qint32 def)
{
    bool ok = false;
    const double n = vb::toDouble(modIniUtil::sGetStringFromIni(key, QString::number(def)), &ok);
    // A value that cannot be parsed or lies outside 0..0xFFFFFF gives the default, e.g. 16777216
    // returns def.
    if (!ok || n < 0 || n > 0xFFFFFF)
        return def;
    return qint32(n);
}

QColor colorFromRgb(qint32 rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QString sJoinPath(const QString& folder, const QString& file)
{
    return folder.endsWith(QLatin1Char('\\')) ? QString(folder + file) : QString(folder + QLatin1Char('\\') + file);
}

qint32 rgbFromColor(const QColor& color) { return color.red() | (color.green() << 8) | (color.blue() << 16); }

}  // namespace helpsettings
