/*
 * Classifies drags by two tests, whether the drop has a source in this run and whether its data
 * carries a format with the program's prefix, and refuses drops through QDropEvent.
 */
#include "services/dragkinds.h"

#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

namespace dragkinds {
namespace {

constexpr char kThisRunsForTests[] = "quorvaneThisRunsForTests";

bool sourceInThisRun(const QDropEvent& event)
{
    const QMimeData* data = event.mimeData();
    // Qt gives a source only to drags started in this process; offscreen tests set the property
    // instead.
    return event.source() || (data && data->property(kThisRunsForTests).toBool());
}

}  // namespace

bool isOwnDrag(const QMimeData* data)
{
    if (!data)
        return false;
    const QStringList formats = data->formats();
    return std::any_of(formats.cbegin(), formats.cend(),
        [](const QString& f) { return f.startsWith(QLatin1String(kPrivateFormatPrefix)); });
}

bool isIconDrag(const QMimeData* data) { return data && data->hasFormat(QString::fromLatin1(kEffectFormat)); }

bool fromOtherProgram(const QDropEvent& event) { return !sourceInThisRun(event) && !isOwnDrag(event.mimeData()); }

bool fromOutside(const QDropEvent& event) { return !sourceInThisRun(event); }

bool answerable(const QDropEvent& event)
{
    // A drag from another program that offers only a move or a link fails here.
    return !fromOtherProgram(event) || event.possibleActions().testFlag(Qt::CopyAction);
}

void refuseDrop(QDropEvent& event)
{
    event.setDropAction(Qt::IgnoreAction);
    event.ignore();
}

void markAsThisRunsForTests(QMimeData& data) { data.setProperty(kThisRunsForTests, true); }

}  // namespace dragkinds
