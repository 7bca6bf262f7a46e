#pragma once

#include <QDialog>

class AppStrip;
class DialogStrip;
class QBoxLayout;
class QLabel;
class QPushButton;

// The base menu chooser "Choose Pull-Down Menu System": which application's menu lines a
// new set file keeps (an application slot, 51 None, 52 a custom file). The set writer shows
// it modally and reads mbCancel, then giIconBarSet. Closing it by its close box (or Esc) is
// Cancel: the writer then stops instead of taking the first application's menu unasked.
class frmChooseMenu : public QDialog
{
    Q_OBJECT
public:
    explicit frmChooseMenu(QWidget* parent = nullptr);

    bool mbCancel = false;
    int giIconBarSet = 0;

    QLabel* txtExplain[2] = {};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    // The strip frame "fraSelectToolbarSet" with its buttons.
    DialogStrip* m_setStrip = nullptr;

    // The strip of base menus (frmChooseMenuStrip.cpp): its buttons copied from the save-set
    // dialog that opened the chooser, its layout and paging, and choosing one.
    void SetupValidApps();
    void SetupAppSets();
    void NextSetClick(int Index);
    void UnClickAllOptSet(int Index);
    void optIconBarSet_MouseDown(int Index, Qt::MouseButton Button);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void buildSetStrip(QBoxLayout& layout);
    void optIconBarSetClick(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
};
