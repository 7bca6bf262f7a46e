#pragma once

#include <QObject>
#include <QWidget>
#include <QtGlobal>

#include <memory>

// Built as its own shared object that both programs load: only what a host form needs is
// exported, everything else stays inside the library.
#if defined(ROTAVEX_LIBRARY)
#define ROTAVEX_EXPORT Q_DECL_EXPORT
#else
#define ROTAVEX_EXPORT Q_DECL_IMPORT
#endif

// The mouse-wheel component a form owns. It watches the wheel turns and middle-button
// presses that the window system delivers to the form's widgets and raises them as
// signals; it scrolls nothing itself, its host does.
//
// Use: `auto* rv = new Rotavex(form); rv->setObjectName("rvMain");`, register the controls
// the host scrolls with registerControl(), connect WheelRotate and compare its
// hWndRotatingOver with those controls. A turn over a registered control is consumed, so a
// Qt view the host scrolls from WheelRotate does not scroll a second time by itself; every
// other turn and every middle-button press goes on to its widget as before.
//
// Only spontaneous events count (those the window system delivers, as QTest's mouse
// functions send them): Qt's copies of an event for parent widgets and a view's hand-over to
// its scroll bar are not spontaneous, so each turn or press is raised once.
class ROTAVEX_EXPORT Rotavex : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint16 ScrollLines READ ScrollLines WRITE setScrollLines)
    Q_PROPERTY(bool WheelPresent READ WheelPresent DESIGNABLE false)
    Q_PROPERTY(QWidget* Parent READ Parent CONSTANT)
    Q_PROPERTY(qint16 DefaultScrollLines READ DefaultScrollLines)

public:
    // Key-state bits of VirtualKeysDown; 12 means Ctrl and Shift held.
    enum VirtualKeys {
        vkControl = 8,
        vkLButton = 1,
        vkMButton = 16,
        vkRButton = 2,
        vkShift = 4,
        vkXButton1 = 32,
        vkXButton2 = 64,
    };
    Q_ENUM(VirtualKeys)

    // The form owns the instance and is the one it watches from now to its end; without a
    // form (or without a QApplication) it watches nothing and raises nothing.
    explicit Rotavex(QWidget* form);
    ~Rotavex() override;

    // Lines per notch as the host wants them: kept, never used here; any value is accepted.
    qint16 ScrollLines() const;
    void setScrollLines(qint16 intScrollLines);
    bool WheelPresent() const;
    QWidget* Parent() const;
    // The system's lines per notch (3 when it cannot be asked).
    qint16 DefaultScrollLines() const;

    // A control of the form that the host scrolls. The control under the pointer is the
    // nearest registered control among the widget under the pointer and its ancestors up to
    // the form (so a grid's viewport and scroll bars count as the grid). A destroyed control
    // drops out by itself.
    void registerControl(QWidget* control);
    void unregisterControl(QWidget* control);

signals:
    // iRotationAmount: notches, positive when the wheel was turned away from the user;
    // VirtualKeysDown: VirtualKeys bits held; X, Y: pointer in screen pixels;
    // hWndRotatingOver: the registered control under the pointer, nullptr when none.
    void WheelRotate(qint16 iRotationAmount, int VirtualKeysDown, int X, int Y, QWidget* hWndRotatingOver);
    // Kept for the interface's sake: nothing raises it.
    void WheelButtonDoubleClick(int X, int Y);
    // The middle button, while the form's window is the active window.
    void WheelButtonDown(int X, int Y);
    void WheelButtonUp(int X, int Y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct State;
    std::unique_ptr<State> d;
};
