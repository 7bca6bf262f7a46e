#pragma once

#include <QList>
#include <QObject>

#include <memory>
#include <optional>

// A drag from another program that reaches a window of this program while no mouse button is
// held is not one the user is making. Qt's text boxes (in Qt 5 and 6, FeatherPad's among them)
// make such drags: when their drag began after the pointer had left their window, the
// release that ended it never reaches the box, and its scroll timer starts the same drag
// again at once, holding the pointer wherever it is. Every click the user then makes ends
// one of these drags where the pointer is and the box starts the next; were they taken, each
// click on a text box here would type the other program's words in again. No answer of a
// target ends that loop: the other program ends it only when a click reaches its own text.
//
// A drag the guard refuses is lost to the user, and worse: a Qt editor decides at the release
// whether its drag was a move, and deletes its words then, whatever this program answers
// later. So a drag is refused only on a sure sign that no button held it, and the sign is not
// what the desktop's drag reports of the buttons as the program reads it: Qt's Wayland
// platform reports this program's own buttons (none) for another program's drag, and its X11
// platform asks the server for the buttons as they are when the program gets to the drag,
// which for a busy program is after the release. The sign is the X server's own record of the
// presses (straydrags::PressRecord) up to the server's time the drag's entry carries; where
// the platform gives none (Wayland, an X server under a Wayland desktop, whose programs'
// presses it never sees), every drag is taken.
namespace straydrags {

// The presses and releases of the mouse buttons and touches the X server saw, each with the
// server's time, whichever program they went to; and the times drags from outside ended over
// this program. From them: whether a drag entering at a time of the server may be held by a
// press the user made. The drag an editor starts again by itself has no press of its own (the
// press of a click that ends a drag starts none), and comes right after the end of the one
// before: over this program, that end is the drop or the leaving it was told of, and no press
// since is the sure sign. Where the round before ended away from this program (on the bare
// desktop, over another program), nothing here heard of that end; then the sign is no press
// since the last release, and the drag's entry stamped long after that release: an editor's
// repeat comes in as the hand brings the pointer over, a while after it let go elsewhere.
//
// A release shortly before the time asked is none. The time a drag's entry carries is its
// source's latest time of the server, not that of the move that brought the pointer: a source
// that reads the move, the release and more of the server's events at once (Qt's drags do)
// sends the entry of a drag the hand held, and then its drop, with a time after the release.
// How late such a time may be is what the source read with the release, which is more than
// a few milliseconds only where it was kept from running as the hand let go and moved on:
// kLateEntry leaves it half a second. A user who lets go elsewhere and comes over this
// program sooner than that has the first such repeat taken (once: it ends over this program).
//
// The record keeps the steps of the last hour of the server's time (and no more than a few
// hundred): the server's times are milliseconds that wrap around after 49.7 days, and two of
// them are told apart by their difference, which holds only within half that span. A press
// after weeks with none on the display clears the steps before it.
class PressRecord
{
public:
    // Longer than that between the last release and a drag's entry, with no press between,
    // the drag is not the one that release let go of (milliseconds).
    static constexpr quint32 kLateEntry = 500;

    void press(quint32 time);
    void release(quint32 time);
    // A drag from outside was dropped here, by a release at that time.
    void dropped(quint32 time);
    // A drag from outside left this program's window, or ended there with no drop (a source
    // does not drop where it was refused): after the last release seen, if any. The desktop
    // tells it with no time, right after the release that ended the drag, if one did.
    void left();
    // None while no press was seen at all, or for a time before the steps the record still
    // keeps: then the record cannot tell (the server may not say, or no press was made since
    // this program started).
    std::optional<bool> heldAt(quint32 time) const;

private:
    enum class Kind { Press, Release, End };
    struct Step {
        quint32 time;
        Kind kind;
    };
    void add(const Step& step);
    // Lets go of the steps too far from the newest time of the server to be compared with it.
    void forgetOld();

    // In the server's order of time.
    QList<Step> m_steps;
    bool m_pressSeen = false;
    // Steps were let go of: a time before the first one kept is beyond the record.
    bool m_forgot = false;
    std::optional<quint32> m_lastRelease;
    // The time of the last press or release: the server reports them in its order, so each
    // is its newest time, however long after the one before it comes.
    std::optional<quint32> m_newest;
};

// Whether a button may have held the drag from outside now entering a window of this program
// as it did so: false only where the platform is sure none did; none where it cannot know.
class EntrySign
{
public:
    virtual ~EntrySign() = default;
    virtual std::optional<bool> heldAtEntry() = 0;
    // Whether another drag from outside has entered a window of this program since this was
    // last asked (each entry is told once). A window hears of a drag's entry only when the
    // drag before it over the window has left: one whose source ended as it was over the
    // window (an editor closed while its drag held the pointer) never does, and the next drag
    // from outside reaches the window as moves alone. Where the platform cannot say, none.
    virtual bool anotherDragEntered() { return false; }
};

// The sign of the platform the program runs on: on an X server, its record of the buttons
// (XInput 2), read from the program's own connection to it; none on Wayland, under an X
// server of a Wayland desktop, or where the server cannot say.
std::unique_ptr<EntrySign> platformSign();

}  // namespace straydrags

// Installed on the application: turns a stray drag away before any widget of the window sees
// it. It is refused at its entry, at every move and at its drop, until it leaves the window;
// whether it is stray is judged once, as it enters (a click on its way does not make it the
// user's), or where the window hears of no entry, as the sign tells that another drag came.
// The program's own drags always go through, and end the judgement of a drag from outside
// before them that the window never heard leave.
class StrayDragGuard : public QObject
{
    Q_OBJECT
public:
    // With the platform's sign.
    explicit StrayDragGuard(QObject* parent = nullptr);
    StrayDragGuard(std::unique_ptr<straydrags::EntrySign> sign, QObject* parent = nullptr);
    ~StrayDragGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<straydrags::EntrySign> m_sign;
    // The drag now over a window entered it from outside with no button held.
    bool m_stray = false;
};
