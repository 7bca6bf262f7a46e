/*
 * Builds a fixed-size dialog with two side-by-side lists of the eight bars, and on Swap exchanges
 * the buttons of the two chosen bars. cmdSwap_Click reads both current rows and looks the bars up
 * through the RemoveWindow. It builds both moved-button lists from the still-unchanged bars and
 * checks that each list fits its new bar's limit. Only then does it clear and refill both bars. A
 * list row is used as the bar index itself, while the name shown on the row is looked up through
 * nSwapBar67. Esc, F5 and Close all reject the dialog.
 */
#include "buttonedit/frmSwapIconBars.h"

#include "buttonedit/RemoveWindow.h"

#include "iconviews/IconBar.h"
#include "services/defaultbutton.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/msgbox.h"
#include "services/modCC2Reg.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

// One button as it moves to the other bar.
struct MovedButton {
    QString key;
    QString toolTip;
    QString tag;
};

// Copies the buttons of from at places 1 to ButtonCount, each with its tag's BAR rewritten to
// toBar. A place with no element is skipped, so the list can be shorter than the count.
QList<MovedButton> buttonsFor(const IconBar& from, int toBar)
{
    QList<MovedButton> out;
    for (int i = 1; i <= from.ButtonCount(); ++i) {
        const IconBarElement* e = from.element(i);
        if (!e)
            continue;
        ButtonTag tag(e->tag);
        tag.set(u"BAR", QString::number(toBar));
        // The key comes from a ButtonTag of the original tag text; take() hands over the edited
        // copy whose BAR names the new bar.
        out.append({ButtonTag(e->tag).value(u"KEY"), e->toolTip, tag.take()});
    }
    return out;
}

// Empties the model and appends the buttons in list order, so an empty list leaves the bar empty.
void fill(IconBar& bar, const QList<MovedButton>& buttons)
{
    bar.model().Clear();
    for (const MovedButton& b : buttons)
        bar.AddIcon(b.key, b.toolTip, b.tag);
}

}  // namespace

frmSwapIconBars::frmSwapIconBars(RemoveWindow& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_window(window)
{
    setObjectName(QStringLiteral("frmSwapIconBars"));
    setWindowTitle(QStringLiteral("Swap IconBars"));
    // At 15 twips a pixel, 5235 by 2355 twips is 349 by 157 pixels.
    setFixedSize(services::pixelsX(5235), services::pixelsY(2355));
    for (int i = 0; i < 2; ++i) {
        lbIconBars[i] = new QListWidget(this);
        lbIconBars[i]->setObjectName(QStringLiteral("lbIconBars(%1)").arg(i));
        // Eight rows in the design height need the host's small dialog font.
        QFont small = lbIconBars[i]->font();
        small.setPointSizeF(8);
        lbIconBars[i]->setFont(small);
        // List 0 sits at 120 twips and list 1 at 120 + 2550 = 2670, each 2400 twips wide.
        services::placeTwips(lbIconBars[i], 120 + i * 2550, 90, 2400, 1740);
    }
    cmdSwap = new QPushButton(QStringLiteral("Swap"), this);
    cmdSwap->setObjectName(QStringLiteral("cmdSwap"));
    services::placeTwips(cmdSwap, 1320, 1890, 1215, 375);
    cmdOK = new QPushButton(QStringLiteral("Close"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    services::placeTwips(cmdOK, 2670, 1890, 1215, 375);
    connect(cmdSwap, &QPushButton::clicked, this, [this] { cmdSwap_Click(); });
    // Close rejects, yet undoes nothing: each swap is already applied to the bars when Swap is
    // clicked.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::reject);
    // No default button: Return in a list swaps nothing.
    services::setDefaultButton(*this);

    // Centred only when there is a parent to centre over.
    if (parent)
        modUtilPos::CenterObjectInObject(*parent, *this, false, false);
    LoadIconBarNames();
}

frmSwapIconBars::~frmSwapIconBars() = default;

void frmSwapIconBars::LoadIconBarNames()
{
    for (QListWidget* list : lbIconBars) {
        list->clear();
        // Both lists get the same rows "0 name" to "7 name", with each name taken through
        // nSwapBar67 of the row.
        for (qint16 i = 0; i < 8; ++i)
            list->addItem(QString::number(i) + QLatin1Char(' ') + gsBarName[std::size_t(modCC2Reg::nSwapBar67(i))]);
    }
    // Starting on rows 0 and 7 means a first Swap without a choice already has two different bars.
    lbIconBars[0]->setCurrentRow(0);
    lbIconBars[1]->setCurrentRow(7);
}

void frmSwapIconBars::keyPressEvent(QKeyEvent* event)
{
    // F5 closes the dialog as Esc does; every other key keeps the dialog's own handling.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F5) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSwapIconBars::cmdSwap_Click()
{
    const int a = lbIconBars[0]->currentRow();
    const int b = lbIconBars[1]->currentRow();
    // The same row on both sides is refused with a warning, and neither bar changes.
    if (a == b) {
        msgHandler().Message(QStringLiteral("Choose different bars to swap!"), modPrompt::vbExclamation);
        return;
    }
    IconBar* barA = m_window.iconBar(a);
    IconBar* barB = m_window.iconBar(b);
    // A row with no bar behind it does nothing, without a message.
    if (!barA || !barB)
        return;
    // Both lists are built before either bar changes, and a bar that could not take the
    // other's buttons leaves both as they were.
    const QList<MovedButton> toA = buttonsFor(*barB, a);
    const QList<MovedButton> toB = buttonsFor(*barA, b);
    // When the list holds more buttons than MaxButtons, shows the bar's limit and name in a
    // critical box and refuses.
    const auto fits = [](const IconBar& bar, const QList<MovedButton>& buttons) {
        if (buttons.size() <= bar.model().MaxButtons())
            return true;
        modPrompt::msgBox(IconBarModel::barFullText(bar.model().MaxButtons(),
                              gsBarName[std::size_t(modCC2Reg::nSwapBar67(qint16(bar.barIndex())))], true),
            modPrompt::vbCritical);
        return false;
    };
    // Short-circuit: when bar a cannot take b's buttons, bar b is not checked, so at most one
    // message shows.
    if (!fits(*barA, toA) || !fits(*barB, toB))
        return;
    // The wait cursor spans both refills and is restored once the second fill returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fill(*barA, toA);
    fill(*barB, toB);
    QApplication::restoreOverrideCursor();
}
