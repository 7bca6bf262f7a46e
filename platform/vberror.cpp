/*
 * Supplies the standard message for each run-time error number and maps errno values from failed
 * file-system calls onto those numbers. A VbError built without a description takes standardText
 * of its number, so callers pass text only when they have a more specific one.
 */
#include "platform/vberror.h"

#include <cerrno>

namespace plat {

// An empty description is filled in here, so VbError(53) reads "File not found", while a non-empty
// description is kept as given.
VbError::VbError(int number, QString description, int line)
    : m_number(number), m_description(description.isEmpty() ? standardText(number) : std::move(description)),
      m_line(line)
{ }

QString VbError::standardText(int number)
{
    switch (number) {
    // Number 0 is no error and has no text, so a zero or default VbError keeps an empty
    // description.
    case 0:
        return QString();
    case vbErrInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case vbErrOverflow:
        return QStringLiteral("Overflow");
    case vbErrOutOfMemory:
        return QStringLiteral("Out of memory");
    case vbErrSubscript:
        return QStringLiteral("Subscript out of range");
    case vbErrDivisionByZero:
        return QStringLiteral("Division by zero");
    case vbErrTypeMismatch:
        return QStringLiteral("Type mismatch");
    case vbErrBadFileName:
        return QStringLiteral("Bad file name or number");
    case vbErrFileNotFound:
        return QStringLiteral("File not found");
    case vbErrBadFileMode:
        return QStringLiteral("Bad file mode");
    case vbErrFileAlreadyOpen:
        return QStringLiteral("File already open");
    case vbErrDeviceIO:
        return QStringLiteral("Device I/O error");
    case vbErrFileExists:
        return QStringLiteral("File already exists");
    case vbErrDiskFull:
        return QStringLiteral("Disk full");
    case vbErrInputPastEnd:
        return QStringLiteral("Input past end of file");
    case vbErrTooManyFiles:
        return QStringLiteral("Too many files");
    case vbErrDeviceUnavailable:
        return QStringLiteral("Device unavailable");
    case vbErrPermissionDenied:
        return QStringLiteral("Permission denied");
    case vbErrDiskNotReady:
        return QStringLiteral("Disk not ready");
    case vbErrRenameAcrossDrives:
        return QStringLiteral("Can't rename with different drive");
    case vbErrPathFileAccess:
        return QStringLiteral("Path/File access error");
    case vbErrPathNotFound:
        return QStringLiteral("Path not found");
    case vbErrObjectNotSet:
        return QStringLiteral("Object variable or With block variable not set");
    case vbErrInvalidFileFormat:
        return QStringLiteral("Invalid file format");
    case vbErrResourceNotFound:
        return QStringLiteral("Resource not found");
    case vbErrInvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case vbErrInvalidPropertyIndex:
        return QStringLiteral("Invalid property array index");
    case vbErrInvalidPicture:
        return QStringLiteral("Invalid picture");
    // Any number without its own case, such as 1000, gets the generic application-defined text.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

int vbErrorFromErrno(int err, bool parentExists)
{
    switch (err) {
    // The same errno means different errors depending on the folder: a missing name in an existing
    // folder is 53, and a missing folder on the way is 76. The caller tells which case applies.
    case ENOENT:
        return parentExists ? vbErrFileNotFound : vbErrPathNotFound;
    case ENOTDIR:
        return vbErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return vbErrPermissionDenied;
    case ENOSPC:
    // Running out of quota is reported the same as a full disk.
    case EDQUOT:
        return vbErrDiskFull;
    case EEXIST:
        return vbErrFileExists;
    case EMFILE:
    case ENFILE:
        return vbErrTooManyFiles;
    case EIO:
        return vbErrDeviceIO;
    case ENODEV:
    case ENXIO:
        return vbErrDeviceUnavailable;
    case EXDEV:
        return vbErrRenameAcrossDrives;
    case ENAMETOOLONG:
        return vbErrBadFileName;
    case ENOMEM:
        return vbErrOutOfMemory;
    // Every errno not listed above, for example EBUSY, falls back to the general path/file access
    // error 75.
    default:
        return vbErrPathFileAccess;
    }
}

}  // namespace plat
