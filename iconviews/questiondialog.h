#pragma once

#include <QDialog>

class QPushButton;

// What the replace and add questions share: the answer stays "cancel" until a button
// says otherwise, the buttons hide the form (which ends the modal loop), Esc presses the
// cancelling button and Return the button that has the focus; from any other control Return
// presses the question's default button, where it has one (the replace and add questions
// have none).
class QuestionDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    bool mbCancel = true;

protected:
    // What every question does on load, its buttons built: centred in the work area, each
    // label's text fitted, Return given to its buttons, the answer "cancel".
    void Form_Load();
    void keyPressEvent(QKeyEvent* event) override;
    // What the buttons do: set the answer and hide the form, which ends the modal loop.
    void answer(bool cancel);
    // The button Esc presses.
    QPushButton* m_escapeButton = nullptr;
    // The button Return presses from a control that is no button, where there is one.
    QPushButton* m_defaultButton = nullptr;
};
