#pragma once

#include <QObject>

class QDropEvent;
class QMimeData;

// The program's own drags (a bar button, a pool or holder picture, a command builder row,
// the trash) carry a plain text beside their private formats, for other programs. A text
// box would take that text as typed and its change handler would store the drag record in
// a tag or a file. So every text box of the program refuses them: the guard, installed on
// the application, turns such a drag away before the box sees it. A box that takes some of
// the program's drags itself (Button Info's boxes take the builder's rows and the trash)
// is marked with markTakesProgramDrags and still refuses the icon drags.
//
// Text from another program is left to the box, which types it in through its entry check,
// but the box answers with a copy, whatever the drag proposes (a move with Shift): the box
// takes a copy of the text, and a move would tell the other program to delete its own. A
// drag that offers no copy is refused.
class TextBoxDropGuard : public QObject
{
    Q_OBJECT
public:
    explicit TextBoxDropGuard(QObject* parent = nullptr);

    // The box handles the program's non-icon drags itself (through its own event filter).
    static void markTakesProgramDrags(QObject* box);
    // Whether a text box (a line edit, a text edit or its viewport) refuses the data: any
    // drag of this program, or only its icon drags for a box marked as above. False for
    // anything that is no text box, and for none.
    static bool refuses(const QObject* box, const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // refuses, for an object already found to be a text box.
    static bool boxRefuses(const QObject* box, const QMimeData* data);
    // Hands another program's drag to the box as one that offers only a copy, and answers
    // the drag as the box answered that.
    void takeAsCopy(QObject* box, QDropEvent* event);

    // The copy of an event now on its way to a box: it passes the guard.
    const QEvent* m_forwarded = nullptr;
};
