#include "services/dragkinds.h"

#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace dragkinds {

bool isOwnDrag(const QMimeData* data)
{
    if (!data)
        return false;
    const QStringList formats = data->formats();
    return std::any_of(formats.cbegin(), formats.cend(),
        [](const QString& f) { return f.startsWith(QLatin1String(kPrivateFormatPrefix)); });
}

bool isIconDrag(const QMimeData* data) { return data && data->hasFormat(QString::fromLatin1(kEffectFormat)); }

bool fromOtherProgram(const QDropEvent& event) { return !event.source() && !isOwnDrag(event.mimeData()); }

bool fromOutside(const QDropEvent& event) { return !event.source(); }

bool answerable(const QDropEvent& event)
{
    return !fromOtherProgram(event) || event.possibleActions().testFlag(Qt::CopyAction);
}

void refuseDrop(QDropEvent& event)
{
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
}

}  // namespace dragkinds
