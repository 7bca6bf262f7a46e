#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Lines added to the master command list from a script list, merged as the command scan
// merges: a line the list already covers is not added, a scan's line without category
// gives way to the new one, a user's line always stays.
namespace scriptmaster {

// Reads the master command list into the work list (lbCommands(0)), copies the list to its
// ".bak2", merges the lines and rewrites the list whole, sorted without regard to case,
// through its work copy. Gives the number of lines added, or nothing when a step failed:
// that step has then been reported under location, and the list is as it was.
std::optional<int> addToMasterList(const QStringList& lines, const QString& location);

}  // namespace scriptmaster
