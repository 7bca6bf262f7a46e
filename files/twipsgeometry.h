#pragma once

#include <QRect>

class QWidget;

// Places a widget at a position and size given in twips, as the forms are laid out.
namespace files {

QRect twipsRect(int left, int top, int width, int height);
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace files
