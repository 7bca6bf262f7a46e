/*
 * Serializes an rtf::Document as RTF bytes in code page 1252. A first pass over every run gathers
 * the fonts and colours for the header's tables, numbered by first appearance. A second pass
 * writes each paragraph's formatting words and then its runs, and it only looks up indexes that
 * the first pass already made.
 */
#include "services/rtf.h"

#include "platform/textfile.h"

#include <cmath>

namespace rtf {
namespace {

const QString kDefaultFont = QStringLiteral("Arial");

// Text in code page 1252: ASCII as it is, the specials escaped, the rest of the code page
// as "\'hh" and everything beyond it as "\uN?" (one per UTF-16 unit, as the format counts).
void appendText(QByteArray& out, const QString& text)
{
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case '\\':
            out += "\\\\";
            continue;
        case '{':
            out += "\\{";
            continue;
        case '}':
            out += "\\}";
            continue;
        case '\t':
            out += "\\tab ";
            continue;
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        default:
            break;
        }
        if (c < 0x20)
            continue;  // control characters have no place in the text
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // Characters that code page 1252 holds, as plat::toCp1252's lossless flag reports, go out
        // as a hex byte.
        bool lossless = false;
        const QByteArray b = plat::toCp1252(QString(qc), &lossless);
        if (lossless) {
            out += "\\'" + b.toHex();
            continue;
        }
        out += "\\u" + QByteArray::number(qint16(c)) + '?';
    }
}

// Returns a 1-based index because the colour table opens with an empty entry: the first colour
// listed is 1, and asking for it again returns 1. A colour not yet listed is appended. Colours
// compare by rgb(), so alpha is ignored.
int indexOf(QList<QColor>& colors, const QColor& c)
{
    for (qsizetype i = 0; i < colors.size(); ++i)
        if (colors.at(i).rgb() == c.rgb())
            return int(i) + 1;
    colors.append(c);
    return int(colors.size());
}

QByteArray num(int n) { return QByteArray::number(n); }

}  // namespace

QByteArray write(const Document& doc)
{
    QStringList fonts;
    QList<QColor> colors;
    for (const Paragraph& p : doc.paragraphs)
        for (const Run& r : p.runs) {
            if (!r.format.font.isEmpty() && !fonts.contains(r.format.font))
                fonts.append(r.format.font);
            if (r.format.color.isValid())
                indexOf(colors, r.format.color);
        }
    // With no named font, Arial becomes font 0, so \deff0 and each run's \f0 name a real entry.
    if (fonts.isEmpty())
        fonts.append(kDefaultFont);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + num(int(i)) + "\\fnil\\fcharset0 ";
        // A semicolon ends a font-table entry, so any semicolon inside a name is dropped.
        appendText(out, QString(fonts.at(i)).remove(QLatin1Char(';')));
        out += ";}";
    }
    out += "}\r\n";
    if (!colors.isEmpty()) {
        out += "{\\colortbl ;";
        for (const QColor& c : colors)
            out += "\\red" + num(c.red()) + "\\green" + num(c.green()) + "\\blue" + num(c.blue()) + ';';
        out += "}\r\n";
    }

    for (qsizetype i = 0; i < doc.paragraphs.size(); ++i) {
        const Paragraph& p = doc.paragraphs.at(i);
        // \par only separates paragraphs, so none follows the last one; \pard then resets
        // paragraph formatting before this paragraph's own words.
        if (i > 0)
            out += "\\par\r\n";
        out += "\\pard";
        switch (p.align) {
        case Align::Left:
            break;
        case Align::Center:
            out += "\\qc";
            break;
        case Align::Right:
            out += "\\qr";
            break;
        case Align::Justify:
            out += "\\qj";
            break;
        }
        if (p.leftIndent != 0)
            out += "\\li" + num(p.leftIndent);
        if (p.rightIndent != 0)
            out += "\\ri" + num(p.rightIndent);
        if (p.firstIndent != 0)
            out += "\\fi" + num(p.firstIndent);
        for (const Run& r : p.runs) {
            const CharFormat& f = r.format;
            // \plain resets character formatting so a run inherits no flags from the one before
            // it. A run with no font uses font 0; every named font was collected above, so indexOf
            // finds it.
            out += "\\plain\\f" + num(f.font.isEmpty() ? 0 : int(fonts.indexOf(f.font)));
            if (f.pointSize > 0)
                out += "\\fs" + num(qBound(1, int(std::lround(f.pointSize * 2)), 3276));
            if (f.bold)
                out += "\\b";
            if (f.italic)
                out += "\\i";
            if (f.underline)
                out += "\\ul";
            if (f.strike)
                out += "\\strike";
            if (f.color.isValid())
                out += "\\cf" + num(indexOf(colors, f.color));
            // The space ends the last control word so that the text after it is not read as part
            // of that word.
            out += ' ';
            appendText(out, r.text);
        }
    }
    out += "}\r\n";
    return out;
}

}  // namespace rtf
