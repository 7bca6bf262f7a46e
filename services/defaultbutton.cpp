#include "services/defaultbutton.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace services {
namespace {

constexpr char kTakesReturn[] = "qvTakesReturn";
constexpr char kReturnKeyName[] = "qvReturnKey";

// The keys a dialog answers with its default button, read as Qt's dialogs read them: Return
// or Enter alone, or Enter of the keypad whatever else is held.
bool isReturn(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    return event.modifiers() == Qt::NoModifier
        || (event.key() == Qt::Key_Enter && (event.modifiers() & Qt::KeypadModifier));
}

bool isCommandButton(const QAbstractButton& button)
{
    return qobject_cast<const QPushButton*>(&button) || button.property(kTakesReturn).toBool();
}

// Sits on the window and sees a Return that no control took: a box, a list or a button
// that is no default one passes it on to its window.
class ReturnKey : public QObject
{
public:
    ReturnKey(QWidget& window, QPushButton* defaultButton) : QObject(&window), m_window(window)
    {
        setObjectName(QLatin1String(kReturnKeyName));
        window.installEventFilter(this);
        setDefault(defaultButton);
    }

    void setDefault(QPushButton* defaultButton)
    {
        m_default = defaultButton;
        applyToButtons();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window) {
            // Before a dialog looks for an auto-default button to make its default.
            if (event->type() == QEvent::Show)
                applyToButtons();
            else if (event->type() == QEvent::KeyPress && isReturn(*static_cast<QKeyEvent*>(event)) && press())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void applyToButtons()
    {
        const QList<QPushButton*> buttons = m_window.findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            if (b->window() != &m_window)
                continue;
            b->setAutoDefault(false);
            if (b != m_default)
                b->setDefault(false);
        }
        if (m_default)
            m_default->setDefault(true);
    }

    bool press()
    {
        auto* focused = qobject_cast<QAbstractButton*>(m_window.focusWidget());
        QAbstractButton* target = focused && isCommandButton(*focused) ? focused : nullptr;
        // A hidden default button is no default, as in Qt's dialogs.
        if (!target && m_default && m_default->isVisible())
            target = m_default;
        if (!target)
            return false;
        if (target->isEnabled())
            target->click();
        return true;
    }

    QWidget& m_window;
    QPointer<QPushButton> m_default;
};

}  // namespace

void setDefaultButton(QWidget& window, QPushButton* defaultButton)
{
    QObject* existing = window.findChild<QObject*>(QLatin1String(kReturnKeyName), Qt::FindDirectChildrenOnly);
    if (auto* keys = dynamic_cast<ReturnKey*>(existing))
        keys->setDefault(defaultButton);
    else
        new ReturnKey(window, defaultButton);
}

void takesReturn(QAbstractButton& button) { button.setProperty(kTakesReturn, true); }

}  // namespace services
