#pragma once

#include <QString>

// Text splitters and the key-value field reader and writer. The splitters give "" when
// the delimiter does not occur, never the whole text; every caller relies on that.
namespace modUtil_2 {

QString sGetTextBeforeDelimiterFromLeft(const QString& text, const QString& delimiter);
QString sGetTextAfterDelimiterFromLeft(const QString& text, const QString& delimiter);
QString sGetTextBeforeDelimiterFromRight(const QString& text, const QString& delimiter);
QString sGetTextAfterDelimiterFromRight(const QString& text, const QString& delimiter);
// The text after and before the first delimiter character, on views, for the line cutters;
// empty when it does not occur.
QStringView afterFirst(QStringView text, QChar delimiter);
QStringView beforeFirst(QStringView text, QChar delimiter);

// The fields of a button tag, "NAME:value;" one after another, with a command ended by a
// backtick instead ("CMD:ZOOM;ORTHO`"). A field is found only where one starts: at the
// text's start or right after the previous field's end mark, never inside another field's
// name or value, so a tooltip "see CMD:x" cannot stand for the command. Text at a field's
// start that reaches an end mark before any separator is no field and is passed over; the
// walk ends at a field whose end mark is missing. Values are taken as they stand in the
// tag: a ButtonTag reads and writes them, and keeps every value free of its end mark.

// The value of the field named key (upper-cased), up to the first end mark after it; ""
// when the field is absent or no end mark follows it. The separator is one character.
QString sGetKeyValue(const QString& text, const QString& key, const QString& separator = QStringLiteral(":"),
    const QString& endMark = QStringLiteral(";"));
// The text with the field named key (as given) set to the value, in place; a field the text
// lacks is added after its last whole field.
QString sResetKeyValue(const QString& text, const QString& key, const QString& value,
    const QString& separator = QStringLiteral(":"), const QString& endMark = QStringLiteral(";"));

// One field as the walk finds it, by positions in the text.
struct TagField {
    qsizetype start = 0;  // the name's first character
    qsizetype valueStart = 0;  // after the separator
    qsizetype end = -1;  // the end mark; -1 when none follows
    qsizetype next = 0;  // where the next field would start
};
// The first field at or after from, a field start; false when no field starts there (the
// rest is a tail without one, or empty). A field without its end mark is given, with end
// -1, and ends the walk.
bool nextField(QStringView text, qsizetype from, QChar separator, TagField& out);
// The end mark that closes a field of that name: a backtick after CMD, ";" after any other.
QChar ownEndMark(QStringView name);

// The same reader and writer on views, for loops over many tags (sorts, picture loads): the
// value is a view into text, valid while text is unchanged.
QStringView fieldValue(QStringView text, QStringView key, QChar separator, QChar endMark);
void setFieldValue(QString& text, QStringView key, QStringView value, QChar separator, QChar endMark);

// Both leave the argument trimmed of spaces.
QString sStripString(QString& text, const QString& remove);
QString sStripAllChar(QString& text, const QString& character);

}  // namespace modUtil_2
