#pragma once

#include "platform/vberror.h"

#include <QImage>
#include <QString>

// Picture files of the host and of the program, read through the platform layer.
namespace iconviews {

// Picture paths come from the host's files and the user's pools: anything larger than
// this is no button picture, and no decoded picture may claim more memory than the limit.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;
inline constexpr int kPictureAllocationLimitMB = 32;

// A picture file (bmp, dib, gif, ico, png, jpg) at a Windows-form path. Errors: 53 or 76
// when it is not there, 75 when it is no plain file or larger than kMaxPictureFileBytes,
// 481 when it is no picture.
plat::Result<QImage> readPictureFile(const QString& winPath);

// The program picture folder: program folder & "\" & [PICS] AppPics (read with the given
// default; the placeholders' readers use "ExePics").
QString appPicsFolder(const QString& defaultFolder = QStringLiteral("ExePics"));
// A picture of the program picture folder ("Missing.gif", "BadIcon.gif"); a null image when
// it cannot be read. Kept once read, per path.
QImage appPicture(const QString& fileName);

// Whether a picture path can name a picture of the host picture library: no folder, drive
// or wildcard, and a "#" only where it starts a numeric identifier ("#101"), the name the
// library update gives a picture that has no text name. Anything else with a "#" is a
// path in the host folder.
bool mayBeLibraryName(const QString& path);

}  // namespace iconviews
