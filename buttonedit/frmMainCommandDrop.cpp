#include "buttonedit/frmMainCommandDrop.h"

#include "buttonedit/core/removerules.h"
#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"

#include "services/core/CMessageHandler.h"
#include "services/textboxdrops.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/msgbox.h"
#include "services/core/vbruntime.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolTip>

using commanddrop::Target;

namespace {

QColor restingBoxColour() { return QToolTip::palette().color(QPalette::ToolTipBase); }

QColor baseOf(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

void paintBox(QLineEdit* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

QString cmdBldr(const char* key, const char* fallback)
{
    return modIniUtil::sGetStringFromIni(
        QString::fromLatin1(key), QString::fromLatin1(fallback), QStringLiteral("CMDBLDR"));
}

bool isTrash(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(removerules::kTrashMimeType));
}

}  // namespace

frmMainCommandDrop::frmMainCommandDrop(frmMainButtonInfo& panel, QObject* parent) : QObject(parent), m_panel(panel)
{
    fraButtonInfo& f = m_panel.frame();
    m_panelLabels = {f.labTooltip, f.labIcon, f.labPos, f.labCommand, f.labCommand2};
    const QList<QWidget*> targets = {&f, f.txtIcon, f.txtPosition, f.labPos, f.labIcon, f.labTooltip, f.labCommand,
        f.labCommand2, f.imgInfo, f.cmdSplitCommandLines, f.chkCommands, f.txtCommand, f.txtCommand2, f.txtTooltip};
    for (QWidget* w : targets) {
        w->setAcceptDrops(true);
        w->installEventFilter(this);
    }
    // The rows and the trash land in the three boxes through this filter; dragged buttons
    // and pictures are refused there as in every other box.
    for (QLineEdit* box : {f.txtCommand, f.txtCommand2, f.txtTooltip})
        TextBoxDropGuard::markTakesProgramDrags(box);
}

frmMainCommandDrop::~frmMainCommandDrop() = default;

QColor frmMainCommandDrop::dropHighlight() { return QApplication::palette().color(QPalette::Light); }

QColor frmMainCommandDrop::trashHighlight() { return QApplication::palette().color(QPalette::HighlightedText); }

bool frmMainCommandDrop::refused() const
{
    return (nothingLoaded && nothingLoaded()) || m_panel.boxes() != buttoninfo::Boxes::Editable;
}

QLineEdit* frmMainCommandDrop::boxOf(QObject* watched) const
{
    const fraButtonInfo& f = m_panel.frame();
    for (QLineEdit* b : {f.txtCommand, f.txtCommand2, f.txtTooltip}) {
        if (watched == b)
            return b;
    }
    return nullptr;
}

Target frmMainCommandDrop::targetOf(QObject* watched) const
{
    const fraButtonInfo& f = m_panel.frame();
    if (watched == f.txtCommand)
        return Target::Command;
    // A command shown whole has no right-click part apart: its locked box is part of the
    // panel, as the locked position and picture boxes are.
    if (watched == f.txtCommand2)
        return m_panel.holdsOwnText(f.txtCommand2) ? Target::Command2 : Target::WholeButton;
    if (watched == f.txtTooltip)
        return Target::Tooltip;
    return Target::WholeButton;
}

void frmMainCommandDrop::setPanelColour(const QColor& colour)
{
    QList<QWidget*> all = m_panelLabels;
    all.prepend(&m_panel.frame());
    for (QWidget* w : all) {
        QPalette p = w->palette();
        if (colour.isValid()) {
            p.setColor(QPalette::Window, colour);
            w->setAutoFillBackground(true);
        } else {
            p = QPalette();
            w->setAutoFillBackground(false);
        }
        w->setPalette(p);
    }
}

void frmMainCommandDrop::showFeedback(Target target)
{
    const fraButtonInfo& f = m_panel.frame();
    switch (target) {
    case Target::Command:
        paintBox(f.txtCommand, dropHighlight());
        break;
    case Target::Command2:
        paintBox(f.txtCommand2, dropHighlight());
        break;
    case Target::Tooltip:
        paintBox(f.txtTooltip, dropHighlight());
        break;
    case Target::WholeButton:
        setPanelColour(dropHighlight());
        break;
    }
}

void frmMainCommandDrop::restoreFeedback()
{
    setPanelColour(QColor());
    // A refused panel was never highlighted, and its boxes keep their locked or disabled look.
    if (m_panel.boxes() != buttoninfo::Boxes::Editable)
        return;
    const fraButtonInfo& f = m_panel.frame();
    for (QLineEdit* b : {f.txtCommand, f.txtCommand2, f.txtTooltip})
        if (m_panel.holdsOwnText(b))
            paintBox(b, restingBoxColour());
}

bool frmMainCommandDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    QLineEdit* box = boxOf(watched);
    if (box && trashEvent(box, event))
        return true;
    if (type == QEvent::DragLeave) {
        restoreFeedback();
        return QObject::eventFilter(watched, event);
    }
    auto* e = static_cast<QDropEvent*>(event);
    const std::optional<commandrow::Row> row = commandrow::fromMimeData(e->mimeData());
    if (!row) {
        // The trash dropped elsewhere on the panel does nothing; other data goes on to the
        // control (text typed into a box by dragging).
        if (isTrash(e->mimeData())) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::Drop) {
        if (fraButtonInfo_DragDrop(*row, targetOf(watched)))
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    if (refused()) {
        e->ignore();
        return true;
    }
    // The pointer moves from one control of the panel to the next without leaving it.
    restoreFeedback();
    showFeedback(targetOf(watched));
    e->acceptProposedAction();
    return true;
}

bool frmMainCommandDrop::trashEvent(QLineEdit* box, QEvent* event)
{
    if (event->type() == QEvent::DragLeave) {
        if (m_trashBox != box)
            return false;
        if (baseOf(box) == trashHighlight())
            paintBox(box, restingBoxColour());
        m_trashBox = nullptr;
        return true;
    }
    auto* e = static_cast<QDropEvent*>(event);
    if (!isTrash(e->mimeData()))
        return false;
    const bool editable = m_panel.boxes() == buttoninfo::Boxes::Editable && m_panel.holdsOwnText(box);
    if (event->type() == QEvent::DragEnter) {
        if (editable) {
            m_trashBox = box;
            paintBox(box, trashHighlight());
        }
        e->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::DragMove) {
        e->acceptProposedAction();
        return true;
    }
    // The drop: only a box the trash highlights reacts, so a locked box keeps its text.
    if (m_trashBox == box && editable) {
        paintBox(box, restingBoxColour());
        box->clear();
    }
    m_trashBox = nullptr;
    e->acceptProposedAction();
    return true;
}

bool frmMainCommandDrop::fraButtonInfo_DragDrop(const commandrow::Row& row, Target target)
{
    fraButtonInfo& f = m_panel.frame();
    bool taken = false;
    // A drop fills up to three boxes one after the other, each stored as it is set; were the
    // panel to show another item by the first store, the rest would write this item's texts
    // into that one. So a panel no longer showing its item takes nothing.
    if (!refused() && m_panel.editReachesShownItem()) {
        commanddrop::Settings s;
        s.mode = dropMode ? dropMode() : commanddrop::modeFromNumber(int(vb::val(cmdBldr("CB_Overwrite", "0"))));
        s.dragCategory
            = dragCategory ? dragCategory() : vb::val(cmdBldr("CB_DragCat", "0")) == 1;  // the builder stores "1"/"0"
        // A command shown whole is edited as with split mode off.
        s.split = m_panel.splitShown();
        s.mncDir = cmdBldr("MNCDir", "System");
        s.hostFolder = gsCC2Path;
        const commanddrop::Boxes now{f.txtCommand->text(), f.txtCommand2->text(), f.txtTooltip->text()};
        const QString refusal = commanddrop::refusal(row, target, s, now);
        taken = refusal.isEmpty();
        if (taken) {
            const commanddrop::Boxes next = commanddrop::dropRow(row, target, s, now);
            // The right-click part goes first, so the command box's store joins the new parts.
            f.txtCommand2->setText(next.command2);
            f.txtCommand->setText(next.command);
            f.txtTooltip->setText(next.tooltip);
        } else {
            msgHandler().Message(refusal, modPrompt::vbInformation, commanddrop::refusalTitle());
        }
    }
    restoreFeedback();
    return taken;
}
