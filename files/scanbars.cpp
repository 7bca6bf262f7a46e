/*
 * Gives the pool and the command builder each a progress front that drives a real QProgressBar.
 * BarProgress holds the bar behind a guarded pointer and does the show, value and hide steps. Each
 * subclass only decides where the bar goes: PoolScanBar lays it along the foot of the pool view,
 * or of its area while there is no view. BuilderScanBar stretches it across its frame down to the
 * grid, and shows or hides the builder's buttons on request.
 */
#include "files/scanbars.h"

#include "iconviews/ImageView.h"
#include "services/twipsgeometry.h"

#include <QProgressBar>
#include <QStyle>

namespace modFrmMain {

BarProgress::BarProgress(QProgressBar* bar) : m_bar(bar) { }

void BarProgress::showProgress()
{
    if (!m_bar)
        return;
    m_bar->setRange(0, 100);
    // The bar is placed before it shows, so it appears in its place; a placing rule that finds a
    // needed widget gone leaves the bar where it was.
    place(*m_bar);
    m_bar->show();
    m_bar->raise();
    m_bar->setFocus();
}

void BarProgress::setProgressValue(int value)
{
    if (!m_bar)
        return;
    m_bar->setValue(value);
    // Repaints at once, because the scans run on the interface thread and pending events are only
    // processed now and then between values.
    m_bar->repaint();
}

void BarProgress::hideProgress()
{
    if (m_bar)
        m_bar->hide();
}

PoolScanBar::PoolScanBar(QWidget* area, QProgressBar* bar) : BarProgress(bar), m_area(area) { }

void PoolScanBar::setPoolImageView(ImageView* view) { m_view = view; }

ImageView* PoolScanBar::poolImageView() { return m_view.data(); }

void PoolScanBar::place(QProgressBar& bar)
{
    QWidget* parent = bar.parentWidget();
    const QWidget* along = m_view ? static_cast<QWidget*>(m_view.data()) : m_area.data();
    if (!parent || !along)
        return;
    const int height = bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The foot is mapped through the top window, so the bar's parent need not hold the view: a
    // view 200 high with a 17-pixel extent puts the bar's top at 183 in view coordinates.
    const QPoint foot = along->mapTo(parent->window(), QPoint(0, along->height() - height));
    const QPoint at = parent->mapFrom(parent->window(), foot);
    bar.setGeometry(at.x(), at.y(), along->width(), height);
}

BuilderScanBar::BuilderScanBar(QProgressBar* bar, QWidget* grid, const QList<QWidget*>& controls)
    : BarProgress(bar), m_grid(grid)
{
    for (QWidget* w : controls)
        m_controls.append(w);
}

void BuilderScanBar::hideControlsForProgress(bool bVisible)
{
    for (const QPointer<QWidget>& w : std::as_const(m_controls))
        if (w)
            w->setVisible(bVisible);
}

void BuilderScanBar::place(QProgressBar& bar)
{
    const QWidget* frame = bar.parentWidget();
    if (!frame)
        return;
    // The bar runs from its own top to 15 twips above the grid, at least 1 pixel high; without a
    // grid it keeps its present height.
    const int height = m_grid ? qMax(1, m_grid->y() - services::pixelsY(15) - bar.y()) : bar.height();
    bar.setGeometry(0, bar.y(), frame->width(), height);
}

}  // namespace modFrmMain
