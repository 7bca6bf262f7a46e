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
    // [STARTUP] and the placement, written only from a start that completed.
    void WriteStartupDisplay();
    // The rest of the load for a window that started without its host folder, once the
    // user has chosen one (modMain::FindCC2Folder): the first run and upkeep steps it
    // skipped, and the set and pool of the previous run.
    void LoadHostDisplay();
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
    // The set and pool of the previous run have been brought back: until then (a start
    // without its host folder or its settings) a close writes them as the next start's only
    // once the user has chosen others.
    bool mbDisplayShown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFirstRunHint();
    // The load's part that reads the host: the first run or the docking, the upkeep steps,
    // and with showRemembered the set and pool of the previous run.
    void loadHost(bool showRemembered = true);
    // What the window shows without its host folder or its settings.
    void showBlank();

    frmMain& m_form;
    frmMainUpkeep& m_upkeep;
};
