#pragma once

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

namespace artwork {

// The toolbar pictures of the script and menu command list windows, 24 by 24 pixels on a
// clear ground, each with its file name in the program picture folder.
QList<QPair<QString, QImage>> listWindowPictures();

}  // namespace artwork
