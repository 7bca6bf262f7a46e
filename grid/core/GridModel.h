#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// The rows of strings behind every grid of the program: the command builder's grids, the
// script-command lists and the help viewer's topics. Rows and columns count from 1 as the
// grid's users count them; row 0 is the header row, column 0 the row-header column, and
// (0, 0) the corner cell. Qt's own indexes start at the first data cell: Qt row r is grid
// row r + 1.
//
// Only a user's edit through the view (setData) raises the change flag and Change; code
// that writes cells (setText, loading) never does, so the owner's write-back runs once per
// edit and never for its own loading.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The selection styles of the grid: 0 normal, 1 read only, 2 row mode, 3 single
    // selection, 4 multiple selection, 5 extended selection.
    enum OperationMode { Normal = 0, ReadOnly = 1, RowMode = 2, Single = 3, Multi = 4, Extended = 5 };
    // All sort keys go in one direction.
    enum class SortOrder { Ascending, Descending };

    explicit GridModel(int maxCols = 0, QObject* parent = nullptr);

    int maxRows() const { return m_rows; }
    int maxCols() const { return m_cols; }
    // Adds empty rows at the end or drops the last rows.
    void setMaxRows(int rows);
    void setMaxCols(int cols);

    // Any cell from (0, 0); a cell outside the grid reads empty and is not written.
    QString text(int col, int row) const;
    const QString& cell(int col, int row) const;  // a data cell, 1-based, inside the grid
    void setText(int col, int row, const QString& value);

    // Whole rows of a load: each row's cells from column 1, as many as the grid has columns.
    // Replaces every data row at once.
    void setRows(std::vector<QString> cells, int rows);

    // Check-box columns hold "1" (ticked), "0" (unticked) or "" (never ticked).
    void setColCheckBox(int col, bool checkBox);
    bool colCheckBox(int col) const;
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // Widths in the grid's character units; the view turns them into pixels (GridView).
    double colWidth(int col) const;
    void setColWidth(int col, double units);

    int operationMode() const { return m_mode; }
    void setOperationMode(int mode);

    bool changeMade() const { return m_changeMade; }
    void setChangeMade(bool changed) { m_changeMade = changed; }

    // Removes one data row; the rows below move up.
    void deleteRow(int row);
    void removeAllRows();
    // Removes the data rows whose flag is false (keep[r - 1] for row r), as one change.
    void keepRows(const std::vector<bool>& keep);
    // A stable sort of all data rows by up to three key columns (0 or less: no key). Two
    // cells that are both whole numbers compare as numbers, otherwise as text without
    // regard to case; rows whose keys are all equal keep their order.
    void sortRows(const std::array<int, 3>& keys, SortOrder order);

    // The text a typed cell may not hold: the grids' lists separate their fields with it
    // (services/core/commandlisttext.h).
    static QChar refusedCharacter();
    // Why a text holding it is refused, as every box about it says: in a cell, or in what
    // else goes into those lists (in: "a command").
    static QString refusedCharacterReason(const QString& in = QStringLiteral("a cell"));
    // The box's text for an entry that holds it, "" for one that does not.
    static QString refusalOf(QStringView entry, const QString& in = QStringLiteral("a cell"));

    // A rule of the grid's owner for what a column's cells may hold besides: given the column
    // and a user's text, the box's text that refuses it, "" for a text it takes. A text it
    // refuses is met as one holding the backtick is, with the same title.
    using EntryRule = std::function<QString(int col, const QString& text)>;
    void setEntryRule(EntryRule rule) { m_entryRule = std::move(rule); }

    // What the user gives a data cell from outside the cell's own editor (the popup editor):
    // checked and refused as an edit in the cell is, with the same box; false when refused,
    // the cell keeping its text. A text taken raises the change flag but not Change: the
    // caller runs its change handling itself.
    bool enterText(int col, int row, const QString& value);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A user's edit of a data cell (1-based column and row).
    void Change(int col, int row);
    void columnHiddenChanged(int col, bool hidden);
    void columnWidthChanged(int col, double units);
    void cornerTextChanged(const QString& text);
    void operationModeChanged(int mode);

private:
    struct Column {
        QString header;
        bool hidden = false;
        bool checkBox = false;
        double width = 8.0;
    };
    QString& at(int col, int row) { return m_cells[std::size_t(row - 1) * std::size_t(m_cols) + std::size_t(col - 1)]; }
    const QString& at(int col, int row) const
    {
        return m_cells[std::size_t(row - 1) * std::size_t(m_cols) + std::size_t(col - 1)];
    }
    bool editable() const;
    // Whether a user's text may go into a text cell of the column; when not, the box says why.
    bool acceptsEntry(int col, const QString& value) const;
    // Stores a user's accepted text; false when the cell held it already.
    bool takeEntry(int col, int row, const QString& value);

    std::vector<QString> m_cells;  // row by row, m_cols to a row
    std::vector<Column> m_columns;  // index c - 1
    QString m_corner;
    int m_rows = 0;
    int m_cols = 0;
    int m_mode = Normal;
    EntryRule m_entryRule;
    bool m_changeMade = false;
};
