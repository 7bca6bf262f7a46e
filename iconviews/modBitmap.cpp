#include "modBitmap.h"

// Library pictures come with the resource reader; until then no library opens.
namespace modBitmap {

bool bFindBmpInDll(const QString&, const QString&) { return false; }
bool bLoadDllPic(const QString&, const QString&, QImage&) { return false; }
bool bLoadDllPicForIconBarsToImage(const QString&, const QString&, QImage&, QImage&, const QString&, bool&)
{
    return false;
}
bool bLoadFilePicToImage(const QString&, const QString&, QImage& img)
{
    img = QImage();
    return false;
}
void EnumDllPics(const QString&, const std::function<void(const QString&)>&) {}

}  // namespace modBitmap
