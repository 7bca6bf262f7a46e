#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures of the program picture folder that a layout or a dialog shows. A missing or
// unreadable one is logged once a run under the location given (layouts run on every
// resize) and stands as a plain grey box of the placeholder's size: no error box.
QPixmap programPicture(const QString& fileName, const QSize& placeholder, const QString& location);
