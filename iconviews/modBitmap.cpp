#include "iconviews/modBitmap.h"

#include "iconviews/picturefile.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modFrmMainPaths.h"
#include "services/modPrompt.h"
#include "services/twipsgeometry.h"
#include "services/core/vbruntime.h"

#include "platform/peimages.h"
#include "platform/pelibrary.h"

#include <QPainter>

#include <algorithm>
#include <optional>
#include <vector>

namespace modBitmap {
namespace {

using plat::pe::PeFile;
using plat::pe::ResourceId;

const QString kCantLoad = QStringLiteral("Can't load library ");
const QString kFileLocation = QStringLiteral("modBitmap.bLoadFilePicToImage");
const QString kOutOfMemory
    = QStringLiteral("An Out of Memory condition has been encountered while attempting to load Add Icons.\r\n\r\n"
                     "Quorvane probably won't be able to recover from this.\r\n\r\n"
                     "You should exit the program and restart it.");
const QString kOutOfMemoryTitle = QStringLiteral("Critical System Error");
// The icon bar hands over the main window's scratch image, whose name error reports quote.
const QString kScratchImageName = QStringLiteral("Image1");

// The library the running operation has opened, kept to its end: an operation asks
// about hundreds of names (a set read, a save), and every opening resolves the path and
// checks the file's stamp again, which cost more than the lookups themselves.
struct OperationLibrary {
    const CDllPicRead* operation = nullptr;
    QString path;
    std::shared_ptr<const PeFile> file;
};

OperationLibrary& operationLibrary()
{
    static OperationLibrary kept;
    return kept;
}

// A library as read, looked at once for damage to the pictures of one kind: what is wrong
// with them and whether the user was told.
struct Examined {
    std::weak_ptr<const PeFile> file;
    bool icons = false;
    std::optional<QString> damage;
    bool said = false;
};

std::vector<Examined>& examinedLibraries()
{
    static std::vector<Examined> examined;
    return examined;
}

// A library that opens but whose pictures cannot all be read (cut short, a directory that
// loops, sizes beyond the file) would otherwise only show every picture as missing, as if
// the pictures were not in it. Only the pictures of the kind the switch asks for count: a
// library that lost nothing but what lies behind them (another kind, data of no picture)
// gives every picture, and is sound to the user. It is said once per library file as read
// and kind, and logged when it is first seen; the box waits for a call that may show one
// (a lookup or a bar's picture, not the painting of a view).
void tellIfDamaged(const QString& sDll, const std::shared_ptr<const PeFile>& lib, bool maySay)
{
    const bool icons = bPicsAreIcons;
    std::vector<Examined>& examined = examinedLibraries();
    std::erase_if(examined, [](const Examined& e) { return e.file.expired(); });
    auto it = std::find_if(examined.begin(), examined.end(),
        [&lib, icons](const Examined& e) { return e.icons == icons && e.file.lock() == lib; });
    if (it == examined.end()) {
        examined.push_back(Examined{
            lib, icons, plat::pe::pictureDamage(*lib, icons ? plat::pe::rtGroupIcon : plat::pe::rtBitmap), false});
        it = examined.end() - 1;
        if (it->damage)
            msgHandler().LogMessage(
                QStringLiteral("The picture library ") + sDll + QStringLiteral(" cannot be read: ") + *it->damage);
    }
    if (!it->damage || it->said || !maySay)
        return;
    it->said = true;
    msgHandler().Message(QStringLiteral("The picture library") + vb::vbCrLf + sDll + vb::vbCrLf
            + QStringLiteral("cannot be read: ") + *it->damage + QStringLiteral(".") + vb::vbCrLf + vb::vbCrLf
            + QStringLiteral("The pictures it cannot give show as missing. A sound copy of the library (the one the "
                             "host was installed with) brings them back."),
        modPrompt::vbExclamation);
}

std::shared_ptr<const PeFile> openLibrary(const QString& sDll, bool maySay = false)
{
    const CDllPicRead* operation = CDllPicRead::current();
    OperationLibrary& kept = operationLibrary();
    if (operation && kept.operation == operation && kept.path == sDll)
        return kept.file;
    const plat::Result<std::shared_ptr<const PeFile>> lib = plat::pe::openLibrary(sDll);
    if (!lib)
        return nullptr;
    tellIfDamaged(sDll, lib.value(), maySay);
    if (operation)
        kept = {operation, sDll, lib.value()};
    return lib.value();
}

// Opens the library for a lookup or the enumeration; a failure is shown (once per
// operation when there is one) and logged.
std::shared_ptr<const PeFile> openLibraryOrSay(const QString& sDll, CDllPicRead* operation)
{
    std::shared_ptr<const PeFile> lib = openLibrary(sDll, true);
    if (lib)
        return lib;
    if (!operation || !operation->bBoxShown)
        msgHandler().MessageAndLog(kCantLoad + sDll, modPrompt::vbCritical);
    else
        msgHandler().LogMessage(kCantLoad + sDll);
    if (operation)
        operation->bBoxShown = true;
    return nullptr;
}

// The library picture of that name, of the kind the switch asks for; the switch is read
// afresh at every call.
QImage libraryPicture(const PeFile& pe, const QString& sBmp)
{
    const ResourceId id = ResourceId::parse(sBmp);
    if (!id.isValid())
        return QImage();
    if (bPicsAreIcons)
        return plat::pe::loadIcon(pe, id, QSize(kIconPixels, kIconPixels));
    return plat::pe::loadBitmap(pe, id);
}

// The 300 by 300 twip surface with the picture at its top-left at its own size; what lies
// beyond the surface is cut off, the rest of the surface stays clear.
QImage drawOnSurface(const QImage& picture)
{
    QImage surface(dllPicSurfaceSize(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    QPainter p(&surface);
    p.drawImage(QPoint(0, 0), picture);
    p.end();
    return surface;
}

bool findBmp(const QString& sDll, const QString& sBmp, CDllPicRead* operation)
{
    const std::shared_ptr<const PeFile> lib = openLibraryOrSay(sDll, operation);
    if (!lib)
        return false;
    return !libraryPicture(*lib, sBmp).isNull();
}

void enumPics(
    const QString& sDll, const std::function<void(const QString&)>& addInternalBitmapName, CDllPicRead* operation)
{
    const std::shared_ptr<const PeFile> lib = openLibraryOrSay(sDll, operation);
    if (!lib || !addInternalBitmapName)
        return;
    const ResourceId wanted = ResourceId::fromNumber(bPicsAreIcons ? plat::pe::rtGroupIcon : plat::pe::rtBitmap);
    // Only the wanted integer type is listed; types with text names never match it.
    for (const ResourceId& type : lib->resourceTypes()) {
        if (!type.matches(wanted))
            continue;
        for (const ResourceId& name : lib->resourceNames(type))
            addInternalBitmapName(sResName(name));
    }
}

}  // namespace

namespace {
CDllPicRead* gCurrentOperation = nullptr;
}  // namespace

CDllPicRead::CDllPicRead() : m_outer(gCurrentOperation) { gCurrentOperation = this; }
CDllPicRead::~CDllPicRead()
{
    gCurrentOperation = m_outer;
    if (operationLibrary().operation == this)
        operationLibrary() = OperationLibrary();
}
CDllPicRead* CDllPicRead::current() { return gCurrentOperation; }

bool bFindBmpInDll(const QString& sDll, const QString& sBmp) { return findBmp(sDll, sBmp, CDllPicRead::current()); }

bool bFindBmpInDll(const QString& sDll, const QString& sBmp, CDllPicRead& operation)
{
    return findBmp(sDll, sBmp, &operation);
}

bool bLoadDllPic(const QString& sDll, const QString& sBmp, QImage& pic)
{
    const std::shared_ptr<const PeFile> lib = openLibrary(sDll);
    return lib && bLoadDllPic(*lib, sBmp, pic);
}

std::shared_ptr<const PeFile> dllForPics(const QString& sDll) { return openLibrary(sDll); }

bool bLoadDllPic(const PeFile& lib, const QString& sBmp, QImage& pic)
{
    pic = QImage();
    const QImage picture = libraryPicture(lib, sBmp);
    if (picture.isNull())
        return false;
    pic = drawOnSurface(picture);
    return true;
}

QSize dllPicSurfaceSize()
{
    return QSize(std::max(1, services::pixelsX(kSurfaceTwips)), std::max(1, services::pixelsY(kSurfaceTwips)));
}

bool bLoadDllPicForIconBarsToImage(
    const QString& sDll, const QString& sBmp, QImage& pic, QImage& img, const QString& sIconDir, bool& bInternal)
{
    const std::shared_ptr<const PeFile> lib = openLibrary(sDll, true);
    if (!lib)
        return false;
    pic = QImage();
    const QImage picture = libraryPicture(*lib, sBmp);
    if (picture.isNull()) {
        const bool loaded = bLoadFilePicToImage(sIconDir, sBmp, img);
        pic = img;
        bInternal = false;
        return loaded;
    }
    pic = drawOnSurface(picture);
    bInternal = true;
    return true;
}

bool bLoadFilePicToImage(const QString& sIconDir, const QString& sBmp, QImage& img)
{
    img = QImage();
    const QString path = sBmp.toUpper().contains(QLatin1String(".BMP"))
        ? modFrmMain::sReplacePoundOrDollar(sBmp)
        : sIconDir + QLatin1Char('\\') + sBmp + QStringLiteral(".bmp");
    const plat::Result<QImage> file = iconviews::readPictureFile(path);
    if (file) {
        img = file.value();
        return true;
    }
    const plat::VbError& err = file.error();
    if (err.number() == plat::vbErrFileNotFound || err.number() == plat::vbErrPathNotFound) {
        msgHandler().LogMessage(QStringLiteral("Location [") + kFileLocation + QLatin1Char(']') + vb::vbCrLf
            + QStringLiteral("File not found: ") + modFrmMain::sReplacePoundOrDollar(sBmp) + vb::vbCrLf
            + QStringLiteral("sBmp = ") + sBmp + QStringLiteral(", sIconDir = ") + sIconDir);
        return false;
    }
    const QString input = QStringLiteral("sBmp=") + sBmp + QStringLiteral(", img=") + kScratchImageName
        + QStringLiteral(", sIconDir=") + sIconDir;
    msgHandler().ErrorHandlerLog(err, kFileLocation, input);
    if (err.number() == plat::vbErrOutOfMemory)
        msgHandler().MessageAndLog(kOutOfMemory, modPrompt::vbCritical, kOutOfMemoryTitle);
    else
        msgHandler().ErrorHandler(err, kFileLocation);
    return false;
}

void EnumDllPics(const QString& sDll, const std::function<void(const QString&)>& addInternalBitmapName)
{
    enumPics(sDll, addInternalBitmapName, CDllPicRead::current());
}

void EnumDllPics(
    const QString& sDll, const std::function<void(const QString&)>& addInternalBitmapName, CDllPicRead& operation)
{
    enumPics(sDll, addInternalBitmapName, &operation);
}

QString sResName(const ResourceId& name) { return name.toString(); }

qint16 iHiWord(qint32 lValue) { return qint16(quint32(lValue) >> 16); }

}  // namespace modBitmap
