#include "services/modFrmMainPaths.h"

#include "services/core/globals.h"

namespace modFrmMain {

QString sReplacePoundOrDollar(const QString& s)
{
    const QString folder = gsCC2Path + QLatin1Char('\\');
    if (s.contains(QLatin1Char('#')))
        return QString(s).replace(QLatin1Char('#'), folder);
    if (s.contains(QLatin1Char('$')))
        return QString(s).replace(QLatin1Char('$'), folder);
    return s;
}

QString sTestCC2Path(const QString& s)
{
    if (s.right(3).compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0 && !s.contains(QLatin1Char('\\'))
        && !s.contains(QLatin1Char('#')))
        return gsCC2Path + QLatin1Char('\\') + s;
    return s;
}

QString sPutPound(const QString& path)
{
    const QString prefix = gsCC2Path + QLatin1Char('\\');
    if (path.toUpper().contains(prefix.toUpper()))
        return QLatin1Char('#') + path.mid(gsCC2Path.size() + 1);
    return path;
}

}  // namespace modFrmMain
