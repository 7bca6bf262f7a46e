/*
 * Builds the Button Info frame in the given area along with its controller, and acts as that
 * controller's view of the main window. The ButtonInfoWindow calls pass straight through to the
 * form's bars, pool and holder views, pool save, loading flag and bar alignment. The constructor
 * connects each icon bar's Click and contentsChanged, and the two views' Click, to the controller.
 * It then hands the frame to the strips for the frame layout, and only after that restores the
 * split mode. connectSplitItem ties a menu item to the frame's split button.
 */
#include "mainwindow/frmMainButtonInfoHost.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainHolder.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/core/globals.h"
#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

frmMainButtonInfoHost::frmMainButtonInfoHost(frmMain& form, QWidget* area)
    : QObject(&form), m_form(form), m_frame(new fraButtonInfo(area)),
      m_controller(new frmMainButtonInfo(*this, *m_frame, this))
{
    for (int i = 0; i < form.cc2IconBar.size(); ++i) {
        // Each lambda captures i by value, so the controller learns which bar fired; using
        // m_controller as the context ends the connection when the controller is destroyed.
        connect(form.cc2IconBar[i], &IconBar::Click, m_controller, [this, i] { m_controller->cc2IconBar_Click(i); });
        connect(form.cc2IconBar[i], &IconBar::contentsChanged, m_controller,
            [this, i] { m_controller->barContentsChanged(i); });
    }
    // Either view may be absent, and then its Click is simply not wired.
    if (ImageView* pool = poolImageView())
        connect(pool, &ImageView::Click, m_controller, [this] { m_controller->PoolImageView_Click(); });
    if (ImageView* holder = imageViewHolder())
        connect(holder, &ImageView::Click, m_controller, [this] { m_controller->ImageViewHolder_Click(); });
    // The frame layout places the frame and its boxes.
    form.strips().buttonInfo = m_frame;
    // Runs last, once the frame is registered with the strips and every signal is connected.
    m_controller->RestoreSplitCommandLines();
}

frmMainButtonInfoHost::~frmMainButtonInfoHost() = default;

IconBar* frmMainButtonInfoHost::iconBar(int index)
{
    // Any index outside the bar list, negative ones included, yields null instead of indexing past
    // the list.
    return index >= 0 && index < m_form.cc2IconBar.size() ? m_form.cc2IconBar[index] : nullptr;
}

ImageView* frmMainButtonInfoHost::poolImageView() { return m_form.pools().PoolImageView; }

ImageView* frmMainButtonInfoHost::imageViewHolder() { return m_form.holder().ImageViewHolder; }

bool frmMainButtonInfoHost::saveCurrentPool() { return m_form.SaveCurrentPool(); }

bool frmMainButtonInfoHost::briefStripVisible() const { return m_frame->txtTag->isVisible(); }

bool frmMainButtonInfoHost::loading() const { return m_form.mbLoading; }

void frmMainButtonInfoHost::alignBars() { m_form.AlignBars(true); }

void frmMainButtonInfoHost::connectSplitItem(QAction* mnuSplitCommandLines)
{
    // The caption reads gbSplitCommandLines each time it runs, so the label names the mode the
    // next click switches to.
    const auto caption = [mnuSplitCommandLines] {
        mnuSplitCommandLines->setText(
            gbSplitCommandLines ? QStringLiteral("Combine Co&mmand Line") : QStringLiteral("Split Co&mmand Line"));
    };
    caption();
    mnuSplitCommandLines->setEnabled(true);
    connect(mnuSplitCommandLines, &QAction::triggered, m_frame->cmdSplitCommandLines, &QPushButton::click);
    // The caption is refreshed after every click of the button, whether it came from the menu item
    // or from the button itself.
    connect(m_frame->cmdSplitCommandLines, &QPushButton::clicked, mnuSplitCommandLines, caption);
}
