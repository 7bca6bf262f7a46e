#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class RemoveWindow;

// Exchanges the whole contents of two of the eight icon bars: each button goes to the other
// bar in its order, with its picture, tooltip, commands and tag (whose BAR names its new
// bar). Both bars are marked changed; the set file changes when the set is saved.
class frmSwapIconBars : public QDialog
{
    Q_OBJECT
public:
    frmSwapIconBars(RemoveWindow& window, QWidget* parent);
    ~frmSwapIconBars() override;

    // lbIconBars(0) and lbIconBars(1).
    QListWidget* lbIconBars[2];
    QPushButton* cmdSwap;
    QPushButton* cmdOK;

    void LoadIconBarNames();
    void cmdSwap_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RemoveWindow& m_window;
};
