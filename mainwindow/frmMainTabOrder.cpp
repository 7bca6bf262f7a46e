/*
 * Builds the main window's Tab round afresh on each call from what is shown and enabled at that
 * moment, then moves the focus along it. frames() gathers each frame's stops in reading order, and
 * stops() joins them into one list. focusNextPrevChild looks for the focused control among the
 * stops, then inside a stop, then inside a frame, and steps forward or back, wrapping at either
 * end.
 */
#include "mainwindow/frmMainTabOrder.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/fraButtonInfo.h"
#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "grid/GridView.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/pooltools.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

// A null widget is no stop; the bit test also accepts StrongFocus, which includes TabFocus.
bool takesTab(const QWidget* w) { return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

// A stop holds the focus when it is the focused widget or one of its ancestors, as a view is to
// its viewport.
bool within(const QWidget* stop, const QWidget* w) { return stop == w || stop->isAncestorOf(w); }

}  // namespace

QList<frmMainTabOrder::Frame> frmMainTabOrder::frames() const
{
    QList<Frame> out;
    const auto add = [](Frame& f, QWidget* w) {
        if (takesTab(w))
            f.stops.append(w);
    };
    Frame set{m_form.strips().fraSelectIconBarSet, {}};
    for (StripButton* b : m_form.strips().setStrip->elements())
        if (b->index() < kMaxApps)
            add(set, b);
    out.append(set);

    // This frame has no widget, so the frame search below never matches a focus against it.
    Frame bars{nullptr, {}};
    for (IconBar* bar : m_form.cc2IconBar)
        if (bar->ButtonCount() > 0)
            add(bars, bar);
    out.append(bars);

    fraButtonInfo& info = m_form.buttonInfo().frame();
    Frame boxes{&info, {}};
    for (QWidget* w : {info.txtPosition, info.txtIcon, info.txtTooltip, info.txtCommand, info.txtCommand2})
        add(boxes, w);
    out.append(boxes);

    const frmMainPools& pools = m_form.pools();
    Frame pool{m_form.strips().fraPool, {}};
    add(pool, pools.tools->txtFindPic);
    add(pool, pools.tools->cmdFindPic);
    // The view's own focus goes to its viewport.
    if (ImageView* view = pools.PoolImageView; view && view->isVisible() && takesTab(view->focusProxy()))
        pool.stops.append(view);
    // The brief strip under the pool view.
    for (QWidget* w : {info.txtKey, info.txtIdx, info.txtTag})
        add(pool, w);
    for (GridView* grid : m_form.commands().grids())
        add(pool, grid);
    out.append(pool);
    return out;
}

QList<QWidget*> frmMainTabOrder::stops() const
{
    QList<QWidget*> out;
    for (const Frame& f : frames())
        out += f.stops;
    return out;
}

bool frmMainTabOrder::focusNextPrevChild(bool next)
{
    const QList<Frame> round = frames();
    QList<QWidget*> order;
    for (const Frame& f : round)
        order += f.stops;
    if (order.isEmpty())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    // With no focus found, Tab starts at the first stop and Backtab at the last.
    qsizetype to = next ? 0 : order.size() - 1;
    qsizetype at = -1;
    // An exact match is searched for first, so a stop that has the focus itself wins over an
    // earlier stop that encloses it.
    for (qsizetype i = 0; focus && i < order.size() && at < 0; ++i)
        if (order.at(i) == focus)
            at = i;
    for (qsizetype i = 0; focus && i < order.size() && at < 0; ++i)
        if (within(order.at(i), focus))
            at = i;
    if (at >= 0) {
        // Adding size-1 steps back without going negative: at 0 of 5 stops, (0+4)%5 gives 4.
        to = (at + (next ? 1 : order.size() - 1)) % order.size();
    } else if (focus) {
        // A control outside the round (a button clicked last): the round goes on with the
        // stop of its frame that follows (precedes) it in the order the window was built,
        // else with the first stop of the frame after (the last of the frame before).
        qsizetype begin = 0;
        for (const Frame& f : round) {
            const qsizetype end = begin + f.stops.size();
            if (f.frame && f.frame->isAncestorOf(focus)) {
                // This is the fallback when the chain holds no stop of this frame. With 5 stops
                // and begin 3, Backtab gives (3+4)%5 = 2, the last stop before the frame; Tab
                // gives end, wrapping to 0 after the last frame.
                to = next ? end % order.size() : (begin + order.size() - 1) % order.size();
                // The chain runs from the window through its controls and back to it.
                for (QWidget* w = next ? focus->nextInFocusChain() : focus->previousInFocusChain();
                     w && w != focus && w != &m_form; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
                    const qsizetype i = f.stops.indexOf(w);
                    if (i >= 0) {
                        to = begin + i;
                        break;
                    }
                }
                break;
            }
            begin = end;
        }
    }
    order.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
