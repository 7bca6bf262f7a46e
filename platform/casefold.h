#pragma once

#include <QString>

namespace plat {

// The text case-folded, exactly as QString::toCaseFolded gives it. Names and lines of a
// host are ASCII nearly always: those are folded here with one pass and no look-up in the
// Unicode tables, and text already in lower case comes back as it is, without a copy.
inline QString foldCase(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype firstUpper = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 128)
            return text.toCaseFolded();
        if (firstUpper < 0 && c >= u'A' && c <= u'Z')
            firstUpper = i;
    }
    if (firstUpper < 0)
        return text;
    QString out(text.constData(), n);
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = firstUpper; i < n; ++i)
        if (w[i] >= u'A' && w[i] <= u'Z')
            w[i] = char16_t(w[i] + 32);
    return out;
}

}  // namespace plat
