#pragma once

#include <QByteArray>
#include <QtEndian>

// Little-endian fields of Windows file formats, read from and written into byte arrays.
// The caller has checked that the bytes lie inside the array.
namespace plat::le {

inline quint16 u16(const QByteArray& d, qint64 off) { return qFromLittleEndian<quint16>(d.constData() + off); }
inline quint32 u32(const QByteArray& d, qint64 off) { return qFromLittleEndian<quint32>(d.constData() + off); }

// Overwrites the field at off.
inline void put16(QByteArray& d, qint64 off, quint16 v) { qToLittleEndian(v, d.data() + off); }
inline void put32(QByteArray& d, qint64 off, quint32 v) { qToLittleEndian(v, d.data() + off); }

// Appends the field.
inline void append16(QByteArray& d, quint16 v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    d.append(bytes, 2);
}
inline void append32(QByteArray& d, quint32 v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    d.append(bytes, 4);
}

}  // namespace plat::le
