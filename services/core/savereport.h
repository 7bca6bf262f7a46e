#pragma once

#include "platform/vberror.h"

#include <QString>

// What a save tells the user when it cannot be made, and the question before it replaces a
// file someone else has written since this program read it. Both speak of the file, not of
// the code: which file, why, and what is on the disk now. A failed save never offers to end
// the program; the error report of the log keeps the technical details.
namespace savereport {

// Why a write failed, in the user's words ("there is no permission to write it (the file or
// its folder is read-only)"), for the errors a write meets; others by number and text.
QString sReason(const plat::VbError& error);

// "<file> could not be read (<the error's text>)": a file a save or a backup had to read.
QString sCouldNotBeRead(const plat::VbError& error, const QString& file);

// The file of a save that could not be written.
enum class Failed {
    Target,  // the file itself: its work copy, or the rename over it
    Backup,  // the backup copy of the file as it was
    WorkFile,  // a work file the save builds the file through
    Read,  // a file the save had to read first
};

// Says that file could not be saved, and why (error); failedFile is the backup or work file
// that failed (ignored for Target). The box has OK only; the log gets the error report with
// location and "sMnuFullPath=" + file.
// A restore of a backup says "could not be restored".
void SaveFailed(const plat::VbError& error, Failed what, const QString& file, const QString& failedFile,
    const QString& location, bool restore = false);

// The box's text.
QString sSaveFailedText(
    const plat::VbError& error, Failed what, const QString& file, const QString& failedFile, bool restore = false);

// Puts source (the backup, or for a list without one its install copy) over file, keeping
// file as it was in backup: a second restore undoes the first. The file is replaced whole
// or not at all; a failure is said as SaveFailed says it ("could not be restored"). False
// on failure.
bool bRestoreBackup(const QString& file, const QString& source, const QString& backup, const QString& location);

// Before a save replaces file: true when the file holds what this program read or wrote
// last (or was never read by it), or the user answers "Save anyway"; false (nothing may be
// written) when the user cancels. The question names the file.
bool bMayReplace(const QString& file);

}  // namespace savereport
