#pragma once

#include "grid/core/FilterEngine.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The grid find, filter and sort tool, "Find, Filter & Sort": one per grid, created by the
// grid's owner. Owners use its engine to sort by a header, find and filter without ever
// showing it; a right-click on a header shows it modally beside the grid.
class frmFilterOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmFilterOptions(QWidget* parent = nullptr);

    FilterEngine& engine() { return m_engine; }

    void InitData(FilterOptionsOwner* frm, Spread* spr, int nCol) { m_engine.InitData(frm, spr, nCol); }
    // Binds, makes the column current and shows the window modally, its left edge at the
    // grid's (gridLeftPixels, screen coordinates) and its top at nTop twips.
    void ShowFilterForm(FilterOptionsOwner* OwnerFrm, Spread* spr, int nCol, double nTop, int gridLeftPixels);

    void chkAdvanced_Click();
    void chkSort_Click();
    void chkFindExactMatch_Click();
    void chkFilterExactMatch_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followEngine();
    void followCombo();
    void layoutCompact(bool compact);
    void fitSize();

    FilterEngine m_engine;
    QPushButton* cmdFind = nullptr;
    QPushButton* chkFindExactMatch = nullptr;
    QPushButton* cmdFilter = nullptr;
    QPushButton* chkFilterExactMatch = nullptr;
    QLineEdit* txtSearchText = nullptr;
    QPushButton* chkAdvanced = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* fraColSortOrder = nullptr;
    QPushButton* cmdSortRows = nullptr;
    QPushButton* chkSort = nullptr;
    QFrame* Frame3 = nullptr;
    QPushButton* cmdHide = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* cmdReset = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* cmbCurCol = nullptr;
    bool m_compact = true;
    bool m_following = false;
};
