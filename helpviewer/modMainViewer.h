#pragma once

#include <QString>

// The viewer's start-up.
namespace modMain {
// Quorvane's start-up is modMain::Main too: the inner namespace gives the viewer's its own
// symbol, so the two programs' entries never meet where their libraries are checked or
// linked, while the code still calls modMain::Main.
inline namespace viewer {

// Ends a running viewer, resolves the database settings, loads the topic list hidden,
// applies the help line's related list, topic and run request, and shows the found topic
// or the list. Returns once a window is shown.
void Main();

// What a second start's close request does here: the shown windows close, which ends the
// viewer through its exit.
void CloseOnRequest();

// The name the one running viewer listens under; tests give their own, so that they never
// close a viewer a user runs.
void setSingleViewerNameForTests(const QString& name);

}  // namespace viewer
}  // namespace modMain
