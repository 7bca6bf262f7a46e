#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The host backup folder "QVN Backup", the copy of a kept menu file back over the host's,
// and the one-shot upkeep steps each program version runs once on an existing
// installation. Plain routines over the settings, the globals and the file system: the
// main window calls them from its load and its menus.
namespace modFrmMain {

// One backup of the host's files, as the first run makes it (the menu files, then the
// pictures of each pattern). A host folder the program may not write into fails each of
// its steps alike: of the calls of BackupStandardMenus and BackupCC2Icons given the same
// operation, the first failure is said in a box and every one is logged. Without one, each
// call says its own.
class CHostBackup
{
public:
    bool bBoxShown = false;
};

// Keeps the host folder's "*.mnu" files in "QVN Backup\mnu"; a kept file is never replaced.
// A folder that cannot be read or written is said (OK only, in plain words; once per
// operation) and logged with its error report.
void BackupStandardMenus(CHostBackup* operation = nullptr);
// Keeps the host's "Icons\<sPattern>" pictures in "QVN Backup\Icons" the same way.
// progress, when set, hears how many of the matching pictures are done, first with none
// and last with all of them.
void BackupCC2Icons(const QString& sPattern, const std::function<void(int done, int total)>& progress = {},
    CHostBackup* operation = nullptr);
// Copies the kept sFile (relative to the host folder) back over the host's file after a
// question. The user's file goes first into the folder the set writer keeps its backups
// in, so the set's Restore Previous Backup brings it back; without that copy the host's
// file is left alone. reloadSet runs when iSlot is the set shown. True when the file was
// copied back.
bool RestoreStandardMenu(const QString& sFile, qint16 iSlot, const std::function<void()>& reloadSet = {});

// The menu file a first run makes the start-up set: the text before the first ";" of
// sIconPoolCC2, or the whole value when that text is empty.
QString virginMenuFile(const QString& sIconPoolCC2);

// The copies the first run and the upkeep share.
void CopySymSet1Bmp();
void CopyIconsToCC2();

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
