#pragma once

#include <QString>

// The host-folder placeholders of picture paths. In the host's menu, pool and list files a
// "#" (in a path without "#", a "$") stands for the host folder followed by "\"; writers
// put "#" in place of a leading host folder.
namespace modFrmMain {

// Every "#" (else every "$") replaced by the host folder and "\".
QString sReplacePoundOrDollar(const QString& s);
// A bare "*.BMP" name (no "\" and no "#") taken to lie in the host folder.
QString sTestCC2Path(const QString& s);
// "#" and the rest of the path when it starts with the host folder and "\".
QString sPutPound(const QString& path);

}  // namespace modFrmMain
