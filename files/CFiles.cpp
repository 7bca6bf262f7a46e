#include "files/CFiles.h"

#include "files/folderwalk.h"
#include "files/scanexclusion.h"

#include "services/core/CMessageHandler.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QMutex>

#include <utility>

namespace {

// The date the host's run time gives a value it could not read: 12/30/1899 midnight.
QDateTime zeroDate() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

// Right-justified in a field of n characters; a longer text keeps its last characters.
QString lpad(const QString& text, int n)
{
    if (text.size() >= n)
        return text.right(n);
    return QString(n - text.size(), QLatin1Char(' ')) + text;
}

// "#,##0": thousands separators, no decimals.
QString groupedNumber(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// Writes text over line from column col (1-based), never past the line's end.
void overwrite(QString& line, int col, const QString& text)
{
    for (qsizetype i = 0; i < text.size() && col - 1 + i < line.size(); ++i)
        line[col - 1 + i] = text.at(i);
}

QString location(const char* member, qint32 nIndex)
{
    return QStringLiteral("Get CFiles.") + QLatin1String(member) + QLatin1Char('(') + QString::number(nIndex)
        + QLatin1Char(')');
}

// The record list of the last listing, emptied, kept for the next one. A listing of a big
// tree takes tens of megabytes for its records, and memory fresh from the system costs
// more than the listing itself (every page is faulted in on its first touch), while the
// scans list the same trees again and again. Lists longer than this are not kept.
constexpr qsizetype kKeptRecordsAtMost = 1'000'000;

struct SpareRecords {
    QMutex mutex;
    QList<CFiles::FileRecord> records;
};

SpareRecords& spare()
{
    static SpareRecords s;
    return s;
}

}  // namespace

CFiles::CFiles() { m_searchDir = plat::currentFolder().left(3); }

CFiles::~CFiles()
{
    m_entries.clear();
    if (m_entries.capacity() > kKeptRecordsAtMost || !m_entries.isDetached())
        return;
    SpareRecords& s = spare();
    QMutexLocker lock(&s.mutex);
    if (m_entries.capacity() > s.records.capacity())
        s.records.swap(m_entries);
}

void CFiles::ClearExclusionList()
{
    m_exclusions.clear();
    m_exclusionsUpper.clear();
}

void CFiles::AddToExclusionList(const QString& sFileName)
{
    m_exclusions.append(sFileName);
    m_exclusionsUpper.insert(sFileName.toUpper());
}

void CFiles::AddParseExclusionList(const QString& sExcludeList)
{
    const QStringList names = scanexclusion::parse(sExcludeList);
    for (const QString& n : names)
        AddToExclusionList(n);
}

bool CFiles::bFindInExclusionList(const QString& sFind) const
{
    return !m_exclusionsUpper.isEmpty() && m_exclusionsUpper.contains(sFind.toUpper());
}

void CFiles::setSearchType(qint16 value)
{
    if (value == 0 || value == 1)
        m_searchType = value;
}

void CFiles::setSearchDir(const QString& value)
{
    m_searchDir = vb::trim(value).toUpper();
    if (!m_searchDir.endsWith(QLatin1Char('\\')))
        m_searchDir += QLatin1Char('\\');
}

void CFiles::setSearchSpec(const QString& value) { m_searchSpec = vb::trim(value).toUpper(); }

void CFiles::setSearchMultiSpec(const QString& value)
{
    m_searchMultiSpec = vb::trim(value).toUpper();
    m_extensions = files::parseMultiSpec(m_searchMultiSpec);
}

QString CFiles::File(qint32 nIndex) const { return valid(nIndex) ? m_entries.at(nIndex).name : QString(); }

QString CFiles::Path(qint32 nIndex) const { return valid(nIndex) ? m_entries.at(nIndex).folder : QString(); }

QString CFiles::PathFile(qint32 nIndex) const { return valid(nIndex) ? m_entries.at(nIndex).folderName() : QString(); }

const CFiles::FileRecord& CFiles::detailed(qint32 nIndex) const
{
    if (m_entries.at(nIndex).detailed)
        return m_entries.at(nIndex);
    if (m_byFolder.isEmpty()) {
        for (qint32 i = 0; i < Count(); ++i)
            m_byFolder[m_entries.at(i).folder].append(i);
    }
    const QString folder = m_entries.at(nIndex).folder;
    constexpr int kEveryEntry = plat::attrReadOnly | plat::attrHidden | plat::attrSystem | plat::attrArchive;
    const plat::Result<QList<plat::FileInfo>> listed = plat::listFolder(folder, QStringLiteral("*.*"), kEveryEntry);
    QHash<QString, const plat::FileInfo*> byName;
    if (listed) {
        for (const plat::FileInfo& e : listed.value())
            byName.insert(e.name, &e);
    }
    const QList<qint32> inFolder = m_byFolder.value(folder);
    for (const qint32 i : inFolder) {
        FileRecord& r = m_entries[i];
        if (r.detailed)
            continue;
        // A file that cannot be read any more keeps 0 in every detail.
        const plat::FileInfo* fi = byName.value(r.name);
        const bool ok = fi && fi->statOk;
        r.length = ok ? fi->size : 0;
        r.dateTime = ok ? fi->modified : QDateTime();
        r.attributes = ok ? qint16(fi->attributes) : qint16(0);
        r.detailed = true;
    }
    return m_entries.at(nIndex);
}

qint64 CFiles::Length(qint32 nIndex) const { return valid(nIndex) ? detailed(nIndex).length : 0; }

QDateTime CFiles::stampOnDisk(qint32 nIndex, const char* member) const
{
    if (!valid(nIndex))
        return QDateTime();
    const plat::Result<QDateTime> t = plat::fileDateTime(m_entries.at(nIndex).folderName());
    if (!t) {
        msgHandler().ErrorHandler(t.error(), location(member, nIndex));
        return QDateTime();
    }
    return t.value();
}

QDate CFiles::DateStamp(qint32 nIndex) const { return stampOnDisk(nIndex, "DateStamp").date(); }

QTime CFiles::TimeStamp(qint32 nIndex) const
{
    const QDateTime t = stampOnDisk(nIndex, "TimeStamp");
    // The stamp is read back from "h:mma/p", which has no seconds.
    return t.isValid() ? QTime(t.time().hour(), t.time().minute()) : QTime();
}

qint16 CFiles::Attr(qint32 nIndex) const { return valid(nIndex) ? detailed(nIndex).attributes : qint16(0); }

QString CFiles::DirEntry(qint32 nIndex) const { return valid(nIndex) ? dirEntryLine(detailed(nIndex)) : QString(); }

QString CFiles::dirEntryLine(const FileRecord& record)
{
    QString line = record.name.left(52);
    line += QString(52 - line.size(), QLatin1Char(' '));
    overwrite(line, 16, lpad(groupedNumber(record.length), 12));

    const QDateTime t = record.dateTime.isValid() ? record.dateTime : zeroDate();
    const QDate d = t.date();
    const QString date = QString::number(d.month()) + QLatin1Char('-')
        + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QLatin1Char('-')
        + QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
    overwrite(line, 30, lpad(date, 8));

    const int hour = t.time().hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    const QString time = QString::number(hour12) + QLatin1Char(':')
        + QStringLiteral("%1").arg(t.time().minute(), 2, 10, QLatin1Char('0'))
        + (hour < 12 ? QLatin1Char('a') : QLatin1Char('p'));
    overwrite(line, 40, lpad(time, 6));

    QString letters;
    static constexpr std::pair<int, char> kLetters[] = {{16, 'd'}, {1, 'r'}, {4, 's'}, {2, 'h'}, {32, 'a'}};
    for (const auto& [bit, letter] : kLetters)
        if (record.attributes & bit)
            letters += QLatin1Char(letter);
    overwrite(line, 48, letters);
    return line;
}

void CFiles::Refresh()
{
    m_byFolder.clear();
    m_entries.clear();
    {
        SpareRecords& s = spare();
        QMutexLocker lock(&s.mutex);
        if (s.records.capacity() > m_entries.capacity() || !m_entries.isDetached()) {
            m_entries.swap(s.records);
            m_entries.clear();
        }
    }
    m_entries.reserve(500);

    if (m_searchType == 0) {
        // Reading every file's details costs several times the listing itself, and the
        // callers mostly want names: the details are read here only when the attribute
        // filter needs more than the name tells (read-only, system).
        const int fromName = plat::attrArchive | plat::attrHidden;
        const plat::ListDetail detail
            = (m_searchAttr & ~fromName) != 0 ? plat::ListDetail::Full : plat::ListDetail::NamesOnly;
        const files::NameFilter filter(m_searchSpec, m_searchMultiSpec, m_extensions, true);
        files::walkFolders(
            m_searchDir, m_recurse, QStringLiteral("CFiles.GetAllFiles"),
            [&](const QString& folder, const QList<plat::FileInfo>& entries) {
                for (const plat::FileInfo& e : entries) {
                    if (e.attributes & plat::attrDirectory)
                        continue;
                    if (!filter.accepts(e.name) || bFindInExclusionList(e.name))
                        continue;
                    if ((e.attributes & m_searchAttr) != m_searchAttr)
                        continue;
                    m_entries.append(FileRecord{e.name, folder, e.size, e.modified, qint16(e.attributes), e.detailed});
                }
            },
            detail);
    } else {
        files::walkFolders(
            m_searchDir, m_recurse, QStringLiteral("CFiles.GetAllDirs"),
            [&](const QString& folder, const QList<plat::FileInfo>& entries) {
                for (const plat::FileInfo& e : entries) {
                    if (!(e.attributes & plat::attrDirectory) || e.name.startsWith(QLatin1Char('.')))
                        continue;
                    m_entries.append(FileRecord{e.name, folder, 0, e.modified, qint16(e.attributes), true});
                }
            },
            plat::ListDetail::NamesOnly);
    }
    // The list is not squeezed: that would move every record into new memory, which for a
    // big tree costs about as much as the listing, while the room it grew into beyond its
    // last record is never touched and so takes no memory.
}

QString CFiles::SortFiles()
{
    // The key is the lower-cased name compared by character code.
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const FileRecord& r : std::as_const(m_entries))
        keys.append(r.name.toLower());
    files::stableSortByKeys(m_entries, keys);
    m_byFolder.clear();
    return QString();
}

QString CFiles::SortFilesByDate()
{
    // The key is each file's modification time as it is on disk now, not as listed, read
    // once per entry; a file that cannot be read sorts first and is reported once for the
    // whole sort.
    QList<QDateTime> keys;
    keys.reserve(m_entries.size());
    bool reported = false;
    for (const FileRecord& r : std::as_const(m_entries)) {
        const QString path = r.folderName();
        const plat::Result<QDateTime> t = plat::fileDateTime(path);
        if (!t) {
            const QString input = QStringLiteral("File = ") + path;
            if (reported)
                msgHandler().ErrorHandlerLog(t.error(), QStringLiteral("CFiles.QuicksortByDate"), input);
            else
                msgHandler().ErrorHandler(t.error(), QStringLiteral("CFiles.QuicksortByDate"), input);
            reported = true;
        }
        keys.append(t.valueOr(zeroDate()));
    }
    files::stableSortByKeys(m_entries, keys);
    m_byFolder.clear();
    return QString();
}
