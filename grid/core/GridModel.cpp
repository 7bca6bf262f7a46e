/*
 * Holds a grid's cells as one row-major vector of strings, m_cols per row, addressed by 1-based
 * column and row, with row 0 for headers and column 0 of row 0 for the corner text, plus each
 * column's header, width, hidden and checkbox settings. Every change goes out through Qt's model
 * signals so views stay in step: size changes insert, remove or reset rows, while keepRows and
 * sortRows rebuild the vector and remap persistent indexes in one layout change. Edits through
 * setData or enterText pass refusalOf and an optional entry rule before they are stored and
 * flagged as a change. Checkbox columns store 1 or 0 as text.
 */
#include "grid/core/GridModel.h"

#include "services/core/commandlisttext.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"

#include <algorithm>
#include <numeric>

namespace {

// cell returns a reference, so out-of-range reads need a string that outlives the call.
const QString kEmpty;

// A whole number as the sort sees one: an optional sign and 1 to 18 digits, nothing else.
bool wholeNumber(const QString& s, qint64* value)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    bool negative = false;
    if (n > 0 && (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        i = 1;
    }
    // An empty text or a lone sign fails, and so do more than 18 digits, which keeps v inside
    // qint64.
    if (i == n || n - i > 18)
        return false;
    qint64 v = 0;
    for (; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        // Any other character, a space, a decimal point or a second sign, makes it text: 12.5 and
        // " 7" sort as text.
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    *value = negative ? -v : v;
    return true;
}

struct SortKey {
    const QString* text = nullptr;  // a number's own text: digits and a sign fold to themselves
    // Case-folded text, filled only when the cell is not a number.
    QString folded;
    qint64 number = 0;
    bool isNumber = false;
};

}  // namespace

GridModel::GridModel(int maxCols, QObject* parent) : QAbstractTableModel(parent) { setMaxCols(maxCols); }

void GridModel::setMaxRows(int rows)
{
    // Negative counts become 0.
    rows = std::max(rows, 0);
    if (rows == m_rows)
        return;
    if (rows > m_rows) {
        // Growing adds empty rows at the end and shrinking drops rows from the end, with the begin
        // call made before the vector changes.
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_cells.resize(std::size_t(rows) * std::size_t(m_cols));
        m_rows = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_cells.resize(std::size_t(rows) * std::size_t(m_cols));
        m_rows = rows;
        endRemoveRows();
    }
}

void GridModel::setMaxCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_cols)
        return;
    // A column count change moves every row's cells in the vector, so the whole model resets.
    beginResetModel();
    std::vector<QString> cells(std::size_t(m_rows) * std::size_t(cols));
    // Columns past the new count are lost, new ones start empty. From 3 columns to 2, cell (2,5)
    // moves from index 4*3+1=13 to 4*2+1=9.
    const int keep = std::min(cols, m_cols);
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= keep; ++c)
            cells[std::size_t(r - 1) * std::size_t(cols) + std::size_t(c - 1)] = std::move(at(c, r));
    m_cells = std::move(cells);
    m_columns.resize(std::size_t(cols));
    m_cols = cols;
    endResetModel();
}

QString GridModel::text(int col, int row) const
{
    // Column 0 of row 0 is the corner, other cells of row 0 are headers; anything out of range
    // reads empty.
    if (row == 0 && col == 0)
        return m_corner;
    if (col < 1 || col > m_cols || row < 0 || row > m_rows)
        return QString();
    if (row == 0)
        return m_columns[std::size_t(col - 1)].header;
    return at(col, row);
}

const QString& GridModel::cell(int col, int row) const
{
    // Unlike text, row 0 here is out of range.
    if (col < 1 || col > m_cols || row < 1 || row > m_rows)
        return kEmpty;
    return at(col, row);
}

void GridModel::setText(int col, int row, const QString& value)
{
    if (row == 0 && col == 0) {
        if (m_corner != value) {
            m_corner = value;
            emit cornerTextChanged(value);
        }
        return;
    }
    if (col < 1 || col > m_cols || row < 0 || row > m_rows)
        return;
    // The header signal goes out even when the text is unchanged.
    if (row == 0) {
        m_columns[std::size_t(col - 1)].header = value;
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        return;
    }
    // Direct writes skip the entry checks and the change flag; dataChanged goes out only when the
    // text differs.
    QString& target = at(col, row);
    if (target == value)
        return;
    target = value;
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

void GridModel::setRows(std::vector<QString> cells, int rows)
{
    beginResetModel();
    m_rows = std::max(rows, 0);
    // The vector is padded with empty strings or cut to rows*m_cols, so a short one leaves the
    // last rows empty.
    cells.resize(std::size_t(m_rows) * std::size_t(m_cols));
    m_cells = std::move(cells);
    endResetModel();
}

void GridModel::setColCheckBox(int col, bool checkBox)
{
    // Emits nothing, unlike the hidden and width setters.
    if (col >= 1 && col <= m_cols)
        m_columns[std::size_t(col - 1)].checkBox = checkBox;
}

bool GridModel::colCheckBox(int col) const
{
    return col >= 1 && col <= m_cols && m_columns[std::size_t(col - 1)].checkBox;
}

bool GridModel::colHidden(int col) const { return col >= 1 && col <= m_cols && m_columns[std::size_t(col - 1)].hidden; }

void GridModel::setColHidden(int col, bool hidden)
{
    if (col < 1 || col > m_cols || m_columns[std::size_t(col - 1)].hidden == hidden)
        return;
    m_columns[std::size_t(col - 1)].hidden = hidden;
    emit columnHiddenChanged(col, hidden);
}

double GridModel::colWidth(int col) const
{
    return col >= 1 && col <= m_cols ? m_columns[std::size_t(col - 1)].width : 0.0;
}

void GridModel::setColWidth(int col, double units)
{
    if (col < 1 || col > m_cols)
        return;
    // Negative widths clamp to 0, and the signal goes out even when the width is unchanged.
    m_columns[std::size_t(col - 1)].width = std::max(units, 0.0);
    emit columnWidthChanged(col, m_columns[std::size_t(col - 1)].width);
}

void GridModel::setOperationMode(int mode)
{
    // Values outside Normal through Extended are ignored, as is the current mode.
    if (mode < Normal || mode > Extended || mode == m_mode)
        return;
    m_mode = mode;
    emit operationModeChanged(mode);
}

void GridModel::deleteRow(int row)
{
    if (row < 1 || row > m_rows)
        return;
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    // The row's m_cols cells are erased, so every row below moves up one.
    const auto first = m_cells.begin() + std::ptrdiff_t(row - 1) * m_cols;
    m_cells.erase(first, first + m_cols);
    --m_rows;
    endRemoveRows();
}

void GridModel::removeAllRows()
{
    if (m_rows == 0)
        return;
    beginRemoveRows(QModelIndex(), 0, m_rows - 1);
    m_cells.clear();
    m_rows = 0;
    endRemoveRows();
}

void GridModel::keepRows(const std::vector<bool>& keep)
{
    // keep may be shorter than the grid: rows past its end stay. With 5 rows and keep
    // {true,false}, row 2 goes and 4 rows are kept.
    const int n = std::min<int>(m_rows, int(keep.size()));
    int kept = 0;
    for (int r = 0; r < n; ++r)
        kept += keep[std::size_t(r)] ? 1 : 0;
    kept += m_rows - n;
    if (kept == m_rows)
        return;
    // Many separate runs go as one change of layout: removing them one by one would move
    // the rows below each run once per run.
    layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // newRow maps each old row to its new one, -1 for a row removed.
    std::vector<int> newRow(static_cast<std::size_t>(m_rows), -1);
    std::vector<QString> cells;
    cells.reserve(std::size_t(kept) * std::size_t(m_cols));
    int next = 0;
    for (int r = 0; r < m_rows; ++r) {
        if (r < n && !keep[std::size_t(r)])
            continue;
        newRow[std::size_t(r)] = next++;
        for (int c = 1; c <= m_cols; ++c)
            cells.push_back(std::move(at(c, r + 1)));
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from) {
        // m_rows still holds the old count here; persistent indexes on removed rows become
        // invalid.
        const int moved = i.row() < m_rows ? newRow[std::size_t(i.row())] : -1;
        to.append(moved < 0 ? QModelIndex() : createIndex(moved, i.column()));
    }
    m_cells = std::move(cells);
    m_rows = kept;
    changePersistentIndexList(from, to);
    layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::sortRows(const std::array<int, 3>& keys, SortOrder order)
{
    if (m_rows < 2)
        return;
    std::vector<int> used;
    // Keys outside 1..m_cols are skipped; a repeated key compares again and changes nothing.
    for (const int k : keys)
        if (k >= 1 && k <= m_cols)
            used.push_back(k);
    if (used.empty())
        return;
    // Each key cell is folded and read as a number once, not at every comparison.
    std::vector<std::vector<SortKey>> prepared(used.size());
    for (std::size_t k = 0; k < used.size(); ++k) {
        auto& column = prepared[k];
        column.resize(static_cast<std::size_t>(m_rows));
        for (int r = 0; r < m_rows; ++r) {
            const QString& s = at(used[k], r + 1);
            SortKey& key = column[std::size_t(r)];
            key.text = &s;
            key.isNumber = wholeNumber(s, &key.number);
            if (!key.isNumber)
                key.folded = s.toCaseFolded();
        }
    }
    // Two numbers compare by value, so 9 comes before 10; otherwise folded texts compare by code
    // unit, a number using its own text, so 10 comes before 9x.
    const auto compareKey = [](const SortKey& a, const SortKey& b) {
        if (a.isNumber && b.isNumber)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        // A number against a text compares as the text it is.
        return QString::compare(a.isNumber ? *a.text : a.folded, b.isNumber ? *b.text : b.folded, Qt::CaseSensitive);
    };
    const bool descending = order == SortOrder::Descending;
    std::vector<int> perm(static_cast<std::size_t>(m_rows));
    std::iota(perm.begin(), perm.end(), 0);
    // stable_sort keeps rows with equal keys in their old order, and descending flips only each
    // key's result, so ties keep that order in both directions.
    std::stable_sort(perm.begin(), perm.end(), [&](int x, int y) {
        for (const auto& column : prepared) {
            const int c = compareKey(column[std::size_t(x)], column[std::size_t(y)]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });

    layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(static_cast<std::size_t>(m_rows));
    std::vector<QString> cells;
    cells.reserve(m_cells.size());
    for (int r = 0; r < m_rows; ++r) {
        const int source = perm[std::size_t(r)];
        // newRow inverts perm: with perm {2,0,1}, old row 2 becomes row 0, so newRow[2] is 0.
        newRow[std::size_t(source)] = r;
        for (int c = 1; c <= m_cols; ++c)
            cells.push_back(std::move(at(c, source + 1)));
    }
    m_cells = std::move(cells);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from)
        to.append(createIndex(newRow[std::size_t(i.row())], i.column()));
    changePersistentIndexList(from, to);
    layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const int col = index.column() + 1;
    const QString& s = at(col, index.row() + 1);
    // Checkbox columns answer only the check state, checked for the text 1 and unchecked for
    // anything else, with no display text.
    if (m_columns[std::size_t(col - 1)].checkBox) {
        if (role == Qt::CheckStateRole)
            return s == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return s;
    return QVariant();
}

// Only Normal and RowMode allow edits.
bool GridModel::editable() const { return m_mode == Normal || m_mode == RowMode; }

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !editable())
        return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    QString next;
    if (m_columns[std::size_t(col - 1)].checkBox) {
        if (role != Qt::CheckStateRole)
            return false;
        // Checkbox edits store 1 or 0 and skip the entry checks.
        next = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    } else {
        if (role != Qt::EditRole)
            return false;
        next = value.toString();
        if (!acceptsEntry(col, next))
            return false;
    }
    // An accepted edit returns true even when the text is the same; Change is emitted only when it
    // differs.
    if (takeEntry(col, row, next))
        emit Change(col, row);
    return true;
}

bool GridModel::enterText(int col, int row, const QString& value)
{
    // Same checks as an edit, but with no mode check and no Change signal; a real change is still
    // flagged.
    if (col < 1 || col > m_cols || row < 1 || row > m_rows || !acceptsEntry(col, value))
        return false;
    takeEntry(col, row, value);
    return true;
}

bool GridModel::acceptsEntry(int col, const QString& value) const
{
    // The built-in refusal comes first and the entry rule is asked only when it passes; any
    // refusal shows a message and blocks the entry.
    QString refusal = refusalOf(value);
    if (refusal.isEmpty() && m_entryRule)
        refusal = m_entryRule(col, value);
    if (refusal.isEmpty())
        return true;
    modPrompt::msgBox(refusal, modPrompt::vbInformation, filetext::refusalTitle());
    return false;
}

QChar GridModel::refusedCharacter() { return commandlisttext::kSeparator; }

QString GridModel::refusedCharacterReason(const QString& in) { return commandlisttext::refusalReason(in); }

QString GridModel::refusalOf(QStringView entry, const QString& in) { return commandlisttext::refusalOf(entry, in); }

bool GridModel::takeEntry(int col, int row, const QString& value)
{
    QString& target = at(col, row);
    if (target == value)
        return false;
    target = value;
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
    m_changeMade = true;
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // An editable model makes checkbox columns checkable and the others editable; otherwise
    // neither.
    if (editable())
        f |= m_columns[std::size_t(index.column())].checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_cols ? QVariant(m_columns[std::size_t(section)].header) : QVariant();
    // Row headers show 1-based row numbers.
    return section >= 0 && section < m_rows ? QVariant(QString::number(section + 1)) : QVariant();
}
