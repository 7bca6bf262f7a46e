/*
 * Reads, writes and splits the [SCAN] ScanExclusionList setting through the INI helpers, with "*"
 * as the only separator between names.
 */
#include "files/scanexclusion.h"

#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"

namespace scanexclusion {

// Only the value as a whole is trimmed: " a.mnu * b.mnu " gives "a.mnu " and " b.mnu".
QStringList parse(const QString& value) { return vb::trim(value).split(QLatin1Char('*'), Qt::SkipEmptyParts); }

QString join(const QStringList& names) { return names.join(QLatin1Char('*')); }

bool holdsSeparator(const QString& name) { return name.contains(QLatin1Char('*')); }

QString separatorRefusal()
{
    return QStringLiteral("'*' cannot be used in a file name: the exclusion list separates its names with it");
}

QString separatorRefusalTitle() { return QStringLiteral("Bad File Name"); }

QString readSetting()
{
    return modIniUtil::sGetStringFromIni(QStringLiteral("ScanExclusionList"), QString(), QStringLiteral("SCAN"));
}

void writeSetting(const QStringList& names)
{
    modIniUtil::WriteToIni(QStringLiteral("ScanExclusionList"), join(names), QStringLiteral("SCAN"));
}

}  // namespace scanexclusion
