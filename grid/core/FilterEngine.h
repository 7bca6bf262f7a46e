#pragma once

#include <QObject>
#include <QPointer>

#include "grid/core/Spread.h"
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the tool calls on the form that owns its grid. Refreshing is optional: an owner
// without it answers false, and the tool then says it cannot be done.
class FilterOptionsOwner
{
public:
    virtual ~FilterOptionsOwner() = default;
    virtual QString caption() const = 0;
    virtual bool RefreshForm() { return false; }
};

// The find, filter and sort engine of one grid: the state and members of the grid's find,
// filter and sort tool (frmFilterOptions), without its window. Owners use it directly to
// sort by a header, find and filter; the window shows and edits the same state.
class FilterEngine : public QObject
{
    Q_OBJECT
public:
    explicit FilterEngine(QObject* parent = nullptr);

    // One entry of the visible-column table.
    struct VisibleCol {
        QString header;
        double width = 0;
        int col = 0;
    };

    // The tool's public state, as owners read and write it.
    bool m_bVirginSearch = true;
    int m_nFirstSortKey = 1;
    int m_nSecondSortKey = 1;
    int m_nThirdSortKey = 1;
    QString m_sSprSortOrder;  // "ASCENDING"; anything else sorts descending
    bool m_bExactFind = false;
    bool m_bExactFilter = false;
    bool m_bAllowEmptyString = false;
    bool m_bShowMsgs = true;
    bool m_bFound = false;

    Spread* m_ctlCurSpr() const { return m_spr.data(); }
    FilterOptionsOwner* m_frmCurForm() const { return m_owner; }

    void InitData(FilterOptionsOwner* frm, Spread* spr, int nCol);
    void ToggleSortOrder();
    // The order written directly, the toggle following it.
    void setSortOrder(const QString& order);
    void SetCurFormAndSpr(FilterOptionsOwner* frm, Spread* spr);
    void setVirginSearch(bool bNewValue) { m_bVirginSearch = bNewValue; }
    void setAllowEmptyString(bool bNewValue) { m_bAllowEmptyString = bNewValue; }
    void SetCurCol(int nCol);
    void SetCurColAndRow(int nRow, int nCol, const std::optional<QString>& vColHdr = std::nullopt);
    void SetCurComboList(const QString& sColHdr);
    void SortSprByRow();
    void LoadSprVisibleColList();
    QString sGetColName(int col) const;
    int GetUseCurrentRow() const { return m_nCurRow; }

    // The search box; any change makes the next Find start at row 1.
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    void cmdFind_Click();
    void cmdFilter_Click();
    void FindLikeMatch();
    void FindExactMatch();
    int nFilterSpread(const QString& sSearchStr, int nSprSearchCol, int nStartRow);
    int nFilterSpreadLike(const QString& sSearchStr, int nSprSearchCol, int nStartRow);
    int nTokenizeSearchText(const QString& sSearchStr);
    int nSearchSpread(const QString& sSearchStr, int nSprCol, int nStartRow);
    int nSearchSpreadLike(const QString& sSearchStr, int nSprCol, int nStartRow);

    // The column tools of the window.
    void ChooseColumn(int entry);  // leaving the column list with an entry chosen
    void cmdHide_Click();
    void cmdShow_Click();
    void cmdReset_Click();
    void cmdRefresh_Click();
    bool refreshEnabled() const { return m_refreshEnabled; }

    int currentColumn() const { return m_nCurCol; }
    QString currentHeader() const { return m_sCurColHdr; }
    const std::vector<VisibleCol>& visibleCols() const { return m_asVisibleCols; }
    // The entry of the column list shown as chosen; -1 for none.
    int comboIndex() const { return m_comboIndex; }
    void setComboIndex(int index);
    QString comboText() const;
    QString caption() const { return m_caption; }
    const QStringList& tokens() const { return m_asTokens; }

signals:
    void captionChanged(const QString& caption);
    void comboChanged();
    void sortOrderChanged(const QString& order);
    void searchTextChanged(const QString& text);
    void buttonsChanged();

private:
    bool cellMatchesExact(const QString& cell, const QString& t) const;

    QPointer<Spread> m_spr;
    FilterOptionsOwner* m_owner = nullptr;
    int m_nCurCol = 1;
    int m_nCurRow = 0;
    QString m_sCurColHdr;
    std::vector<VisibleCol> m_asVisibleCols;
    bool m_bVisibleColsLoaded = false;
    QStringList m_asTokens;
    int m_nLastLikeRow = 0;
    int m_nLastExactRow = 0;
    QString m_searchText;
    QString m_caption = QStringLiteral("Find, Filter & Sort");
    int m_comboIndex = -1;
    bool m_refreshEnabled = true;
    bool m_loaded = false;  // the window's controls set up
};
