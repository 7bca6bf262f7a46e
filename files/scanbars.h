#pragma once

#include "files/scanfronts.h"

#include <QList>
#include <QPointer>

#include <functional>

class ImageView;
class QProgressBar;
class QWidget;

namespace modFrmMain {

// A progress bar of the part that owns it: Min 0, Max 100, placed by its owner's rule when
// it shows, and given the focus. A bar already destroyed does nothing.
class BarProgress : public ScanProgress
{
public:
    explicit BarProgress(QProgressBar* bar);

    void showProgress() override;
    void setProgressValue(int value) override;
    void hideProgress() override;

protected:
    virtual void place(QProgressBar& bar) = 0;

private:
    QPointer<QProgressBar> m_bar;
};

// The pool's front: its progress bar along the foot of the pool view, as high as a scroll
// bar (along the foot of the area that holds the pool while there is no pool view), and
// the pool view the upkeep works on.
class PoolScanBar : public PoolFront, private BarProgress
{
public:
    PoolScanBar(QWidget* area, QProgressBar* bar);

    void setPoolImageView(ImageView* view);
    ImageView* poolImageView() override;
    ScanProgress& pbScanNewPoolProgress() override { return *this; }
    // The pool writer's quiet save, which lives above the scans.
    void setSaveCurrentPool(std::function<void()> save) { m_save = std::move(save); }
    void saveCurrentPool() override
    {
        if (m_save)
            m_save();
    }
    // The pool selection, which lives above the scans too.
    struct Selection {
        std::function<void(qint16)> click;
        std::function<void(qint16)> unClick;
        std::function<void()> clear;
    };
    void setSelection(Selection selection) { m_selection = std::move(selection); }
    void optIconPoolClick(qint16 slot) override
    {
        if (m_selection.click)
            m_selection.click(slot);
    }
    void unClickAllOptPool(qint16 slot) override
    {
        if (m_selection.unClick)
            m_selection.unClick(slot);
    }
    void clearPool() override
    {
        if (m_selection.clear)
            m_selection.clear();
    }

private:
    void place(QProgressBar& bar) override;

    std::function<void()> m_save;
    Selection m_selection;

    QPointer<QWidget> m_area;
    QPointer<ImageView> m_view;
};

// The command builder's front: its progress bar across the command frame, down to 15
// twips above the command grid, and the buttons that make room for it.
class BuilderScanBar : public BuilderFront, private BarProgress
{
public:
    BuilderScanBar(QProgressBar* bar, QWidget* grid, const QList<QWidget*>& controls);

    ScanProgress& pbCmdBldrProgress() override { return *this; }
    void hideControlsForProgress(bool bVisible) override;

private:
    void place(QProgressBar& bar) override;

    QPointer<QWidget> m_grid;
    QList<QPointer<QWidget>> m_controls;
};

}  // namespace modFrmMain
