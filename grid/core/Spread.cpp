/*
 * Carries out the grid's calls on the owned GridModel and its QItemSelectionModel, turning 1-based
 * grid rows and columns into 0-based Qt indexes and back at each boundary. The active cell and the
 * selection live only in the selection model. The top row is held here and clamped to lastTopRow
 * whenever it is set, the view reports a new row count, or the model removes rows, resets or
 * changes its layout.
 */
#include "grid/core/Spread.h"

// m_selection is built on &m_model, which works because m_model is declared first and so is
// constructed first.
Spread::Spread(int maxCols, QObject* parent) : QObject(parent), m_model(maxCols), m_selection(&m_model)
{
    // Fewer rows can leave the top row out of reach. The view follows by itself: its scroll
    // bar stops at the new end when it lays the rows out again.
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &Spread::keepTopRowInReach);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &Spread::keepTopRowInReach);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &Spread::keepTopRowInReach);
}

int Spread::ActiveRow() const
{
    const QModelIndex i = m_selection.currentIndex();
    // An invalid current index (nothing active) gives 0; Qt row 4 is grid row 5.
    return i.isValid() ? i.row() + 1 : 0;
}

int Spread::ActiveCol() const
{
    const QModelIndex i = m_selection.currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

void Spread::SetActiveCell(int col, int row)
{
    // Rows outside the grid are ignored, but a column out of range is clamped: in a 5-column grid,
    // column 0 becomes 1 and column 9 becomes 5.
    if (row < 1 || row > MaxRows() || MaxCols() < 1)
        return;
    col = std::clamp(col, 1, MaxCols());
    // NoUpdate moves the current cell without touching the selection.
    m_selection.setCurrentIndex(m_model.index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
}

void Spread::setTopRow(int row)
{
    // With 100 rows and 20 in view, setTopRow(95) stores and emits 81. The signal is emitted even
    // when the row is unchanged.
    row = std::clamp(row, 1, lastTopRow());
    m_topRow = row;
    emit topRowChanged(row);
}

int Spread::lastTopRow() const
{
    const int rows = MaxRows();
    // 100 rows with 20 in view give 81; with no view yet, 100. The floor of 1 keeps the clamp
    // range valid for an empty grid.
    return std::max(m_rowsInView > 0 ? rows - m_rowsInView + 1 : rows, 1);
}

void Spread::setRowsInView(int rows)
{
    m_rowsInView = std::max(rows, 0);
    keepTopRowInReach();
}

// Only adjusts the stored row; no signal is emitted.
void Spread::keepTopRowInReach() { m_topRow = std::clamp(m_topRow, 1, lastTopRow()); }

void Spread::setReDraw(bool on)
{
    if (m_redraw == on)
        return;
    m_redraw = on;
    emit reDrawChanged(on);
}

void Spread::SelectBlock(int col, int col2, int row, int row2)
{
    const int rows = MaxRows();
    const int cols = MaxCols();
    if (rows < 1 || cols < 1)
        return;
    row = std::clamp(row, 1, rows);
    row2 = std::clamp(row2, 1, rows);
    // -1 in either column means whole rows, columns 1 to MaxCols.
    if (col == -1 || col2 == -1) {
        col = 1;
        col2 = cols;
    }
    col = std::clamp(col, 1, cols);
    col2 = std::clamp(col2, 1, cols);
    // Ordering the corners lets reversed ranges (rows 7 to 3) select the same block.
    const QItemSelection block(m_model.index(std::min(row, row2) - 1, std::min(col, col2) - 1),
        m_model.index(std::max(row, row2) - 1, std::max(col, col2) - 1));
    m_selection.select(block, QItemSelectionModel::Select);
}

void Spread::ClearSelection() { m_selection.clearSelection(); }

// A row counts as selected when any one of its cells is.
bool Spread::RowSelected(int row) const
{
    if (row < 1 || row > MaxRows())
        return false;
    for (int c = 0; c < MaxCols(); ++c)
        if (m_selection.isSelected(m_model.index(row - 1, c)))
            return true;
    return false;
}

QList<int> Spread::SelectedRows() const
{
    QList<int> rows;
    const QModelIndexList indexes = m_selection.selectedIndexes();
    // selectedIndexes gives one index per selected cell, so a row can appear many times; sorting
    // and unique leave each row once, ascending.
    for (const QModelIndex& i : indexes)
        rows.append(i.row() + 1);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void Spread::SortRows(const std::array<int, 3>& keys, bool ascending)
{
    m_model.sortRows(keys, ascending ? GridModel::SortOrder::Ascending : GridModel::SortOrder::Descending);
}
