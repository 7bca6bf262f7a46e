#pragma once

#include <QString>
#include <QStringList>

// A light lister of full file paths: one folder's files, optionally with every folder
// below it, keeping the letter case it is given, with a current-entry cursor.
class cDir
{
public:
    // File(kCurrentFile) reads the current entry.
    static constexpr qint32 kCurrentFile = -100;

    cDir();

    // Stored trimmed and ending in "\"; letter case kept.
    QString SearchDir() const { return m_searchDir; }
    void setSearchDir(const QString& value);
    // Stored trimmed; letter case kept.
    QString SearchSpec() const { return m_searchSpec; }
    void setSearchSpec(const QString& value);
    // ";"-separated patterns, stored lower-cased, used only while SearchSpec is "*.*".
    QString SearchMultiSpec() const { return m_searchMultiSpec; }
    void setSearchMultiSpec(const QString& value);
    bool Recurse() const { return m_recurse; }
    void setRecurse(bool value) { m_recurse = value; }

    qint32 Count() const { return m_count; }
    // The index of the current entry, -1 for none.
    qint32 CurFile() const { return m_curFile; }
    // With kCurrentFile the current entry's path; with a stored index that path, which
    // becomes the current entry; otherwise "".
    QString File(qint32 nIndex);
    // The folder of File(nIndex) without its trailing "\", and the name after it.
    QString FilePath(qint32 nIndex);
    QString FileName(qint32 nIndex);

    void Refresh();
    // Count() becomes the number of visible matching files of SearchDir itself; the
    // stored paths stay as they are.
    void RunFileCount();
    // Sorts every list by the lower-cased path, stably, and returns "".
    QString SortFiles();
    void RemoveItem(qint32 nItem);

private:
    QStringList m_paths;
    qint32 m_count = 0;
    qint32 m_curFile = -1;
    QStringList m_extensions;
    QString m_searchDir;
    QString m_searchSpec = QStringLiteral("*.*");
    QString m_searchMultiSpec;
    bool m_recurse = false;
};
