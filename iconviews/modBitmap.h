#pragma once

#include "platform/pefile.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

// The only code that opens the host picture library: the host's built-in button pictures,
// bitmap resources or (when bPicsAreIcons) group icons, named by text or by "#" and an
// integer identifier. The library is read as data, never loaded as code; its parsed
// directory is kept between calls while the file stays unchanged.
namespace modBitmap {

// The drawing surface of a library picture, 300 by 300 twips; and the size at which icons
// are drawn on it, the size at which the bars and the pool show their pictures.
inline constexpr int kSurfaceTwips = 300;
inline constexpr int kIconPixels = 16;

// One operation that asks about many names (a pool read, a library update): a library
// that cannot be read shows "Can't load library " once; every later failure only logs it.
// While such an object lives, the calls without an operation argument (made deep inside a
// control, as the pool view's bAddIcon does) belong to it as well.
class CDllPicRead
{
public:
    CDllPicRead();
    ~CDllPicRead();
    CDllPicRead(const CDllPicRead&) = delete;
    CDllPicRead& operator=(const CDllPicRead&) = delete;

    bool bBoxShown = false;

    // The innermost operation now running, or nullptr.
    static CDllPicRead* current();

private:
    CDllPicRead* m_outer;
};

// Whether the library holds a picture of that name ("Can't load library " and the path
// when the library cannot be read: at every call, or once per operation).
bool bFindBmpInDll(const QString& sDll, const QString& sBmp);
bool bFindBmpInDll(const QString& sDll, const QString& sBmp, CDllPicRead& operation);
// Draws the library picture into pic, a surface of 300 by 300 twips with the picture at
// its top-left; false without a message when the library or the picture is missing (pic
// is then emptied when only the picture was missing).
bool bLoadDllPic(const QString& sDll, const QString& sBmp, QImage& pic);
// The library bLoadDllPic reads, or nullptr when it cannot be read (no message). The same
// object comes back only for the same file unchanged (or, inside one CDllPicRead, the file
// as that operation first read it): a library changed or replaced is another object.
std::shared_ptr<const plat::pe::PeFile> dllForPics(const QString& sDll);
// bLoadDllPic on a library dllForPics returned.
bool bLoadDllPic(const plat::pe::PeFile& lib, const QString& sBmp, QImage& pic);
// The size in pixels of the surface a library picture is drawn on, at the screen's twips
// per pixel now.
QSize dllPicSurfaceSize();
// The library picture, or else the picture file of that name from the icon folder (through
// img); bInternal tells which it was.
bool bLoadDllPicForIconBarsToImage(
    const QString& sDll, const QString& sBmp, QImage& pic, QImage& img, const QString& sIconDir, bool& bInternal);
// Loads sBmp (a path holding ".BMP", with "#" or "$" for the host folder) or sIconDir\sBmp.bmp.
bool bLoadFilePicToImage(const QString& sIconDir, const QString& sBmp, QImage& img);
// Hands every picture name of the library to addInternalBitmapName, in the order the
// library lists them ("Can't load library " and the path when it cannot be read).
void EnumDllPics(const QString& sDll, const std::function<void(const QString&)>& addInternalBitmapName);
void EnumDllPics(
    const QString& sDll, const std::function<void(const QString&)>& addInternalBitmapName, CDllPicRead& operation);

// A resource name as the program writes it: its text, or "#" and the identifier in decimal.
QString sResName(const plat::pe::ResourceId& name);
// The high 16 bits of a 32-bit value, as a signed 16-bit integer.
qint16 iHiWord(qint32 lValue);

}  // namespace modBitmap
