/*
 * Presses Return, or another key, in a shown window as a user would, and judges what it pressed.
 * pressReturnIn waits for the window to hold the keyboard, moves the focus and types where asked,
 * then sends the key through pressAndReleaseApart. While the key is sent, a ReturnWatch records
 * every button click in the window and whether the press reached any widget of it. returnFault
 * checks that outcome against the rule for Return. actOnShown reaches a window while it is up,
 * either through Prompts::onShown inside a modal loop or through the top-level widgets.
 */
#include "testsupport/returnkey.h"

#include "testsupport/qvtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace qvtest {
namespace {

// Records the window's buttons as they are pressed, and whether the key reached one of its
// controls.
class ReturnWatch : public QObject
{
public:
    ReturnWatch(QWidget& window, Qt::Key key) : m_window(window), m_key(key)
    {
        // Only buttons that exist at construction are watched; each click records the object name
        // captured when it was connected.
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            connect(b, &QAbstractButton::clicked, this, [this, name = b->objectName()] { pressed << name; });
        // An application-wide filter sees the press before the widget it is sent to.
        qApp->installEventFilter(this);
    }
    ~ReturnWatch() override { qApp->removeEventFilter(this); }

    QStringList pressed;
    bool reached = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Any widget whose window() is this window counts, the window itself included; modifiers
        // are not checked.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == &m_window && static_cast<QKeyEvent*>(event)->key() == m_key)
            reached = true;
        return false;
    }

private:
    QWidget& m_window;
    Qt::Key m_key;
};

}  // namespace

QString defaultButtonsOf(const QWidget& window)
{
    QStringList defaults;
    QStringList autoDefaults;
    // findChildren searches the whole tree, and one button may appear in both lists.
    for (const QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->isDefault())
            defaults << b->objectName();
        if (b->autoDefault())
            autoDefaults << b->objectName();
    }
    return QStringLiteral("default: [%1], auto-default: [%2]")
        .arg(defaults.join(QLatin1Char(',')), autoDefaults.join(QLatin1Char(',')));
}

ReturnOutcome pressReturnIn(
    QWidget& window, const QString& control, const QString& typed, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    ReturnOutcome out;
    if (!window.isActiveWindow())
        window.activateWindow();
    if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 20000))
        return out;
    if (!control.isEmpty()) {
        auto* c = window.findChild<QWidget*>(control);
        if (!c)
            return out;
        c->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == c; }, 5000))
            return out;
        if (!typed.isEmpty()) {
            // Selecting first makes the typed text replace a line edit's content; other controls
            // receive the keys as they are.
            if (auto* box = qobject_cast<QLineEdit*>(c))
                box->selectAll();
            QTest::keyClicks(c, typed);
        }
    }
    QWidget* focus = QApplication::focusWidget();
    // "(none)" tells a window that held the keyboard with no focused widget apart from one that
    // never held it.
    out.from = focus ? focus->objectName() : QStringLiteral("(none)");
    out.fromButton = qobject_cast<QPushButton*>(focus) != nullptr;
    // Made after the typing, so clicks caused by the typed keys are not counted as the key's
    // doing.
    ReturnWatch watch(window, key);
    pressAndReleaseApart(key, modifiers, window.windowHandle());
    QCoreApplication::processEvents();
    out.pressed = watch.pressed;
    out.reached = watch.reached;
    return out;
}

QString returnFault(const ReturnOutcome& out, const QString& defaultButton)
{
    if (out.from.isEmpty())
        return QStringLiteral("the window never had the keyboard");
    if (!out.reached)
        return QStringLiteral("Return from %1 reached no control of the window").arg(out.from);
    // Focus on button "ok" expects ["ok"]; from a line edit with defaultButton "save" it expects
    // ["save"]; with no default name it expects [], so any press is a fault.
    const QStringList wanted = out.fromButton ? QStringList{out.from}
        : defaultButton.isEmpty()             ? QStringList()
                                              : QStringList{defaultButton};
    // Order and count matter: a button pressed twice does not match.
    if (out.pressed == wanted)
        return QString();
    return QStringLiteral("Return from %1 pressed [%2], not [%3]")
        .arg(out.from, out.pressed.join(QLatin1Char(',')), wanted.join(QLatin1Char(',')));
}

bool actOnShown(Prompts& prompts, const QString& name, const std::function<void()>& open,
    const std::function<void(QDialog&)>& through, const std::function<void(QWidget&)>& act)
{
    bool seen = false;
    // seen is captured by reference; onShown is cleared before this function returns, so the
    // lambda never outlives it.
    prompts.onShown = [&](QDialog& dlg) {
        if (dlg.objectName() != name) {
            if (through)
                through(dlg);
            return;
        }
        // Only the first dialog of that name is acted on; on a later one onShown returns at once,
        // and showForReal then rejects it.
        if (seen)
            return;
        seen = true;
        act(dlg);
    };
    open();
    prompts.onShown = nullptr;
    if (seen)
        return true;
    QWidget* shown = nullptr;
    // With no modal loop, the window is found among the visible top-level widgets; the last match
    // wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            shown = w;
    if (!shown || !QTest::qWaitForWindowExposed(shown))
        return false;
    // act may close and delete the window, so it is tracked before being closed.
    const QPointer<QWidget> still(shown);
    act(*shown);
    if (still && still->isVisible())
        still->close();
    QCoreApplication::processEvents();
    return true;
}

}  // namespace qvtest
