/*
 * Converts between the parsed RTF model (paragraphs of formatted runs) and a QTextDocument in both
 * directions, turning indents between twips and document pixels at 15 twips each. setText sends
 * text that looks like RTF through parse and toTextDocument, and loads anything else as plain
 * text. plainText flattens a document into lines joined by vb::vbCrLf. fromTextDocument fills in
 * the document's default font wherever a fragment leaves the family or size unset, so every run it
 * returns names both.
 */
#include "services/rtf.h"
#include "services/core/vbruntime.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace rtf {
namespace {

// Document pixels are 1/96 inch.
constexpr double kTwipsPerDocPixel = 15.0;

QTextBlockFormat blockFormat(const Paragraph& p)
{
    QTextBlockFormat f;
    switch (p.align) {
    case Align::Left:
        f.setAlignment(Qt::AlignLeft);
        break;
    case Align::Center:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case Align::Right:
        f.setAlignment(Qt::AlignRight);
        break;
    case Align::Justify:
        f.setAlignment(Qt::AlignJustify);
        break;
    }
    // Twips become pixels by dividing by 15: a 720-twip indent is 48 pixels.
    f.setLeftMargin(p.leftIndent / kTwipsPerDocPixel);
    f.setRightMargin(p.rightIndent / kTwipsPerDocPixel);
    f.setTextIndent(p.firstIndent / kTwipsPerDocPixel);
    return f;
}

QTextCharFormat charFormat(const CharFormat& c)
{
    QTextCharFormat f;
    if (!c.font.isEmpty())
        f.setFontFamilies(QStringList{c.font});
    if (c.pointSize > 0)
        f.setFontPointSize(c.pointSize);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.color.isValid())
        f.setForeground(c.color);
    return f;
}

// Rounds to whole twips, with halves going away from zero: 10.3 pixels is 154.5 twips and is
// stored as 155.
int twips(double pixels) { return int(std::lround(pixels * kTwipsPerDocPixel)); }

}  // namespace

void toTextDocument(const Document& doc, QTextDocument& out)
{
    out.clear();
    QTextCursor cursor(&out);
    // One edit block makes the whole load a single undo step.
    cursor.beginEditBlock();
    bool first = true;
    for (const Paragraph& p : doc.paragraphs) {
        const QTextCharFormat start = p.runs.isEmpty() ? QTextCharFormat() : charFormat(p.runs.first().format);
        // A cleared document still holds one empty block, so the first paragraph takes it over
        // instead of inserting a new one; otherwise the result would start with an empty line. Its
        // block character format is set by hand, as insertBlock does for the later paragraphs, so
        // an empty paragraph keeps its first run's font.
        if (first)
            cursor.setBlockFormat(blockFormat(p));
        else
            cursor.insertBlock(blockFormat(p), start);
        if (first)
            cursor.setBlockCharFormat(start);
        first = false;
        for (const Run& r : p.runs)
            cursor.insertText(r.text, charFormat(r.format));
    }
    cursor.endEditBlock();
}

Document fromTextDocument(const QTextDocument& doc)
{
    Document out;
    const QFont base = doc.defaultFont();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        const QTextBlockFormat bf = block.blockFormat();
        const Qt::Alignment a = bf.alignment();
        // HCenter is tested first; a block with none of these flags keeps the Paragraph's default
        // alignment.
        if (a & Qt::AlignHCenter)
            p.align = Align::Center;
        else if (a & Qt::AlignJustify)
            p.align = Align::Justify;
        else if (a & Qt::AlignRight)
            p.align = Align::Right;
        p.leftIndent = twips(bf.leftMargin());
        p.rightIndent = twips(bf.rightMargin());
        p.firstIndent = twips(bf.textIndent());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            QString text = frag.text();
            // Object placeholders carry no text of their own, and a fragment made only of them is
            // skipped.
            text.remove(QChar::ObjectReplacementCharacter);
            if (text.isEmpty())
                continue;
            const QTextCharFormat cf = frag.charFormat();
            CharFormat f;
            const QStringList families = cf.fontFamilies().toStringList();
            f.font = !families.isEmpty() && !families.first().isEmpty() ? families.first() : base.family();
            f.pointSize = cf.fontPointSize() > 0 ? cf.fontPointSize() : base.pointSizeF();
            // DemiBold and heavier count as bold, so a semibold face comes back as bold.
            f.bold = cf.fontWeight() >= QFont::DemiBold;
            f.italic = cf.fontItalic();
            f.underline = cf.fontUnderline();
            f.strike = cf.fontStrikeOut();
            if (cf.foreground().style() != Qt::NoBrush)
                f.color = cf.foreground().color();
            // Neighbouring fragments with equal formats merge into one run.
            if (!p.runs.isEmpty() && p.runs.last().format == f)
                p.runs.last().text += text;
            else
                p.runs.append(Run{text, f});
        }
        out.paragraphs.append(p);
    }
    if (out.paragraphs.isEmpty())
        out.paragraphs.append(Paragraph{});
    return out;
}

void setText(QTextDocument& out, const QString& text)
{
    if (looksLikeRtf(text))
        toTextDocument(parse(text), out);
    else
        out.setPlainText(text);
}

QString plainText(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        lines.append(block.text().replace(QChar(0x2028), vb::vbCrLf).remove(QChar::ObjectReplacementCharacter));
    return lines.join(vb::vbCrLf);
}

}  // namespace rtf
