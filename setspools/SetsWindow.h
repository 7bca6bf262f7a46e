#pragma once

#include <QString>

class IconBarModel;

// What the set reader and the set menu items need of the main window: its eight bars, its
// status panels, the set buttons and the steps other parts of the window own (the custom
// set chooser, clearing the bars, the Button Info panel, docking). The main window
// implements it; tests implement it over plain bar models.
class SetsWindow
{
public:
    // The model of bar 0-7.
    virtual IconBarModel& iconBar(int bar) = 0;
    // The bar control's Tag: its bar number as text once a set has named it, else empty.
    virtual QString barTag(int bar) const = 0;
    virtual void setBarTag(int bar, const QString& tag) = 0;
    // A status panel by its key ("MnuFile", "Misc").
    virtual void setPanelText(const QString& key, const QString& text) = 0;
    // The custom alignment code of a bar ([ALIGNMENT] IconBar1..8 or the built-in default).
    virtual qint16 customAlignment(qint16 bar) = 0;
    // The custom set chooser: a full path, or "" or "CANCEL" when the user cancelled.
    virtual QString sGetCustomIconBarPath() = 0;
    // The full path a set button stands for (its ToolTipText), and setting it.
    virtual QString setButtonFile(qint16 slot) const = 0;
    virtual void setSetButtonFile(qint16 slot, const QString& path) = 0;
    // The file the set in the bars was last read from or written to. The set buttons name
    // the files of the applications' entries, which Add Application may point elsewhere
    // while the bars still hold the set read before; a save compares its target with this.
    virtual QString shownSetFile() const = 0;
    virtual void setShownSetFile(const QString& path) = 0;
    // No set is shown: the bars emptied and unchanged, no set button pressed.
    virtual void showNoSet() = 0;
    // Empties the bars without a question, before a set is read again.
    virtual void clearBarsQuietly() = 0;
    // The current button of the bar into the Button Info panel.
    virtual void showButtonInfo(int bar) = 0;
    // Docks the bars again after their size changed.
    virtual void alignBars() = 0;
    // The window behind a message is painted again (the splash window during start-up).
    virtual void repaintAfterMessage() = 0;
    // The over-full warning of the set writer (modFrmMain::bWarnIfIconBarsFull).
    virtual void warnIfIconBarsFull() = 0;
    // The option "Show Missing Icons on Load" of the Sets menu.
    virtual bool showMissingIconsOnLoadSet() const = 0;

    // What the set selection needs besides; a window without these parts does nothing.
    // The window is still loading (frmMain.mbLoading).
    virtual bool mbLoading() const { return false; }
    // The whole window enabled or disabled while a selection runs.
    virtual void setMainEnabled(bool) { }
    // The set button of the slot pressed (and given the focus), every other one released.
    virtual void UnClickAllOptSet(qint16) { }
    // The set button of the slot pressed, the others released; the focus stays.
    virtual void pressSetButton(qint16 slot) { UnClickAllOptSet(slot); }
    // The set button of the slot takes the focus.
    virtual void focusSetButton(qint16) { }
    // The Button Info panel shows a bar's button (not a pool picture), and emptying it.
    virtual bool buttonInfoShowsBarButton() const { return false; }
    virtual void ClearButtonInfo() { }
    // The stored view mode applied again after a set was read (modFrmMain.AlignBarsOnStartup).
    virtual void AlignBarsOnStartup() { alignBars(); }

protected:
    ~SetsWindow() = default;
};
