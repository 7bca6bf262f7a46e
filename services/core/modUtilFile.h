#pragma once

#include "platform/vberror.h"

#include <QString>
#include <QStringList>

namespace modUtilFile {

// True when a file or folder of that path exists; false, without a word, when it is not
// there or its path holds a name longer than the system holds. Any other failure to look
// is reported, and the answer is true, so that the caller keeps what may be there.
bool bFileExist(const QString& path);
// Length in bytes, or -1.
qint64 nFileSize(const QString& file);
// nFileSize's answer from a look-up already made, for callers that size many files before
// using the sizes: the length, or -1 with a failure other than "not found" reported as
// nFileSize reports it.
qint64 nFileSize(const plat::Result<qint64>& length, const QString& file);
// The failure means only that the file or a folder of its path is not there.
bool isNotFound(const plat::VbError& e);
// Moves a file as copy-then-delete; the source stays when anything fails.
bool bFileCopyAndKill(const QString& source, const QString& destination);
QString sReplaceExtension(const QString& name, const QString& extension);
// Whether the names of a path the user gave for a file to be written fit the system
// (plat::nameTooLong); else one box says which name is too long, and false comes back.
// alsoWritten: the other files the save writes under names made from the file's (a work
// file "name_TOP.mnu" beside it or elsewhere), each of which must fit too; the box then says
// how long the file's own name can be for all of them to fit.
bool bNameFitsOrRefused(const QString& path, const QStringList& alsoWritten = {});
// What a file dialog gave (modPrompt::fileDialog): one full path, or the folder and the
// names separated by NUL characters. No files for an empty answer.
struct ChosenFiles {
    QString folder;
    QStringList files;
};
ChosenFiles splitChosenFiles(const QString& result);
// Whether the folder of the files a dialog gave is there and, for files to read
// (mustExist), each file in it; else one box names the folder, or the files, that are not,
// and false comes back. The save or the read that would follow stops with error 76 or 53,
// whose report offers to end the program. A folder whose state cannot be read (no right to
// look) is let through, for that save or read to report.
bool bChosenFilesThereOrRefused(const ChosenFiles& chosen, bool mustExist);
// folder\name, with one backslash between them whether or not the folder ends in one.
QString joinPath(const QString& folder, const QString& name);
// Copies folder\file into another folder (under a new name when one is given). With
// confirm, an existing target is replaced only when the user agrees. A failure names the
// source and the target in full; it is shown in a box, or handed back through sFailure when
// that is given (an operation over several copies then says them together).
bool bCopyFile(const QString& sourceFolder, const QString& file, const QString& destinationFolder,
    const QString& newName, bool confirm, QString* sFailure = nullptr);

}  // namespace modUtilFile
