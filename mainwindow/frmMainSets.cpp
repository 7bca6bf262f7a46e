#include "mainwindow/frmMainSets.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/modMainViews.h"

#include "iconviews/IconBar.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"
#include "setspools/IconBarsSetHost.h"
#include "setspools/modFrmMainSetWriter.h"

#include <QLabel>
#include <QVariant>

frmMainSets::frmMainSets(frmMain& form, QLabel* mnuFilePanel) : m_form(form), m_mnuFilePanel(mnuFilePanel)
{
    QObject::connect(
        &m_form.setWriterHost(), &IconBarsSetHost::currentSetChanged, &m_form, [this](int slot, const QString& file) {
            giCurSet = qint16(slot);
            setSetButtonFile(qint16(slot), file);
            m_mnuFilePanel->setText(QStringLiteral("IconBar Set: ") + file);
        });
}

IconBarModel& frmMainSets::iconBar(int bar) { return m_form.cc2IconBar[bar]->model(); }

QString frmMainSets::barTag(int bar) const { return m_form.cc2IconBar[bar]->property("Tag").toString(); }

void frmMainSets::setBarTag(int bar, const QString& tag) { m_form.cc2IconBar[bar]->setProperty("Tag", tag); }

void frmMainSets::setPanelText(const QString& key, const QString& text)
{
    if (key == QLatin1String("MnuFile"))
        m_mnuFilePanel->setText(text);
    else
        m_form.setMiscStatus(text);
}

qint16 frmMainSets::customAlignment(qint16 bar) { return modMain::iGetDefaultCustomAlignment(bar); }

QString frmMainSets::sGetCustomIconBarPath()
{
    modPrompt::FileDialogCall call;
    call.caption = QStringLiteral("Choose Custom IconBar Set");
    QString folder = modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDir"), QString(), QStringLiteral("SETS"));
    if (folder.indexOf(QLatin1Char(':'), 1) < 0)
        folder = services::appInfo().programFolder + QLatin1Char('\\') + folder;
    call.folder = folder;
    call.filter = QStringLiteral("IconBar Sets (*.mnu)|*.mnu");
    const QString chosen = modPrompt::fileDialog(call, nullptr, &m_form);
    return chosen.isEmpty() ? QStringLiteral("CANCEL") : chosen;
}

QString frmMainSets::setButtonFile(qint16 slot) const
{
    return slot >= 0 && slot < qint16(m_setFiles.size()) ? m_setFiles[std::size_t(slot)] : QString();
}

void frmMainSets::setSetButtonFile(qint16 slot, const QString& path)
{
    if (slot >= 0 && slot < qint16(m_setFiles.size()))
        m_setFiles[std::size_t(slot)] = path;
}

void frmMainSets::showNoSet() { clearBarsQuietly(); }

void frmMainSets::clearBarsQuietly()
{
    for (IconBar* bar : std::as_const(m_form.cc2IconBar)) {
        bar->model().Clear();
        bar->setChanged(false);
    }
}

// The Button Info panel comes with the button editing; until then nothing shows the button.
void frmMainSets::showButtonInfo(int) { }

void frmMainSets::warnIfIconBarsFull() { modFrmMain::bWarnIfIconBarsFull(m_form.setWriterHost()); }

void frmMainSets::alignBars() { m_form.AlignBars(true); }

void frmMainSets::repaintAfterMessage() { m_form.repaint(); }

bool frmMainSets::showMissingIconsOnLoadSet() const { return m_form.mbShowMissingIconsOnLoadSet; }
