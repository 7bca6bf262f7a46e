#include "services/modFrmMainPaths.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"

#include "platform/fileops.h"
#include "services/core/vbruntime.h"

namespace modFrmMain {

QString sReplacePoundOrDollar(const QString& s)
{
    // A pool adds thousands of these a second, most with one mark: the answer is written
    // once into room of its final size, and a path without a mark is shared, not copied.
    QChar mark = QLatin1Char('#');
    qsizetype marks = s.count(mark);
    if (marks == 0) {
        mark = QLatin1Char('$');
        marks = s.count(mark);
    }
    if (marks == 0)
        return s;
    QString out;
    out.reserve(s.size() + marks * gsCC2Path.size());
    qsizetype from = 0;
    for (qsizetype at = s.indexOf(mark); at >= 0; at = s.indexOf(mark, from)) {
        out.append(QStringView(s).sliced(from, at - from));
        out.append(gsCC2Path);
        out.append(QLatin1Char('\\'));
        from = at + 1;
    }
    out.append(QStringView(s).sliced(from));
    return out;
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
    if (path.startsWith(prefix, Qt::CaseInsensitive))
        return QLatin1Char('#') + path.mid(gsCC2Path.size() + 1);
    return path;
}

void sVerifyFileName(QString& path)
{
    if (path.startsWith(QLatin1Char('#')))
        return;
    if (path.startsWith(gsCC2Path, Qt::CaseInsensitive)) {
        path = sPutPound(path);
        return;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    if (slash < 0) {
        path = QLatin1Char('#')
            + modIniUtil::sGetStringFromIni(QStringLiteral("CC2Icons"), QStringLiteral("Icons"), QStringLiteral("PICS"))
            + QLatin1Char('\\') + path;
        return;
    }

    const QString copy = gsCC2IconDir + QLatin1Char('\\') + path.mid(slash + 1);
    if (plat::sameFile(path, copy)) {
        path = copy;
        return;
    }
    // Another picture of that name belongs to the host or to another set; the line keeps
    // naming its own file, which the bar loads from where it is.
    if (plat::pathExists(copy)) {
        msgHandler().LogMessageBrief(QStringLiteral("sVerifyFileName --> kept: ") + copy
            + QStringLiteral(" exists already") + vb::vbCrLf + path);
        return;
    }
    if (const plat::Status s = plat::copyFile(path, copy); !s) {
        QString what;
        switch (s.error().number()) {
        case plat::vbErrFileNotFound:
            what = QStringLiteral("File Not Found");
            break;
        case plat::vbErrPathNotFound:
            what = QStringLiteral("Path Not Found");
            break;
        default:
            what = s.error().description();
            break;
        }
        msgHandler().LogMessageBrief(QStringLiteral("sVerifyFileName --> ERROR:") + what + vb::vbCrLf + path);
        return;
    }
    path = copy;
}

}  // namespace modFrmMain
