/*
 * Runs the find, filter and sort work of one grid. InitData binds an owner and a Spread and sets
 * the current column, which SetCurCol also pushes onto a three-deep chain of sort keys. Find steps
 * walk the current column from one row past the last hit of their kind, exact or pattern, so
 * repeated clicks move down the grid; a miss or a new search text restarts at row 1. Filters split
 * the search text on semicolons, keep each row whose cell matches any part and drop the rest in
 * one layout change. The hide, show and reset tools restore widths from the visible-column table
 * captured at the first load.
 */
#include "grid/core/FilterEngine.h"

#include "grid/core/Spread.h"
#include "grid/core/likepattern.h"
#include "grid/core/modUtilSpread.h"

#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"

using grid::LikePattern;
using grid::trimSpaces;
using grid::upperUnit;

namespace {

// Drops every row not marked in keep, as one change of the grid's layout; the rows removed.
int keepOnly(Spread& spr, const std::vector<bool>& keep, int rowsBefore)
{
    // The rows go with the grid's repainting switched off and turned back on afterwards.
    spr.setReDraw(false);
    spr.model().keepRows(keep);
    spr.setReDraw(true);
    // MaxRows is read after keepRows, so with 10 rows before and 3 kept this returns 7.
    return rowsBefore - spr.MaxRows();
}

// ToggleSortOrder turns kAscending into kDescending and any other value, a cleared one included,
// into kAscending.
const QString kAscending = QStringLiteral("ASCENDING");
const QString kDescending = QStringLiteral("DESCENDING");
const QString kEnterSomething = QStringLiteral("Enter something in Text box");

}  // namespace

FilterEngine::FilterEngine(QObject* parent) : QObject(parent) { }

void FilterEngine::InitData(FilterOptionsOwner* frm, Spread* spr, int nCol)
{
    // Every option goes back to its default before the grid is bound; the cleared order makes the
    // next toggle pick ascending.
    m_bShowMsgs = true;
    m_sSprSortOrder.clear();
    m_nFirstSortKey = m_nSecondSortKey = m_nThirdSortKey = 1;
    m_bExactFind = m_bExactFilter = m_bAllowEmptyString = false;
    // The grid is bound first so the header text, active row and column list below come from it;
    // with a null grid the row is 0 and the list stays empty.
    SetCurFormAndSpr(frm, spr);
    SetCurColAndRow(spr ? spr->ActiveRow() : 0, nCol);
    LoadSprVisibleColList();
}

void FilterEngine::setSortOrder(const QString& order)
{
    m_sSprSortOrder = order;
    emit sortOrderChanged(order);
}

void FilterEngine::ToggleSortOrder() { setSortOrder(m_sSprSortOrder == kAscending ? kDescending : kAscending); }

void FilterEngine::SetCurFormAndSpr(FilterOptionsOwner* frm, Spread* spr)
{
    m_owner = frm;
    m_spr = spr;
}

void FilterEngine::SetCurCol(int nCol)
{
    // The keys shift down: with keys 4, 2, 1, choosing column 7 gives 7, 4, 2. Choosing the same
    // column twice gives 7, 7, 4.
    m_nThirdSortKey = m_nSecondSortKey;
    m_nSecondSortKey = m_nFirstSortKey;
    m_nFirstSortKey = nCol;
    m_nCurCol = nCol;
    if (!m_loaded) {
        // The window's first use sets up its controls: the order toggle clicked once (so the
        // first header sort after binding goes descending), a fresh search, the column list.
        m_loaded = true;
        m_bShowMsgs = true;
        ToggleSortOrder();
        m_bVirginSearch = true;
        setComboIndex(m_nCurCol - 1);
    }
    m_caption = QStringLiteral("Find, Filter & Sort ") + sGetColName(nCol);
    emit captionChanged(m_caption);
}

void FilterEngine::SetCurColAndRow(int nRow, int nCol, const std::optional<QString>& vColHdr)
{
    // A header passed in wins over the grid's own, and it is the text the column list is matched
    // on below.
    m_sCurColHdr = vColHdr ? *vColHdr : sGetColName(nCol);
    LoadSprVisibleColList();
    SetCurCol(nCol);
    m_nCurRow = nRow;
    SetCurComboList(m_sCurColHdr);
}

void FilterEngine::SetCurComboList(const QString& sColHdr)
{
    // The first entry with exactly this header is chosen; with no match the chosen entry stays as
    // it was.
    for (std::size_t k = 0; k < m_asVisibleCols.size(); ++k) {
        if (m_asVisibleCols[k].header == sColHdr) {
            setComboIndex(int(k));
            return;
        }
    }
}

void FilterEngine::setComboIndex(int index)
{
    // -1 is accepted and means no entry; any other index outside the table is ignored without a
    // signal.
    if (index < -1 || index >= int(m_asVisibleCols.size()))
        return;
    m_comboIndex = index;
    emit comboChanged();
}

QString FilterEngine::comboText() const
{
    return m_comboIndex >= 0 ? m_asVisibleCols[std::size_t(m_comboIndex)].header : QString();
}

void FilterEngine::SortSprByRow()
{
    if (!m_spr)
        return;
    // The keys go to the grid first to third; only the exact text ASCENDING sorts ascending.
    m_spr->SortRows({m_nFirstSortKey, m_nSecondSortKey, m_nThirdSortKey}, m_sSprSortOrder == kAscending);
}

void FilterEngine::LoadSprVisibleColList()
{
    // The table loads once per engine, so later hides and shows leave it as it was, which Show and
    // Reset rely on for widths. With no grid nothing loads and a later call with one still can.
    if (m_bVisibleColsLoaded || !m_spr)
        return;
    m_asVisibleCols.clear();
    // Row 0 is the header row, so each entry holds a header, a width in the grid's units and a
    // 1-based column.
    for (int c = 1; c <= m_spr->MaxCols(); ++c) {
        if (!m_spr->ColHidden(c))
            m_asVisibleCols.push_back({m_spr->GetText(c, 0), m_spr->ColWidth(c), c});
    }
    m_bVisibleColsLoaded = true;
    emit comboChanged();
}

QString FilterEngine::sGetColName(int col) const { return m_spr ? m_spr->GetText(col, 0) : QString(); }

void FilterEngine::setSearchText(const QString& text)
{
    // Set before the equality test, so even the same text makes the next Find start at row 1.
    m_bVirginSearch = true;
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged(text);
}

void FilterEngine::cmdFind_Click()
{
    if (m_searchText.isEmpty()) {
        msgHandler().Message(kEnterSomething, modPrompt::vbInformation);
        return;
    }
    if (m_bExactFind)
        FindExactMatch();
    else
        FindLikeMatch();
}

void FilterEngine::cmdFilter_Click()
{
    // Unlike Find, a filter takes an empty text when empty strings are allowed.
    if (m_searchText.isEmpty() && !m_bAllowEmptyString) {
        msgHandler().Message(kEnterSomething, modPrompt::vbInformation);
        return;
    }
    if (m_bExactFilter)
        nFilterSpread(m_searchText, m_nCurCol, 1);
    else
        nFilterSpreadLike(m_searchText, m_nCurCol, 1);
}

namespace {

// One Find step of either kind: from the last hit of that kind, the hit made the top row
// and selected, or the not-found message and a fresh start next time.
template <class Search>
void findStep(FilterEngine& e, Spread* spr, int& lastRow, const QString& notFound, Search search)
{
    // Cleared first, so a caller reading m_bFound after a miss or a bad pattern sees false.
    e.m_bFound = false;
    int start = 1;
    // After a restart the step starts at row 1; otherwise one past the last hit: a last hit of 5
    // starts at 6, a stored 0 at 1.
    if (e.m_bVirginSearch)
        e.m_bVirginSearch = false;
    else
        start = lastRow == 0 ? 1 : lastRow + 1;
    // The search returns a row, 0 for none, or -1 for a pattern that is not valid.
    const int hit = search(start);
    if (hit < 0)
        return;  // not a valid pattern: already said, nothing selected
    // A miss stores 0 here as well, so the next step starts at row 1 either way.
    lastRow = hit;
    if (!spr)
        return;
    const int former = spr->ActiveRow();
    if (hit > 0) {
        e.m_bFound = true;
        // The old selection goes, the hit becomes the top row and is selected, all with repainting
        // off.
        spr->setReDraw(false);
        spr->ClearSelection();
        // The fuller clear runs only when a row was active.
        if (former != 0)
            modUtilSpread::ClearSprSelection(*spr);
        spr->setTopRow(hit);
        modUtilSpread::SelectSprRow(*spr, hit, -1, false);
        spr->setReDraw(true);
        return;
    }
    // With messages off the miss is silent, but the next step still restarts at row 1.
    if (e.m_bShowMsgs)
        msgHandler().Message(notFound, modPrompt::vbInformation);
    e.m_bVirginSearch = true;
}

}  // namespace

void FilterEngine::FindLikeMatch()
{
    if (!LikePattern::contains(m_searchText).valid()) {
        // A find with its messages off (the help list's second look, in the related
        // lists) says nothing of the pattern either: the first look has said it.
        if (m_bShowMsgs)
            modUtilSpread::ShowInvalidPattern(m_searchText);
        return;
    }
    findStep(*this, m_spr, m_nLastLikeRow, QStringLiteral("[*") + m_searchText + QStringLiteral("*] not found"),
        [this](int start) { return nSearchSpreadLike(m_searchText, m_nCurCol, start); });
}

void FilterEngine::FindExactMatch()
{
    // nSearchSpread never returns -1, so there is no pattern check; the message names the chosen
    // list entry's header.
    findStep(*this, m_spr, m_nLastExactRow,
        comboText() + QStringLiteral(": [") + m_searchText + QStringLiteral("] not found"),
        [this](int start) { return nSearchSpread(m_searchText, m_nCurCol, start); });
}

bool FilterEngine::cellMatchesExact(const QString& cell, const QString& t) const
{
    // Only the cell goes through trimSpaces, not the token, and case is ignored: a cell of abc
    // matches ABC, while a token with its own spaces keeps them.
    return trimSpaces(cell).compare(t, Qt::CaseInsensitive) == 0;
}

int FilterEngine::nTokenizeSearchText(const QString& sSearchStr)
{
    // KeepEmptyParts: a;;b gives three tokens, the middle one empty, and an empty text gives one
    // empty token.
    m_asTokens = sSearchStr.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    return int(m_asTokens.size());
}

int FilterEngine::nFilterSpread(const QString& sSearchStr, int nSprSearchCol, int nStartRow)
{
    if (!m_spr)
        return 0;
    nTokenizeSearchText(sSearchStr);
    const int n = m_spr->MaxRows();
    if (n == 0)
        return 0;
    const GridModel& model = m_spr->model();
    // keep starts all true, so rows above nStartRow always stay; index r-1 holds row r.
    std::vector<bool> keep(std::size_t(n), true);
    for (int r = std::max(nStartRow, 1); r <= n; ++r) {
        const QString& cell = model.cell(nSprSearchCol, r);
        bool matched = false;
        // A row stays when its cell matches any token; an empty token keeps only cells that
        // trimSpaces leaves empty.
        for (const QString& t : std::as_const(m_asTokens)) {
            if (cellMatchesExact(cell, t)) {
                matched = true;
                break;
            }
        }
        keep[std::size_t(r - 1)] = matched;
    }
    return keepOnly(*m_spr, keep, n);
}

int FilterEngine::nFilterSpreadLike(const QString& sSearchStr, int nSprSearchCol, int nStartRow)
{
    if (!m_spr)
        return 0;
    nTokenizeSearchText(sSearchStr);
    // Each part is compiled once; one part that is not a valid pattern stops the whole
    // filter before a row goes.
    std::vector<LikePattern> patterns;
    std::vector<bool> emptyOnly;
    for (const QString& t : std::as_const(m_asTokens)) {
        patterns.push_back(LikePattern::contains(t));
        // An empty part, with empty strings allowed, keeps only empty cells instead of going
        // through its pattern.
        emptyOnly.push_back(t.isEmpty() && m_bAllowEmptyString);
        if (!patterns.back().valid()) {
            modUtilSpread::ShowInvalidPattern(t);
            return 0;
        }
    }
    const int n = m_spr->MaxRows();
    if (n == 0)
        return 0;
    const GridModel& model = m_spr->model();
    std::vector<bool> keep(std::size_t(n), true);
    for (int r = std::max(nStartRow, 1); r <= n; ++r) {
        const QString& cell = model.cell(nSprSearchCol, r);
        bool matched = false;
        // The loop stops at the first part that matches.
        for (std::size_t k = 0; k < patterns.size() && !matched; ++k)
            matched = emptyOnly[k] ? cell.isEmpty() : patterns[k].matches(cell);
        keep[std::size_t(r - 1)] = matched;
    }
    return keepOnly(*m_spr, keep, n);
}

int FilterEngine::nSearchSpread(const QString& sSearchStr, int nSprCol, int nStartRow)
{
    if (!m_spr)
        return 0;
    const int last = m_spr->MaxRows();
    const GridModel& model = m_spr->model();
    // A start below 1 reads as 1; a start past MaxRows finds nothing and returns 0.
    for (int r = std::max(nStartRow, 1); r <= last; ++r) {
        if (cellMatchesExact(model.cell(nSprCol, r), sSearchStr))
            return r;
    }
    return 0;
}

int FilterEngine::nSearchSpreadLike(const QString& sSearchStr, int nSprCol, int nStartRow)
{
    if (!m_spr)
        return 0;
    const LikePattern pattern = LikePattern::contains(sSearchStr);
    // -1, unlike 0 for no hit, tells findStep the pattern was bad, so it selects nothing and gives
    // no not-found message.
    if (!pattern.valid())
        return -1;
    const int last = m_spr->MaxRows();
    const GridModel& model = m_spr->model();
    for (int r = std::max(nStartRow, 1); r <= last; ++r) {
        if (pattern.matches(model.cell(nSprCol, r)))
            return r;
    }
    return 0;
}

void FilterEngine::ChooseColumn(int entry)
{
    if (entry < 0 || entry >= int(m_asVisibleCols.size()))
        return;
    // entry indexes the visible-column table, not the grid: entry 0 is the first visible column.
    SetCurColAndRow(m_nCurRow, m_asVisibleCols[std::size_t(entry)].col);
}

void FilterEngine::cmdHide_Click()
{
    // The table still lists a hidden column, so Show can bring it back.
    if (m_spr && m_comboIndex >= 0)
        m_spr->setColHidden(m_asVisibleCols[std::size_t(m_comboIndex)].col, true);
}

void FilterEngine::cmdShow_Click()
{
    if (!m_spr || m_comboIndex < 0)
        return;
    const VisibleCol& v = m_asVisibleCols[std::size_t(m_comboIndex)];
    m_spr->setColHidden(v.col, false);
    // The width restored is the one recorded at load, not the one the column had when hidden.
    m_spr->setColWidth(v.col, v.width);
}

void FilterEngine::cmdReset_Click()
{
    if (!m_spr)
        return;
    // The columns as the table saw them at binding: the visible ones back at their widths,
    // every other one hidden.
    std::vector<const VisibleCol*> byCol(std::size_t(m_spr->MaxCols()) + 1, nullptr);
    // byCol maps a column number to its entry, index 0 unused; entries beyond the grid's current
    // column count are skipped.
    for (const VisibleCol& v : m_asVisibleCols)
        if (v.col >= 1 && v.col <= m_spr->MaxCols())
            byCol[std::size_t(v.col)] = &v;
    for (int c = 1; c <= m_spr->MaxCols(); ++c) {
        if (const VisibleCol* v = byCol[std::size_t(c)]) {
            m_spr->setColHidden(c, false);
            m_spr->setColWidth(c, v->width);
        } else {
            // Columns not visible at load, ones added since included, are hidden.
            m_spr->setColHidden(c, true);
        }
    }
}

void FilterEngine::cmdRefresh_Click()
{
    // A refresh the owner carries out ends here; otherwise the message names the owner's caption,
    // if there is an owner, and the refresh button is turned off, which nothing here turns back
    // on.
    if (m_owner && m_owner->RefreshForm())
        return;
    msgHandler().MessageAndLog(QStringLiteral("CAN'T REFRESH THIS FORM: ") + (m_owner ? m_owner->caption() : QString()),
        modPrompt::vbExclamation);
    m_refreshEnabled = false;
    emit buttonsChanged();
}
