/*
 * Compiles a Like pattern into a list of one-character elements, with bracket lists stored as
 * shared low/high pairs, and then tests texts against it. In Upper mode the pattern is folded once
 * here and each text unit is folded as it is read, both through upperUnit. A pattern of the form
 * star, literals, star is also kept as one literal run and matched by a direct substring scan.
 * Every other pattern goes through the star-backtracking loop. An invalid pattern keeps no
 * elements and matches nothing.
 */
#include "grid/core/likepattern.h"

namespace grid {

LikePattern::LikePattern(QStringView pattern, Case mode) : m_upper(mode == Case::Upper)
{
    const auto unit = [this](QChar c) { return m_upper ? upperUnit(c.unicode()) : c.unicode(); };
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = unit(pattern.at(i));
        Element e;
        if (c == u'?') {
            e.kind = Kind::One;
        } else if (c == u'*') {
            // A run of stars is one star.
            if (!m_elements.empty() && m_elements.back().kind == Kind::Any)
                continue;
            e.kind = Kind::Any;
        } else if (c == u'#') {
            e.kind = Kind::Digit;
        } else if (c == u'[') {
            // The first "]" after the "[" closes the list, so a "[" inside a list is a plain
            // member and a "]" can never be one.
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                m_valid = false;
                break;
            }
            // "[]" stands for the empty text: it takes no character.
            if (close == i + 1) {
                i = close;
                continue;
            }
            qsizetype j = i + 1;
            e.kind = Kind::Set;
            // "[!]" leaves a NotSet with no ranges, which accepts any one character.
            if (unit(pattern.at(j)) == u'!') {
                e.kind = Kind::NotSet;
                ++j;
            }
            e.setBegin = int(m_ranges.size());
            while (j < close) {
                const char16_t lo = unit(pattern.at(j));
                // A "-" between two characters makes a range; at either end it is itself.
                if (j + 2 < close && pattern.at(j + 1) == QLatin1Char('-')) {
                    const char16_t hi = unit(pattern.at(j + 2));
                    // The check runs on folded units, so in Upper mode "[Z-a]" becomes Z to A and
                    // is refused, though it is valid when case-sensitive.
                    if (hi < lo) {
                        m_valid = false;
                        break;
                    }
                    // A single member is stored as the range lo..lo, so inSet only ever tests
                    // pairs.
                    m_ranges.push_back(lo);
                    m_ranges.push_back(hi);
                    j += 3;
                } else {
                    m_ranges.push_back(lo);
                    m_ranges.push_back(lo);
                    ++j;
                }
            }
            if (!m_valid)
                break;
            e.setEnd = int(m_ranges.size());
            i = close;
        } else {
            e.kind = Kind::Literal;
            e.ch = c;
        }
        m_elements.push_back(e);
    }
    // With the elements cleared and m_valid false, matches returns false for every text.
    if (!m_valid) {
        m_elements.clear();
        m_ranges.clear();
        return;
    }
    // "*literal*", the shape of every contains-search, is a substring search.
    if (m_elements.size() >= 2 && m_elements.front().kind == Kind::Any && m_elements.back().kind == Kind::Any) {
        m_containsLiteral = true;
        for (std::size_t k = 1; k + 1 < m_elements.size(); ++k) {
            if (m_elements[k].kind != Kind::Literal) {
                m_containsLiteral = false;
                break;
            }
            m_literal.push_back(m_elements[k].ch);
        }
        if (!m_containsLiteral)
            m_literal.clear();
    }
}

LikePattern LikePattern::contains(QStringView text, Case mode)
{
    QString p;
    // The text is not escaped, so its own ?, *, # and [ keep their pattern meaning; that is why a
    // search text can be an invalid pattern and callers check valid().
    p.reserve(text.size() + 2);
    p += QLatin1Char('*');
    p += text;
    p += QLatin1Char('*');
    return LikePattern(p, mode);
}

bool LikePattern::inSet(const Element& e, char16_t c) const
{
    // setBegin..setEnd spans whole pairs, hence the step of 2.
    for (int k = e.setBegin; k < e.setEnd; k += 2) {
        if (c >= m_ranges[std::size_t(k)] && c <= m_ranges[std::size_t(k) + 1])
            return true;
    }
    return false;
}

bool LikePattern::acceptsAt(const Element& e, char16_t c) const
{
    switch (e.kind) {
    case Kind::One:
        return true;
    case Kind::Digit:
        return c >= u'0' && c <= u'9';
    case Kind::Literal:
        return e.ch == c;
    case Kind::Set:
        return inSet(e, c);
    case Kind::NotSet:
        return !inSet(e, c);
    // matches handles Any itself before it calls acceptsAt, so this case is never reached from
    // there.
    case Kind::Any:
        break;
    }
    return false;
}

bool LikePattern::matches(QStringView text) const
{
    if (!m_valid)
        return false;
    // QChar and char16_t are both one UTF-16 unit, so the view's data can be read as units
    // directly.
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    const auto unit = [this, s](qsizetype i) { return m_upper ? upperUnit(s[i]) : s[i]; };

    if (m_containsLiteral) {
        const qsizetype m = qsizetype(m_literal.size());
        if (m == 0)
            return true;
        const char16_t first = m_literal.front();
        // Only start positions that leave room for the whole literal are tried; the text is folded
        // unit by unit and never copied.
        for (qsizetype i = 0; i + m <= n; ++i) {
            if (unit(i) != first)
                continue;
            qsizetype k = 1;
            while (k < m && unit(i + k) == m_literal[std::size_t(k)])
                ++k;
            if (k == m)
                return true;
        }
        return false;
    }

    // Every element but "*" takes exactly one character, so going back to the last "*" is
    // enough: the match stays linear in practice and never explodes.
    const std::size_t pn = m_elements.size();
    std::size_t pi = 0;
    qsizetype si = 0;
    // pn + 1 marks "no star seen yet", which makes a mismatch fail at once.
    std::size_t starP = pn + 1;
    qsizetype starS = 0;
    while (si < n) {
        if (pi < pn && m_elements[pi].kind == Kind::Any) {
            // Remembers the element after the star and the text position where the star started
            // taking characters.
            starP = ++pi;
            starS = si;
        } else if (pi < pn && acceptsAt(m_elements[pi], unit(si))) {
            ++pi;
            ++si;
        } else if (starP <= pn) {
            pi = starP;
            si = ++starS;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "abc*" matches "abc" and "*" matches an empty text.
    while (pi < pn && m_elements[pi].kind == Kind::Any)
        ++pi;
    return pi == pn;
}

}  // namespace grid
