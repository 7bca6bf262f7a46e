#pragma once

#include "platform/vberror.h"

#include <QByteArray>
#include <QString>

#include <optional>

// File version information: the version resource of a Windows executable or library
// (VS_VERSIONINFO), fetched and queried as the Windows version functions do.
namespace plat::pe {

// The size of the file's version information; 0 when the file cannot be read, is no PE
// image or has no version resource.
qint64 fileVersionInfoSize(const QString& winPath);

// The version information block (the version resource's bytes). Errors: the file layer's,
// 321 for a file that is no PE image, 326 when it holds no version resource.
Result<QByteArray> fileVersionInfo(const QString& winPath);

struct VersionValue {
    QByteArray data;  // the value's bytes as stored
    bool isText = false;  // a 16-bit text (string table entries)
    // The text of a text value: as many 16-bit characters as the value announces, NULs
    // included; a value cut off by its block gives what the block holds.
    QString text() const;
};

// One value of a block by its path: "\" the fixed file information,
// "\VarFileInfo\Translation" the pairs of 16-bit language and code page,
// "\StringFileInfo\040904B0\ProductVersion" a text. Names compare without regard to case.
// Nothing when the path is not there or the block is malformed on the way.
std::optional<VersionValue> verQueryValue(const QByteArray& block, const QString& subBlock);

}  // namespace plat::pe
