#pragma once

#include "iconviews/IconBarModel.h"

#include <QString>

#include <array>

class SetsWindow;

// What a set read may change, taken before it: the eight bars whole, their Tags, the
// docking codes and bar count, the custom set's file and the custom choice. A read that
// fails is undone by putting this back, so the bars never show half a set and the user's
// unsaved edits survive.
struct SetSnapshot {
    std::array<IconBarState, 8> bars;
    std::array<QString, 8> tags;
    std::array<qint16, 8> barAlign{};
    qint16 numIconBars = 0;
    QString customButtonFile;
    QString customSetFile;

    static SetSnapshot take(SetsWindow& window);
    // The bars as they were; the panel "MnuFile" names the set of slot giCurSet again.
    void restore(SetsWindow& window) const;
};

// The selection behind the set buttons of the main window: the guards, the question about
// unsaved changes, the load mode, the read and its undoing, the view mode applied again;
// and the commands of the current set button's menu and of the Sets menu that act on the
// set shown. It works on any SetsWindow, so it runs without a window.
class SetSelection
{
public:
    explicit SetSelection(SetsWindow& window) : m_window(window) { }

    // Set selection allowed (other parts clear it for a moment).
    bool mbIconBarSet_Reload = true;
    // Set by the start-up restore around its own call of optIconBarSetClick.
    bool mbStartupSetLoad = false;

    // Selects set slot Index: an application 0-50, 51 no set, 52 a custom file.
    void optIconBarSetClick(qint16 Index);

    // "Restore Previous Backup": the backup copy put back over the current set's file (after
    // a Yes) and read again.
    void mnuRestoreSetBackup_Click();
    // "Missing Icons List" of the Sets menu.
    void mnuSetMissingIcons_Click();
    // "Open Mnu File (Notepad)": the current set's file in the text editor.
    void mnuOpenMnuSetFile_Click();

private:
    SetsWindow& m_window;
    // A read started by a selection is under way.
    bool mbSetLoadRunning = false;
};
