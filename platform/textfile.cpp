/*
 * Converts between Windows-1252 bytes and QString with one character per byte, splits text into
 * lines, and reads and writes text files through the file layer's readFile, writeFileAtomic and
 * appendToFile. Decoding sends bytes 0x80-0x9F through kHigh and every other byte to the code
 * point of the same value. encodeChar reverses that, so a decoded file encodes back to the same
 * bytes. Read errors pass up unchanged as the Result's error.
 */
#include "platform/textfile.h"

#include "platform/fileops.h"

#include <array>

namespace plat {
namespace {

// 0x80-0x9F of Windows-1252. The five bytes the code page leaves undefined map to the
// C1 control of the same value, so that they survive a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

int encodeChar(char16_t c)
{
    // Below 0x80 and in 0xA0-0xFF the code point equals the byte, so only the 0x80-0x9F range
    // needs the table. That table is searched linearly, and -1 means the code page has no byte for
    // the character.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[size_t(i)] == c)
            return 0x80 + i;
    return -1;
}

}  // namespace

QString fromCp1252(const QByteArray& bytes)
{
    // Sized to the byte count because each byte decodes to exactly one UTF-16 unit, so index i of
    // out matches index i of bytes.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

bool cp1252Holds(char16_t c) { return encodeChar(c) >= 0; }

QByteArray toCp1252(const QString& text, bool* lossless)
{
    // One output byte per UTF-16 unit, so a character outside the Basic Multilingual Plane, stored
    // as two surrogate units, becomes two question marks.
    QByteArray out(text.size(), Qt::Uninitialized);
    bool all = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = encodeChar(text.at(i).unicode());
        if (c < 0) {
            all = false;
            out[i] = '?';
        } else {
            out[i] = char(c);
        }
    }
    if (lossless)
        *lossless = all;
    return out;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // A CR followed by LF is one line end, and the LF is skipped so it adds no empty line.
            // Example: a, CR, LF, b, LF gives the lines a and b, while a, LF, LF, b gives a, an
            // empty line, then b.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList splitCp1252Lines(const QByteArray& bytes)
{
    QStringList lines;
    const char* const data = bytes.constData();
    const qsizetype n = bytes.size();
    const auto line = [data](qsizetype from, qsizetype to) {
        QString out(to - from, Qt::Uninitialized);
        char16_t* d = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = from; i < to; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            *d++ = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
        }
        return out;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        // Splitting on raw bytes gives the same lines as splitLines on decoded text, because CR
        // and LF are below 0x80 and decode to themselves.
        if (c == '\r' || c == '\n') {
            lines.append(line(start, i));
            if (c == '\r' && i + 1 < n && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(line(start, n));
    return lines;
}

Result<QString> readText(const QString& winPath, qint64 maxBytes)
{
    const Result<QByteArray> data = readFile(winPath, maxBytes);
    if (!data)
        return data.error();
    return fromCp1252(data.value());
}

Result<QStringList> readTextLines(const QString& winPath, qint64 maxBytes)
{
    const Result<QByteArray> data = readFile(winPath, maxBytes);
    if (!data)
        return data.error();
    return splitCp1252Lines(data.value());
}

Status writeTextLines(const QString& winPath, const QStringList& lines)
{
    QByteArray data;
    qsizetype total = 0;
    // The exact output size: each character encodes to one byte, plus two bytes for each CR-LF.
    for (const QString& l : lines)
        total += l.size() + 2;
    data.reserve(total);
    for (const QString& l : lines) {
        data += toCp1252(l);
        data += "\r\n";
    }
    return writeFileAtomic(winPath, data);
}

Status appendTextLine(const QString& winPath, const QString& text)
{
    // Characters the code page lacks are written as "?" without the caller being told.
    QByteArray data = toCp1252(text);
    data += "\r\n";
    return appendToFile(winPath, data);
}

}  // namespace plat
