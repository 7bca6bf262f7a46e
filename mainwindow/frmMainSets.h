#pragma once

#include "setspools/SetsWindow.h"

#include <array>

class frmMain;
class QLabel;

// The main window as the set reader and the set menu items see it. The set strip, the
// Button Info panel and the custom set chooser come with their own parts of the window;
// until then this holds the set buttons' files and asks for a custom set with the file
// dialog.
class frmMainSets final : public SetsWindow
{
public:
    // Follows the set writer: a written file becomes the current set.
    frmMainSets(frmMain& form, QLabel* mnuFilePanel);

    IconBarModel& iconBar(int bar) override;
    QString barTag(int bar) const override;
    void setBarTag(int bar, const QString& tag) override;
    void setPanelText(const QString& key, const QString& text) override;
    qint16 customAlignment(qint16 bar) override;
    QString sGetCustomIconBarPath() override;
    QString setButtonFile(qint16 slot) const override;
    void setSetButtonFile(qint16 slot, const QString& path) override;
    void showNoSet() override;
    void clearBarsQuietly() override;
    void showButtonInfo(int bar) override;
    void warnIfIconBarsFull() override;
    void alignBars() override;
    void repaintAfterMessage() override;
    bool showMissingIconsOnLoadSet() const override;

private:
    frmMain& m_form;
    QLabel* m_mnuFilePanel;
    std::array<QString, 53> m_setFiles;
};
