#pragma once

#include <QImage>
#include <QString>

class ImageView;
class PoolsWindow;
class QWidget;

// What the pool's drops, Add Icons and tools need of the main window beyond what the pool
// reader and writer need (PoolsWindow): the pool view itself, the pictures of the controls
// a drag comes from, the window's enabled state and the two pool saves. The main window's
// pool controller implements it; tests implement it over a bare pool view.
class PoolWindow
{
public:
    virtual ImageView& poolView() = 0;
    // The pool buttons' files and the status panels, as the reader and writer see them.
    virtual PoolsWindow& poolFiles() = 0;
    // The picture of element idx of the drag's source: SRC "BAR" (bar gives the bar
    // index) or "POOL"; a null picture for any other source.
    virtual QImage sourcePicture(const QString& src, const QString& bar, const QString& idx) = 0;
    virtual void setMainEnabled(bool enabled) = 0;
    // The quiet save of the current pool to its own file, and the save through the
    // save-pool dialog.
    virtual void saveCurrentPool() = 0;
    virtual void savePool() = 0;
    // The window the questions belong to.
    virtual QWidget* questionOwner() = 0;

protected:
    ~PoolWindow() = default;
};
