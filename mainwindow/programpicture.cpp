#include "mainwindow/programpicture.h"

#include "iconviews/picturefile.h"
#include "platform/winpath.h"
#include "services/core/CMessageHandler.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QSet>

QPixmap programPicture(const QString& fileName, const QSize& placeholder, const QString& location)
{
    // Read once a run: the name pictures are placed again on every resize while shown.
    static QHash<QString, QPixmap> read;
    static QSet<QString> logged;
    QString folder = iconviews::appPicsFolder(QString());
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    const QString path = folder + fileName;
    const QString key = path.toLower();
    // Kept by the file it is, so another drive mapping (another prefix) reads afresh.
    const plat::Result<QString> native = plat::toNative(path);
    if (native)
        if (const auto it = read.constFind(native.value()); it != read.constEnd())
            return *it;
    const plat::Result<QImage> pic = iconviews::readPictureFile(path);
    if (pic) {
        const QPixmap pixmap = QPixmap::fromImage(pic.value());
        if (native)
            read.insert(native.value(), pixmap);
        return pixmap;
    }
    if (!logged.contains(key)) {
        logged.insert(key);
        msgHandler().ErrorHandlerLog(pic.error(), location, path);
    }
    QPixmap box(placeholder);
    box.fill(QColor(224, 224, 224));
    QPainter p(&box);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, 0, box.width() - 1, box.height() - 1);
    return box;
}
