/*
 * Installs the two drop guards as filters on the whole application, each one created with owner as
 * its parent.
 */
#include "services/dropguards.h"

#include "services/straydrags.h"
#include "services/textboxdrops.h"

#include <QCoreApplication>

namespace dropguards {

void install(QObject* owner)
{
    QCoreApplication::instance()->installEventFilter(new TextBoxDropGuard(owner));
    QCoreApplication::instance()->installEventFilter(new StrayDragGuard(owner));
}

}  // namespace dropguards
