/*
 * Serves as the pool reader and writer's view of the main window. It keeps one file name per pool
 * slot in a fixed 54-entry table and copies each name into the matching pool strip button's
 * tooltip. Panel text goes either to its own "PoolFile" status label or to the window's single
 * misc status. The custom pool chooser, repaint and Button Info queries are handed to the form.
 * The constructor creates the label, so panel text can be set from the start.
 */
#include "mainwindow/frmMainPoolFiles.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainButtonInfoHost.h"
#include "mainwindow/frmMainStrips.h"

#include "buttonedit/frmMainButtonInfo.h"

#include "files/scanbars.h"
#include "services/core/globals.h"
#include "setspools/AppStrip.h"
#include "setspools/modFrmMainCustomFiles.h"

#include <QLabel>
#include <QStatusBar>

// The label is a child of the status bar, which then owns and deletes it; the QPointer member
// notices that deletion.
frmMainPoolFiles::frmMainPoolFiles(frmMain& form) : m_form(form)
{
    m_poolFilePanel = new QLabel(form.statusBar());
    m_poolFilePanel->setObjectName(QStringLiteral("PoolFile"));
    form.statusBar()->addWidget(m_poolFilePanel);
}

ImageView* frmMainPoolFiles::poolImageView() { return m_form.poolFront().poolImageView(); }

QString frmMainPoolFiles::poolButtonFile(qint16 slot) const
{
    // Any slot outside 0..53, negative ones included, reads as an empty string instead of indexing
    // past the table.
    return slot >= 0 && slot < qint16(m_poolFiles.size()) ? m_poolFiles[std::size_t(slot)] : QString();
}

void frmMainPoolFiles::setPoolButtonFile(qint16 slot, const QString& file)
{
    // A write to a slot outside the table is dropped without a word, and no tooltip changes.
    if (slot < 0 || slot >= qint16(m_poolFiles.size()))
        return;
    m_poolFiles[std::size_t(slot)] = file;
    // The button shows the file it stands for.
    if (StripButton* b = m_form.strips().poolStrip->button(slot))
        b->setToolTip(file);
}

// Once the label has been deleted, the QPointer reads null and the text comes back empty.
QString frmMainPoolFiles::poolFilePanelText() const { return m_poolFilePanel ? m_poolFilePanel->text() : QString(); }

void frmMainPoolFiles::setPanelText(const QString& key, const QString& text)
{
    // Only "PoolFile" has a panel of its own; any other key, such as "Misc", goes to the window's
    // one misc status text.
    if (key == QLatin1String("PoolFile")) {
        if (m_poolFilePanel)
            m_poolFilePanel->setText(text);
    } else {
        m_form.setMiscStatus(text);
    }
}

QString frmMainPoolFiles::sGetCustomIconPoolFile()
{
    // The chooser gets the file of the pool now shown (giCurPool).
    const QString chosen = modFrmMain::sGetCustomIconPoolFile(poolButtonFile(giCurPool));
    // The pool reader tells a cancel by this answer.
    return chosen.isEmpty() ? QStringLiteral("CANCEL") : chosen;
}

void frmMainPoolFiles::repaintAfterMessage() { m_form.repaint(); }

bool frmMainPoolFiles::buttonInfoShowsBarButton() const { return m_form.buttonInfo().controller().showsBarButton(); }

void frmMainPoolFiles::ClearButtonInfo() { m_form.buttonInfo().controller().ClearButtonInfo(); }
