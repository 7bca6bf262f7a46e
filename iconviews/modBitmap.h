#pragma once

#include <QImage>
#include <QString>

#include <functional>

// The only code that opens the host picture library: the host's built-in button pictures,
// bitmap resources or (when bPicsAreIcons) group icons, named by text or by "#" and an
// integer identifier.
namespace modBitmap {

// Whether the library holds a picture of that name ("Can't load library " and the path
// when the library cannot be read).
bool bFindBmpInDll(const QString& sDll, const QString& sBmp);
// Draws the library picture into pic; false without a message when the library or the
// picture is missing.
bool bLoadDllPic(const QString& sDll, const QString& sBmp, QImage& pic);
// The library picture, or else the picture file of that name from the icon folder (through
// img); bInternal tells which it was.
bool bLoadDllPicForIconBarsToImage(const QString& sDll, const QString& sBmp, QImage& pic, QImage& img,
                                   const QString& sIconDir, bool& bInternal);
// Loads sBmp (a path holding ".BMP", with "#" or "$" for the host folder) or sIconDir\sBmp.bmp.
bool bLoadFilePicToImage(const QString& sIconDir, const QString& sBmp, QImage& img);
// Hands every picture name of the library to addInternalBitmapName, in the order the
// library lists them.
void EnumDllPics(const QString& sDll, const std::function<void(const QString&)>& addInternalBitmapName);

}  // namespace modBitmap
