#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// The viewer's own placement rules beside the shared ones: a window restored where it was
// left (or centred and saved the first time), pulled back inside the part of the screen the
// task bar leaves free, and the width of a window's side border.
namespace modUtilPos {

// With sName empty the window's own name. A stored non-zero width restores state, place
// and size; otherwise the window is centred in the work area and its place saved at once,
// and saved again where the centring is made again as the window is shown and framed (as
// CenterFormInWorkArea does): what is stored is the place and size it opens at.
void RestoreOrSaveFormPosition(QWidget& form, const QString& sName);
// Only for a window in normal state; one pass, left and top before right and bottom, so a
// window larger than the free area ends flush with its right and bottom edges.
void PositionFormWithinScreen(QWidget& form);
// (border + sizing frame) in twips, rounded.
qint32 nGetWindowBorderWidth();

}  // namespace modUtilPos
