/*
 * Gives the viewer's windows one shared key table and a filter that sees keys first. KeyPreview
 * installs itself on the whole application and keeps only key presses whose target widget's
 * top-level window is its form. It passes each as a key code and shift state to its handler, whose
 * return decides whether the key is consumed. bWindowKey is the table such a handler consults.
 */
#include "helpviewer/helpkeys.h"

#include "services/core/CMessageHandler.h"
#include "services/core/modIniUtil.h"
#include "services/core/vbkeys.h"
#include "services/modUtilPos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace helpkeys {

bool bWindowKey(QWidget& form, int keyCode, int shift)
{
    using namespace vbkeys;
    // Alt+X needs the shift state to be exactly Alt, and Esc needs no modifier at all, so
    // Shift+Esc falls through untaken.
    if ((shift == vbAltMask && keyCode == vbKeyA + ('X' - 'A')) || (shift == 0 && keyCode == vbKeyEscape)) {
        form.close();
        return true;
    }
    if (shift != (vbCtrlMask | vbAltMask))
        return false;
    switch (keyCode) {
    case 'C':
        modUtilPos::CenterFormInWorkArea(form, false, false, false, false);
        return true;
    case 'B':
        modUtilPos::MoveFormToScreenEdge(modUtilPos::edgeBottom, form);
        return true;
    case 'T':
        modUtilPos::MoveFormToScreenEdge(modUtilPos::edgeTop, form);
        return true;
    case 'L':
        modUtilPos::MoveFormToScreenEdge(modUtilPos::edgeLeft, form);
        return true;
    case 'R':
        modUtilPos::MoveFormToScreenEdge(modUtilPos::edgeRight, form);
        return true;
    case 'I':
        modIniUtil::LoadIniFile(QString());
        return true;
    case 'G':
        msgHandler().LoadLogFile();
        return true;
    default:
        return false;
    }
}

KeyPreview::KeyPreview(QWidget& form, std::function<bool(int, int)> handler)
    : QObject(&form), m_form(&form), m_handler(std::move(handler))
{
    // Filtering at application level sees a key before the focused control does. Being a child of
    // the form, the filter is destroyed, and so removed, with the form.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    // qApp can already be gone when this runs during application teardown.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_form || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != m_form)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return m_handler(vbkeys::keyCode(*key), vbkeys::shiftState(key->modifiers()));
}

}  // namespace helpkeys
