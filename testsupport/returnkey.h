#pragma once

#include <QString>
#include <Qt>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// Return pressed in a shown dialog or window as a user presses it, and what it pressed.
namespace qvtest {

class Prompts;

// What a window hands Qt for Return: its default buttons, and the push buttons Qt could make
// a default of its own (its auto-default ones), as "default: [..], auto-default: [..]".
QString defaultButtonsOf(const QWidget& window);

struct ReturnOutcome {
    // The control that had the keyboard when Return came: empty when the window never got
    // the keyboard.
    QString from;
    // Whether that control is a push button, which answers Return itself.
    bool fromButton = false;
    // Whether the key reached a control of the window at all.
    bool reached = false;
    // The buttons of the window that were pressed, in order.
    QStringList pressed;
};

// Waits until the window holds the keyboard, gives it to the control of that name (empty:
// leaves it where the window has it), types the text there, and presses Return (or the key
// given: Qt::Key_Enter is the keypad's), the press and the release apart
// (pressAndReleaseApart).
ReturnOutcome pressReturnIn(QWidget& window, const QString& control = QString(), const QString& typed = QString(),
    Qt::Key key = Qt::Key_Return, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Where Return went against the rule: the push button that had the keyboard presses itself,
// and from any other control the default button is pressed (an empty name: none is). Empty
// when it went there, else what it pressed instead.
QString returnFault(const ReturnOutcome& out, const QString& defaultButton);

// Runs open, which opens the window of that name as the program does, and acts on it with act
// while it is up: a modal dialog from inside its modal loop (prompts.onShown, which passes any
// other dialog to through on the way), a window without a modal loop once it is shown, and
// closed afterwards. Gives false when no such window was shown.
bool actOnShown(Prompts& prompts, const QString& name, const std::function<void()>& open,
    const std::function<void(QDialog&)>& through, const std::function<void(QWidget&)>& act);

}  // namespace qvtest
