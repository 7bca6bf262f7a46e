#pragma once

#include <QString>

// Text splitters and the button tag field reader and writer. The splitters give "" when
// the delimiter does not occur, never the whole text; every caller relies on that.
namespace modUtil_2 {

QString sGetTextBeforeDelimiterFromLeft(const QString& text, const QString& delimiter);
QString sGetTextAfterDelimiterFromLeft(const QString& text, const QString& delimiter);
QString sGetTextBeforeDelimiterFromRight(const QString& text, const QString& delimiter);
QString sGetTextAfterDelimiterFromRight(const QString& text, const QString& delimiter);

// The value of a tag field: the key (upper-cased) and separator found at their first
// occurrence anywhere in the text, the value running to the first end mark after it.
QString sGetKeyValue(const QString& text, const QString& key, const QString& separator = QStringLiteral(":"),
    const QString& endMark = QStringLiteral(";"));
// The text with the field set to the value, in place; appended when the field is absent.
QString sResetKeyValue(const QString& text, const QString& key, const QString& value,
    const QString& separator = QStringLiteral(":"), const QString& endMark = QStringLiteral(";"));

// The same reader and writer on views, for loops over many tags (sorts, picture loads):
// keySep is the key as it stands in the tag with its separator ("KEY:"); the value is a
// view into text, valid while text is unchanged.
QStringView fieldValue(QStringView text, QStringView keySep, QChar endMark);
void setFieldValue(QString& text, QStringView keySep, QStringView value, QChar endMark);

// Both leave the argument trimmed of spaces.
QString sStripString(QString& text, const QString& remove);
QString sStripAllChar(QString& text, const QString& character);

// The end mark of a field: a backtick for CMD (commands hold ";"), ";" for every other.
QString endMarkFor(const QString& key);
// Shorthands for the main program's tags.
QString tagValue(const QString& tag, const QString& key);
QString setTagValue(const QString& tag, const QString& key, const QString& value);

}  // namespace modUtil_2
