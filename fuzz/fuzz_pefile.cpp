// libFuzzer target over the PE reader and the version resource parser: any byte string is
// opened as an image, every resource it lists is looked up and read, and the version
// block (and the input itself, taken as a version block) is queried.

#include <pefile.h>
#include <versioninfo.h>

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
    const plat::Result<plat::pe::PeFile> file = plat::pe::PeFile::fromBytes(bytes);
    if (!file.ok())
        return 0;
    const plat::pe::PeFile& pe = file.value();
    const QList<ResourceId> types = pe.resourceTypes();
    for (int t = 0; t < types.size() && t < kMaxTypes; ++t) {
        const QList<ResourceId> names = pe.resourceNames(types[t]);
        for (int n = 0; n < names.size() && n < kMaxNames; ++n) {
            (void)pe.resourceData(types[t], names[n]);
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
