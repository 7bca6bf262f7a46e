/*
 * Creates the chooser's application strip with two extra entries, Custom (52) and None (51), and
 * fills it from the save dialog that opened the chooser. Selecting and paging are forwarded to the
 * DialogStrip.
 */
#include "setspools/AppStrip.h"
#include "setspools/DialogStrip.h"
#include "setspools/frmChooseMenu.h"
#include "setspools/frmSaveIconBarSet.h"

#include <QBoxLayout>
#include <QGroupBox>

void frmChooseMenu::buildSetStrip(QBoxLayout& layout)
{
    m_setStrip = new DialogStrip(this, QStringLiteral("frmChooseMenu"), QStringLiteral("Choose Base Menu"),
        {{52, QStringLiteral("Custom")}, {51, QStringLiteral("None")}});
    layout.insertWidget(0, m_setStrip->fraSelectToolbarSet);
    connect(m_setStrip->strip, &AppStrip::buttonMouseDown, this, &frmChooseMenu::optIconBarSet_MouseDown);
    SetupValidApps();
}

// The chooser is opened by the save-set dialog while it is loaded, and copies its buttons.
void frmChooseMenu::SetupValidApps()
{
    // Any other parent, or no parent, passes a null source to the strip.
    const auto* saver = qobject_cast<const frmSaveIconBarSet*>(parentWidget());
    m_setStrip->SetupValidApps(saver ? saver->setStrip() : nullptr);
}

void frmChooseMenu::SetupAppSets() { m_setStrip->SetupAppSets(); }

void frmChooseMenu::NextSetClick(int Index) { m_setStrip->NextSetClick(Index); }

void frmChooseMenu::UnClickAllOptSet(int Index) { m_setStrip->UnClickAllOptSet(Index, giIconBarSet); }

void frmChooseMenu::optIconBarSet_MouseDown(int Index, Qt::MouseButton Button)
{
    // Pressing the slot that is already selected, or pressing with the right button, selects
    // nothing.
    if (Index == giIconBarSet || Button == Qt::RightButton)
        return;
    optIconBarSetClick(Index);
}

void frmChooseMenu::optIconBarSetClick(int Index) { UnClickAllOptSet(Index); }
