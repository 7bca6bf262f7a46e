#pragma once

#include <QString>

class ImageView;

// What the scans and the pool upkeep need of the window, one narrow front per part that
// owns the widgets: the main window (enabled state, repainting, the status panel "Misc"),
// the pool (its progress bar, its slots and its view), the command builder (its progress
// bar and the buttons that make room for it) and the splash window. Each part registers
// its front for its lifetime; a front nobody registered does nothing, so the scans also run
// without a window.
namespace modFrmMain {

// A progress bar of the scans: Min 0, Max 100.
class ScanProgress
{
public:
    virtual ~ScanProgress() = default;
    // Places the bar against its owner, shows it and gives it the focus.
    virtual void showProgress() { }
    virtual void setProgressValue(int) { }
    virtual void hideProgress() { }
};

class ScanStatus
{
public:
    virtual ~ScanStatus();
    virtual void setMainEnabled(bool) { }
    // Repaints the main window at once.
    virtual void refreshMain() { }
    virtual void setMiscStatus(const QString&) { }
    virtual void resizeForm() { }
};

class PoolFront
{
public:
    virtual ~PoolFront();
    // The progress bar along the foot of the pool view.
    virtual ScanProgress& pbScanNewPoolProgress();
    // The pool popup's "Clear Pool Area".
    virtual void clearPool() { }
    virtual void unClickAllOptPool(qint16) { }
    virtual void optIconPoolClick(qint16) { }
    // The pool view and the save of the current pool (quiet, to its own file).
    virtual ImageView* poolImageView() { return nullptr; }
    virtual void saveCurrentPool() { }
};

class BuilderFront
{
public:
    virtual ~BuilderFront();
    // The progress bar across the command frame.
    virtual ScanProgress& pbCmdBldrProgress();
    // The command builder's buttons, hidden while its progress bar shows.
    virtual void hideControlsForProgress(bool) { }
};

// The About box shown as a splash window by the upgrade step, when it is up.
class SplashFront
{
public:
    virtual ~SplashFront();
    virtual void splashToTopLeft() { }
    virtual void refreshSplash() { }
};

// nullptr puts the silent front back; a front also leaves when it is destroyed.
void setScanStatus(ScanStatus* front);
ScanStatus& scanStatus();
void setPoolFront(PoolFront* front);
PoolFront& poolFront();
void setBuilderFront(BuilderFront* front);
BuilderFront& builderFront();
void setSplashFront(SplashFront* front);
SplashFront& splashFront();

}  // namespace modFrmMain
