#pragma once

#include <QString>

class IconBar;
class ImageView;
class QWidget;

// What removing, the trash, multi-delete and the swap need of the main window beyond the
// Button Info panel: the bars and views, the trash pictures, the pool's own removal and
// save, the files the current set and pool buttons stand for, and the window's locking
// while multi-delete runs. The main window implements it; tests implement it over bare
// controls.
class RemoveWindow
{
public:
    // Bar 0-7; nullptr when the window has none.
    virtual IconBar* iconBar(int index) = 0;
    virtual ImageView* poolImageView() = 0;
    // nullptr while the window has none.
    virtual ImageView* imageViewHolder() = 0;
    // picTrash(0) and picTrash(1); nullptr when the window has none.
    virtual QWidget* trash(int index) = 0;
    // The window that owns the questions and the multi-delete and swap windows.
    virtual QWidget* mainWindow() = 0;

    // frmMain.RemovePoolIcon: removes picture nIdx of the pool view and saves the pool.
    virtual void removePoolIcon(qint32 nIdx, bool bQuiet) = 0;
    // modFrmMain.SaveCurrentPool: False when the write failed (it has been reported).
    virtual bool saveCurrentPool() = 0;
    // frmMain.ShowIconProperties: the properties window of the item the panel shows.
    virtual void showIconProperties() = 0;

    // The file the current set button and the current pool button stand for (their
    // tooltips).
    virtual QString currentSetFile() = 0;
    virtual QString currentPoolFile() = 0;
    // Nothing is loaded: the pool cleared with no set loaded ("Pool: Blank", set 51, pool 52).
    virtual bool nothingLoaded() = 0;

    // Multi-delete's lock of the window's other tools (pool mode also locks the set frame
    // and the bars); unlocking enables them again, except Add Icons and Save Pool, which
    // go back to what the shown pool allows.
    virtual void setMultiDeleteLock(bool poolMode, bool locked) = 0;
    // The current set's (pool's) button pressed again.
    virtual void pressCurrentSet() = 0;
    virtual void pressCurrentPool() = 0;

protected:
    ~RemoveWindow() = default;
};
