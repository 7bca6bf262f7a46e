#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

class QTextDocument;

// Rich text as the message window and the help topics carry it. Qt reads no RTF, so this is
// our own reader and writer of the part of RTF that word processors put into such texts:
// groups, font and colour tables, character and paragraph formatting, code-page bytes and
// Unicode characters. Anything else is skipped. The reader never fails: broken input gives
// whatever text could be recovered.
namespace rtf {

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QString font;  // empty: the reader's default
    double pointSize = 0;  // 0: the reader's default
    QColor color;  // invalid: automatic colour

    bool operator==(const CharFormat&) const = default;
};

struct Run {
    QString text;  // tabs as "\t", line breaks inside a paragraph as U+2028
    CharFormat format;
};

enum class Align { Left, Center, Right, Justify };

struct Paragraph {
    Align align = Align::Left;
    int leftIndent = 0;  // twips
    int rightIndent = 0;
    int firstIndent = 0;
    QList<Run> runs;

    QString text() const;
};

// Always at least one paragraph.
struct Document {
    QList<Paragraph> paragraphs;

    // The paragraphs' text joined by lineEnd; line breaks inside a paragraph become lineEnd
    // too.
    QString plainText(const QString& lineEnd = QStringLiteral("\r\n")) const;
};

// True when the text (after leading white space) opens an RTF group: "{\rtf".
bool looksLikeRtf(QStringView text);
bool looksLikeRtf(const QByteArray& bytes);

// Bytes as a file holds them: bytes above 127 are in the document's code page.
Document parse(const QByteArray& rtf);
// A text handed over as a string: characters above 127 are taken as they are.
Document parse(QStringView rtf);

// RTF of the document in code page 1252, with \u for what that code page lacks.
QByteArray write(const Document& doc);

// Between the model and Qt's text document. Indents use 15 twips per document pixel.
void toTextDocument(const Document& doc, QTextDocument& out);
Document fromTextDocument(const QTextDocument& doc);

// Fills a text document from a text that is RTF, or else plain text.
void setText(QTextDocument& out, const QString& text);
// The document's text with CR-LF line ends, as a plain-text file holds it.
QString plainText(const QTextDocument& doc);

}  // namespace rtf
