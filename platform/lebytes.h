#pragma once

#include <QByteArray>

// Little-endian fields of Windows file formats, read from a byte array. The caller has
// checked that the bytes lie inside the array.
namespace plat::le {

inline quint16 u16(const QByteArray& d, qint64 off)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + off;
    return quint16(p[0] | p[1] << 8);
}

inline quint32 u32(const QByteArray& d, qint64 off)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + off;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

}  // namespace plat::le
