#include "services/core/modUtil_2.h"

#include "services/core/vbruntime.h"

namespace modUtil_2 {

QString sGetTextBeforeDelimiterFromLeft(const QString& text, const QString& delimiter)
{
    if (delimiter.isEmpty())
        return QString();
    const qsizetype p = text.indexOf(delimiter);
    return p <= 0 ? QString() : text.left(p);
}

QString sGetTextAfterDelimiterFromLeft(const QString& text, const QString& delimiter)
{
    if (delimiter.isEmpty())
        return QString();
    const qsizetype p = text.indexOf(delimiter);
    return p < 0 ? QString() : text.mid(p + delimiter.size());
}

QString sGetTextBeforeDelimiterFromRight(const QString& text, const QString& delimiter)
{
    if (delimiter.isEmpty())
        return QString();
    const qsizetype p = text.lastIndexOf(delimiter);
    return p <= 0 ? QString() : text.left(p);
}

QString sGetTextAfterDelimiterFromRight(const QString& text, const QString& delimiter)
{
    if (delimiter.isEmpty())
        return QString();
    const qsizetype p = text.lastIndexOf(delimiter);
    return p < 0 ? QString() : text.mid(p + delimiter.size());
}

QString sGetKeyValue(const QString& text, const QString& key, const QString& separator, const QString& endMark)
{
    if (text.isEmpty())
        return QString();
    const QString k = key.toUpper();
    const qsizetype p = text.indexOf(k + separator);
    if (p < 0)
        return QString();
    // The separator counts as one character, as every caller passes one.
    const QString rest = text.mid(p + k.size() + 1);
    return sGetTextBeforeDelimiterFromLeft(rest, endMark);
}

QString sResetKeyValue(
    const QString& text, const QString& key, const QString& value, const QString& separator, const QString& endMark)
{
    const QString field = key + separator + value + endMark;
    if (text.isEmpty())
        return field;
    const qsizetype p = text.indexOf(key + separator);
    if (p < 0)
        return text + field;
    const qsizetype end = endMark.isEmpty() ? -1 : text.indexOf(endMark, p);
    // Without an end mark after the key the old value runs to the end of the text and
    // is replaced as a whole.
    const QString tail = end < 0 ? QString() : text.mid(end + endMark.size());
    return text.left(p) + field + tail;
}

namespace {

// The first occurrence of a field name: its first letter found by the fast character
// search, then the rest compared.
qsizetype findKey(QStringView text, QStringView keySep)
{
    if (keySep.isEmpty())
        return -1;
    const QChar first = keySep.front();
    for (qsizetype p = text.indexOf(first); p >= 0; p = text.indexOf(first, p + 1))
        if (text.mid(p).startsWith(keySep))
            return p;
    return -1;
}

}  // namespace

QStringView fieldValue(QStringView text, QStringView keySep, QChar endMark)
{
    const qsizetype p = findKey(text, keySep);
    if (p < 0)
        return {};
    const QStringView rest = text.mid(p + keySep.size());
    const qsizetype e = rest.indexOf(endMark);
    return e <= 0 ? QStringView() : rest.left(e);
}

void setFieldValue(QString& text, QStringView keySep, QStringView value, QChar endMark)
{
    const qsizetype p = text.isEmpty() ? -1 : findKey(text, keySep);
    if (p < 0) {
        text.append(keySep).append(value).append(endMark);
        return;
    }
    const qsizetype start = p + keySep.size();
    const qsizetype e = text.indexOf(endMark, p);
    if (e < 0) {
        text.truncate(start);
        text.append(value).append(endMark);
        return;
    }
    text.replace(start, e - start, value.data(), value.size());
}

QString sStripString(QString& text, const QString& remove)
{
    text = vb::trim(text);
    if (text.isEmpty())
        return QString();
    if (remove.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    qsizetype hit;
    while ((hit = text.indexOf(remove, from)) >= 0) {
        out += QStringView(text).mid(from, hit - from);
        from = hit + remove.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

QString sStripAllChar(QString& text, const QString& character)
{
    text = vb::trim(text);
    if (text.isEmpty())
        return QString();
    if (character.isEmpty())
        return text;
    const QChar c = character.at(0);
    QString out;
    out.reserve(text.size());
    for (QChar ch : std::as_const(text))
        if (ch != c)
            out.append(ch);
    return out;
}

QString endMarkFor(const QString& key)
{
    return key.compare(QLatin1String("CMD"), Qt::CaseInsensitive) == 0 ? QStringLiteral("`") : QStringLiteral(";");
}

QString tagValue(const QString& tag, const QString& key)
{
    return sGetKeyValue(tag, key, QStringLiteral(":"), endMarkFor(key));
}

QString setTagValue(const QString& tag, const QString& key, const QString& value)
{
    return sResetKeyValue(tag, key, value, QStringLiteral(":"), endMarkFor(key));
}

}  // namespace modUtil_2
