#include "iconviews/dragprotocol.h"

#include "services/core/CMessageHandler.h"
#include "services/core/foreignrecord.h"
#include "services/core/msgbox.h"
#include "services/core/vbkeys.h"

#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace iconviews::dragprotocol {

QMimeData* mimeData(const QString& dragText, int allowedEffects)
{
    auto* data = new QMimeData;
    data->setText(dragText);
    data->setData(QString::fromLatin1(kEffectFormat), QByteArray::number(allowedEffects));
    return data;
}

Qt::DropActions qtActions(int allowedEffects) { return allowedEffects == 10 ? Qt::CopyAction : Qt::MoveAction; }

bool isOwnNonIconDrag(const QMimeData* data)
{
    if (!data)
        return false;
    const QString effect = QString::fromLatin1(kEffectFormat);
    const QStringList formats = data->formats();
    return std::any_of(formats.cbegin(), formats.cend(),
        [&effect](const QString& f) { return f != effect && f.startsWith(QLatin1String(kPrivateFormatPrefix)); });
}

QString dragText(const QMimeData* data, bool* hasText)
{
    const bool has = data && data->hasText() && !isOwnNonIconDrag(data);
    if (hasText)
        *hasText = has;
    return has ? data->text() : QString();
}

int offeredEffect(const QDropEvent& event)
{
    const QMimeData* data = event.mimeData();
    const QString format = QString::fromLatin1(kEffectFormat);
    if (data && data->hasFormat(format)) {
        bool ok = false;
        const int n = data->data(format).toInt(&ok);
        if (ok)
            return n;
    }
    if (fromOutside(event))
        return 0;
    return event.possibleActions().testFlag(Qt::MoveAction) ? 20 : 10;
}

Qt::DropAction dropActionFor(int handedBack)
{
    if (handedBack == 2)
        return Qt::MoveAction;
    return handedBack == 0 ? Qt::IgnoreAction : Qt::CopyAction;
}

namespace {

// The refusal a target made of a record on its way, whose box shows when the drag ends
// over it. One drag at a time, as for the hand-back below.
struct Waiting {
    QPointer<QWidget> target;
    QString message;
    QString title;
};
Waiting s_waiting;

}  // namespace

bool refusesOnTheWay(QDropEvent& event, QWidget* target)
{
    s_waiting = Waiting();
    if (!fromOutside(event))
        return false;
    bool hasText = false;
    const QString text = dragText(event.mimeData(), &hasText);
    if (!hasText)
        return false;
    const foreignrecord::Verdict v = foreignrecord::judgeDragText(text, vbkeys::shiftState(event.modifiers()));
    if (v.taken())
        return false;
    s_waiting = {target, v.message, v.title};
    event.setDropAction(Qt::IgnoreAction);
    // The entry is taken and the move after it refused: a target that refuses the entry gets
    // nothing more of the drag, neither a key pressed over it (which may make the record one
    // it takes) nor the drag's end.
    event.setAccepted(event.type() == QEvent::DragEnter);
    return true;
}

void dragLeft(QWidget* target)
{
    const Waiting w = std::exchange(s_waiting, Waiting());
    // A drag that goes on elsewhere leaves with the pointer outside the target; one that
    // ends leaves with the pointer where it ended.
    if (!target || w.target != target || !target->rect().contains(target->mapFromGlobal(QCursor::pos())))
        return;
    QTimer::singleShot(0, target, [w] { msgHandler().Message(w.message, modPrompt::vbInformation, w.title); });
}

void dropArrived() { s_waiting = Waiting(); }

bool accept(QDropEvent& event)
{
    if (!answerable(event)) {
        refuseDrop(event);
        return false;
    }
    if (fromOtherProgram(event)) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.acceptProposedAction();
    }
    return true;
}

bool takeOnTheWay(QDropEvent& event, QWidget* target, bool targetTakes)
{
    if (!targetTakes) {
        event.ignore();
        return false;
    }
    return !refusesOnTheWay(event, target) && accept(event);
}

void acceptDrop(QDropEvent& event, int handedBack)
{
    if (fromOtherProgram(event)) {
        accept(event);
        return;
    }
    event.setDropAction(dropActionFor(handedBack));
    event.accept();
}

namespace {
// One drag at a time: the desktop's drag loop is modal, and targets in this program answer
// inside it.
int s_handedBack = 0;
}  // namespace

void beginDrag() { s_handedBack = 0; }

void handBack(int effect) { s_handedBack = effect; }

int takeHandedBack()
{
    const int effect = s_handedBack;
    s_handedBack = 0;
    return effect == 2 ? 2 : 0;
}

}  // namespace iconviews::dragprotocol
