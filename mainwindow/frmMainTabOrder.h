#pragma once

#include <QList>

class frmMain;
class QWidget;

// The main window's Tab order: one round over its frames from top to bottom, the way the
// eye reads them: the set strip's application buttons, the bars (each walks its own buttons
// first), the Button Info boxes, the pool's find box and its Find Next button, the pool
// view, the brief strip's boxes under it, and the command builder's grids. Only what is
// shown, enabled and a Tab stop counts, so a stop comes and goes with its frame (the split
// box, the builder, a bar that is not docked or holds no buttons). Backtab runs the round
// the other way; after the last stop comes the first.
class frmMainTabOrder
{
public:
    explicit frmMainTabOrder(frmMain& form) : m_form(form) { }

    // The stops as the window stands now, in order.
    QList<QWidget*> stops() const;
    // Moves the focus from the control that has it to the next (or previous) stop; false
    // when there is no stop.
    bool focusNextPrevChild(bool next);

private:
    // A frame of the window and its stops, in order; a control of the frame outside the
    // round stands after them.
    struct Frame {
        QWidget* frame;
        QList<QWidget*> stops;
    };
    QList<Frame> frames() const;

    frmMain& m_form;
};
