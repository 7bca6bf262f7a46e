#include "platform/profile.h"

#include "platform/textfile.h"

#include <limits>

namespace plat::profile {
namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// The section name of a header line, or a null string for any other line.
QString sectionOf(const QString& line)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    qsizetype end = t.indexOf(QLatin1Char(']'));
    if (end < 0)
        end = t.size();
    QString name = trimBlanks(t.mid(1, end - 1));
    if (name.isNull())
        name = QLatin1String("");
    return name;
}

// Splits a key line; false for a line that holds no "=".
bool splitKeyLine(const QString& line, QString* key, QString* value)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = trimBlanks(line.left(eq));
    if (value)
        *value = trimBlanks(line.mid(eq + 1));
    return true;
}

// A line break would end the line early: the rest would become a line of its own (another
// key, or a section header) and the file would no longer hold what was written.
bool holdsLineBreak(const QString& s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); }

bool sameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

// Reads the lines of the file; a missing file (or folder) is no error: no lines.
Result<QStringList> linesOf(const QString& winFile, bool* missing)
{
    *missing = false;
    const Result<QStringList> lines = readTextLines(winFile);
    if (lines)
        return lines;
    const int n = lines.error().number();
    if (n == vbErrFileNotFound || n == vbErrPathNotFound || n == vbErrDeviceUnavailable) {
        *missing = true;
        return QStringList();
    }
    return lines.error();
}

// Looks the key up; found tells whether it was there.
Result<QString> lookup(const QString& winFile, const QString& section, const QString& key, bool* found)
{
    *found = false;
    bool missing = false;
    const Result<QStringList> lines = linesOf(winFile, &missing);
    if (!lines)
        return lines.error();
    bool inSection = false;
    bool sectionSeen = false;
    for (const QString& line : lines.value()) {
        const QString sec = sectionOf(line);
        if (!sec.isNull()) {
            if (inSection)
                break;  // only the first section of that name counts
            if (!sectionSeen && sameName(sec, section)) {
                inSection = true;
                sectionSeen = true;
            }
            continue;
        }
        if (!inSection)
            continue;
        QString k, v;
        if (splitKeyLine(line, &k, &v) && sameName(k, key)) {
            *found = true;
            return v;
        }
    }
    return QString();
}

}  // namespace

Result<QString> getString(const QString& winFile, const QString& section, const QString& key, const QString& def)
{
    bool found = false;
    const Result<QString> v = lookup(winFile, section, key, &found);
    if (!v)
        return v.error();
    const QString value = found ? v.value() : def;
    return trimBlanks(value.left(kMaxValueLength));
}

Result<qint32> getInt(const QString& winFile, const QString& section, const QString& key, qint32 def)
{
    bool found = false;
    const Result<QString> v = lookup(winFile, section, key, &found);
    if (!v)
        return v.error();
    if (!found)
        return def;
    const QString s = v.value().left(kMaxValueLength);
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && s.at(i) == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    qint64 n = 0;
    for (; i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128; ++i) {
        n = n * 10 + (s.at(i).unicode() - '0');
        if (n > qint64(std::numeric_limits<qint32>::max()) + 1)
            n = qint64(std::numeric_limits<qint32>::max()) + 1;
    }
    if (negative)
        n = -n;
    if (n > std::numeric_limits<qint32>::max())
        n = std::numeric_limits<qint32>::max();
    return qint32(n);
}

Status writeString(const QString& winFile, const QString& section, const QString& key, const QString& value)
{
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value))
        return VbError(vbErrInvalidCall);
    bool missing = false;
    Result<QStringList> read = linesOf(winFile, &missing);
    if (!read)
        return read.error();
    QStringList lines = read.value();

    qsizetype sectionAt = -1;
    qsizetype sectionEnd = lines.size();  // index of the next header, or the end
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString sec = sectionOf(lines.at(i));
        if (sec.isNull())
            continue;
        if (sectionAt >= 0) {
            sectionEnd = i;
            break;
        }
        if (sameName(sec, section))
            sectionAt = i;
    }

    if (sectionAt < 0) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(key + QLatin1Char('=') + value);
        return writeTextLines(winFile, lines);
    }

    qsizetype lastContent = sectionAt;
    for (qsizetype i = sectionAt + 1; i < sectionEnd; ++i) {
        const QString& line = lines.at(i);
        QString k;
        if (splitKeyLine(line, &k, nullptr) && sameName(k, key)) {
            lines[i] = k + QLatin1Char('=') + value;
            return writeTextLines(winFile, lines);
        }
        if (!trimBlanks(line).isEmpty())
            lastContent = i;
    }
    lines.insert(lastContent + 1, key + QLatin1Char('=') + value);
    return writeTextLines(winFile, lines);
}

}  // namespace plat::profile
