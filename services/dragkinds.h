#pragma once

class QDropEvent;
class QMimeData;

// What kind of drag reaches a window, and the answers every target of every program of this
// project gives it: the drags of this program carry private formats beside their text, another
// program's drag has no source here and none of them. The drop guards of both programs (the
// text boxes', the stray drags') and Quorvane's drag protocol (iconviews/dragprotocol.h)
// decide with these.
namespace dragkinds {

// Every private drag format of this program begins so.
inline constexpr char kPrivateFormatPrefix[] = "application/x-quorvane-";
// The private format that marks an icon drag of this program and holds the offered effect.
inline constexpr char kEffectFormat[] = "application/x-quorvane-drag-effect";

// Whether the data is a drag of this program: it carries one of the program's private
// formats (an icon drag, a command builder row, the trash).
bool isOwnDrag(const QMimeData* data);
// Whether the data is an icon drag of this program: a bar button, a pool or holder picture.
bool isIconDrag(const QMimeData* data);

// Whether the drag comes from another program: it has no source in this program and
// carries none of the program's formats.
bool fromOtherProgram(const QDropEvent& event);
// Whether the drag comes from outside this run of the program: another program's, or
// another run's of this one, which carries the program's formats but texts it read from
// other files (or a text made to look like one). Such a drag text goes into this run's
// files only through the checks typed text gets (services/core/foreignrecord.h).
bool fromOutside(const QDropEvent& event);
// Whether another program's drag can be answered with a copy. This program takes a copy of
// whatever it takes from another program, and never answers it with a move: a move tells
// that program to delete what it dragged (an editor its selected text, a file manager the
// file), and what it dragged was never moved in here. A drag that offers no copy is
// refused. A drag of this program is always answerable.
bool answerable(const QDropEvent& event);

// Refuses a drag or a drop: not taken, with no action, so a source is told nothing was done.
void refuseDrop(QDropEvent& event);

// Offscreen the platform's drag ends as it begins, so no drop there ever has a source in
// the program. A test that sends a drag of the program as constructed events marks its
// data so, and a drop of it counts as one whose source is in this run.
void markAsThisRunsForTests(QMimeData& data);

}  // namespace dragkinds
