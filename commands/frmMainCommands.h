#pragma once

#include "commands/core/widebuilder.h"
#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"
#include "commands/core/narrowbuilder.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class CommandGrid;
class GridView;
class QAbstractButton;
class QAction;
class QMimeData;
class fraCommands;
class frmMainCommandDrop;

namespace modFrmMain {
class BuilderScanBar;
}

// The command builder of the main window: the panel fraCommands in the pool frame with its
// command, right-click menu and modifier grids, opened by the Commands button and F5. It
// shows and hides the panel, loads its grids, handles their clicks, keys and row drags, the
// find, filter and view buttons, the drop options and the scans, and lays the panel out
// narrow (from the frame layout) or wide (over the pool area).
//   frmMain.chkCommands_Click, SetCommandListOptions, SetCommandGridOptions,
//   LoadCommandList, LoadRightClickMenus, ReloadCommandListKeepRow, WideViewCmdBldr,
//   HideControlsForProgress, cmdAddCmd_Click, cmdClearCmd_Click, cmdDeleteCmd_Click
class frmMainCommands : public QObject, public FilterOptionsOwner
{
    Q_OBJECT
public:
    // What the builder needs of the window.
    struct Host {
        QWidget* fraPool = nullptr;
        QWidget* poolView = nullptr;
        // The Commands button of the Button Info panel: ticked while the panel shows.
        QAbstractButton* chkCommands = nullptr;
        // frmMain.AlignBars.
        std::function<void(bool)> alignBars;
    };

    explicit frmMainCommands(const Host& host, QObject* parent = nullptr);
    ~frmMainCommands() override;

    fraCommands* panel() const;
    Spread& sprCommands() { return m_commands; }
    Spread& sprMNC() { return m_mnc; }
    Spread& sprModifiers() { return m_modifiers; }
    CommandGrid& commandGrid() const { return *m_grid; }
    QList<GridView*> grids() const;

    // The Commands menu's item: it flips the Commands button and carries the check mark.
    void attachMenuItem(QAction* mnuCommandList);
    void mnuCommandList_Click();

    // The find, filter and sort tools of the command and right-click menu grids, while the
    // panel shows.
    std::unique_ptr<FilterEngine> g_frmCommandSortForm;
    std::unique_ptr<FilterEngine> g_frmMncSortForm;
    // The drop mode: 0 Append, 1 Overwrite, 2 Prepend.
    qint16 g_iCBOverwrite = 0;
    // "Drag Category": a dropped command brings its category before its tooltip.
    bool dragCategory() const;

    void chkCommands_Click();
    void SetCommandListOptions();
    void SetCommandGridOptions();
    void LoadCommandList();
    void LoadRightClickMenus();
    void ReloadCommandListKeepRow();
    void WideViewCmdBldr(bool bSetCaption, bool bForceWide);
    void HideControlsForProgress(bool bVisible);
    void cmdAddCmd_Click();
    void cmdClearCmd_Click();
    void cmdDeleteCmd_Click();

    // Whether the panel shows (the Commands button ticked), and in its wide form (its open
    // button reads ">"); the brief properties strip stays away while it is open wide.
    bool shown() const;
    bool wide() const;
    bool wideModeOpen() const;

    // The frame layout's hooks: the narrow form's inputs and its application.
    narrowbuilder::Input narrowInput() const;
    void applyNarrow(const narrowbuilder::Layout& out);
    widebuilder::Input wideInput() const;
    void applyWide(const widebuilder::Layout& out);

    // The Button Info panel takes its drop mode and "Drag Category" from here.
    void attachDropTarget(frmMainCommandDrop& target);
    // The drop side clears the armed flags when it takes a row.
    void clearDragArmed();
    bool commandDragArmed() const { return m_commandArmed; }
    bool modifierDragArmed() const { return m_modifierArmed; }
    bool mncDragArmed() const { return m_mncArmed; }

    // Starts a grid row drag from source with data (owned by the callee). The default runs
    // a QDrag with the row-drag picture; tests record the data instead.
    std::function<void(QWidget* source, QMimeData* data)> dragStarter;

    // FilterOptionsOwner
    QString caption() const override;

signals:
    // The Menu Fragment button: the script-command list window in its menu mode.
    void menuFragmentRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class BuilderGridSource;
    std::unique_ptr<BuilderGridSource> m_gridSource;
    void connectPanel();
    // What both forms place alike.
    void applyInside(const narrowbuilder::Layout& out);
    void fillModifiers();
    void sprCommands_Click(int col, int row);
    void sprCommands_DblClick(int col, int row);
    void sprCommands_RightClick(int col, int row, const QPoint& globalPos);
    void sprCommands_KeyDown(int keyCode, int shift);
    void sprMNC_Click(int col, int row);
    void sprMNC_DblClick(int col, int row);
    void sprMNC_KeyDown(int keyCode, int shift);
    void sprMNC_Letter(QChar letter);
    void headerSort(Spread& spr, FilterEngine* tool, int col, int keyCol);
    void setRowMode(Spread& spr);
    void setEditMode(Spread& spr);
    void find(int col, const QString& text);
    void findNext(int col, const QString& text);
    void filter(int col, const QString& text, bool allowEmpty);
    QString categoryText() const;
    void startRowDrag(GridView* view);
    bool* armedFlag(QObject* viewport);
    GridView* viewOf(QObject* viewport) const;

    Host m_host;
    Spread m_commands;
    Spread m_mnc;
    Spread m_modifiers;
    QPointer<fraCommands> m_panel;
    CommandGrid* m_grid = nullptr;
    std::unique_ptr<modFrmMain::BuilderScanBar> m_scanBar;
    QPointer<QAction> m_menuItem;
    bool m_commandArmed = false;
    bool m_modifierArmed = false;
    bool m_mncArmed = false;
    // The right-click menu files last named as left out of the list.
    QStringList m_leftOutTold;
};
