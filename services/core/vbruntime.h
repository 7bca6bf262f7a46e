#pragma once

#include <QString>

// The few pieces of the host's language run time whose exact behaviour the program's
// rules depend on. Numbers are always read in the C locale, so "6.038" means the same
// on every machine.
namespace vb {

// The line end of every text the program writes or shows: host files, the log, messages.
inline constexpr QLatin1StringView vbCrLf("\r\n");

// Round half to even, as the host's conversions to whole numbers do.
double roundHalfEven(double x);

// To a 16-bit or 32-bit whole number (half to even); ok is false on overflow (error 6).
qint16 toInt16(double x, bool* ok = nullptr);
qint32 toInt32(double x, bool* ok = nullptr);

// The number a text begins with: blanks, tabs and line feeds are skipped anywhere,
// then an optional sign, digits, a decimal point and an exponent; "&H" and "&O" read
// hexadecimal and octal. 0 when the text begins with none of these.
double val(QStringView text);
inline double val(const QString& text) { return val(QStringView(text)); }

// True when the whole text (blanks around it allowed) reads as a number.
bool isNumeric(const QString& text);
// The number of a numeric text; ok is false when it is not one (error 13).
double toDouble(const QString& text, bool* ok = nullptr);

// Trimming removes spaces only, never tabs.
QString trim(const QString& s);
QString ltrim(const QString& s);
QString rtrim(const QString& s);

// A local date and time as its fields.
struct DateTimeParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "12/13/2026 8:25:03 AM": the fixed date-time form of the log. Composed from the fields
// alone, with no locale or calendar object: the log's closing lines are written while the
// process ends, when a library's exit() may already have destroyed those. Fields no clock
// gives (a month 0, an hour 24; all zero where the local time could not be read) give "".
QString generalDate(const DateTimeParts& t);

}  // namespace vb
