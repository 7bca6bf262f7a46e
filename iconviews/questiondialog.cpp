#include "iconviews/questiondialog.h"

#include "iconviews/dialogparts.h"

#include "services/modUtilPos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

void QuestionDialog::Form_Load()
{
    modUtilPos::CenterFormInWorkArea(*this);
    for (QLabel* l : findChildren<QLabel*>())
        dialogparts::fitText(l);
    mbCancel = true;
}

void QuestionDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_escapeButton)
            m_escapeButton->click();
        else
            hide();
        return;
    }
    // The buttons are no auto-default ones, so Return comes on here from the one that has
    // the focus, and answers with it; from any other control the dialog's default button
    // takes it, where there is one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            if (b->isEnabled())
                b->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void QuestionDialog::answer(bool cancel)
{
    mbCancel = cancel;
    hide();
}
