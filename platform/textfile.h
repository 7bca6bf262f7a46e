#pragma once

#include "platform/fileops.h"
#include "platform/vberror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The host's text files (menu files, lists, the settings file, the log) are Windows-1252
// with CR-LF line ends. Every byte value maps to one character and back, so a line the
// program does not change is written back byte for byte.
namespace plat {

QString fromCp1252(const QByteArray& bytes);
// Characters outside the code page become "?"; lossless tells whether any did.
QByteArray toCp1252(const QString& text, bool* lossless = nullptr);
// Whether the code page has a byte for the character: every character a file gives is one.
bool cp1252Holds(char16_t c);

// Splits on CR-LF, LF or CR. A line end at the very end adds no empty line.
QStringList splitLines(const QString& text);
// splitLines(fromCp1252(bytes)), without the whole text as one string first: a long list
// file's lines are made straight from its bytes.
QStringList splitCp1252Lines(const QByteArray& bytes);

// Only a plain file of at most maxBytes is read (see readFile).
Result<QString> readText(const QString& winPath, qint64 maxBytes = kMaxTextFileBytes);
Result<QStringList> readTextLines(const QString& winPath, qint64 maxBytes = kMaxTextFileBytes);

// Each line followed by CR-LF, through a work copy renamed over the file.
Status writeTextLines(const QString& winPath, const QStringList& lines);
// Appends the text and CR-LF, creating the file when missing.
Status appendTextLine(const QString& winPath, const QString& text);

}  // namespace plat
