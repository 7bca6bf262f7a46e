/*
 * Splits a button command of the form "{" right ";}" left into its right-click and left-click
 * parts, and joins two parts back into that form. Any "|CMENU" command that leaves the right-click
 * reader or the join has the host folder prefix (gsCC2Path plus a backslash) removed.
 */
#include "buttonedit/core/cmdpartscopy.h"

#include "services/core/globals.h"

namespace modFrmMain {

QString sRemoveCC2PathFromMNC(const QString& s)
{
    if (!s.contains(QStringLiteral("|CMENU"), Qt::CaseInsensitive))
        return s;
    const QString prefix = gsCC2Path + QLatin1Char('\\');
    if (gsCC2Path.isEmpty() || !s.contains(prefix, Qt::CaseInsensitive))
        return s;
    QString out = s;
    return out.remove(prefix, Qt::CaseInsensitive);
}

QString sGetRightClickCommandPart(const QString& s)
{
    const qsizetype open = s.indexOf(QLatin1Char('{'));
    if (open < 0)
        return QString();
    QString t = s.mid(open + 1);
    const qsizetype close = t.indexOf(QLatin1Char('}'));
    // A "}" right after the "{" (close 0) gives an empty part, and so does a missing "}". For
    // example, "{}x" yields empty.
    t = close <= 0 ? QString() : t.left(close);
    t = t.trimmed();
    if (t.endsWith(QLatin1Char(';')))
        t.chop(1);
    return sRemoveCC2PathFromMNC(t);
}

QString sGetLeftClickCommandPart(const QString& s)
{
    if (!s.contains(QLatin1Char('{')))
        return s;
    const qsizetype close = s.lastIndexOf(QLatin1Char('}'));
    return close < 0 ? QString() : s.mid(close + 1);
}

QString sJoinCommandParts(const QString& left, const QString& right)
{
    if (right.isEmpty())
        return sRemoveCC2PathFromMNC(left);
    return sRemoveCC2PathFromMNC(QLatin1Char('{') + right + QStringLiteral(";}") + left);
}

}  // namespace modFrmMain
