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
// Brings the picture path of a button line read from a host menu file into the stored form,
// in place: "#..." stays; a path under the host folder gets its "#"; a bare name is taken to
// lie in the host icon folder ("#" + [PICS] CC2Icons + "\" + name). A picture in another
// folder is copied into the host icon folder and the path names that copy, but only when
// the icon folder holds no other file of that name: reading a set never overwrites a
// picture. When a picture of that name is there already, or the copy fails, the path stays
// as written (the bar still finds the picture where the file says) and the case is logged.
void sVerifyFileName(QString& path);

}  // namespace modFrmMain
