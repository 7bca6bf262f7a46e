#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Paths and names that the program takes from the disk (a file dialog, a picker, a listing)
// and writes into a menu, pool, command or script list or the settings file. Those files
// hold their lines in the host's code page (Windows-1252), and a folder or file named on
// this system may hold characters the code page lacks: written, they would become "?" and
// name a file that is not there. So such a path is refused where it enters, with one box
// naming the character and the file or folder, and a listing leaves such a file out and
// says so.
namespace pathtext {

// What a path names, for the box: its last name is a file's or a folder's.
enum class Kind { File, Folder };

// The first character of the path that the host's files cannot hold: one the code page
// lacks (a character outside the basic plane as a whole) or a control character, which
// would break or blur the line it is written in. Empty when the path is held.
QString firstUnheld(QStringView path);

// The box's text: the character and the file or folder whose name holds it (the path up
// to that name; a folder when the name is not the path's last).
QString refusalMessage(const QString& path, Kind kind);

// Whether every path can go into the files; else one "Bad Character" box names the first
// that cannot, and false comes back.
bool heldOrRefused(const QString& path, Kind kind);
bool heldOrRefused(const QStringList& paths, Kind kind);

// The paragraph a listing's report adds for the files it left out; "" for none.
QString leftOutReport(const QStringList& paths);

}  // namespace pathtext
