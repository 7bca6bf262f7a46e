/*
 * Builds an item's whole command and its host-file line from the panel's boxes as they stand.
 */
#include "buttonedit/core/iconfields.h"

#include "buttonedit/core/commandparts.h"

namespace iconprops {

QString sItemCommand(const IconPanelFields& f)
{
    return f.split ? modFrmMain::JoinCommandParts(f.command, f.rightClick) : f.command;
}

QString sRebuiltMenuLine(const IconPanelFields& f)
{
    // Position "204" gives head "#204,"; an empty position gives "_".
    const QString head = f.position.isEmpty() ? QStringLiteral("_") : QLatin1Char('#') + f.position + QLatin1Char(',');
    return head + f.icon + QStringLiteral(":[") + f.tooltip + QLatin1Char(']') + sItemCommand(f) + QLatin1Char(';');
}

}  // namespace iconprops
