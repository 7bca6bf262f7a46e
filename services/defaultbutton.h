#pragma once

class QAbstractButton;
class QPushButton;
class QWidget;

// Return and keypad Enter in a dialog or tool window: the command button that has the
// keyboard presses itself; from any other control the window's default button is pressed,
// and in a window without one nothing is.
//
// Qt's own rule is different: every push button of a dialog is an auto-default button, and a
// dialog opened without a default makes the first of them in the Tab order its default, so
// Return typed in a box pressed a button nobody chose (the picker's "CC2" in Save Custom Icon
// Pool moved the target folder). Nor does a push button of a window other than a dialog take
// Return while it has the keyboard.
namespace services {

// Call once the window's buttons are built: every push button stops being an auto-default
// one, defaultButton (when given) becomes the one default button, and Return and Enter go as
// said above. The buttons are set again each time the window is shown, so one added later
// is covered too.
void setDefaultButton(QWidget& window, QPushButton* defaultButton = nullptr);

// A tool button that serves its window as a command button (a picture button of a button
// row): Return presses it while it has the keyboard, as it does a push button. Other tool
// buttons (a strip's choices, option pictures) leave Return to the window.
void takesReturn(QAbstractButton& button);

}  // namespace services
