#pragma once

class QWidget;

// Forms are laid out in twips, as their rules give every place and size; these turn twips
// into the screen's pixels where a widget is placed.
namespace services {

int pixelsX(double twips);
int pixelsY(double twips);
double twipsX(int pixels);
double twipsY(int pixels);
// Pixels to the nearest whole twips, as a size the rules compare and store.
int wholeTwipsX(int pixels);
int wholeTwipsY(int pixels);

// Moves and sizes a widget to a place given in twips (left, top, width, height).
void placeTwips(QWidget* widget, double left, double top, double width, double height);

}  // namespace services
