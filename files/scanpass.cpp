/*
 * Holds the paths, listings and helpers the scans share, built on the INI settings, CFiles and the
 * message handler. A scan builds a Pass, gets its files from listPass, skips those inBackupFolder
 * and reads list files with loadLines. It reports failures through one Reporter per operation, so
 * only the first failure shows a box, and feeds a Pacer through fileStatus and tick to keep the
 * window responsive.
 */
#include "files/scanpass.h"

#include "files/CFiles.h"
#include "files/SortedLines.h"
#include "files/scanexclusion.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtil_2.h"

#include "platform/fileops.h"
#include "platform/textfile.h"

#include <QCoreApplication>

namespace scanpass {

QString programFolder() { return services::appInfo().programFolder; }

QString iniText(const char* key, const QString& def, const char* section)
{
    return modIniUtil::sGetStringFromIni(QLatin1String(key), def, QLatin1String(section));
}

QString belowProgramFolder(const QString& value) { return programFolder() + QLatin1Char('\\') + value; }

QString poolFolder() { return belowProgramFolder(iniText("CustomPoolDirDefault", QString(), "POOLS")); }

QString hostMainMenuFile()
{
    const QString value = iniText("IconPoolCC2", QString(), "APPS");
    const QString file = modUtil_2::sGetTextBeforeDelimiterFromLeft(value, QStringLiteral(";"));
    return file.isEmpty() ? value : file;
}

bool fileExists(const QString& path) { return plat::pathExists(path) && !plat::isFolder(path); }

namespace {

const QString kMnu = QStringLiteral("*.mnu");

QString defaultSets() { return belowProgramFolder(iniText("CustomSetDirDefault", QString(), "SETS")); }

}  // namespace

Pass defaultSetsPass() { return Pass{defaultSets(), kMnu}; }

Pass customSetsPass()
{
    Pass pass{iniText("CustomSetDir", QString(), "SETS"), kMnu};
    // The custom set folder is skipped when it equals the default one, ignoring case, so the same
    // menu files are not listed twice.
    pass.skipped = pass.folder.compare(defaultSets(), Qt::CaseInsensitive) == 0;
    return pass;
}

Pass poolsPass(const QString& pattern) { return Pass{poolFolder(), pattern}; }

Pass customPoolsPass()
{
    const QString custom = iniText("CustomPoolDir", QString(), "POOLS");
    Pass pass{belowProgramFolder(custom), QStringLiteral("*.pool")};
    // This compares the raw settings, not the resolved folders, so the pass drops out only when
    // both settings are spelled the same apart from case.
    pass.skipped = custom.compare(iniText("CustomPoolDirDefault", QString(), "POOLS"), Qt::CaseInsensitive) == 0;
    return pass;
}

Pass hostMainMenuPass() { return Pass{gsCC2Path, hostMainMenuFile()}; }

Pass hostMenusPass(bool recurse) { return Pass{gsCC2Path, kMnu, recurse, true}; }

QList<ListedFile> listPass(const Pass& pass)
{
    // An empty folder setting names no folder (it would list the root of a drive), and an
    // empty pattern would list every file of the folder.
    if (pass.skipped || pass.folder.isEmpty() || pass.pattern.isEmpty())
        return {};
    CFiles files;
    files.setRecurse(pass.recurse);
    files.setSearchDir(pass.folder);
    files.setSearchSpec(pass.pattern);
    // The exclusion list is read again on every pass, so a change made to the setting between
    // passes takes effect.
    if (pass.exclusions)
        files.AddParseExclusionList(scanexclusion::readSetting());
    files.Refresh();
    QList<ListedFile> out;
    out.reserve(files.Count());
    for (qint32 i = 0; i < files.Count(); ++i)
        out.append(ListedFile{files.File(i), files.Path(i), files.PathFile(i)});
    return out;
}

// Any folder path containing BACKUP in any case counts: "C:\Sets\OldBackups\" is one.
bool inBackupFolder(const ListedFile& file) { return file.folder.toUpper().contains(QLatin1String("BACKUP")); }

void Reporter::report(const plat::VbError& error, const QString& input)
{
    // After the first box, every later failure of the same Reporter only goes to the log, under
    // the same location.
    if (m_shown) {
        msgHandler().ErrorHandlerLog(error, m_location, input);
        return;
    }
    m_shown = true;
    msgHandler().ErrorHandler(error, m_location, input);
}

qint32 loadLines(SortedLines& list, const QString& path, const QString& location, bool* ok,
    const std::function<bool(const QString&)>& keep)
{
    if (ok)
        *ok = true;
    // fileExists is false both for a missing path and for a folder; only the folder is an error.
    if (!fileExists(path)) {
        // A folder in the file's place cannot be read as a list: say so rather than take it
        // for a missing list that may be written anew.
        if (plat::isFolder(path)) {
            if (ok)
                *ok = false;
            msgHandler().ErrorHandler(
                plat::VbError(plat::vbErrPathFileAccess), location, QStringLiteral("File: ") + path);
        }
        return 0;
    }
    const plat::Result<QStringList> read = plat::readTextLines(path);
    // A failed read leaves the list untouched, because lines are added only after the whole file
    // has been read.
    if (!read) {
        if (ok)
            *ok = false;
        msgHandler().ErrorHandler(read.error(), location, QStringLiteral("File: ") + path);
        return 0;
    }
    qint32 added = 0;
    for (const QString& line : read.value()) {
        if (keep && !keep(line))
            continue;
        list.AddItem(line);
        ++added;
    }
    return added;
}

Pacer::Pacer(modFrmMain::ScanStatus& front) : m_front(front) { m_clock.start(); }

void Pacer::fileStatus(qint64 n, const QString& name)
{
    m_n = n;
    m_name = name;
    // Only the latest file is kept; names set between two beats are never shown.
    m_pending = true;
}

void Pacer::tick()
{
    constexpr qint64 kBeatMs = 150;
    // With a 150 ms beat, 3000 files at 1 ms each repaint about 20 times rather than 3000.
    if (m_clock.elapsed() >= kBeatMs)
        flush();
}

void Pacer::flush()
{
    if (m_pending) {
        m_front.setMiscStatus(QStringLiteral("Scan: [") + QString::number(m_n) + QStringLiteral("] ") + m_name);
        m_pending = false;
    }
    // The repaint and the event pass happen at every flush, even without new text; restarting the
    // clock makes the next beat count from here.
    m_front.refreshMain();
    QCoreApplication::processEvents();
    m_clock.restart();
}

}  // namespace scanpass
