/*
 * Reads the right-click and left-click parts out of a button command, joins two parts back, and
 * strips the host folder prefix from "|CMENU" commands. bSplitsBack chains all three, comparing a
 * split-and-rejoin with the stripped original. The panel relies on it before showing a command as
 * two parts. Each function that takes a host folder has an overload using gsCC2Path.
 */
#include "buttonedit/core/commandparts.h"

#include "services/core/globals.h"

namespace modFrmMain {

QString sRemoveCC2PathFromMNC(const QString& sCommand, const QString& hostFolder)
{
    if (!sCommand.contains(QLatin1String("|CMENU"), Qt::CaseInsensitive))
        return sCommand;
    // Without a host folder the prefix would be a lone "\" and every backslash of the
    // command's paths would go.
    if (hostFolder.isEmpty())
        return sCommand;
    const QString prefix = hostFolder + QLatin1Char('\\');
    if (!sCommand.contains(prefix, Qt::CaseInsensitive))
        return sCommand;
    QString s = sCommand;
    // With host folder "C:\CC2", "|CMENU C:\CC2\System\Doors.mnc" becomes "|CMENU
    // System\Doors.mnc". Every occurrence of the prefix goes.
    s.remove(prefix, Qt::CaseInsensitive);
    return s;
}

QString sRemoveCC2PathFromMNC(const QString& sCommand) { return sRemoveCC2PathFromMNC(sCommand, gsCC2Path); }

QString sGetRightClickCommandPart(const QString& sCommand, const QString& hostFolder)
{
    const qsizetype open = sCommand.indexOf(QLatin1Char('{'));
    if (open < 0)
        return QString();
    QStringView t = QStringView(sCommand).mid(open + 1);
    const qsizetype close = t.indexOf(QLatin1Char('}'));
    // A missing "}" leaves the part empty, and "{}" gives empty as well.
    t = close < 0 ? QStringView() : t.left(close);
    // Blanks only, as the host trims: a tab is part of the command.
    while (t.startsWith(QLatin1Char(' ')))
        t = t.mid(1);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    // Only one ";" is removed: "{r;;}" gives "r;".
    if (t.endsWith(QLatin1Char(';')))
        t.chop(1);
    return sRemoveCC2PathFromMNC(t.toString(), hostFolder);
}

QString sGetRightClickCommandPart(const QString& sCommand) { return sGetRightClickCommandPart(sCommand, gsCC2Path); }

QString sGetLeftClickCommandPart(const QString& sCommand)
{
    if (!sCommand.contains(QLatin1Char('{')))
        return sCommand;
    const qsizetype close = sCommand.lastIndexOf(QLatin1Char('}'));
    // A "{" with no "}" anywhere gives an empty left part.
    if (close < 0)
        return QString();
    return sCommand.mid(close + 1);
}

QString JoinCommandParts(const QString& left, const QString& right, const QString& hostFolder)
{
    if (right.isEmpty())
        return sRemoveCC2PathFromMNC(left, hostFolder);
    return sRemoveCC2PathFromMNC(QLatin1Char('{') + right + QLatin1String(";}") + left, hostFolder);
}

QString JoinCommandParts(const QString& left, const QString& right) { return JoinCommandParts(left, right, gsCC2Path); }

bool bSplitsBack(const QString& sCommand, const QString& hostFolder)
{
    // Example: "{r}l" splits into "r" and "l", which join to "{r;}l" and so differ from the
    // command.
    const QString joined = JoinCommandParts(
        sGetLeftClickCommandPart(sCommand), sGetRightClickCommandPart(sCommand, hostFolder), hostFolder);
    return joined == sRemoveCC2PathFromMNC(sCommand, hostFolder);
}

bool bSplitsBack(const QString& sCommand) { return bSplitsBack(sCommand, gsCC2Path); }

QString firstBrace(QStringView part)
{
    // Whichever brace comes first is returned, so "a}{" gives "}".
    for (const QChar c : part)
        if (c == QLatin1Char('{') || c == QLatin1Char('}'))
            return QString(c);
    return QString();
}

QString braceRefusal(const QString& brace)
{
    return QLatin1Char('\'') + brace + QStringLiteral("' cannot be used in a right-click command");
}

QString braceRefusalTitle() { return QStringLiteral("Bad Right-Click Command"); }

}  // namespace modFrmMain
