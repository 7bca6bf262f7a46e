/*
 * Places a top-level window by its frame rectangle inside plat::availableGeometry(), the screen's
 * free work area. Centring skips minimised, maximised and full-screen windows, while edge moves
 * apply in any state.
 */
#include "localplacement.h"

#include <screen.h>

#include <QWidget>

namespace localplacement {

void CenterFormInWorkArea(QWidget& form)
{
    if (form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect area = plat::availableGeometry();
    const QSize size = form.frameGeometry().size();
    // qMax keeps a window wider than the area at the area's left edge instead of pushing it off to
    // the left.
    const int x = area.x() + qMax(0, (area.width() - size.width()) / 2);
    const int y = area.y() + qMax(0, (area.height() - size.height()) / 2);
    form.move(x, y);
}

void MoveFormToScreenEdge(int eSide, QWidget& form)
{
    const QRect area = plat::availableGeometry();
    const QRect frame = form.frameGeometry();
    switch (eSide) {
    case 1: form.move(frame.x(), area.y() + area.height() - frame.height()); break;
    case 2: form.move(frame.x(), area.y()); break;
    case 3: form.move(area.x(), frame.y()); break;
    case 4: form.move(area.x() + area.width() - frame.width(), frame.y()); break;
    case 5: CenterFormInWorkArea(form); break;
    default: break;
    }
}

}  // namespace localplacement
