/*
 * Implements the header's number reading, rounding, trimming and date text without the system
 * locale. Decimal text goes through one C locale that rejects thousands separators, conversions to
 * whole numbers go through roundHalfEven, and the date is built with snprintf from plain fields.
 */
#include "services/core/vbruntime.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vb {
namespace {

// The C locale without thousands separators: "6,038" is not a number.
const QLocale& cLocale()
{
    // Built once, on first use; the C locale keeps '.' as the decimal point on every machine.
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    return c;
}

}  // namespace

double roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    // Only an exact half is decided by parity: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, an
    // odd number, so it gives -2.
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5)
        return f + 1.0;
    if (diff < 0.5)
        return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

qint16 toInt16(double x, bool* ok)
{
    const double r = roundHalfEven(x);
    const bool fits
        = std::isfinite(r) && r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max();
    if (ok)
        *ok = fits;
    return fits ? qint16(r) : qint16(0);
}

qint32 toInt32(double x, bool* ok)
{
    const double r = roundHalfEven(x);
    const bool fits
        = std::isfinite(r) && r >= std::numeric_limits<qint32>::min() && r <= std::numeric_limits<qint32>::max();
    if (ok)
        *ok = fits;
    return fits ? qint32(r) : qint32(0);
}

double val(QStringView text)
{
    // Whole numbers of up to fifteen digits, the fields of tags and settings, are read
    // here; a double holds them exactly, as the full reading would give them.
    if (!text.isEmpty() && text.size() <= 15) {
        qint64 whole = 0;
        bool digits = true;
        for (QChar c : text) {
            if (c.unicode() < u'0' || c.unicode() > u'9') {
                digits = false;
                break;
            }
            // At most fifteen digits keep the sum below 10^15, inside both qint64 and a double's
            // exact range.
            whole = whole * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return double(whole);
    }
    QString s;
    s.reserve(text.size());
    // Whitespace is dropped everywhere, not only in front, so " 12 34abc" reads as 1234.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s.append(c);
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
        || s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = s.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        qint64 n = 0;
        for (qsizetype i = 2; i < s.size(); ++i) {
            const int d = QString(s.at(i)).toInt(nullptr, base);
            // A character that is no digit of the base reads as 0, and only a real '0' may
            // continue, so "&H1FG" gives 31 and "&HG" gives 0.
            if (d == 0 && s.at(i) != QLatin1Char('0'))
                break;
            n = n * base + d;
            // Reading stops as soon as the value passes 0xFFFFFFFF; the digit that passed it is
            // kept.
            if (n > 0xFFFFFFFFLL)
                break;
        }
        return double(n);
    }
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < n && s.at(i).unicode() >= '0' && s.at(i).unicode() <= '9')
        ++i;
    if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && s.at(i).unicode() >= '0' && s.at(i).unicode() <= '9')
            ++i;
    }
    // No digits gives 0: "-", "." and "+." read as 0, while ".5" reads as 0.5.
    if (i == digitsStart || (i == digitsStart + 1 && s.at(digitsStart) == QLatin1Char('.')))
        return 0.0;
    qsizetype end = i;
    if (i < n
        && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('d')
            || s.at(i) == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        const qsizetype expDigits = j;
        while (j < n && s.at(j).unicode() >= '0' && s.at(j).unicode() <= '9')
            ++j;
        // An exponent letter without digits is left out: "1e" reads as 1.
        if (j > expDigits)
            end = j;
    }
    QString number = s.left(end);
    // D is an exponent letter too, so "1.5D2" is parsed as 1.5e2 = 150.
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = cLocale().toDouble(number, &ok);
    return ok ? v : 0.0;
}

double toDouble(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    bool good = false;
    double v = 0.0;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        // Hex and octal text must be digits of the base to its end; "&H" alone fails.
        const qlonglong n = t.mid(2).toLongLong(&good, 16);
        v = double(n);
    } else if (t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const qlonglong n = t.mid(2).toLongLong(&good, 8);
        v = double(n);
    } else if (!t.isEmpty()) {
        v = cLocale().toDouble(t, &good);
        if (good && !std::isfinite(v))
            good = false;
    }
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

bool isNumeric(const QString& text)
{
    bool ok = false;
    toDouble(text, &ok);
    return ok;
}

QString ltrim(const QString& s)
{
    // Only spaces are skipped; a tab stops the scan, so a tab before or after the text stays.
    qsizetype b = 0;
    while (b < s.size() && s.at(b) == QLatin1Char(' '))
        ++b;
    return s.mid(b);
}

QString rtrim(const QString& s)
{
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.left(e);
}

QString trim(const QString& s) { return ltrim(rtrim(s)); }

QString generalDate(const DateTimeParts& t)
{
    // A leap second reads as 60.
    const bool valid = t.year > 0 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0
        && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 60;
    if (!valid)
        return QString();
    // Midnight and noon read as 12: hour 0 gives 12 AM, 12 gives 12 PM, 23 gives 11 PM.
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", t.month, t.day, t.year, hour12, t.minute,
        t.second, t.hour < 12 ? "AM" : "PM");
    // snprintf returns the length it wanted; the min keeps the copy inside the buffer should the
    // text ever be cut, and a negative result gives an empty string.
    return n > 0 ? QString::fromLatin1(text, std::min<int>(n, int(sizeof text) - 1)) : QString();
}

}  // namespace vb
