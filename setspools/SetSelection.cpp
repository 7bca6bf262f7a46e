/*
 * Selects icon bar sets and runs the set menu commands through a SetsWindow and the shared globals
 * giCurSet, giPrevSet, gbLoadOnTop and gbAutoClear. SetSnapshot::take records what a read may
 * change, and restore puts it back when setreader::bLoadIconBarSet fails. optIconBarSetClick keeps
 * the window disabled while it guards, asks about unsaved changes and the load mode, reads,
 * re-applies the view mode and presses the chosen button. The menu handlers swap in a backup and
 * read it again, list missing pictures, or open the current set's file in the editor.
 */
#include "setspools/SetSelection.h"

#include "setspools/SetsWindow.h"
#include "setspools/modFrmMainSetQuestions.h"
#include "setspools/setreader.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/mousepointer.h"
#include "services/core/savereport.h"
#include "services/modFrmMainNotepad.h"
#include "services/modMessage.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"

namespace {

constexpr qint16 kNoSet = 51;
const QString kMnuFile = QStringLiteral("MnuFile");
const QString kBlank = QStringLiteral("IconBar Set: Blank");
const QString kTwoLines = QStringLiteral("\r\n\r\n");

// Text after the last backslash; a path without one is returned whole, since lastIndexOf gives -1
// and mid starts at 0.
QString fileName(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1); }

// Slots outside the name table give an empty name, and the messages then simply leave it out.
QString slotName(qint16 slot) { return slot >= 0 && slot < kSetSlots ? gsSetName[std::size_t(slot)] : QString(); }

// The pointer goes back to the arrow on every way out.
struct Hourglass {
    Hourglass() { services::setHourglass(true); }
    ~Hourglass() { services::restoreDefaultPointer(); }
};

}  // namespace

SetSnapshot SetSnapshot::take(SetsWindow& window)
{
    SetSnapshot s;
    for (int b = 0; b < 8; ++b) {
        s.bars[std::size_t(b)] = window.iconBar(b).state();
        s.tags[std::size_t(b)] = window.barTag(b);
    }
    s.barAlign = giBarAlign;
    s.numIconBars = giNumIconBars;
    s.customButtonFile = window.setButtonFile(52);
    s.customSetFile = gsCustomSetFile;
    return s;
}

void SetSnapshot::restore(SetsWindow& window) const
{
    for (int b = 0; b < 8; ++b) {
        window.iconBar(b).restoreState(bars[std::size_t(b)]);
        window.setBarTag(b, tags[std::size_t(b)]);
    }
    giBarAlign = barAlign;
    giNumIconBars = numIconBars;
    window.setSetButtonFile(52, customButtonFile);
    gsCustomSetFile = customSetFile;
    // The panel is rebuilt from giCurSet as it stands at restore time, so callers must set
    // giCurSet back before restoring.
    window.setPanelText(
        kMnuFile, giCurSet == kNoSet ? kBlank : QStringLiteral("IconBar Set: ") + window.setButtonFile(giCurSet));
}

void SetSelection::optIconBarSetClick(qint16 Index)
{
    // Reset on every entry, so a top-load chosen earlier never carries over; only the mode answer
    // below sets it again.
    gbLoadOnTop = false;
    // The start-up restore reads a custom set by itself.
    if (m_window.mbLoading() && giCurSet == 52) {
        m_window.setMainEnabled(true);
        return;
    }
    // Choosing no set while none is shown only relabels the panel; nothing is cleared or asked.
    if (giCurSet == kNoSet && Index == kNoSet) {
        m_window.setPanelText(kMnuFile, kBlank);
        m_window.setMainEnabled(true);
        return;
    }
    // This flag is cleared around AlignBarsOnStartup below, so a selection set off during
    // realignment stops here.
    if (!mbIconBarSet_Reload) {
        m_window.setMainEnabled(true);
        return;
    }
    m_window.setMainEnabled(false);
    if (giCurSet != kNoSet) {
        const QString action
            = Index == kNoSet ? QStringLiteral("clear the IconBar Set") : QStringLiteral("load a new IconBar Set");
        // A true answer ends the selection, and the current set's button is pressed again so the
        // strip does not show the clicked one.
        if (modFrmMain::bIsIconBarChangedMsg(m_window, action)) {
            m_window.pressSetButton(giCurSet);
            m_window.setMainEnabled(true);
            return;
        }
    }

    bool startedRead = false;
    // During start-up only the restore's own call gets past; other clicks only move the focus.
    if (!bStartingUp || mbStartupSetLoad) {
        // giPrevSet lets a cancelled mode question or a failed read go back to the set shown
        // before.
        giPrevSet = giCurSet;
        giCurSet = Index;
        bool proceed = true;
        if (Index == kNoSet) {
            modFrmMain::ClearIconBarSet(m_window);
            modFrmMain::UnsetIconBarChanged(m_window);
            if (m_window.buttonInfoShowsBarButton())
                m_window.ClearButtonInfo();
        } else {
            // Taken before the mode question, which may clear the bars: a cancelled custom
            // choice brings back the set the user was merging into.
            const SetSnapshot before = SetSnapshot::take(m_window);
            qint16 mode = 0;
            // A false return cancels: nothing is read or realigned. Mode 1 loads on top, and any
            // non-zero mode merges.
            if (!modFrmMain::bAskToTopLoadSet(m_window, mode)) {
                giCurSet = giPrevSet;
                m_window.UnClickAllOptSet(giPrevSet);
                proceed = false;
            } else {
                gbLoadOnTop = mode == 1;
                const bool merged = mode != 0;
                // A nested selection that finds a read running skips its own read but still
                // realigns and presses its button.
                if (!mbSetLoadRunning) {
                    mbSetLoadRunning = true;
                    startedRead = true;
                    if (!setreader::bLoadIconBarSet(m_window, giCurSet, QString())) {
                        giCurSet = giPrevSet;
                        before.restore(m_window);
                    } else if (merged) {
                        // A merged set counts as changed until it is saved.
                        m_window.iconBar(0).setChanged(true);
                    }
                }
            }
        }
        if (proceed) {
            // The old value is put back rather than forced on, so an outer caller that cleared the
            // flag keeps it cleared.
            const bool reload = mbIconBarSet_Reload;
            mbIconBarSet_Reload = false;
            m_window.AlignBarsOnStartup();
            mbIconBarSet_Reload = reload;
            m_window.UnClickAllOptSet(giCurSet);
            if (giCurSet == kNoSet)
                m_window.setPanelText(kMnuFile, kBlank);
        }
    }

    // The clicked button gets the focus even when the selection was refused or cancelled.
    m_window.focusSetButton(Index);
    m_window.setMainEnabled(true);
    // Only the selection that started the read ends it: a nested one that found it running
    // must not let a third start another.
    if (startedRead)
        mbSetLoadRunning = false;
}

void SetSelection::mnuRestoreSetBackup_Click()
{
    if (giCurSet == kNoSet)
        return;
    const QString file = m_window.setButtonFile(giCurSet);
    if (msgHandler().Message(QStringLiteral("Restore previous backup of ") + slotName(giCurSet)
                + QStringLiteral(" IconBar Set:") + kTwoLines + file + QLatin1Char('?'),
            modPrompt::vbYesNo | modPrompt::vbQuestion)
        != modPrompt::vbYes)
        return;
    const QString backupDir
        = modIniUtil::sGetStringFromIni(QStringLiteral("BackupDir"), QString(), QStringLiteral("MAIN"));
    // For example, file C:\Sets\a.mnu with BackupDir "Backup" gives the program
    // folder\Backup\a.mnu.
    const QString backup = services::appInfo().programFolder + u'\\' + backupDir + u'\\' + fileName(file);
    if (!modUtilFile::bFileExist(backup)) {
        msgHandler().Message(QStringLiteral("No backup for ") + file + QStringLiteral(" exists, cannot restore"),
            modPrompt::vbExclamation);
        return;
    }
    // The backup and the set file trade places: the file replaced becomes the backup, so a
    // second restore undoes the first.
    savereport::bRestoreBackup(file, backup, backup, QStringLiteral("frmMain.mnuRestoreSetBackup_Click"));

    // Taken after the swap but before the clear, so a failed read puts back the bars as they were
    // shown.
    const SetSnapshot before = SetSnapshot::take(m_window);
    const bool autoClear = gbAutoClear;
    // The previous value is put back after the read, whether or not the read succeeds.
    gbAutoClear = true;
    modFrmMain::bClearIconBarSet(m_window, QString(), false);
    gbLoadOnTop = false;
    // The file is passed explicitly, so the read takes the restored file of slot giCurSet.
    if (!setreader::bLoadIconBarSet(m_window, giCurSet, file))
        before.restore(m_window);
    gbAutoClear = autoClear;
}

void SetSelection::mnuSetMissingIcons_Click()
{
    // The default pointer returns on each of the three ways out.
    const Hourglass pointer;
    if (giCurSet == kNoSet) {
        msgHandler().Message(QStringLiteral("No IconBar Set is currently loaded"), modPrompt::vbInformation);
        return;
    }
    const QString file = m_window.setButtonFile(giCurSet);
    QString list;
    int count = 0;
    for (int b = 0; b < 8; ++b) {
        list += m_window.iconBar(b).MissingPics();
        count += m_window.iconBar(b).iMissingPics();
    }
    // The count decides, not the list text, so an empty list with a positive count still shows the
    // form.
    if (count <= 0) {
        m_window.setPanelText(QStringLiteral("Misc"), QString());
        msgHandler().Message(
            QStringLiteral("There are no icon pictures missing from ") + file, modPrompt::vbInformation);
        return;
    }
    modMessage::MessageForm(setreader::missingPicturesText(slotName(giCurSet), file, count, list),
        QStringLiteral("Missing Pictures"), 0, false, false, true, QString(), 0, 0, 1);
    // For three missing pictures the panel reads "Set Missing: [3] Icons".
    m_window.setPanelText(
        QStringLiteral("Misc"), QStringLiteral("Set Missing: [") + QString::number(count) + QStringLiteral("] Icons"));
}

void SetSelection::mnuOpenMnuSetFile_Click()
{
    // Button 51's tooltip names the button, not a file.
    const QString file = giCurSet == kNoSet ? QString() : m_window.setButtonFile(giCurSet);
    // A file named "blank" in any letter case is never opened.
    if (file.toLower() != QLatin1String("blank"))
        modFrmMain::OpenFileInNotepad(file);
}
