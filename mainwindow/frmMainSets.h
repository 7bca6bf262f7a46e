#pragma once

#include "setspools/SetsWindow.h"

#include <array>
#include <memory>

class IconBarsSetHost;
class SetSelection;
class frmMain;
class QAction;
class QLabel;
class QMenu;

// The main window's sets: the window as the set reader, the selection and the writer see
// it, the set selection itself, and the current set button's menu. The current set lives
// here alone (giCurSet and the set strip's buttons, whose tooltips are their files); the
// writer's host reads and sets it through this.
class frmMainSets final : public SetsWindow
{
public:
    frmMainSets(frmMain& form, QLabel* mnuFilePanel);
    ~frmMainSets();

    IconBarModel& iconBar(int bar) override;
    QString barTag(int bar) const override;
    void setBarTag(int bar, const QString& tag) override;
    void setPanelText(const QString& key, const QString& text) override;
    qint16 customAlignment(qint16 bar) override;
    QString sGetCustomIconBarPath() override;
    QString setButtonFile(qint16 slot) const override;
    void setSetButtonFile(qint16 slot, const QString& path) override;
    QString shownSetFile() const override { return m_shownSetFile; }
    void setShownSetFile(const QString& path) override { m_shownSetFile = path; }
    void showNoSet() override;
    void clearBarsQuietly() override;
    void showButtonInfo(int bar) override;
    bool buttonInfoShowsBarButton() const override;
    void ClearButtonInfo() override;
    void warnIfIconBarsFull() override;
    void alignBars() override;
    void repaintAfterMessage() override;
    bool showMissingIconsOnLoadSet() const override;
    bool mbLoading() const override;
    void setMainEnabled(bool enabled) override;
    void UnClickAllOptSet(qint16 iExclude) override;
    void pressSetButton(qint16 slot) override;
    void focusSetButton(qint16 slot) override;
    void AlignBarsOnStartup() override;

    SetSelection& selection() { return *m_selection; }
    IconBarsSetHost& writerHost() { return *m_writerHost; }

    // The set buttons' mouse press (Qt::RightButton on the current set's button opens its
    // menu; any other button selects).
    void optIconBarSet_MouseDown(qint16 Index, int Button);
    // The menu items "&Save Set" and "&Missing Icons List" of this part.
    void mnuSaveSet_Click();
    void mnuSetMissingIcons_Click();
    // The current set button's menu "mnuRightClickSetMenu", while the window lives.
    QMenu* mnuRightClickSetMenu() const { return m_setMenu; }

private:
    frmMain& m_form;
    QLabel* m_mnuFilePanel;
    std::unique_ptr<IconBarsSetHost> m_writerHost;
    std::unique_ptr<SetSelection> m_selection;
    QMenu* m_setMenu = nullptr;
    QAction* mnuRestoreSetBackup = nullptr;
    QString m_shownSetFile;
};
