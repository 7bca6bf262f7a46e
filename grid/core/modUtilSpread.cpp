/*
 * Grid helpers for the find, filter and row commands: selecting a row or a cell as the grid's
 * operation mode allows, deleting a row, filtering by a column, and finding a row by exact text,
 * by Like pattern or by first character. The searches run down one column from a start row to the
 * last row and return the 1-based row found, or 0. On a hit they can scroll the row to the top and
 * select it. On a miss the search in nFindAndSelectInSpread returns to the row that was active
 * before, and the first-character search reselects it.
 */
#include "grid/core/modUtilSpread.h"

#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"
#include "grid/core/likepattern.h"

#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"
#include "services/core/mousepointer.h"

namespace modUtilSpread {
using grid::LikePattern;
using grid::trimSpaces;
using grid::upperUnit;

namespace { }  // namespace

void ShowInvalidPattern(const QString& text)
{
    msgHandler().Message(QStringLiteral("The search text is not a valid pattern:") + QStringLiteral("\r\n\r\n") + text
            + QStringLiteral("\r\n\r\n")
            + QStringLiteral("A \"[\" needs its \"]\", and a range is written low to high (\"[a-z]\")."),
        modPrompt::vbExclamation);
}

void SelectSprRow(Spread& spr, int row, int col, bool bAdding)
{
    // Rows outside the grid are ignored and the selection stays as it was.
    if (row < 1 || row > spr.MaxRows())
        return;
    spr.setReDraw(false);
    // Column -1 makes SelectBlock take the whole row, while the active cell goes to column 1.
    const int first = col == -1 ? 1 : col;
    switch (spr.OperationMode()) {
    // Single clears first so that only one row stays selected; Multi and Extended add to what is
    // selected.
    case GridModel::Single:
        spr.ClearSelection();
        spr.SelectBlock(col, col, row, row);
        spr.SetActiveCell(first, row);
        break;
    case GridModel::Multi:
    case GridModel::Extended:
        spr.SelectBlock(col, col, row, row);
        spr.SetActiveCell(first, row);
        break;
    case GridModel::Normal:
    case GridModel::RowMode:
        // ReadOnly and unknown modes fall to default and change nothing, though repainting is
        // still switched off and on again.
        if (!bAdding)
            spr.ClearSelection();
        spr.SetActiveCell(first, row);
        spr.SelectBlock(col, col, row, row);
        break;
    default:
        break;
    }
    spr.setReDraw(true);
}

void SelectSprCell(Spread& spr, int col, int row)
{
    if (row < 1 || row > spr.MaxRows())
        return;
    // RowMode and ReadOnly are not handled here, so a call in those modes does nothing. Repainting
    // is left as it is.
    switch (spr.OperationMode()) {
    case GridModel::Single:
    case GridModel::Multi:
    case GridModel::Extended:
    case GridModel::Normal:
        spr.SetActiveCell(col == -1 ? 1 : col, row);
        spr.SelectBlock(col, col, row, row);
        break;
    default:
        break;
    }
}

void ClearSprSelection(Spread& spr) { spr.ClearSelection(); }

void DeleteRow(Spread& spr, int row, bool bRedraw, bool bHourglass)
{
    // -1 means the active row; with no active row this becomes 0 and nothing is deleted.
    if (row == -1)
        row = spr.ActiveRow();
    if (row < 1 || row > spr.MaxRows())
        return;
    if (bHourglass)
        services::setHourglass(true);
    // bRedraw false keeps repainting off while the row is removed.
    spr.setReDraw(bRedraw);
    spr.DeleteRow(row);
    // Selects the row that moved up into the deleted row's place; after deleting the last row that
    // row no longer exists, so nothing is selected.
    SelectSprRow(spr, row, -1, false);
    // Every caller expects the row to disappear from view, so repainting comes back on.
    spr.setReDraw(true);
    if (bHourglass)
        services::restoreDefaultPointer();
}

void FilterSpreadByColumn(Spread& spr, FilterEngine& tool, const QString& text, int col)
{
    // Taken before the filter rebuilds the rows. With no active row, row 0 is read, which is the
    // header row.
    const int activeCol = spr.ActiveCol();
    const QString remembered = spr.GetText(col, spr.ActiveRow());
    tool.SetCurColAndRow(1, col);
    tool.setSearchText(text);
    tool.m_bShowMsgs = true;
    tool.m_bExactFilter = false;
    tool.cmdFilter_Click();
    // After filtering, the row with the same text is looked up case-sensitively from row 1 and
    // selected. If it is gone, the first row is selected.
    if (!bFindAndSelectInSpread(spr, col, remembered, 1, true, true, true) && spr.MaxRows() > 0)
        SelectSprRow(spr, 1, -1, false);
    if (activeCol > 0 && spr.ActiveRow() > 0)
        spr.SetActiveCell(activeCol, spr.ActiveRow());
    // The corner cell shows the row count left after filtering. setText does not raise the change
    // flag.
    spr.SetText(0, 0, QString::number(spr.MaxRows()));
}

void FindNextInSpreadLike(Spread& spr, const QString& text, int col)
{
    // Starts below the active row. From the last row it wraps to row 1, and with no active row (0)
    // it starts at row 1.
    const int start = spr.ActiveRow() == spr.MaxRows() ? 1 : spr.ActiveRow() + 1;
    // Checked here so that an invalid pattern shows its box once, not once for each of the two
    // passes.
    if (!LikePattern::contains(text).valid()) {
        ShowInvalidPattern(text);
        return;
    }
    // A second pass from row 1 finds a hit above the start.
    if (!bFindAndSelectInSpreadLike(spr, col, text, start, false, true, true))
        bFindAndSelectInSpreadLike(spr, col, text, 1, false, true, true);
}

bool bFindAndSelectInSpread(
    Spread& spr, int col, const QString& text, int startRow, bool bCaseSensitive, bool bSelect, bool bScroll)
{
    return nFindAndSelectInSpread(spr, col, text, startRow, false, bCaseSensitive, bSelect, bScroll) != 0;
}

bool bFindAndSelectInSpreadLike(
    Spread& spr, int col, const QString& text, int startRow, bool bCaseSensitive, bool bSelect, bool bScroll)
{
    return nFindAndSelectInSpread(spr, col, text, startRow, true, bCaseSensitive, bSelect, bScroll) != 0;
}

int nFindAndSelectInSpread(Spread& spr, int col, const QString& text, int startRow, bool bLike, bool bCaseSensitive,
    bool bSelect, bool bScroll)
{
    const int former = spr.ActiveRow();
    const int last = spr.MaxRows();
    // An empty grid returns 0 without touching the scroll position or the selection.
    if (last <= 0)
        return 0;
    // Scrolls back to the former row (setTopRow turns 0 into 1) and reselects it. With no former
    // row, SelectSprRow returns early and leaves the current selection as it was.
    const auto notFound = [&] {
        if (bScroll)
            spr.setTopRow(former);
        if (bSelect)
            SelectSprRow(spr, former, -1, false);
        return 0;
    };
    if (last < startRow)
        return notFound();
    startRow = std::max(startRow, 1);
    col = std::max(col, 1);
    const LikePattern::Case mode = bCaseSensitive ? LikePattern::Case::Sensitive : LikePattern::Case::Upper;
    LikePattern pattern;
    // An empty Like text builds no pattern; instead it matches cells that are empty or hold only
    // spaces.
    if (bLike && !text.isEmpty()) {
        pattern = LikePattern::contains(text, mode);
        if (!pattern.valid()) {
            ShowInvalidPattern(text);
            return 0;
        }
    }
    const GridModel& model = spr.model();
    for (int r = startRow; r <= last; ++r) {
        const QString& cell = model.cell(col, r);
        bool hit = false;
        if (bLike)
            hit = text.isEmpty() ? trimSpaces(cell).isEmpty() : pattern.matches(cell);
        else
            hit = cell.compare(text, bCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
        if (hit) {
            if (bScroll)
                spr.setTopRow(r);
            if (bSelect)
                SelectSprRow(spr, r, -1, false);
            return r;
        }
    }
    return notFound();
}

int nFindFirstCharacterAndSelectInSpread(Spread& spr, int col, const QString& character, int startRow, bool bSelect)
{
    startRow = std::max(startRow, 1);
    col = std::max(col, 1);
    const int former = spr.ActiveRow();
    if (character.isEmpty())
        return 0;
    // Always ignores case: both the key and the cell's first character go through upperUnit.
    const char16_t key = upperUnit(character.at(0).unicode());
    const GridModel& model = spr.model();
    const int last = spr.MaxRows();
    for (int r = startRow; r <= last; ++r) {
        const QString& cell = model.cell(col, r);
        qsizetype i = 0;
        // Only leading spaces are skipped; a tab counts as the first character.
        while (i < cell.size() && cell.at(i) == QLatin1Char(' '))
            ++i;
        if (i < cell.size() && upperUnit(cell.at(i).unicode()) == key) {
            if (bSelect)
                SelectSprRow(spr, r, -1, false);
            // Scrolls to the hit even when bSelect is false.
            spr.setTopRow(r);
            return r;
        }
    }
    // On a miss the former row is reselected but the view is not scrolled.
    if (bSelect)
        SelectSprRow(spr, former, -1, false);
    return 0;
}

}  // namespace modUtilSpread
