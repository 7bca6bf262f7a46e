/*
 * Builds a set dialog's strip once, when the dialog loads. The constructor makes the fixed-size
 * frame and a Set-kind AppStrip inside it. It then places the given fixed buttons from the right
 * edge inward and remembers where slot 52 starts. SetupValidApps copies the application buttons
 * from a source strip and lays them out before that point. SetupAppSets repeats that layout, and
 * the paging and selection calls pass straight to the strip.
 */
#include "setspools/DialogStrip.h"

#include "services/core/globals.h"
#include "services/twipsgeometry.h"
#include "setspools/AppStrip.h"

#include <QGroupBox>

namespace {

// The frame holds twelve application slots between the arrow boxes.
constexpr int kFrameWidth = 6600;
constexpr int kFrameHeight = 795;
constexpr int kRowTop = 255;
constexpr int kButton = 420;

}  // namespace

DialogStrip::DialogStrip(QWidget* dialog, const QString& formName, const QString& title, const QList<Fixed>& fixed)
    : QObject(dialog)
{
    fraSelectToolbarSet = new QGroupBox(title, dialog);
    fraSelectToolbarSet->setObjectName(QStringLiteral("fraSelectToolbarSet"));
    fraSelectToolbarSet->setFixedSize(services::pixelsX(kFrameWidth), services::pixelsY(kFrameHeight));
    strip = new AppStrip(AppStrip::Kind::Set, fraSelectToolbarSet, formName);
    strip->setTopTwips(kRowTop);
    // The fixed buttons from the right edge, the last given rightmost.
    int left = kFrameWidth - 8 * TPPx1;
    for (qsizetype i = fixed.size() - 1; i >= 0; --i) {
        left -= kButton;
        StripButton* b = strip->loadButton(fixed.at(i).slot);
        b->setToolTip(fixed.at(i).tip);
        b->setText(fixed.at(i).tip.left(1));
        services::placeTwips(b, left, kRowTop, kButton, kButton);
        b->show();
        // When no fixed button is slot 52, m_customLeft stays 0 and the layout gets 0 as its right
        // bound.
        if (fixed.at(i).slot == 52)
            m_customLeft = left;
        left -= TPPx4;
    }
}

void DialogStrip::SetupValidApps(const AppStrip* source)
{
    // Without a source the strip is passed itself with a count of 0, so no slot is copied and only
    // the layout runs.
    const int n = source ? qMin<int>(giNumApps, source->count()) : 0;
    strip->copyButtonsFrom(source ? *source : *strip, n, m_customLeft);
}

void DialogStrip::SetupAppSets() { strip->SetupDialogStrip(m_customLeft); }

void DialogStrip::NextSetClick(int Index) { strip->NextClick(Index); }

void DialogStrip::UnClickAllOptSet(int Index, int& choice)
{
    strip->selectOne(Index);
    choice = Index;
}
