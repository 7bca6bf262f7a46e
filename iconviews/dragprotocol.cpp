#include "iconviews/dragprotocol.h"

#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace iconviews::dragprotocol {

QMimeData* mimeData(const QString& dragText, int allowedEffects)
{
    auto* data = new QMimeData;
    data->setText(dragText);
    data->setData(QString::fromLatin1(kEffectFormat), QByteArray::number(allowedEffects));
    return data;
}

Qt::DropActions qtActions(int allowedEffects) { return allowedEffects == 10 ? Qt::CopyAction : Qt::MoveAction; }

bool isOwnDrag(const QMimeData* data)
{
    if (!data)
        return false;
    const QStringList formats = data->formats();
    return std::any_of(formats.cbegin(), formats.cend(),
        [](const QString& f) { return f.startsWith(QLatin1String(kPrivateFormatPrefix)); });
}

bool isIconDrag(const QMimeData* data) { return data && data->hasFormat(QString::fromLatin1(kEffectFormat)); }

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
    if (!event.source())
        return 0;
    return event.possibleActions().testFlag(Qt::MoveAction) ? 20 : 10;
}

Qt::DropAction dropActionFor(int handedBack)
{
    if (handedBack == 2)
        return Qt::MoveAction;
    return handedBack == 0 ? Qt::IgnoreAction : Qt::CopyAction;
}

bool fromOtherProgram(const QDropEvent& event) { return !event.source() && !isOwnDrag(event.mimeData()); }

bool answerable(const QDropEvent& event)
{
    return !fromOtherProgram(event) || event.possibleActions().testFlag(Qt::CopyAction);
}

bool accept(QDropEvent& event)
{
    if (!answerable(event)) {
        event.setDropAction(Qt::IgnoreAction);
        event.ignore();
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
