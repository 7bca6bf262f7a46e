#pragma once

#include "services/core/pathtext.h"

#include <QString>
#include <QStringView>

// The picture fields of the host's record lines, cut as the host cuts them, and what a
// picture's path and name may hold so that the cut gives them back:
//   pool line     "_" + bitmap + ":[" + tooltip + "]" + command + ";"
//   button line   "#" + position + "," + bitmap + ":[" + tooltip + "]" + command + ";"
// The pool files, the picture lists and the menu files hold them; the bitmap is a picture's
// path, "#" standing for the host folder and "\" ("#Icons\Tree.bmp"), or a picture of the
// host's library by its bare name.
namespace pictureline {

struct Fields {
    QString bitmap;
    QString tooltip;
    QString command;
};

// Every search plain and case-sensitive, a missing mark giving an empty field:
//   bitmap   from bitmapStart up to the first "[" after it, less the one character before
//            that "[" (the ":"); none for bitmapStart -1 (a button line without ",")
//   tooltip  between the first "[" of the line and the first "]" after it
//   command  after the first "]" of the line, less its last character (the ";")
Fields cut(QStringView line, qsizetype bitmapStart);

// Nothing in these lines is escaped, so a path or name holding a mark of the line comes back
// as something else:
//   "[" ends the bitmap: "#Icons\Puits[1].bmp" is read as the picture "#Icons\Puit" with
//       the tooltip "1";
//   "]" ends the tooltip, and the command starts after the first "]" of the whole line, so
//       one in the bitmap turns the rest of the line into the command;
//   "#" anywhere in a path is the host folder (every one is replaced when the picture is
//       opened), and a picture's name and key are the text after the path's last "#";
//   "$" is the host folder too, every one of them, in a path that holds no "#".
// A picture under the host folder is written with "#" in place of that folder, so the
// folder's own name never reaches the line; that leading mark is the one a path may hold.

// The first mark of a picture's path as a line holds it: the path in host-folder form ("#",
// or "$", at its start), a path under the host folder (written with "#"), or any other path
// as it is. -1 for none.
qsizetype firstMarkInPath(QStringView path);
// The same for the host-folder marks alone ("#" and "$"), which every reader of a picture's
// path expands, also one that has no tooltip to end.
qsizetype firstHostFolderMark(QStringView path);
// The first "[", "]" or "#" in a picture's name or key, or in the last name of a path (a
// picture file's name, which becomes the picture's name); -1 for none. A library picture
// named by its resource number ("#101") holds no mark.
// A picture's name is also its tooltip when it has none (a picture added or scanned from its
// file has none), and the command scan takes a tooltip into the master command list, whose
// fields a backtick separates (services/core/commandlisttext.h): so a name holds no backtick
// either.
qsizetype firstMarkInName(QStringView name);
// The first mark of a picture file's path: a mark of the path as the lines hold it, or a
// backtick in the file's name.
qsizetype firstMarkInFile(QStringView path);

// The rules as the refusals and the listings' reports use them: for a picture's whole path
// (the host folder's own name, which the lines hold as "#", is not asked of the code page),
// for a picture file's path (the same, and its file's name as a name), and for a name (of a
// path, its last name only: a file copied into the host's icon folder).
const pathtext::LineForm& pathForm();
const pathtext::LineForm& fileForm();
const pathtext::LineForm& nameForm();

}  // namespace pictureline
