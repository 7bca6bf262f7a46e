#pragma once

#include <QObject>
#include <QString>

class PoolWindow;
class QAbstractButton;
class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

// The tools in the pool frame's header that work on the pool view's pictures: the search
// box and its button, the labels toggle and the sort order button, with their twins in
// the Pools menu; and the Delete key of the pool view.
class PoolTools : public QObject
{
    Q_OBJECT
public:
    // Works the header's widgets, which the window's layout places; the search button
    // "cmdFindPic" sits at the right end inside the search box. The menu items go into
    // poolsMenu when one is given.
    PoolTools(PoolWindow& window, QLineEdit* findBox, QAbstractButton* labelsButton, QAbstractButton* sortButton,
        QMenu* poolsMenu);

    QLineEdit* txtFindPic;
    QToolButton* cmdFindPic;
    QAbstractButton* cmdShowLabels;
    QAbstractButton* cmdPoolSortOrder;
    QAction* mnuShowLabels = nullptr;
    QAction* mnuPoolSortOrder = nullptr;
    QAction* mnuUnSelectAll = nullptr;

    // The start-up applies [POOLS] ShowLabels through the toggle: it sets the opposite
    // state and runs the toggle once.
    void setLabelsTag(bool showing);

    void txtFindPic_Change();
    void cmdFindPic_Click();
    void cmdShowLabels_Click();
    // The sort labels for ascending (True) or descending (False) order.
    void LoadSortLabels(bool bAscend);
    void cmdPoolSortOrder_Click();
    void mnuUnSelectAll_Click();
    // The pool view's KeyDown: Delete removes the selected picture of the ALL or custom
    // pool, after asking.
    void PoolImageView_KeyDown(int KeyCode, int Shift);

    // Whether the window is still loading: the labels toggle then only applies the
    // selection again.
    bool mbLoading = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findNext();
    void showLabelsState(bool show);

    PoolWindow& m_window;
};

namespace pooltools {

// frmMain.RemovePoolIcon: removes pool picture nIdx (outside 1 to ImageCount: the
// selected one) after the question unless bQuiet, then saves the pool quietly.
void RemovePoolIcon(PoolWindow& w, qint32 nIdx, bool bQuiet);

}  // namespace pooltools
