#pragma once

#include <QString>

// The help's Jet writer: the help's two tables, read from tHelp.xml and tHelpContent.xml in
// a folder, written into a Jet 4 file, so that the help can be read from either form.
namespace helpjet {

// Writes the Jet file; the folder and the file are native paths, absolute or relative to
// the current folder. Gives the empty text on success, else what failed.
QString write(const QString& folder, const QString& outFile);

}  // namespace helpjet
