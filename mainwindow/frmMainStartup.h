#pragma once

#include <QObject>

class frmMain;
class frmMainUpkeep;

// The main window's life from its load to its close: the load sequence, the options and
// state it starts with, the set and pool of the previous run brought back and written again
// at every close request, the first-run hint after the first re-layout, the placement saved
// when the window loses the focus, and Ctrl with a right click centring the window.
class frmMainStartup : public QObject
{
    Q_OBJECT
public:
    frmMainStartup(frmMain& form, frmMainUpkeep& upkeep);
    ~frmMainStartup() override;

    void Form_Load();
    void InitVars();
    void SetStartupDisplay();
    void WriteStartupDisplay();
    // The close request: [STARTUP] written, then the exit with its questions. False when the
    // user keeps unsaved work and the window stays.
    bool Form_QueryUnload();
    // The re-layout of every resize (frmMain.ResizeForm runs it too): under a drawing lock,
    // the main panels hidden, the bars docked and the frames laid out, the panels shown,
    // and the pool view's focus given back. Nothing while the window loads.
    void Form_Resize();
    // The pool view, the bars, the status bar and the top line hidden or shown.
    void ShowMainPanels(bool bVisible);

    // The first-run hint is due after the next re-layout (the first run sets it).
    bool mbShowFirstRunHint = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFirstRunHint();

    frmMain& m_form;
    frmMainUpkeep& m_upkeep;
};
