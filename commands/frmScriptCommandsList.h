#pragma once

#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"

#include <QList>
#include <QString>
#include <QWidget>

class GridView;
class QPushButton;
class Rotavex;
class frmFilterOptions;

// The script-command list window (script mode: the host's scripts, one fixed list file,
// output to the master command list) and the menu-command list window (menu mode: rows of
// the command grid, list files of the user's choice). Both arrange their rows into menus
// and sub menus and write them as a menu fragment into a host menu file. The list files,
// the scan, the fragment and the merge are plain functions (commands/core, ScriptMasterList);
// the window only applies them to its grid.
class frmScriptCommandsList : public QWidget, public FilterOptionsOwner
{
    Q_OBJECT
public:
    explicit frmScriptCommandsList(QWidget* parent = nullptr);
    ~frmScriptCommandsList() override;

    void InitForm(bool bScript);

    Spread& spread() { return m_spr; }
    bool isScriptMode() const { return mbScript; }
    QString caption() const override { return windowTitle(); }

    void cmdSaveList_Click();
    void cmdClear_Click();
    void cmdLoadListFromFile_Click();
    void cmdScanForScripts_Click();
    void cmdLoadFromCommandList_Click();
    void cmdTestMenuFragmentSort_Click();
    void cmdWriteMenuFragment_Click();
    void cmdWriteToCommandList_Click();
    void cmdHelp_Click();
    void cmdDeleteCmd_Click();

    void SaveList();
    void LoadCommandsFromFile();
    // The list-file dialog; save for a file to write, which need not exist yet.
    QString sGetQmfFileName(bool save);
    void ScanForScriptCommands();
    void SortForMenuFragment();
    bool bMissingDescriptions(bool bAsk);
    // Whether every name the fragment writes can be held by its lines; else the first that
    // cannot is selected and one box names it.
    bool bNamesWritable();
    QString sGetMnuFileName();
    void WriteMenuFragment();
    void LoadFromCommandList();
    void WriteToCommandList();

    void StepOrder(int row, bool bUp);
    void ToggleSeparator(int row);
    void SelectRowCells(int firstRow, int lastRow, int firstCol);
    void SetDimensions();

    // The script-mode list file: program folder\[CMDBLDR] CmdDir\[SCRIPTS] ScriptsFile.
    static QString scriptListPath();

    // Whether the window keeps the placement all list windows share ([POSITION]) as it is
    // moved, sized, left and closed: one the opener placed away from it, so as not to cover
    // another list window, does not, and the next start opens the first window where the
    // first one was rather than where that one went.
    void setKeepsPlacement(bool keeps) { mbKeepsPlacement = keeps; }
    bool keepsPlacement() const { return mbKeepsPlacement; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void sprCmds_Click(int col, int row);
    void sprCmds_RightClick(int col, int row);
    void headerSort(int col);
    void reselect(const QString& name);
    void writeRowCount();
    void setCaptionPath(const QString& path);
    void showGrid(bool on);
    QPushButton* toolButton(const char* name, const QString& tip, double left);

    Spread m_spr;
    GridView* sprCmds = nullptr;
    frmFilterOptions* mfrmFilterOptions = nullptr;
    Rotavex* rvCmds = nullptr;

    QPushButton* cmdSaveList = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdLoadListFromFile = nullptr;
    QPushButton* cmdScanForScripts = nullptr;
    QPushButton* cmdLoadFromCommandList = nullptr;
    QPushButton* cmdTestMenuFragmentSort = nullptr;
    QPushButton* cmdWriteMenuFragment = nullptr;
    QPushButton* cmdWriteToCommandList = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDeleteCmd = nullptr;

    bool mbScript = true;
    bool mbLoading = false;
    bool mbCounted = true;  // the window holds one place of its mode's count
    bool mbKeepsPlacement = true;
    QString msBaseTitle;
    QString msLastListDir;
    QString msLastMnuDir;
};
