#include "services/core/filetext.h"

#include "platform/textfile.h"

namespace filetext {

namespace {

bool breaksTheLine(char16_t c)
{
    switch (c) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\t':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString oneLine(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!breaksTheLine(c)) {
            out.append(QChar(c));
            continue;
        }
        out.append(QLatin1Char(' '));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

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

Entry enter(QStringView typed)
{
    const QString text = oneLine(typed.toString().normalized(QString::NormalizationForm_C));
    const QString refused = firstUnheld(text);
    if (!refused.isEmpty())
        return {QString(), refused};
    return {text, QString()};
}

QString refusalMessage(const QString& character)
{
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                                                : char32_t(character.isEmpty() ? 0 : character.at(0).unicode());
    const QString point = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('"') + character + QStringLiteral("\" (") + point
        + QStringLiteral(") cannot be used: the files this text is saved in hold only Western European characters "
                         "(Windows code page 1252).");
}

QString refusalTitle() { return QStringLiteral("Bad Character"); }

}  // namespace filetext
