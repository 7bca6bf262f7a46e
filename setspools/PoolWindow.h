#pragma once

#include <QImage>
#include <QString>

class ImageView;
class QWidget;

// What the pool's drops, Add Icons and tools need of the main window: the pool view, the
// pictures of the controls a drag comes from, the pool buttons' files, the status panels,
// the window's enabled state and the two pool saves. The main window's pool controller
// implements it; tests implement it over a bare pool view.
class PoolWindow
{
public:
    virtual ImageView& poolView() = 0;
    // The picture of element idx of the drag's source: SRC "BAR" (bar gives the bar
    // index) or "POOL"; a null picture for any other source.
    virtual QImage sourcePicture(const QString& src, const QString& bar, const QString& idx) = 0;
    // The file a pool button stands for (its ToolTipText): a full path, "Blank" or
    // "Combined Pool".
    virtual QString poolButtonFile(qint16 slot) const = 0;
    virtual void setPoolButtonFile(qint16 slot, const QString& file) = 0;
    // A status panel by its key ("PoolFile", "Misc").
    virtual void setPanelText(const QString& key, const QString& text) = 0;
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
