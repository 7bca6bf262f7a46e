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
// says so. The same holds for a native name holding "\", an ordinary character on this
// system, which the paths of those files read as the end of a folder's name: its path holds
// it as plat::kBackslashStandIn, and the box and the report name it as "\".
//
// Each line form has marks of its own besides (the "[" that starts a picture's tooltip in a
// pool or button line, the ";" that ends an application's menu file in its entry), and
// nothing in those lines is escaped: a name holding a mark is read back as something else.
// What a form cannot read back is its own rule, kept beside its reader as a LineForm; the
// calls below that take one ask both rules, the code page's first.
namespace pathtext {

// What a path names, for the box: its last name is a file's or a folder's.
enum class Kind { File, Folder };

// A line form's rule for the paths and names it holds.
struct LineForm {
    // Where the first character stands that the form's reader would take for one of its
    // marks, in the part of the path the form writes; -1 for none.
    qsizetype (*firstMark)(QStringView path);
    // Why, as the end of the refusal's sentence: "the pool and menu lines this name is saved
    // in read "[" as the start of the picture's tooltip".
    QString (*reads)(QChar mark);
    // The head of a listing's report of the files it left out for a mark.
    QString (*leftOutHead)();
    // Where the part of the path the form writes starts, for a form that writes a folder by
    // a mark of its own (the host folder as "#"): the code page's rule asks that part
    // alone. None: the form writes the whole path.
    qsizetype (*writtenFrom)(QStringView path) = nullptr;
    // Whether a mark is one only where it starts or ends a name (a blank the settings file
    // drops from the ends of a value): the box then says that it cannot start, or end, the
    // name, since anywhere else in it the mark is held. None: a mark is one anywhere.
    bool (*onlyAtEnds)(QChar mark) = nullptr;
    // The head of the report's paragraph for a mark that another file reads, not the form's
    // own lines (a picture's name, which becomes its tooltip, in the command list): "" for
    // a mark of the form's own lines, whose files go under leftOutHead. None: all do.
    QString (*markHead)(QChar mark) = nullptr;
};

// The first character of the path that the host's files cannot hold: one the code page
// lacks (a character outside the basic plane as a whole) or a control character, which
// would break or blur the line it is written in, or a native name's "\" (given as "\").
// Empty when the path is held.
QString firstUnheld(QStringView path);
// The same in the part of the path the form writes, then the first mark of the form.
QString firstUnheld(QStringView path, const LineForm& form);

// The box's text: the character and the file or folder whose name holds it (the path up
// to that name; a folder when the name is not the path's last), and why it cannot be held.
QString refusalMessage(const QString& path, Kind kind);
QString refusalMessage(const QString& path, Kind kind, const LineForm& form);

// Whether every path can go into the files; else one "Bad Character" box names the first
// that cannot, and false comes back.
bool heldOrRefused(const QString& path, Kind kind);
bool heldOrRefused(const QStringList& paths, Kind kind);
bool heldOrRefused(const QString& path, Kind kind, const LineForm& form);

// For paths that are taken one by one: the ones the files can hold come back, in their
// order; the others are named together in one "Bad Character" box, one sentence each.
QStringList heldOrNamed(const QStringList& paths, Kind kind, const LineForm& form);

// The paragraph a listing's report adds for the files it left out; "" for none. With a
// form, the files left out for its marks have a paragraph of their own.
QString leftOutReport(const QStringList& paths);
QString leftOutReport(const QStringList& paths, const LineForm& form);

}  // namespace pathtext
