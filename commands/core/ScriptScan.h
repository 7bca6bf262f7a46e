#pragma once

#include "commands/core/ScriptList.h"

#include "services/core/pathtext.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The script scan: every ".scr" file of the host folder and of the folders below it as a
// list row, ready for the menu fragment and the master command list.
namespace scriptscan {

// The full paths of the script files: a folder's own files (in name order) before those of
// its sub folders (in name order, depth first). Folder links are not entered: one can lead
// out of the host folder or round into it. Names starting with "." are not entered either;
// a folder that cannot be read is left out with a log line under location.
QStringList listScripts(const QString& hostFolder, const QString& location);

// "C:\CC2\Sub\a.b.scr" -> "a.b"; a name that is all extension stays whole.
QString scriptName(const QString& fullPath);
// "C:\CC2\Sub\a.b.scr" -> "C:\CC2\Sub\a.b"; a path that is all extension stays whole.
QString pathWithoutExtension(const QString& fullPath);

// A script file as a menu fragment writes it: its name is an item's label when the row has
// no description, and its path, below the host folder (gsCC2Path, written "#"), is the
// item's command. So the name holds no mark of a menu's name and the path none of an item's
// command (setspools/core/MenuFile.h): "#1 Trees.scr" and "Co:lon.scr" cannot be written.
// The rule for the full path of a script file, as the scan's report asks it.
const pathtext::LineForm& fileForm();

// Rows for the listed files whose name is not in names yet (compared case-sensitively),
// in listing order; names grows by each row added, so of two scripts of one name in
// different folders only the first gets a row. putPound writes the host folder as "#".
// A file whose name or path holds a backtick gets no row (the list files and the master
// command list separate their fields with it) and goes to refused, when given; so does one
// whose name or path as the row holds it has a character the list files cannot hold or a
// mark of the menu lines (fileForm), to unheld.
QList<scriptlist::ListRow> newRows(const QStringList& files, QSet<QString>& names, const QString& menu,
    const std::function<QString(const QString&)>& putPound, QStringList* refused = nullptr,
    QStringList* unheld = nullptr);

}  // namespace scriptscan
