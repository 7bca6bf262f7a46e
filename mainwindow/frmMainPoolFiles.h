#pragma once

#include "setspools/PoolsWindow.h"

#include <QPointer>

#include <array>

class QLabel;
class frmMain;

// The main window as the pool reader and writer see it: the file each pool button stands for
// (shown as the button's tooltip), the status panel "PoolFile", the Button Info panel and the
// custom pool chooser.
class frmMainPoolFiles final : public PoolsWindow
{
public:
    // Puts the status panel "PoolFile" into the window's status bar.
    explicit frmMainPoolFiles(frmMain& form);

    ImageView* poolImageView() override;
    QString poolButtonFile(qint16 slot) const override;
    void setPoolButtonFile(qint16 slot, const QString& file) override;
    void setPanelText(const QString& key, const QString& text) override;
    QString sGetCustomIconPoolFile() override;
    bool buttonInfoShowsBarButton() const override;
    void ClearButtonInfo() override;
    void LoadSortLabels(bool) override { }
    bool addPoolToPool() const override { return mbAddPoolToPool; }
    bool showMissingIconsOnLoadPool() const override { return mbShowMissingIconsOnLoadPool; }
    void repaintAfterMessage() override;
    // The status panel "PoolFile" as it reads now.
    QString poolFilePanelText() const;

    bool mbAddPoolToPool = false;
    bool mbShowMissingIconsOnLoadPool = false;

private:
    frmMain& m_form;
    QPointer<QLabel> m_poolFilePanel;
    std::array<QString, 54> m_poolFiles;
};
