#pragma once

class QAbstractItemView;
class QLineEdit;

// The one way a one-line box whose text goes into a file takes what the user enters (the
// rule: services/core/filetext.h). Whatever is typed, pasted, dropped or composed into the
// box is checked as it enters: line breaks, tabs and other control characters become blanks,
// and the entry so changed is one step of the box's undo, as the entry would have been; an
// entry holding a character the files cannot hold is refused whole, the box keeps the text it
// had, and one box names the character once the entry is over. Texts the program puts into
// the box (read from a file, rebuilt from a tag) are taken as they are.
namespace filetext {

void guard(QLineEdit& box);

// The same for every cell editor the view opens.
void guardEditors(QAbstractItemView& view);

}  // namespace filetext
