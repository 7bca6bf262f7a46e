#pragma once

#include "commands/core/ScriptList.h"

#include <QString>

// The list windows and the master command list: rows taken from the command grid into a
// menu list, and the master-list lines of ticked script rows.
namespace scriptmaster {

// A menu-list row from a command grid row (its command, tooltip and category, each as the
// grid holds it): ticked, the category split at its first ":" into main menu and sub menu.
scriptlist::ListRow rowFromCommand(const QString& command, const QString& tooltip, const QString& category);

// The master-list line that runs the row's script: tooltip (the name when the description
// is empty), "|ScriptM " and the script path, and the category (main menu ":" sub menu,
// the main menu alone, or "none"); not a user line.
QString masterLine(const scriptlist::ListRow& row);

}  // namespace scriptmaster
