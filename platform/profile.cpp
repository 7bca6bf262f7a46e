#include "platform/profile.h"

#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/updatelock.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <vector>

namespace plat::profile {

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

qsizetype firstDroppedBlank(QStringView value)
{
    if (value.isEmpty())
        return -1;
    if (isBlank(value.front()))
        return 0;
    return isBlank(value.back()) ? value.size() - 1 : -1;
}

namespace {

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

// The files last read, as they were read. Start-up, the docking and the option toggles ask
// the settings file for key after key; while the file stays at the version read (the same
// file, size and change times, and no change of this program's in its folder) it is not
// read again. A value edited outside the program changes the version, so the next read
// still sees it.
struct ReadFile {
    QString winFile;
    FileVersion version;
    QByteArray data;
    QStringList lines;
    bool linesMade = false;
};

std::vector<ReadFile>& readFiles()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* files = new std::vector<ReadFile>;
    return *files;
}

// The file as read now, or its error; the entry lasts until the next call.
Result<ReadFile*> readSettingsFile(const QString& winFile)
{
    constexpr size_t kKept = 4;
    std::vector<ReadFile>& files = readFiles();
    auto it = std::find_if(files.begin(), files.end(), [&](const ReadFile& f) { return f.winFile == winFile; });
    if (it == files.end()) {
        if (files.size() >= kKept)
            files.erase(files.begin());
        files.push_back(ReadFile{winFile, FileVersion(), QByteArray(), QStringList(), false});
        it = files.end() - 1;
    }
    bool unchanged = false;
    Result<QByteArray> data = readFileIfChanged(winFile, kMaxSettingsFileBytes, it->version, unchanged);
    if (!data) {
        files.erase(it);
        return data.error();
    }
    if (!unchanged) {
        it->data = data.value();
        it->lines.clear();
        it->linesMade = false;
    }
    return &*it;
}

// Reads the lines of the file; a missing file (or folder) is no error: no lines.
Result<QStringList> linesOf(const QString& winFile, bool* missing)
{
    *missing = false;
    const Result<ReadFile*> file = readSettingsFile(winFile);
    if (file) {
        ReadFile& f = *file.value();
        if (!f.linesMade) {
            f.lines = splitLines(fromCp1252(f.data));
            f.linesMade = true;
        }
        return f.lines;
    }
    const int n = file.error().number();
    if (n == vbErrFileNotFound || n == vbErrPathNotFound || n == vbErrDeviceUnavailable) {
        *missing = true;
        return QStringList();
    }
    return file.error();
}

// One line of the file as it is on disk: its bytes and its own line end ("" for a last
// line without one), so that a rewrite leaves every line it does not change as it was.
struct RawLine {
    QByteArray bytes;
    QByteArray end;
    QString text() const { return fromCp1252(bytes); }
};

QList<RawLine> splitRaw(const QByteArray& data)
{
    QList<RawLine> lines;
    qsizetype start = 0;
    const qsizetype n = data.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data.at(i);
        if (c != '\r' && c != '\n')
            continue;
        const qsizetype endLength = (c == '\r' && i + 1 < n && data.at(i + 1) == '\n') ? 2 : 1;
        lines.append(RawLine{data.mid(start, i - start), data.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < n)
        lines.append(RawLine{data.mid(start), QByteArray()});
    return lines;
}

QByteArray joined(const QList<RawLine>& lines)
{
    qsizetype total = 0;
    for (const RawLine& l : lines)
        total += l.bytes.size() + l.end.size();
    QByteArray out;
    out.reserve(total);
    for (const RawLine& l : lines) {
        out += l.bytes;
        out += l.end;
    }
    return out;
}

// The line end a new line takes: the file's own (that of its first line), CR-LF for a file
// that has none yet.
QByteArray lineEndOf(const QList<RawLine>& lines)
{
    for (const RawLine& l : lines)
        if (!l.end.isEmpty())
            return l.end;
    return QByteArrayLiteral("\r\n");
}

Result<QList<RawLine>> rawLinesOf(const QString& winFile, bool* missing)
{
    *missing = false;
    const Result<ReadFile*> data = readSettingsFile(winFile);
    if (data)
        return splitRaw(data.value()->data);
    const int n = data.error().number();
    if (n == vbErrFileNotFound || n == vbErrPathNotFound || n == vbErrDeviceUnavailable) {
        *missing = true;
        return QList<RawLine>();
    }
    return data.error();
}

// A name the reader would take for something else is never written: a key beginning with
// "[" reads as a section header, a key holding "=" splits at its first "=", and a section
// holding "]" ends at its first "]". Each would be written again at every write and never
// found.
bool findableAgain(const QString& section, const QString& key)
{
    return !section.contains(QLatin1Char(']')) && !key.contains(QLatin1Char('='))
        && !trimBlanks(key).startsWith(QLatin1Char('['));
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
    const Result<QString> v = getWholeString(winFile, section, key, def.left(kMaxValueLength));
    if (!v)
        return v.error();
    return trimBlanks(v.value().left(kMaxValueLength));
}

Result<QString> getWholeString(const QString& winFile, const QString& section, const QString& key, const QString& def)
{
    bool found = false;
    const Result<QString> v = lookup(winFile, section, key, &found);
    if (!v)
        return v.error();
    return trimBlanks(found ? v.value() : def);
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
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value) || !findableAgain(section, key))
        return VbError(vbErrInvalidCall);
    // Read, changed and written while no other process does the same to the file; the read
    // under the lock sees what the last writer left.
    const UpdateLock lock(winFile);
    bool missing = false;
    Result<QList<RawLine>> read = rawLinesOf(winFile, &missing);
    if (!read)
        return read.error();
    QList<RawLine> lines = read.value();
    const QByteArray newLineEnd = lineEndOf(lines);
    const auto keyLine = [&](const QByteArray& end) { return RawLine{toCp1252(key + QLatin1Char('=') + value), end}; };

    qsizetype sectionAt = -1;
    qsizetype sectionEnd = lines.size();  // index of the next header, or the end
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString sec = sectionOf(lines.at(i).text());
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
        if (!lines.isEmpty() && lines.last().end.isEmpty())
            lines.last().end = newLineEnd;
        lines.append(RawLine{toCp1252(QLatin1Char('[') + section + QLatin1Char(']')), newLineEnd});
        lines.append(keyLine(newLineEnd));
        return writeFileAtomic(winFile, joined(lines));
    }

    qsizetype lastContent = sectionAt;
    for (qsizetype i = sectionAt + 1; i < sectionEnd; ++i) {
        const QString line = lines.at(i).text();
        QString k;
        if (splitKeyLine(line, &k, nullptr) && sameName(k, key)) {
            const QByteArray end = lines.at(i).end.isEmpty() ? newLineEnd : lines.at(i).end;
            RawLine replaced{toCp1252(k + QLatin1Char('=') + value), end};
            // A key set to the value it holds leaves the file as it is: start-up and the
            // option toggles store most keys unchanged, and each replace costs a rename
            // that makes the file system write the whole file out.
            if (replaced.bytes == lines.at(i).bytes && replaced.end == lines.at(i).end)
                return {};
            lines[i] = std::move(replaced);
            return writeFileAtomic(winFile, joined(lines));
        }
        if (!trimBlanks(line).isEmpty())
            lastContent = i;
    }
    if (lines.at(lastContent).end.isEmpty())
        lines[lastContent].end = newLineEnd;
    lines.insert(lastContent + 1, keyLine(newLineEnd));
    return writeFileAtomic(winFile, joined(lines));
}

QString unreadableReason(const QString& winFile)
{
    if (isFolder(winFile))
        return QStringLiteral("it is a folder");
    const Result<QByteArray> data = readRegularFile(winFile, kMaxSettingsFileBytes);
    if (data)
        return QString();
    const int n = data.error().number();
    if (n == vbErrFileNotFound || n == vbErrPathNotFound)
        return QString();
    if (n == vbErrPathFileAccess) {
        const Result<FileInfo> info = fileInfo(winFile);
        if (info && info.value().size > kMaxSettingsFileBytes)
            return QStringLiteral("it is larger than %1 MB").arg(kMaxSettingsFileBytes / (1024 * 1024));
        return QStringLiteral("it is not a plain file");
    }
    return data.error().description();
}

}  // namespace plat::profile
