#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The host backup folder "QVN Backup", the copy of a kept menu file back over the host's,
// and the one-shot upkeep steps each program version runs once on an existing
// installation. Plain routines over the settings, the globals and the file system: the
// main window calls them from its load and its menus.
namespace modFrmMain {

// The first run's writes into the host folder as one operation: the backup of its menu
// files and pictures, and the pictures the program puts into its icons folder. A host
// folder the program may not write into fails them alike: each failure's error report is
// logged as it happens, and sayFailures() then says in one box (OK only, in plain words)
// what could not be written: the backup's first failure and the pictures' first one.
class CHostWrites
{
public:
    CHostWrites() = default;
    CHostWrites(const CHostWrites&) = delete;
    CHostWrites& operator=(const CHostWrites&) = delete;

    // What the box will say of the backup and of the pictures; the first failure of each.
    void noteBackup(const QString& said);
    void notePictures(const QString& said);
    // The one box, when something failed; shown once.
    void sayFailures();

private:
    QString m_backup;
    QString m_pictures;
    bool m_said = false;
};

// Keeps the host folder's "*.mnu" files in "QVN Backup\mnu"; a kept file is never replaced.
// A folder or file that cannot be read or written is logged with its error report and
// said (OK only, in plain words): by the operation when there is one, else at once.
void BackupStandardMenus(CHostWrites* operation = nullptr);
// Keeps the host's "Icons\<sPattern>" pictures in "QVN Backup\Icons" the same way.
// progress, when set, hears how many of the matching pictures are done, first with none
// and last with all of them.
void BackupCC2Icons(const QString& sPattern, const std::function<void(int done, int total)>& progress = {},
    CHostWrites* operation = nullptr);
// The first run's copy of the program's placeholder picture sPlaceholder into the host's
// icons as Missing.bmp, when the host has none. A placeholder that is not there is the
// program's own fault and gets its error report at location; a copy the host refuses
// belongs to the operation.
void CopyMissingBmp(const QString& sPlaceholder, const QString& location, CHostWrites& operation);
// Copies the kept sFile (relative to the host folder) back over the host's file after a
// question. The user's file goes first into the folder the set writer keeps its backups
// in, so the set's Restore Previous Backup brings it back; without that copy the host's
// file is left alone. reloadSet runs when iSlot is the set shown. True when the file was
// copied back.
bool RestoreStandardMenu(const QString& sFile, qint16 iSlot, const std::function<void()>& reloadSet = {});

// The menu file a first run makes the start-up set: the text before the first ";" of
// sIconPoolCC2, or the whole value when that text is empty.
QString virginMenuFile(const QString& sIconPoolCC2);

// The copies the first run and the upkeep share. A copy the host refuses is silent, but
// within the first run's operation, which logs and says it.
void CopySymSet1Bmp(CHostWrites* operation = nullptr);
void CopyIconsToCC2(CHostWrites* operation = nullptr);

// The upkeep steps; each writes its own [MAIN] flag "False" as its last action.
void RunMaintenance();
void RunMaintenance1_0_5();
void RunMaintenance1_0_6();
void RunMaintenance1_1_0();
void RunMaintenance1_2_1();
void RunMaintenance1_3_0();
void RunMaintenance1_3_2();

// The flags in the order the start-up examines them; each step runs when its flag reads
// True (CopyIconsToCC2 "False" by default, the rest "True"). Returns the names of the
// steps that ran.
QStringList RunUpkeepSteps();

}  // namespace modFrmMain
