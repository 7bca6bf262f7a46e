// libFuzzer target over the PE reader, its picture decoders and the version resource
// parser: any byte string is opened as an image, looked at for damage, every resource it
// lists is looked up and read, every bitmap, icon image and group icon is decoded, and the version block (and
// the input itself, taken as a version block, a bitmap and an icon image) is queried.

#include "platform/peimages.h"
#include "platform/pefile.h"
#include "platform/versioninfo.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

using plat::pe::ResourceId;

// Enough to reach every path of the reader without spending the run on one huge input.
constexpr int kMaxTypes = 8;
constexpr int kMaxNames = 32;
constexpr int kMaxLanguages = 16;

// Decodes a resource's data as what its type says it is.
void decode(const plat::pe::PeFile& pe, const ResourceId& type, const ResourceId& name, const QByteArray& data)
{
    if (!type.isNumber())
        return;
    switch (type.number()) {
    case plat::pe::rtBitmap:
        (void)plat::pe::decodeDib(data);
        break;
    case plat::pe::rtIcon:
        (void)plat::pe::decodeIconImage(data);
        break;
    case plat::pe::rtGroupIcon:
        (void)plat::pe::loadIcon(pe, name, QSize(16, 16));
        (void)plat::pe::loadIcon(pe, name, QSize(32, 32));
        break;
    default:
        break;
    }
}

void queryVersion(const QByteArray& block)
{
    const auto translation = plat::pe::verQueryValue(block, QStringLiteral("\\VarFileInfo\\Translation"));
    if (translation)
        (void)translation->text();
    const auto product = plat::pe::verQueryValue(block, QStringLiteral("\\StringFileInfo\\040904E4\\ProductVersion"));
    if (product)
        (void)product->text();
    (void)plat::pe::verQueryValue(block, QStringLiteral("\\"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    queryVersion(bytes);
    (void)plat::pe::decodeDib(bytes);
    (void)plat::pe::decodeIconImage(bytes);
    const plat::Result<plat::pe::PeFile> file = plat::pe::PeFile::fromBytes(bytes);
    if (!file.ok())
        return 0;
    const plat::pe::PeFile& pe = file.value();
    // The damage walks go where the picture lookups go, each directory once.
    (void)plat::pe::pictureDamage(pe, plat::pe::rtBitmap);
    (void)plat::pe::pictureDamage(pe, plat::pe::rtGroupIcon);
    (void)pe.damage(ResourceId::fromNumber(plat::pe::rtVersion));
    const QList<ResourceId> types = pe.resourceTypes();
    for (int t = 0; t < types.size() && t < kMaxTypes; ++t) {
        const QList<ResourceId> names = pe.resourceNames(types[t]);
        for (int n = 0; n < names.size() && n < kMaxNames; ++n) {
            const auto data = pe.resourceData(types[t], names[n]);
            if (data)
                decode(pe, types[t], names[n], *data);
            const QList<quint16> languages = pe.resourceLanguages(types[t], names[n]);
            for (int l = 0; l < languages.size() && l < kMaxLanguages; ++l)
                (void)pe.resourceData(types[t], names[n], languages[l]);
        }
    }
    const auto version = pe.resourceData(ResourceId::fromNumber(plat::pe::rtVersion), ResourceId::fromNumber(1));
    if (version)
        queryVersion(*version);
    (void)pe.resourceData(ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::parse(QStringLiteral("#101")));
    (void)pe.resourceData(ResourceId::fromNumber(plat::pe::rtBitmap), ResourceId::parse(QStringLiteral("line")));
    return 0;
}
