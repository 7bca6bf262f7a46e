#pragma once

#include <vberror.h>

#include <QImage>
#include <QString>

// Picture files of the host and of the program, read through the platform layer.
namespace iconviews {

// A picture file (bmp, dib, gif, ico, png, jpg) at a Windows-form path. Errors: 53 or 76
// when it is not there, 481 when it is no picture.
plat::Result<QImage> readPictureFile(const QString& winPath);

// The program picture folder: program folder & "\" & [PICS] AppPics (read with the given
// default; the placeholders' readers use "ExePics").
QString appPicsFolder(const QString& defaultFolder = QStringLiteral("ExePics"));
// A picture of the program picture folder ("Missing.gif", "BadIcon.gif"); a null image when
// it cannot be read. Kept once read, per path.
QImage appPicture(const QString& fileName);

}  // namespace iconviews
