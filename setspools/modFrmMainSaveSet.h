#pragma once

class QWidget;
class SetWriterHost;

// Saving the icon bar set: with the save dialog, or quietly into the current set's file.
namespace modFrmMain {

// Save Set: asks before an empty set is saved and after the over-full warning, makes sure
// the custom set folder exists (and names it in [SETS] CustomSetDir), then shows the save
// dialog.
void SaveIconBarSet(SetWriterHost& host, QWidget* parent = nullptr);

// The quiet save of the current set into its own file (a ".mnu" file only); the bars count
// as saved only when the file was written. bSwapPullDownOnly asks for the base menu.
void SaveSetNoForm(SetWriterHost& host, bool bSwapPullDownOnly);

}  // namespace modFrmMain
