/*
 * Loads a picture from the program picture folder; when it can't be read, the path is logged once
 * per run and a grey, outlined box of the placeholder size is returned instead.
 */
#include "mainwindow/programpicture.h"

#include "iconviews/picturefile.h"
#include "services/core/CMessageHandler.h"

#include <QColor>
#include <QPainter>
#include <QSet>

QPixmap programPicture(const QString& fileName, const QSize& placeholder, const QString& location)
{
    static QSet<QString> logged;
    QString folder = iconviews::appPicsFolder(QString());
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    const QString path = folder + fileName;
    const plat::Result<QImage> pic = iconviews::readPictureFile(path);
    if (pic)
        return QPixmap::fromImage(pic.value());
    // The key is lower-cased, so the same path met again in other letter case is not logged a
    // second time.
    const QString key = path.toLower();
    if (!logged.contains(key)) {
        logged.insert(key);
        msgHandler().ErrorHandlerLog(pic.error(), location, path);
    }
    QPixmap box(placeholder);
    box.fill(QColor(224, 224, 224));
    QPainter p(&box);
    p.setPen(QColor(128, 128, 128));
    // The minus one keeps the outline's right and bottom edges inside the pixmap.
    p.drawRect(0, 0, box.width() - 1, box.height() - 1);
    return box;
}
