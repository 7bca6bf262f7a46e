#pragma once

#include <QString>

#include <functional>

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

// A box's own refusal: its message and title; none when the message is empty.
// With takeOut set, only the characters the rule names are refused: the entry goes in
// without them (kept, as one step of the box's undo, as a changed entry does), and the box
// says so; the cursor stays behind what went in, with nothing selected, so the keys typed on
// after the box go on the text instead of replacing it. Without it the entry is refused whole.
struct Refusal {
    QString message;
    QString title;
    bool takeOut = false;
    QString kept;
};

// A rule of the box's own besides (a character its text must not hold): given the entry as
// the box would take it, a refusal refuses the entry, in the same way as a character the
// files cannot hold is refused, with the rule's box instead.
using Rule = std::function<Refusal(const QString& entry)>;

void guard(QLineEdit& box, Rule rule = {});

// The rule of the box's own, when it has one: another box that edits its text (the popup
// editor) takes it too.
Rule ruleOf(const QLineEdit& box);

// The same for every cell editor the view opens.
void guardEditors(QAbstractItemView& view);

}  // namespace filetext
