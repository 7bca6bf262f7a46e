#pragma once

#include "files/scanfronts.h"

#include "platform/vberror.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>

class SortedLines;

// What the picture scan, the command scan and the library update share: their paths and
// settings, one pass over a folder, reading a list file, pacing the window's updates and
// reporting a run of failures with one box.
namespace scanpass {

// The pool slots the scans show and reload (giCurPool): the ALL pool and the DLL pool.
inline constexpr qint16 kAllPool = 51;
inline constexpr qint16 kDllPool = 53;

QString programFolder();
QString iniText(const char* key, const QString& def, const char* section);
// programFolder & "\" & value
QString belowProgramFolder(const QString& value);
// The default pool folder: program folder & "\" & [POOLS] CustomPoolDirDefault.
QString poolFolder();
// The host main menu file of [APPS] IconPoolCC2: its text before ";", or all of it.
QString hostMainMenuFile();
// A file (not a folder) of that path exists.
bool fileExists(const QString& path);

// One listing of a scan: a folder and a pattern, the host's excluded menu files, and
// whether it runs at all.
struct Pass {
    QString folder;
    QString pattern;
    bool recurse = false;
    bool exclusions = false;
    bool skipped = false;
};

// The passes both scans make: the menu files of the default and the custom set folder,
// a pattern in the default pool folder, the pool files of the custom pool folder, the
// host main menu file and the host's menu files (the exclusion list left out).
Pass defaultSetsPass();
Pass customSetsPass();
Pass poolsPass(const QString& pattern);
Pass customPoolsPass();
Pass hostMainMenuPass();
Pass hostMenusPass(bool recurse);

// A listed file.
struct ListedFile {
    QString name;
    QString folder;  // ends in "\"
    QString path;
};

// Lists the pass's files (nothing when it is skipped or its folder or pattern is empty).
QList<ListedFile> listPass(const Pass& pass);

// A listed file the scans never read: one in a backup folder.
bool inBackupFolder(const ListedFile& file);

// Reports the first failure of an operation in a box and logs the rest, so a run over
// many bad files asks once.
class Reporter
{
public:
    explicit Reporter(QString location) : m_location(std::move(location)) { }
    void report(const plat::VbError& error, const QString& input = QString());

private:
    QString m_location;
    bool m_shown = false;
};

// Reads a list file into a work list, each line unchanged and in file order; a missing
// file adds nothing. The count of lines added; ok false when the file exists and could
// not be read (reported under location). keep, when given, chooses the lines added.
qint32 loadLines(SortedLines& list, const QString& path, const QString& location, bool* ok,
    const std::function<bool(const QString&)>& keep = {});

// Keeps the window alive during a long scan without paying for a repaint per file: the
// latest status text goes to the panel "Misc", the window repaints and pending events run
// at most every few tenths of a second.
class Pacer
{
public:
    explicit Pacer(modFrmMain::ScanStatus& front);
    // "Scan: [" n "] " name, shown at the next beat.
    void fileStatus(qint64 n, const QString& name);
    void tick();
    void flush();

private:
    modFrmMain::ScanStatus& m_front;
    QElapsedTimer m_clock;
    qint64 m_n = 0;
    QString m_name;
    bool m_pending = false;
};

}  // namespace scanpass
