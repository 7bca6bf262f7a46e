#pragma once

#include <QList>
#include <QtGlobal>

// Where a script list window opens while other list windows are open: the choice among the
// places it may go, in twips, so that it covers none of them.
namespace listplacement {

struct Rect {
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
};

// How much of a window a window over it leaves in view: the widest strip of it that reaches
// out past the one over it on one side (as much as it has, for windows apart).
qint64 leftInView(const Rect& under, const Rect& over);

// A window open already, and how much of it must stay in view for the user to see it is
// there and to take hold of it.
struct Open {
    Rect rect;
    qint64 enough = 0;
};

// The first of the places (in the order they are tried) that leaves enough of every open
// window in view, else the one that leaves the most; 0 when there is none to choose.
qsizetype bestPlace(const QList<Rect>& places, const QList<Open>& open);

}  // namespace listplacement
