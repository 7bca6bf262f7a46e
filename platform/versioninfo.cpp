#include "platform/versioninfo.h"

#include "platform/pefile.h"
#include "platform/lebytes.h"

#include <QStringList>

namespace plat::pe {
namespace {

// The version resource Windows reads: identifier 1 of type 16.
constexpr quint16 kVersionId = 1;

using le::u16;

qint64 align4(qint64 v) { return (v + 3) & ~qint64(3); }

// One node of the block: wLength, wValueLength, wType, a NUL-terminated 16-bit key, the
// value and the children, each part starting on a 4-byte boundary of the block.
struct Node {
    qint64 begin = 0;
    qint64 end = 0;  // clamped to the parent's end
    QString key;
    qint64 value = 0;
    qint64 valueSize = 0;  // clamped to end
    bool isText = false;
    qint64 children = 0;
};

std::optional<Node> nodeAt(const QByteArray& d, qint64 begin, qint64 parentEnd)
{
    if (begin < 0 || begin + 6 > parentEnd)
        return std::nullopt;
    const quint16 length = u16(d, begin);
    if (length < 6)
        return std::nullopt;
    Node n;
    n.begin = begin;
    n.end = std::min(begin + length, parentEnd);
    const quint16 valueLength = u16(d, begin + 2);
    n.isText = u16(d, begin + 4) != 0;
    qint64 p = begin + 6;
    for (;;) {
        if (p + 2 > n.end)
            return std::nullopt;
        const quint16 ch = u16(d, p);
        p += 2;
        if (ch == 0)
            break;
        n.key += QChar(ch);
    }
    n.value = std::min(align4(p), n.end);
    const qint64 announced = qint64(valueLength) * (n.isText ? 2 : 1);
    n.valueSize = std::min(announced, n.end - n.value);
    n.children = std::min(align4(n.value + announced), n.end);
    return n;
}

std::optional<Node> childNamed(const QByteArray& d, const Node& parent, const QString& name)
{
    qint64 c = parent.children;
    while (c + 6 <= parent.end) {
        const std::optional<Node> child = nodeAt(d, c, parent.end);
        if (!child)
            return std::nullopt;
        if (child->key.compare(name, Qt::CaseInsensitive) == 0)
            return child;
        // Every step moves on by at least the 6-byte header, so a zero or looping length
        // cannot hold the walk.
        c = align4(child->end);
    }
    return std::nullopt;
}

}  // namespace

QString VersionValue::text() const
{
    QString t;
    t.reserve(data.size() / 2);
    for (qsizetype i = 0; i + 1 < data.size(); i += 2)
        t += QChar(char16_t(quint8(data[i]) | quint8(data[i + 1]) << 8));
    return t;
}

Result<QByteArray> fileVersionInfo(const QString& winPath)
{
    const Result<PeFile> file = PeFile::read(winPath);
    if (!file.ok())
        return file.error();
    const std::optional<QByteArray> data
        = file.value().resourceData(ResourceId::fromNumber(rtVersion), ResourceId::fromNumber(kVersionId));
    if (!data)
        return VbError(vbErrResourceNotFound, QStringLiteral("No version information: ") + winPath);
    return *data;
}

qint64 fileVersionInfoSize(const QString& winPath)
{
    const Result<QByteArray> block = fileVersionInfo(winPath);
    return block.ok() ? block.value().size() : 0;
}

std::optional<VersionValue> verQueryValue(const QByteArray& block, const QString& subBlock)
{
    std::optional<Node> node = nodeAt(block, 0, block.size());
    if (!node)
        return std::nullopt;
    const QStringList path = subBlock.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& name : path) {
        node = childNamed(block, *node, name);
        if (!node)
            return std::nullopt;
    }
    VersionValue v;
    v.data = block.mid(node->value, node->valueSize);
    v.isText = node->isText;
    return v;
}

}  // namespace plat::pe
