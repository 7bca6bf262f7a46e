#pragma once

#include <QDialog>

class AppStrip;
class DialogStrip;
class QBoxLayout;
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
    DialogStrip* m_setStrip = nullptr;

    // The strip of base menus (frmChooseMenuStrip.cpp): its buttons copied from the save-set
    // dialog that opened the chooser, its layout and paging, and choosing one.
    void SetupValidApps();
    void SetupAppSets();
    void NextSetClick(int Index);
    void UnClickAllOptSet(int Index);
    void optIconBarSet_MouseDown(int Index, Qt::MouseButton Button);

private:
    void buildSetStrip(QBoxLayout& layout);
    void optIconBarSetClick(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();
};
