#pragma once

#include <QtGlobal>

class QLineEdit;
class QWidget;
class Spread;

// The popup editor's two callers: a command box of the Button Info panel (Shift+F2) and a
// cell of the command grid. Each writes back only a text that was accepted and changed, so
// an unchanged text runs no change handling.
namespace modFrmMain {

// The main window's pool frame: the popup over a command box opens below its top.
void setPopupPoolFrame(QWidget* fraPool);

// Edits the box's text; the box's own change handler stores what is written back.
void ShowPopupCommand(QLineEdit& box);
// Edits cell (col, row) of the grid in a strip whose top is top twips from the screen's
// top; true when a text was written back, for the caller to act on. The text goes in as
// the user's own (the grid's change-made flag rises as for a typed edit), so a text the
// cell may not hold is refused as it is when typed into the cell: the grid's box, the cell
// unchanged, false.
bool ShowPopupText(Spread& grid, qint32 top, int col, int row);

}  // namespace modFrmMain
