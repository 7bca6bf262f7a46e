#pragma once

class QObject;

// The drop guards every program of this project installs on its application, so that the
// boxes of every window it opens, dialogs too, answer drags alike: TextBoxDropGuard (a text
// box takes another program's text as a copy, and none of Quorvane's own drags) and
// StrayDragGuard (nothing is taken from a drag no button holds). They go with `owner`.
namespace dropguards {

void install(QObject* owner);

}  // namespace dropguards
