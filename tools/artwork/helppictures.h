#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

namespace artwork {

// The help's picture topics and the picture the viewer shows for one it cannot find, each
// with its file name in the help folder.
QList<QPair<QString, QImage>> helpPictures();

}  // namespace artwork
