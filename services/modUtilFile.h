#pragma once

#include <QString>

namespace modUtilFile {

// True when a file or folder of that path exists.
bool bFileExist(const QString& path);
// Length in bytes, or -1.
qint64 nFileSize(const QString& file);
// Moves a file as copy-then-delete; the source stays when anything fails.
bool bFileCopyAndKill(const QString& source, const QString& destination);
QString sReplaceExtension(const QString& name, const QString& extension);
// Copies folder\file into another folder (under a new name when one is given). With
// confirm, an existing target is replaced only when the user agrees. A failure names the
// source and the target in full; it is shown in a box, or handed back through sFailure when
// that is given (an operation over several copies then says them together).
bool bCopyFile(const QString& sourceFolder, const QString& file, const QString& destinationFolder,
    const QString& newName, bool confirm, QString* sFailure = nullptr);

}  // namespace modUtilFile
