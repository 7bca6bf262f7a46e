#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

// Lists the files, or the sub folders, of one folder and optionally of every folder below
// it into an indexed list. A caller makes one object per listing, sets the search
// properties, calls Refresh and reads entries 0 to Count() - 1.
//
// A file's size, date and attributes are read when the listing needs them for its filter,
// otherwise when one of them is first asked for; from then on they stay as read.
class CFiles
{
public:
    struct FileRecord {
        QString name;  // as the folder listing gives it
        QString folder;  // ends in "\"; shared by the records of one folder
        qint64 length = 0;  // bytes; 0 for folders
        QDateTime dateTime;  // modification date-time; invalid when unreadable
        qint16 attributes = 0;
        // Whether length, date-time and attributes have been read: a listing reads them
        // only where its filter needs them, the rest on first use.
        bool detailed = true;

        // folder followed by name, made when asked for: a listing of a big tree would
        // otherwise hold every path twice.
        QString folderName() const { return folder + name; }
    };

    CFiles();
    ~CFiles();
    CFiles(const CFiles&) = delete;
    CFiles& operator=(const CFiles&) = delete;

    void ClearExclusionList();
    // Appended unchanged: no trimming, no change of case, duplicates allowed.
    void AddToExclusionList(const QString& sFileName);
    // The form of [SCAN] ScanExclusionList: bare names joined by "*".
    void AddParseExclusionList(const QString& sExcludeList);
    // Whole names, without regard to case.
    bool bFindInExclusionList(const QString& sFind) const;

    // 0 lists files, 1 lists sub folders; any other value is ignored.
    qint16 SearchType() const { return m_searchType; }
    void setSearchType(qint16 value);
    // Stored trimmed, upper-cased and ending in "\".
    QString SearchDir() const { return m_searchDir; }
    void setSearchDir(const QString& value);
    // Stored trimmed and upper-cased.
    QString SearchSpec() const { return m_searchSpec; }
    void setSearchSpec(const QString& value);
    // ";"-separated patterns, used only while SearchSpec is "*.*".
    QString SearchMultiSpec() const { return m_searchMultiSpec; }
    void setSearchMultiSpec(const QString& value);
    // Attribute bits every listed file must have.
    qint16 SearchAttr() const { return m_searchAttr; }
    void setSearchAttr(qint16 value) { m_searchAttr = value; }
    bool Recurse() const { return m_recurse; }
    void setRecurse(bool value) { m_recurse = value; }

    qint32 Count() const { return qint32(m_entries.size()); }
    // Out-of-range indexes give "" or 0.
    QString File(qint32 nIndex) const;
    QString Path(qint32 nIndex) const;
    QString PathFile(qint32 nIndex) const;
    qint64 Length(qint32 nIndex) const;
    // The file's modification date and time of day (to the minute) read again from disk;
    // invalid when the file can no longer be read (the error is reported).
    QDate DateStamp(qint32 nIndex) const;
    QTime TimeStamp(qint32 nIndex) const;
    qint16 Attr(qint32 nIndex) const;
    // The entry as a 52-character directory line.
    QString DirEntry(qint32 nIndex) const;
    // The directory line of one record: name from column 1, size right-aligned to column
    // 27, date "m-dd-yy" to 37, time "h:mma/p" to 45, attribute letters from 48.
    static QString dirEntryLine(const FileRecord& record);

    void Refresh();
    // Both sort every list, stably, and return "".
    QString SortFiles();
    QString SortFilesByDate();

private:
    bool valid(qint32 nIndex) const { return nIndex >= 0 && nIndex < Count(); }
    // The file's modification time read again from disk; an error is reported under the
    // member's location and gives an invalid value.
    QDateTime stampOnDisk(qint32 nIndex, const char* member) const;
    // The entry with its details read: those of every entry of its folder are read at once,
    // one folder listing instead of a path lookup per file.
    const FileRecord& detailed(qint32 nIndex) const;

    mutable QList<FileRecord> m_entries;
    // The entries of each folder, built when details are first read; order changes drop it.
    mutable QHash<QString, QList<qint32>> m_byFolder;
    QStringList m_exclusions;
    QSet<QString> m_exclusionsUpper;
    QStringList m_extensions;
    qint16 m_searchType = 0;
    QString m_searchDir;
    QString m_searchSpec = QStringLiteral("*.*");
    QString m_searchMultiSpec;
    qint16 m_searchAttr = 0;
    bool m_recurse = true;
};

// Moved as bytes when the record list grows: a listing of a big tree then grows it in
// place instead of copying every record at each step.
Q_DECLARE_TYPEINFO(CFiles::FileRecord, Q_RELOCATABLE_TYPE);
