#include "services/core/filetext.h"

#include "platform/textfile.h"

namespace filetext {

// A box shows each as a blank or as an empty glyph box; in a file's line each would split the
// record, end the file early for the host (SUB was the old end-of-file mark) or be a byte the
// code page leaves undefined, and the C1 controls it lacks would be refused by a box naming a
// character no one can see.
bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

namespace {

// A character that is no text of its own: a control character or a line or paragraph
// separator. Each becomes a blank, what the box then shows and the file holds.
bool showsAsBlank(char16_t c) { return isControl(c) || c == 0x2028 || c == 0x2029; }

// Each character that shows as a blank becomes one, a CR-LF counting as one; with keepLines
// the CR-LF line ends and tabs of a text file stay as they are.
QString blanked(QStringView text, bool keepLines)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!showsAsBlank(c) || (keepLines && c == u'\t')) {
            out.append(QChar(c));
            continue;
        }
        const bool crlf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
        out.append(keepLines && crlf ? QStringLiteral("\r\n") : QStringLiteral(" "));
        if (crlf)
            ++i;
    }
    return out;
}

// The typed text as the files take it: letters typed as a letter and a combining accent
// composed, blanked, and refused whole at the first character the code page lacks.
Entry entry(QStringView typed, bool keepLines)
{
    const QString text = blanked(typed.toString().normalized(QString::NormalizationForm_C), keepLines);
    const QString refused = firstUnheld(text);
    if (!refused.isEmpty())
        return {QString(), refused};
    return {text, QString()};
}

}  // namespace

QString oneLine(QStringView text) { return blanked(text, false); }

QString firstUnheld(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (plat::cp1252Holds(c.unicode()))
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            return text.mid(i, 2).toString();
        return QString(c);
    }
    return QString();
}

Entry enter(QStringView typed) { return entry(typed, false); }

Entry enterLines(QStringView typed) { return entry(typed, true); }

QString named(const QString& character)
{
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                : char32_t(character.isEmpty() ? 0 : character.at(0).unicode());
    const QString point = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    if (character.size() == 1 && isControl(character.at(0).unicode()))
        return QStringLiteral("A control character (") + point + QLatin1Char(')');
    return QLatin1Char('"') + character + QStringLiteral("\" (") + point + QLatin1Char(')');
}

QString codePageText() { return QStringLiteral("only Western European characters (Windows code page 1252)"); }

QString refusalMessage(const QString& character)
{
    return named(character) + QStringLiteral(" cannot be used: the files this text is saved in hold ") + codePageText()
        + QLatin1Char('.');
}

QString refusalTitle() { return QStringLiteral("Bad Character"); }

}  // namespace filetext
