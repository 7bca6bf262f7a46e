/*
 * Builds the dialog's strip of set buttons and passes its setup, paging and selection calls on to
 * the DialogStrip. The dialog's target slot goes along wherever the strip needs it. The strip
 * starts from the host's set strip, and a mouse-down on any of its buttons reaches
 * optIconBarSet_MouseDown.
 */
#include "setspools/AppStrip.h"
#include "setspools/DialogStrip.h"
#include "setspools/SetWriterHost.h"
#include "setspools/frmSaveIconBarSet.h"

#include <QBoxLayout>
#include <QGroupBox>

void frmSaveIconBarSet::buildSetStrip(QBoxLayout& layout)
{
    m_setStrip = new DialogStrip(this, QStringLiteral("frmSaveIconBarSet"),
        QStringLiteral("Select Icon Bar Set to save as"), {{52, QStringLiteral("Custom")}});
    layout.insertWidget(0, m_setStrip->fraSelectToolbarSet);
    connect(m_setStrip->strip, &AppStrip::buttonMouseDown, this, &frmSaveIconBarSet::optIconBarSet_MouseDown);
    SetupValidApps();
}

void frmSaveIconBarSet::SetupValidApps() { m_setStrip->SetupValidApps(m_host.setStrip()); }

void frmSaveIconBarSet::SetupAppSets() { m_setStrip->SetupAppSets(); }

void frmSaveIconBarSet::NextSetClick(int Index) { m_setStrip->NextSetClick(Index); }

void frmSaveIconBarSet::UnClickAllOptSet(int Index) { m_setStrip->UnClickAllOptSet(Index, giSaveIconBarSet); }

void frmSaveIconBarSet::optIconBarSet_MouseDown(int Index, Qt::MouseButton Button)
{
    // A press on the button already chosen, or a right press, leaves the strip as it is.
    if (Index == giSaveIconBarSet || Button == Qt::RightButton)
        return;
    UnClickAllOptSet(Index);
}

const AppStrip* frmSaveIconBarSet::setStrip() const { return m_setStrip->strip; }
