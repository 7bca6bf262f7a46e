/*
 * Implements SetsWindow for the main window, so the set reader, the set selection and the writer
 * host can reach the icon bars, their tags, the status panels and the set strip. The constructor
 * creates the writer host and the selection, both holding a reference to this object, and builds
 * the current set's right-click menu. It also wires the set strip's presses and the Save Set
 * button. Each set slot's file is kept as its strip button's tooltip, and the shown set file is a
 * plain member. Mouse presses on the strip go through optIconBarSet_MouseDown, which either opens
 * the menu or hands the slot to the selection.
 */
#include "mainwindow/frmMainSets.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/modMainViews.h"

#include "buttonedit/frmMainButtonInfo.h"
#include "iconviews/IconBar.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/IconBarsSetHost.h"
#include "setspools/SetSelection.h"
#include "setspools/modFrmMainCustomFiles.h"
#include "setspools/modFrmMainSaveSet.h"
#include "setspools/modFrmMainSetQuestions.h"
#include "setspools/modFrmMainSetWriter.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVariant>

frmMainSets::frmMainSets(frmMain& form, QLabel* mnuFilePanel)
    : m_form(form), m_mnuFilePanel(mnuFilePanel), m_writerHost(std::make_unique<IconBarsSetHost>(*this)),
      m_selection(std::make_unique<SetSelection>(*this))
{
    // The menu is a child of the form, so Qt deletes it with the window; its actions use the form
    // as context, so their connections end when the form goes.
    m_setMenu = new QMenu(&m_form);
    m_setMenu->setObjectName(QStringLiteral("mnuRightClickSetMenu"));
    mnuRestoreSetBackup = m_setMenu->addAction(QStringLiteral("Restore Previous Backup"));
    mnuRestoreSetBackup->setObjectName(QStringLiteral("mnuRestoreSetBackup"));
    QObject::connect(
        mnuRestoreSetBackup, &QAction::triggered, &m_form, [this] { m_selection->mnuRestoreSetBackup_Click(); });
    QAction* open = m_setMenu->addAction(QStringLiteral("Open Mnu File (Notepad)"));
    open->setObjectName(QStringLiteral("mnuOpenMnuSetFile"));
    QObject::connect(open, &QAction::triggered, &m_form, [this] { m_selection->mnuOpenMnuSetFile_Click(); });
    m_setMenu->addAction(QStringLiteral("Cancel"))->setObjectName(QStringLiteral("popmnuSetExit"));

    // The set strip's buttons and Save Set.
    m_writerHost->setSetStrip(m_form.strips().setStrip);
    // The strip reports its slot as int; it is narrowed to qint16 for the set handlers.
    QObject::connect(m_form.strips().setStrip, &AppStrip::buttonMouseDown, &m_form,
        [this](int slot, Qt::MouseButton button) { optIconBarSet_MouseDown(qint16(slot), button); });
    QObject::connect(m_form.strips().cmdSaveIconBarSet, &QPushButton::clicked, &m_form,
        [this] { modFrmMain::SaveIconBarSet(*m_writerHost, &m_form); });
}

frmMainSets::~frmMainSets() = default;

IconBarModel& frmMainSets::iconBar(int bar) { return m_form.cc2IconBar[bar]->model(); }

// The tag is the dynamic "Tag" property on the bar widget; a bar with no tag set gives an empty
// string.
QString frmMainSets::barTag(int bar) const { return m_form.cc2IconBar[bar]->property("Tag").toString(); }

void frmMainSets::setBarTag(int bar, const QString& tag) { m_form.cc2IconBar[bar]->setProperty("Tag", tag); }

void frmMainSets::setPanelText(const QString& key, const QString& text)
{
    // Only the key "MnuFile" goes to the set file panel; every other key goes to the general
    // status text.
    if (key == QLatin1String("MnuFile"))
        m_mnuFilePanel->setText(text);
    else
        m_form.setMiscStatus(text);
}

qint16 frmMainSets::customAlignment(qint16 bar) { return modMain::iGetDefaultCustomAlignment(bar); }

// The custom bar path is derived from the file of the current set's button.
QString frmMainSets::sGetCustomIconBarPath() { return modFrmMain::sGetCustomIconBarPath(setButtonFile(giCurSet)); }

// A set button's tooltip is the file it stands for.
QString frmMainSets::setButtonFile(qint16 slot) const
{
    const StripButton* b = m_form.strips().setStrip->button(slot);
    // A slot with no button gives an empty string.
    return b ? b->toolTip() : QString();
}

void frmMainSets::setSetButtonFile(qint16 slot, const QString& path)
{
    // A slot with no button is ignored.
    if (StripButton* b = m_form.strips().setStrip->button(slot))
        b->setToolTip(path);
}

void frmMainSets::showNoSet() { clearBarsQuietly(); }

void frmMainSets::clearBarsQuietly()
{
    for (IconBar* bar : std::as_const(m_form.cc2IconBar)) {
        // Resetting the changed flag after clearing keeps the cleared bars from counting as
        // unsaved edits.
        bar->model().Clear();
        bar->setChanged(false);
    }
}

// The Button Info panel comes with the button editing; until then nothing shows the button.
void frmMainSets::showButtonInfo(int bar) { m_form.buttonInfo().controller().cc2IconBar_Click(bar); }

bool frmMainSets::buttonInfoShowsBarButton() const { return m_form.buttonInfo().controller().showsBarButton(); }

void frmMainSets::ClearButtonInfo() { m_form.buttonInfo().controller().ClearButtonInfo(); }

void frmMainSets::warnIfIconBarsFull() { modFrmMain::bWarnIfIconBarsFull(*m_writerHost); }

void frmMainSets::alignBars() { m_form.AlignBars(true); }

void frmMainSets::repaintAfterMessage() { m_form.repaint(); }

bool frmMainSets::showMissingIconsOnLoadSet() const { return m_form.mbShowMissingIconsOnLoadSet; }

bool frmMainSets::mbLoading() const { return m_form.mbLoading; }

void frmMainSets::setMainEnabled(bool enabled) { m_form.setEnabled(enabled); }

// selectOne is left to the strip, while pressSetButton below checks exactly the button whose index
// matches and unchecks all the others itself.
void frmMainSets::UnClickAllOptSet(qint16 iExclude) { m_form.strips().setStrip->selectOne(iExclude); }

void frmMainSets::pressSetButton(qint16 slot)
{
    for (StripButton* b : m_form.strips().setStrip->elements())
        b->setChecked(b->index() == slot);
}

void frmMainSets::focusSetButton(qint16 slot)
{
    if (StripButton* b = m_form.strips().setStrip->button(slot))
        b->setFocus();
}

void frmMainSets::AlignBarsOnStartup() { modFrmMain::AlignBarsOnStartup(); }

void frmMainSets::mnuSaveSet_Click() { modFrmMain::SaveIconBarSet(*m_writerHost, &m_form); }

void frmMainSets::mnuSetMissingIcons_Click() { m_selection->mnuSetMissingIcons_Click(); }

void frmMainSets::optIconBarSet_MouseDown(qint16 Index, int Button)
{
    if (Button == Qt::RightButton) {
        // A right click on any button but the current set's does nothing.
        if (Index != giCurSet)
            return;
        // With the current set in slot 51 the restore item is greyed; with the current set in slot
        // 52, a right click on 52 shows it enabled.
        mnuRestoreSetBackup->setEnabled(Index != 51);
        m_setMenu->popup(QCursor::pos());
        return;
    }
    m_selection->optIconBarSetClick(Index);
    // The strip is pressed again on giCurSet as it stands after the selection, so a choice that
    // leaves the set unchanged also presses the previous button again.
    UnClickAllOptSet(giCurSet);
}
