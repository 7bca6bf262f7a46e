#pragma once

#include <QString>

class ImageView;

namespace modFrmMain {

// What the scans and the pool upkeep need of the main window: its enabled state and
// repainting, the status panel "Misc", the two progress bars, the pool slots and the pool
// view. The main window implements it and registers itself; without one every member does
// nothing, so the scans also run without a window.
class ScanFront
{
public:
    // pbScanNewPoolProgress of the pool frame, pbCmdBldrProgress of the command builder.
    enum class Progress { Pool, CmdBldr };

    virtual ~ScanFront();

    virtual void setMainEnabled(bool enabled);
    // Repaints the main window at once.
    virtual void refreshMain();
    virtual void setMiscStatus(const QString& text);

    // Places the bar (Min 0, Max 100, at the left of its frame, as wide as the pool view or
    // the command frame), shows it and gives it the focus.
    virtual void showProgress(Progress bar);
    virtual void setProgressValue(Progress bar, int value);
    virtual void hideProgress(Progress bar);
    // The command builder's buttons, hidden while its progress bar shows.
    virtual void hideControlsForProgress(bool bVisible);

    // The pool popup's "Clear Pool Area".
    virtual void clearPool();
    virtual void resizeForm();
    virtual void unClickAllOptPool(qint16 iExclude);
    virtual void optIconPoolClick(qint16 index);
    // The About box shown as a splash window by the upgrade step, when it is up.
    virtual void splashToTopLeft();
    virtual void refreshSplash();

    // The pool view and the save of the current pool (quiet, to its own file).
    virtual ImageView* poolImageView();
    virtual void saveCurrentPool();
};

// The main window registers itself for its lifetime; nullptr puts the silent front back.
void setScanFront(ScanFront* front);
ScanFront& scanFront();

}  // namespace modFrmMain
