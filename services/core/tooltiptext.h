#pragma once

#include "services/core/commandlisttext.h"

#include <QString>
#include <QStringView>

// A host's line holds a button's tooltip between "[" and the first "]" after it
// ("#315,#Icons\a.bmp:[tooltip]COMMAND;"), so a tooltip cannot hold a "]": written, the rest
// of the tooltip would be read as the command. The tooltip box and a dropped record refuse
// it with the same words.
namespace tooltiptext {

inline bool holdsEnd(QStringView tip) { return tip.contains(QLatin1Char(']')); }
inline QString endRefusal() { return QStringLiteral("']' cannot be used in a tooltip"); }
inline QString endRefusalTitle() { return QStringLiteral("Bad Tooltip"); }

// The command scan takes a tooltip into the master command list as its row's label, which a
// backtick ends: the rest of the tooltip would be read as the command. So what the user
// brings into a tooltip cannot hold one either; a tooltip read from a file keeps it.
inline bool holdsSeparator(QStringView tip) { return commandlisttext::holdsSeparator(tip); }
inline QString separatorRefusal() { return commandlisttext::refusalReason(QStringLiteral("a tooltip")); }

}  // namespace tooltiptext
