#pragma once

#include <QObject>
#include <QPointer>

class RemoveWindow;
class frmMainButtonInfo;
class frmMainRemove;
class frmMultiDelete;

// Turning multi-delete on and off (F7 for the bars, F8 for the pool) and the swap of two
// bars (F9), which multi-delete keeps closed. While multi-delete is on, the window's other
// tools are locked and every bar button or pool picture the user clicks goes to the list
// window instead of the panel.
class frmMainMultiDelete : public QObject
{
    Q_OBJECT
public:
    frmMainMultiDelete(
        RemoveWindow& window, frmMainRemove& remove, frmMainButtonInfo& panel, QObject* parent = nullptr);
    ~frmMainMultiDelete() override;

    void BeginMultiDeleteFromIconBarSet();
    void BeginMultiDeleteFromPool();
    void CloseMultiDeleteFromIconBarSet();
    void CloseMultiDeleteFromPool();
    // The list window while multi-delete is on, else nullptr.
    frmMultiDelete* multiDeleteWindow() const;

    // The Sets menu's "Swap IconBars" and F9: the swap dialog, modal; nothing while
    // multi-delete is on.
    void mnuSwapIconBars_Click();

private:
    void begin(bool fromPool);
    void close(bool fromPool);

    RemoveWindow& m_window;
    frmMainRemove& m_remove;
    frmMainButtonInfo& m_panel;
    QPointer<frmMultiDelete> m_dialog;
};
