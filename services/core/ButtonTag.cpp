/*
 * Turns a field value into the form a button tag stores, turns it back, and writes fields into tag
 * text. A value that holds its field's end mark or the escape character has each such character
 * replaced by the escape plus a letter. unescaped reverses this. setIn and appendTo skip the
 * rewrite when storedAsItStands finds nothing to escape.
 */
#include "services/core/ButtonTag.h"

namespace {

// The escape and what follows it for each character it stands for.
constexpr char16_t kEscape = 0xE000;
constexpr char16_t kForSemicolon = u's';
constexpr char16_t kForBacktick = u'b';
constexpr char16_t kForEscape = u'e';

// Whether a value is stored as it stands: it holds neither its end mark nor the escape.
bool storedAsItStands(char16_t end, QStringView value)
{
    for (const QChar c : value)
        if (c.unicode() == end || c.unicode() == kEscape)
            return false;
    return true;
}

}  // namespace

QChar ButtonTag::endOf(QStringView key)
{
    return key.compare(u"CMD", Qt::CaseInsensitive) == 0 ? QLatin1Char('`') : QLatin1Char(';');
}

QString ButtonTag::stored(QStringView key, QStringView value)
{
    const char16_t end = endOf(key).unicode();
    if (storedAsItStands(end, value))
        return value.toString();
    QString out;
    // Each character becomes at most two, so twice the size lets the loop append without growing.
    out.reserve(value.size() * 2);
    for (const QChar c : value) {
        if (c.unicode() == end)
            out.append(QChar(kEscape)).append(QChar(end == u';' ? kForSemicolon : kForBacktick));
        else if (c.unicode() == kEscape)
            out.append(QChar(kEscape)).append(QChar(kForEscape));
        else
            out.append(c);
    }
    return out;
}

QString ButtonTag::unescaped(QStringView stored)
{
    qsizetype at = stored.indexOf(QChar(kEscape));
    if (at < 0)
        return stored.toString();
    QString out;
    out.reserve(stored.size());
    qsizetype from = 0;
    // Walks from escape to escape, copying the plain run before each one; an escape in the last
    // place ends the loop and is kept by the final append. Example: "a", escape, "s", "b" gives
    // "a;b", with from moving from 0 to 3.
    for (; at >= 0 && at + 1 < stored.size(); at = stored.indexOf(QChar(kEscape), from)) {
        char16_t plain = 0;
        switch (stored[at + 1].unicode()) {
        case kForSemicolon:
            plain = u';';
            break;
        case kForBacktick:
            plain = u'`';
            break;
        case kForEscape:
            plain = kEscape;
            break;
        default:
            break;
        }
        // An escape that stands for nothing (none is written so) is kept as it is.
        if (!plain) {
            // Copies up to and including the escape and resumes right after it, so the character
            // that follows is copied as ordinary text.
            out.append(stored.mid(from, at + 1 - from));
            from = at + 1;
            continue;
        }
        out.append(stored.mid(from, at - from)).append(QChar(plain));
        from = at + 2;
    }
    out.append(stored.mid(from));
    return out;
}

void ButtonTag::setIn(QString& text, QStringView key, QStringView value)
{
    // Checked here so that a plain value goes in as a view, without the copy that stored would
    // build.
    if (storedAsItStands(endOf(key).unicode(), value))
        setStoredIn(text, key, value);
    else
        setStoredIn(text, key, stored(key, value));
}

void ButtonTag::appendTo(QString& text, QStringView key, QStringView value)
{
    const QChar end = endOf(key);
    text.append(key).append(kSeparator);
    if (storedAsItStands(end.unicode(), value))
        text.append(value);
    else
        text.append(stored(key, value));
    text.append(end);
}
