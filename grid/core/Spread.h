#pragma once

#include "grid/core/GridModel.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QString>

#include <algorithm>
#include <array>

// A grid as its users name it: MaxRows, GetText, SetText, ActiveRow, TopRow, ColHidden and
// the rest, over the rows of a GridModel and a selection. It holds no widget: the find,
// filter and sort engine and the grid helpers work on it alone, and a GridView shows it
// (scrolling to TopRow, repainting by ReDraw).
class Spread : public QObject
{
    Q_OBJECT
public:
    explicit Spread(int maxCols = 0, QObject* parent = nullptr);

    GridModel& model() { return m_model; }
    const GridModel& model() const { return m_model; }
    QItemSelectionModel& selectionModel() { return m_selection; }

    // The control's name ("sprCommands"): the drop side knows a grid by it.
    QString name() const { return objectName(); }

    int MaxRows() const { return m_model.maxRows(); }
    void setMaxRows(int rows) { m_model.setMaxRows(rows); }
    int MaxCols() const { return m_model.maxCols(); }
    void setMaxCols(int cols) { m_model.setMaxCols(cols); }

    QString GetText(int col, int row) const { return m_model.text(col, row); }
    void SetText(int col, int row, const QString& value) { m_model.setText(col, row, value); }
    // A text the user gave the cell from elsewhere (GridModel::enterText).
    bool EnterText(int col, int row, const QString& value) { return m_model.enterText(col, row, value); }

    bool ColHidden(int col) const { return m_model.colHidden(col); }
    void setColHidden(int col, bool hidden) { m_model.setColHidden(col, hidden); }
    double ColWidth(int col) const { return m_model.colWidth(col); }
    void setColWidth(int col, double units) { m_model.setColWidth(col, units); }

    int OperationMode() const { return m_model.operationMode(); }
    void setOperationMode(int mode) { m_model.setOperationMode(mode); }

    bool ChangeMade() const { return m_model.changeMade(); }
    void setChangeMade(bool changed) { m_model.setChangeMade(changed); }

    // The active cell (0 when there is none).
    int ActiveRow() const;
    int ActiveCol() const;
    // Action 0: makes the cell active without changing the selection.
    void SetActiveCell(int col, int row);

    // The first row shown at the top; a view scrolls to it and reports where the user
    // scrolled. It never goes past lastTopRow, however it is set (a wheel turn, a find, a
    // key, a host) and whatever changes under it (rows filtered, loaded, added or removed, a
    // view that grows), so a turn back from the end moves the list at once.
    int TopRow() const { return m_topRow; }
    void setTopRow(int row);
    void noteTopRow(int row) { m_topRow = std::max(row, 1); }
    // The greatest top row: the first row shown, whole or in part, while the last row
    // shows whole at the view's bottom. Until a shown view has said how many rows it shows,
    // the last row itself, so a top row set before the grid is on screen is kept and
    // brought within reach when it shows.
    int lastTopRow() const;
    // Rows the grid's view shows, whole or in part (0: no view shown yet); the view tells it
    // whenever its height or its row height changes.
    void setRowsInView(int rows);

    // Repainting off while a long change runs.
    bool ReDraw() const { return m_redraw; }
    void setReDraw(bool on);

    // Action 2: selects the block of columns col..col2 and rows row..row2 (col -1: whole
    // rows), keeping what else is selected.
    void SelectBlock(int col, int col2, int row, int row2);
    // Actions 14 and 29: nothing selected.
    void ClearSelection();
    bool RowSelected(int row) const;
    // The selected rows, in row order.
    QList<int> SelectedRows() const;

    // Action 5: removes the row; the rows below move up.
    void DeleteRow(int row) { m_model.deleteRow(row); }
    // Action 25 on the whole data area, rows moving as wholes; order 1 ascending, else
    // descending for all keys.
    void SortRows(const std::array<int, 3>& keys, bool ascending);

signals:
    void topRowChanged(int row);
    void reDrawChanged(bool on);

private:
    void keepTopRowInReach();

    GridModel m_model;
    QItemSelectionModel m_selection;
    int m_topRow = 1;
    int m_rowsInView = 0;
    bool m_redraw = true;
};
