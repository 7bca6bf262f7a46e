#pragma once

#include "services/core/pathtext.h"

#include <QString>
#include <QStringView>

// The command lists (the master command list, the script lists) hold one row per line, its
// fields separated by a backtick, and nothing in a field is escaped: a backtick inside one
// is read as its end, and the rest of the row slides into the next field. What goes into a
// field cannot hold one: a cell of the lists, and a button's tooltip and command, which the
// command scan takes out of the set and pool lines into the master command list (a picture's
// name too, which becomes its tooltip when it has none).
namespace commandlisttext {

inline constexpr QChar kSeparator = QChar(u'`');

inline bool holdsSeparator(QStringView text) { return text.contains(kSeparator); }

// Why a text holding it is refused, as every box about it says: in a cell, or in what else
// goes into those lists (in: "a command", "a tooltip").
QString refusalReason(const QString& in = QStringLiteral("a cell"));
// The box's text for a text that holds it, "" for one that does not.
QString refusalOf(QStringView text, const QString& in = QStringLiteral("a cell"));

// The rule for a file whose path a command holds (a right-click menu, "|CMENU System\a.mnc"):
// the whole path, as a command may hold it whole.
const pathtext::LineForm& commandPathForm();

}  // namespace commandlisttext
