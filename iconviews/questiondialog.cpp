/*
 * Behaviour the question forms share: Form_Load readies a form whose buttons are built, Esc goes
 * to the cancelling button, and answer records the choice before hiding the form.
 */
#include "iconviews/questiondialog.h"

#include "iconviews/dialogparts.h"

#include "services/defaultbutton.h"
#include "services/modUtilPos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

void QuestionDialog::Form_Load()
{
    modUtilPos::CenterFormInWorkArea(*this);
    for (QLabel* l : findChildren<QLabel*>())
        dialogparts::fitText(l);
    services::setDefaultButton(*this, m_defaultButton);
    // Reset on each load so a form shown again reads "cancel" until a button answers.
    mbCancel = true;
}

void QuestionDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc with a modifier held falls through to QDialog. Without an escape button, hiding leaves
    // mbCancel unchanged.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_escapeButton)
            m_escapeButton->click();
        else
            hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QuestionDialog::answer(bool cancel)
{
    mbCancel = cancel;
    hide();
}
