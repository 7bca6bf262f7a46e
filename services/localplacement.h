#pragma once

class QWidget;

// Window placement for the message window and the About box: centring in the screen's work
// area and moving against a screen edge. Kept behind these two calls so that they can
// become modUtilPos.CenterFormInWorkArea and modUtilPos.MoveFormToScreenEdge.
namespace localplacement {

// Centres a normal-state window in the part of the screen that panels leave free; a
// window larger than that area goes to its top-left corner.
void CenterFormInWorkArea(QWidget& form);

// Moves the window against an edge of the work area: 1 bottom, 2 top, 3 left, 4 right;
// 5 centres it. Only the coordinate of that edge changes.
void MoveFormToScreenEdge(int eSide, QWidget& form);

}  // namespace localplacement
