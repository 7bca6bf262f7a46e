#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The Like operator of the grid's find and filter: "?" one character, "*" any run, "#" one
// digit, "[list]" and "[!list]" one character of (or not of) a list with ranges "a-z";
// everything else stands for itself by character code. A pattern is compiled once and then
// tested against every cell of a column, so the test allocates nothing.
namespace grid {

class LikePattern
{
public:
    // Upper-cased patterns compare letters without regard to case: the pattern is
    // upper-cased here, and each cell character as it is read (one character for one, as
    // the host's upper-casing does, so "ß" stays one character).
    enum class Case { Sensitive, Upper };

    // An invalid pattern (a "[" without its "]", a range written high to low) matches
    // nothing; valid() tells it apart.
    explicit LikePattern(QStringView pattern, Case mode = Case::Upper);
    LikePattern() = default;

    bool valid() const { return m_valid; }
    bool matches(QStringView text) const;

    // "*" + text + "*": a cell containing the text.
    static LikePattern contains(QStringView text, Case mode = Case::Upper);

private:
    enum class Kind : unsigned char { One, Any, Digit, Literal, Set, NotSet };
    struct Element {
        Kind kind = Kind::Literal;
        char16_t ch = 0;
        int setBegin = 0;  // into m_ranges, pairs of low and high
        int setEnd = 0;
    };
    bool acceptsAt(const Element& e, char16_t c) const;
    bool inSet(const Element& e, char16_t c) const;
    bool literalRun() const;

    std::vector<Element> m_elements;
    std::vector<char16_t> m_ranges;
    std::vector<char16_t> m_literal;  // the pattern "*" + literal + "*" kept as one run
    bool m_valid = true;
    bool m_upper = true;
    bool m_containsLiteral = false;
};

// One character upper-cased as the grid's matching does it: one UTF-16 unit for one.
inline char16_t upperUnit(char16_t c)
{
    if (c < 128)
        return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
    return QChar(c).toUpper().unicode();
}

// Trimmed of blanks only, as the host's Trim does (tabs stay).
inline QStringView trimSpaces(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.sliced(b, e - b);
}

}  // namespace grid
