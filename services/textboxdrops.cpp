/*
 * Filters drag and drop events aimed at the program's text boxes. A drag from another program is
 * sent again to the box as a copy-only event, a drag this program refuses is turned away, and
 * everything else passes untouched. isTextBox decides which objects count as text boxes.
 * boxRefuses reads the marking property from the box or, for a viewport, from its scroll area.
 * takeAsCopy sends its copy through the normal event path, and m_forwarded lets eventFilter
 * recognise that copy and let it pass instead of catching it again.
 */
#include "services/textboxdrops.h"

#include "services/dragkinds.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>

namespace {

// Dynamic property set by markTakesProgramDrags; boxRefuses reads it from the scroll area when the
// box is a viewport, so a text edit is marked on the edit itself.
constexpr char kTakesProgramDrags[] = "qvTakesProgramDrags";

// The widget that receives a drop of typed text: a line edit or the viewport of a text edit.
bool isTextBox(const QObject* o)
{
    if (qobject_cast<const QLineEdit*>(o))
        return true;
    // o must not be null: refuses checks box before calling, and the event filter gets the watched
    // object.
    const QObject* parent = o->parent();
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent)) {
        if (area->viewport() == o)
            return qobject_cast<const QTextEdit*>(area) || qobject_cast<const QPlainTextEdit*>(area);
    }
    // The text edit itself also counts, besides its viewport, so a drag event sent straight to the
    // edit is caught too.
    return qobject_cast<const QTextEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o);
}

}  // namespace

TextBoxDropGuard::TextBoxDropGuard(QObject* parent) : QObject(parent) { }

void TextBoxDropGuard::markTakesProgramDrags(QObject* box) { box->setProperty(kTakesProgramDrags, true); }

bool TextBoxDropGuard::refuses(const QObject* box, const QMimeData* data)
{
    return box && isTextBox(box) && boxRefuses(box, data);
}

bool TextBoxDropGuard::boxRefuses(const QObject* box, const QMimeData* data)
{
    const QObject* marked = box;
    // For a viewport the mark is looked up on its scroll area, not on the viewport.
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(box->parent()); area && area->viewport() == box)
        marked = area;
    // A marked box still refuses icon drags; the program's other drags go on to the box's own
    // handling.
    if (marked->property(kTakesProgramDrags).toBool())
        return dragkinds::isIconDrag(data);
    return dragkinds::isOwnDrag(data);
}

bool TextBoxDropGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The copy that takeAsCopy is sending passes straight through, or it would be caught here and
    // forwarded again without end; DragLeave and any event for something that is no text box pass
    // as well.
    if (event == m_forwarded || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        || !isTextBox(watched))
        return QObject::eventFilter(watched, event);
    // The cast holds because DragEnter, DragMove and Drop events all derive from QDropEvent.
    auto* e = static_cast<QDropEvent*>(event);
    // Returning true stops the original event; takeAsCopy has already answered it from the box's
    // answer to the copy.
    if (dragkinds::fromOtherProgram(*e)) {
        takeAsCopy(watched, e);
        return true;
    }
    if (!boxRefuses(watched, e->mimeData()))
        return QObject::eventFilter(watched, event);
    // One of the program's own drags: refused here, so the box never sees it.
    dragkinds::refuseDrop(*e);
    return true;
}

void TextBoxDropGuard::takeAsCopy(QObject* box, QDropEvent* event)
{
    if (!dragkinds::answerable(*event)) {
        dragkinds::refuseDrop(*event);
        return;
    }
    // The box accepts what the drag proposes; the copy proposes a copy, the only action it
    // offers. It goes to the box as the desktop's event would, through the box's own filters.
    const QPoint at = event->position().toPoint();
    std::unique_ptr<QDropEvent> copy;
    switch (event->type()) {
    case QEvent::DragEnter:
        copy = std::make_unique<QDragEnterEvent>(
            at, Qt::CopyAction, event->mimeData(), event->buttons(), event->modifiers());
        break;
    case QEvent::DragMove:
        copy = std::make_unique<QDragMoveEvent>(
            at, Qt::CopyAction, event->mimeData(), event->buttons(), event->modifiers());
        break;
    default:
        copy = std::make_unique<QDropEvent>(
            event->position(), Qt::CopyAction, event->mimeData(), event->buttons(), event->modifiers());
        break;
    }
    // The previous value is saved and restored, so if sending nests, the outer copy is still
    // recognised once the inner send returns.
    const QEvent* outer = m_forwarded;
    m_forwarded = copy.get();
    QCoreApplication::sendEvent(box, copy.get());
    m_forwarded = outer;
    // The box's answer to the copy decides the original's: refused if the box refused, else
    // accepted as a copy whatever action the drag proposed.
    if (!copy->isAccepted()) {
        dragkinds::refuseDrop(*event);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
