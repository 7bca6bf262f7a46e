#pragma once

#include <QString>

// The settings whose values this program writes and which may be longer than the reading
// limit of the settings file (259 characters): the scan exclusion list, which grows by a
// name at every Add, and the folders and files the user chooses, whose paths may be longer
// on this system than on the host's. A value cut on reading would be written back cut at
// the next change, losing what the user never touched, so these are read whole; every other
// setting keeps the limit.
namespace longsettings {

// Whether the key of the section (names compared without regard to case, as the settings
// file compares them) is read whole.
bool readWhole(const QString& section, const QString& key);

}  // namespace longsettings
