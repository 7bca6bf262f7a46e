#pragma once

#include <QDialog>

class QPushButton;

// The base menu chooser, as small as the set writer needs it: the caller shows it modally
// and reads mbCancel and giIconBarSet (an application slot, 51 None, 52 Custom). Its strip
// of application buttons comes with the save dialogs.
class frmChooseMenu : public QDialog
{
    Q_OBJECT
public:
    explicit frmChooseMenu(QWidget* parent = nullptr);

    bool mbCancel = true;
    int giIconBarSet = 51;

    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
};
