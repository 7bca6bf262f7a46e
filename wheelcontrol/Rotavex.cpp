#include "wheelcontrol/Rotavex.h"

#include "wheelcontrol/modRotavex.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStyleHints>
#include <QWheelEvent>

struct Rotavex::State {
    QPointer<QWidget> form;
    qint16 scrollLines = 0;
    bool wheelPresent = true;
    qint16 defaultScrollLines = 3;
    // The part of a notch that fine-grained wheels have turned but not yet raised.
    int carry = 0;
    QSet<const QObject*> controls;

    bool belongsToForm(const QWidget* w) const { return form && (w == form || form->isAncestorOf(w)); }

    QWidget* controlAt(QWidget* widget) const
    {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (controls.contains(w))
                return w;
            if (w == form)
                break;
        }
        return nullptr;
    }
};

namespace {

// The system's lines per notch, its low 16 bits as the interface carries them.
qint16 systemScrollLines()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return 3;
    return qint16(QGuiApplication::styleHints()->wheelScrollLines() & 0xFFFF);
}

}  // namespace

Rotavex::Rotavex(QWidget* form) : QObject(form), d(std::make_unique<State>())
{
    d->form = form;
    d->defaultScrollLines = systemScrollLines();
    if (form != nullptr) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
}

Rotavex::~Rotavex()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

qint16 Rotavex::ScrollLines() const { return d->scrollLines; }
void Rotavex::setScrollLines(qint16 intScrollLines) { d->scrollLines = intScrollLines; }
bool Rotavex::WheelPresent() const { return d->wheelPresent; }
QWidget* Rotavex::Parent() const { return d->form; }
qint16 Rotavex::DefaultScrollLines() const { return d->defaultScrollLines; }

void Rotavex::registerControl(QWidget* control)
{
    if (control == nullptr || d->controls.contains(control))
        return;
    d->controls.insert(control);
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { d->controls.remove(gone); });
}

void Rotavex::unregisterControl(QWidget* control)
{
    if (control == nullptr || !d->controls.remove(control))
        return;
    disconnect(control, &QObject::destroyed, this, nullptr);
}

bool Rotavex::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    // The window system's delivery is the only spontaneous one; Qt's copies for parent
    // widgets and a view's hand-over to its scroll bar are not, so each counts once.
    if (!event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (!d->belongsToForm(receiver))
        return false;

    const QPointer<QWidget> receiverAlive(receiver);
    bool consume = false;
    // Whatever a host's handler throws stays here: the event goes on as if nothing
    // had happened.
    try {
        if (type == QEvent::Wheel) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            // Only a vertical turn is a wheel turn; sideways tilts and the begin and end
            // markers of a touchpad gesture carry no vertical delta.
            if (wheel->angleDelta().y() == 0)
                return false;
            const modRotavex::WheelParams p = modRotavex::SplitWheelParams(*wheel, d->carry);
            QWidget* over = d->controlAt(receiver);
            // A control the host scrolls itself must not also scroll by Qt's own handling.
            consume = over != nullptr;
            emit WheelRotate(p.notches, p.keys, p.x, p.y, over);
        } else {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton)
                return false;
            if (QApplication::activeWindow() != d->form->window())
                return false;
            const QPoint at = mouse->globalPosition().toPoint();
            if (type == QEvent::MouseButtonPress)
                emit WheelButtonDown(at.x(), at.y());
            else
                emit WheelButtonUp(at.x(), at.y());
        }
    } catch (...) {
    }
    // A handler that closed the form leaves no widget to deliver to.
    if (receiverAlive.isNull())
        return true;
    if (consume)
        event->accept();
    return consume;
}
