/*
 * Draws the help button picture on a transparent 32-pixel square: a blue anti-aliased disc inset
 * by one pixel, with a bold white question mark centred on it.
 */
#include "files/helpicon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace files {

QIcon helpIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x5A, 0xC8));
    p.drawEllipse(QRectF(1, 1, 30, 30));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(24);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pm);
}

}  // namespace files
