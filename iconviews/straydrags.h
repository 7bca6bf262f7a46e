#pragma once

#include <QObject>

// A drag from another program that reaches a window of this program while no mouse button is
// held is not one the user is making. Qt's text boxes (in Qt 5 and 6, FeatherPad's among them)
// make such drags: when their drag began after the pointer had left their window, the
// release that ended it never reaches the box, and its scroll timer starts the same drag
// again at once, holding the pointer wherever it is. Every click the user then makes ends
// one of these drags where the pointer is and the box starts the next; were they taken, each
// click on a text box here would type the other program's words in again. No answer of a
// target ends that loop: the other program ends it only when a click reaches its own text.
//
// So the guard, installed on the application, turns such a drag away before any widget of
// the window sees it: it is refused at its entry, at every move and at its drop, until it
// leaves the window. Whether a button is held is asked as the drag enters the window (the
// desktop's drag reports the pointer's buttons as they are then); a user's drag enters with
// the button down. The program's own drags always go through.
class StrayDragGuard : public QObject
{
    Q_OBJECT
public:
    explicit StrayDragGuard(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The drag now over a window entered it from another program with no button held.
    bool m_stray = false;
};
