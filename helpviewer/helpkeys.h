#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

// The keys the viewer's windows see before their controls do.
namespace helpkeys {

// The table the three windows share: Ctrl+Alt+C centres the window in the work area,
// Ctrl+Alt+B, T, L and R move it to the bottom, top, left or right screen edge, Ctrl+Alt+I
// opens the settings file, Ctrl+Alt+G today's log, and Alt+X or Esc alone closes the window
// (which ends the viewer). The modifiers must be exactly these; true when the key was taken.
bool bWindowKey(QWidget& form, int keyCode, int shift);

// Hands every key pressed in any widget of the form to the handler first; a key the
// handler takes goes no further (so it is seen once: a key passed on to the parents is
// looked at again only when untaken). Keys of other windows pass untouched.
class KeyPreview : public QObject
{
public:
    KeyPreview(QWidget& form, std::function<bool(int keyCode, int shift)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_form;
    std::function<bool(int, int)> m_handler;
};

}  // namespace helpkeys
