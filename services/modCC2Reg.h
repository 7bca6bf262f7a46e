#pragma once

#include <QByteArray>
#include <QString>

// The host's record of where it docks each of its eight icon bars (a byte value of its own
// registry key, read only), the swap of bars 6 and 7 for bar-name lookups, and two byte
// conversions the file version reader uses.
namespace modCC2Reg {

// The buffer the host's docking value is read into; a longer value is a read failure.
inline constexpr int kToolDirSize = 255;

// One operation that asks for the docking of several bars (the CC2 view mode, a set load):
// a registry failure shows its box for the first bar only; every bar still logs it.
class CIconBarRegRead
{
public:
    bool bBoxShown = false;
};

// The alignment code (0 hidden, 1 left, 2 top, 3 right, 4 bottom) of the host's docking of
// bar 0-7; 0 when the value cannot be read or the index is out of range. The value is read
// afresh at every call; this form shows its failure box at every call.
qint32 nGetIconBarRegValue(int iBar);
// The same within an operation over several bars: at most one failure box per operation.
qint32 nGetIconBarRegValue(int iBar, CIconBarRegRead& operation);
// The alignment code of bar 0-7 from a value already read with GetToolDirByteArray, so an
// operation over all eight bars reads the registry once; 0 for an index out of range.
qint32 nIconBarAlignmentOf(const QByteArray& toolDir, int iBar);

// The 255 bytes of the host's "ToolDir" value, zero-filled past its end; bFailed is True
// unless the value was read, and the result then empty.
QByteArray GetToolDirByteArray(bool& bFailed);
QByteArray GetToolDirByteArray(bool& bFailed, CIconBarRegRead* operation);

// Decimal text of the byte at index 4 * (n - 1); "" (after the error report) when that
// index is outside the array.
QString sGetSubKeyValue(const QByteArray& bytes, qint16 n);

// 7 for 6, 6 for 7, the index itself otherwise.
qint16 nSwapBar67(qint16 iBar);

// One character per byte at an even index, in the ANSI code page (Windows-1252): the low
// bytes of a 16-bit text stored as bytes.
QString CvOctetStr2vStr_StripEveryOther(const QByteArray& bytes);

// The text without its NUL characters.
QString sStripNulls(const QString& text);

}  // namespace modCC2Reg
