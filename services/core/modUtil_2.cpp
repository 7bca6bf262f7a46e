/*
 * Reads and writes text around delimiters and walks button-tag fields by position. nextField finds
 * one field at a time; findField chains it to locate a named field or the point where a new one
 * would go, and valueEnd picks where that field's value stops. fieldValue and setFieldValue build
 * on these, and sGetKeyValue and sResetKeyValue wrap them for QString callers. The strip helpers
 * trim their argument in place before removing text from it.
 */
#include "services/core/modUtil_2.h"

#include "services/core/vbruntime.h"

namespace modUtil_2 {

QString sGetTextBeforeDelimiterFromLeft(const QString& text, const QString& delimiter)
{
    if (delimiter.isEmpty())
        return QString();
    const qsizetype p = text.indexOf(delimiter);
    // A delimiter at index 0 also gives "", since nothing stands before it.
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

QStringView afterFirst(QStringView text, QChar delimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    return at < 0 ? QStringView() : text.mid(at + 1);
}

QStringView beforeFirst(QStringView text, QChar delimiter)
{
    const qsizetype at = text.indexOf(delimiter);
    return at < 0 ? QStringView() : text.left(at);
}

// The name is compared exactly, so "cmd" or "Cmd" is closed by ";" like any other field.
QChar ownEndMark(QStringView name) { return name == u"CMD" ? QLatin1Char('`') : QLatin1Char(';'); }

bool nextField(QStringView text, qsizetype from, QChar separator, TagField& out)
{
    const qsizetype n = text.size();
    qsizetype p = from;
    while (p < n) {
        qsizetype c = p;
        for (; c < n; ++c) {
            const QChar ch = text[c];
            // The scan stops at either end mark as well as at the separator, so text that reaches
            // ";" or "`" first cannot be a field name.
            if (ch == separator || ch == u';' || ch == u'`')
                break;
        }
        if (c == n)
            break;
        if (text[c] != separator) {
            // The walk goes on just past that end mark, the next place where a field may start.
            p = c + 1;
            continue;
        }
        out.start = p;
        out.valueStart = c + 1;
        // The value runs to the name's own end mark, even past other marks. For
        // "NAME:val;CMD:ZOOM;ORTHO`", the walk from 9 finds ":" at 12, so "CMD" looks for a
        // backtick from 13, finds it at 23, and the value is "ZOOM;ORTHO".
        out.end = text.indexOf(ownEndMark(text.mid(p, c - p)), c + 1);
        out.next = out.end < 0 ? n : out.end + 1;
        return true;
    }
    // Where a field added to the text goes: before a tail that holds none.
    out.start = p;
    out.valueStart = out.end = -1;
    out.next = n;
    return false;
}

namespace {

// The field named key, or where one added would go (found false).
struct KeyField {
    bool found = false;
    TagField field;
};

KeyField findField(QStringView text, QStringView key, QChar separator)
{
    KeyField k;
    qsizetype p = 0;
    while (nextField(text, p, separator, k.field)) {
        const TagField& f = k.field;
        // The name is the text from start up to the separator, compared with the key case by case.
        if (QStringView(text).mid(f.start, f.valueStart - 1 - f.start) == key) {
            k.found = true;
            return k;
        }
        // An unmatched field without an end mark stops the search, and its start is where an added
        // field is inserted, ahead of it.
        if (f.end < 0)
            return k;
        p = f.next;
    }
    return k;
}

// The end of the value of a field found: its own end mark, or the first of another asked for.
qsizetype valueEnd(QStringView text, const TagField& f, QStringView key, QChar endMark)
{
    // When another end mark is asked for, its first occurrence after the separator ends the value;
    // a CMD value read up to ";" gives "ZOOM" from the example above.
    return endMark == ownEndMark(key) ? f.end : text.indexOf(endMark, f.valueStart);
}

}  // namespace

QStringView fieldValue(QStringView text, QStringView key, QChar separator, QChar endMark)
{
    if (key.isEmpty())
        return {};
    const KeyField k = findField(text, key, separator);
    if (!k.found)
        return {};
    const qsizetype e = valueEnd(text, k.field, key, endMark);
    // An end of -1 (no mark follows) and an empty value both give an empty view.
    return e <= k.field.valueStart ? QStringView() : text.mid(k.field.valueStart, e - k.field.valueStart);
}

void setFieldValue(QString& text, QStringView key, QStringView value, QChar separator, QChar endMark)
{
    // Empty text skips the walk, and the default field's start of 0 makes the new field the whole
    // text.
    const KeyField k = text.isEmpty() ? KeyField() : findField(text, key, separator);
    if (!k.found) {
        QString field;
        field.reserve(key.size() + value.size() + 2);
        field.append(key).append(separator).append(value).append(endMark);
        // The new field is inserted at the start that findField left: after the last whole field,
        // or ahead of an unterminated one.
        text.insert(k.field.start, field);
        return;
    }
    const qsizetype start = k.field.valueStart;
    const qsizetype e = valueEnd(text, k.field, key, endMark);
    if (e < 0) {
        // With no end mark after the value, everything from the value's start is dropped, and the
        // new value is written and closed.
        text.truncate(start);
        text.append(value).append(endMark);
        return;
    }
    text.replace(start, e - start, value.data(), value.size());
}

QString sGetKeyValue(const QString& text, const QString& key, const QString& separator, const QString& endMark)
{
    if (text.isEmpty() || separator.isEmpty() || endMark.isEmpty())
        return QString();
    // Only the first character of the separator and of the end mark is used; the key is
    // upper-cased here but not in sResetKeyValue.
    return fieldValue(text, key.toUpper(), separator.front(), endMark.front()).toString();
}

QString sResetKeyValue(
    const QString& text, const QString& key, const QString& value, const QString& separator, const QString& endMark)
{
    if (separator.isEmpty() || endMark.isEmpty())
        return text.isEmpty() ? key + separator + value + endMark : text;
    QString out = text;
    setFieldValue(out, key, value, separator.front(), endMark.front());
    return out;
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
    // Matches are removed left to right without overlap: removing "aa" from "aaa" leaves "a".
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
    // Only the first character of the argument is removed; any others are ignored.
    const QChar c = character.at(0);
    QString out;
    out.reserve(text.size());
    for (QChar ch : std::as_const(text))
        if (ch != c)
            out.append(ch);
    return out;
}

}  // namespace modUtil_2
