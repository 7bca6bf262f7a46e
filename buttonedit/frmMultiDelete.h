#pragma once

#include "buttonedit/core/multideletelist.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class RemoveWindow;
class frmMainButtonInfo;
class frmMainRemove;

// The multi-delete list window: the bar buttons (icon-bar mode) or pool pictures (pool
// mode) the user clicked while multi-delete is on, in sorted order; it finds a row's item,
// takes rows out again and commits: every listed item is appended to a backup file and
// removed. Closing it turns multi-delete off (closed).
class frmMultiDelete : public QDialog
{
    Q_OBJECT
public:
    frmMultiDelete(RemoveWindow& window, frmMainRemove& remove, frmMainButtonInfo& panel, QWidget* parent);
    ~frmMultiDelete() override;

    QListWidget* lbMultiDelete;
    QLineEdit* txtItemCount;
    QPushButton* cmdClearList;
    QPushButton* cmdRemoveFromList;
    QPushButton* cmdFind;
    QPushButton* cmdCommit;
    QPushButton* cmdCancel;

    bool mbFromPool() const { return m_list.fromPool(); }
    const multidelete::List& list() const { return m_list; }

    void InitForm(bool bFromPool);
    // Offers are ignored while set: the clicks that turning multi-delete on raises itself.
    bool ignoreOffers = false;
    void AddToList(const QString& sItem, qint32 nIdx);
    void cmdRemoveFromList_Click();
    void cmdClearList_Click();
    // bar and position -1 and -1: the selected row.
    void FindItem(int nBar, int nPos);
    void cmdCommit_Click();

    // Runs once when the window closes (Close, Esc or its close box).
    std::function<void()> closed;

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showList();
    void fitToTitle();
    void commitBar();
    void commitPool();
    // Appends the lines to the mode's backup file in one step; False (reported) when it
    // could not be written.
    bool writeBackup(const QStringList& lines, const char* location);

    RemoveWindow& m_window;
    frmMainRemove& m_remove;
    frmMainButtonInfo& m_panel;
    multidelete::List m_list;
    bool m_closed = false;
};
