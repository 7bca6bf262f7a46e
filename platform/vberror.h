#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace plat {

// The run-time error numbers the host program model reports, with their standard texts.
enum VbErrorNumber : int {
    vbErrNone = 0,
    vbErrInvalidCall = 5,
    vbErrOverflow = 6,
    vbErrOutOfMemory = 7,
    vbErrSubscript = 9,
    vbErrDivisionByZero = 11,
    vbErrTypeMismatch = 13,
    vbErrBadFileName = 52,
    vbErrFileNotFound = 53,
    vbErrBadFileMode = 54,
    vbErrFileAlreadyOpen = 55,
    vbErrDeviceIO = 57,
    vbErrFileExists = 58,
    vbErrDiskFull = 61,
    vbErrInputPastEnd = 62,
    vbErrTooManyFiles = 67,
    vbErrDeviceUnavailable = 68,
    vbErrPermissionDenied = 70,
    vbErrDiskNotReady = 71,
    vbErrRenameAcrossDrives = 74,
    vbErrPathFileAccess = 75,
    vbErrPathNotFound = 76,
    vbErrObjectNotSet = 91,
    vbErrInvalidFileFormat = 321,
    vbErrResourceNotFound = 326,
    vbErrInvalidPropertyValue = 380,
    vbErrInvalidPropertyIndex = 381,
    vbErrInvalidPicture = 481,
};

// One trapped run-time error: its number, its standard text (or a more specific one)
// and, where known, the failing statement's line number.
class VbError
{
public:
    VbError() = default;
    explicit VbError(int number, QString description = QString(), int line = 0);

    int number() const { return m_number; }
    QString description() const { return m_description; }
    int line() const { return m_line; }
    bool isError() const { return m_number != 0; }
    explicit operator bool() const { return isError(); }

    static QString standardText(int number);

private:
    int m_number = 0;
    QString m_description;
    int m_line = 0;
};

// A platform call's outcome: either its value or the error it ran into.
template <class T> class Result
{
public:
    Result(T value) : m_value(std::move(value)) { }  // NOLINT(google-explicit-constructor)
    Result(VbError error) : m_error(std::move(error)) { }  // NOLINT(google-explicit-constructor)

    bool ok() const { return !m_error.isError(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *m_value; }
    T valueOr(T fallback) const { return ok() ? *m_value : std::move(fallback); }
    const VbError& error() const { return m_error; }

private:
    std::optional<T> m_value;
    VbError m_error;
};

// The outcome of a call with nothing to return.
class Status
{
public:
    Status() = default;
    Status(VbError error) : m_error(std::move(error)) { }  // NOLINT(google-explicit-constructor)
    bool ok() const { return !m_error.isError(); }
    explicit operator bool() const { return ok(); }
    const VbError& error() const { return m_error; }

private:
    VbError m_error;
};

// Maps an errno value from a failed file-system call to the run-time error number the
// host's programs would have seen for the same failure.
int vbErrorFromErrno(int err, bool parentExists);

}  // namespace plat
