#pragma once

#include <QtGlobal>

// Which family of Windows the program runs on. Under Linux (and Wine, which reports the
// NT family) the answer is always the NT family.
namespace modUtilWinVer {

// 0 Win32s, 1 the Windows 95 family, 2 the NT family.
qint16 GetPlatformId();
// True on Win32s and the Windows 95 family.
bool IsWin9xPlatform();

}  // namespace modUtilWinVer
