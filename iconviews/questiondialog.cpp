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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        if (!b)
            b = defaultButton();
        if (b && b->isEnabled())
            b->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QuestionDialog::answer(bool cancel)
{
    mbCancel = cancel;
    hide();
}

QPushButton* QuestionDialog::defaultButton() const
{
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (b->isDefault() && b->isVisible())
            return b;
    return nullptr;
}
