#pragma once

#include <QString>

// One text of an executable's version resource; start-up reads the host's product version
// from fcw32.exe with it.
namespace modVersion {

// The text named vKey ("ProductVersion") from the version resource of sFile, or "" after
// the box or log entry that says why. A resource without a translation table is scanned
// for the text after "ProductVersion".
QString sGetFileVersion(const QString& sFile, const QString& vKey);

}  // namespace modVersion
