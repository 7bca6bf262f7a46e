/*
 * The NT family is a constant here, so IsWin9xPlatform is always false.
 */
#include "services/modUtilWinVer.h"

namespace modUtilWinVer {

qint16 GetPlatformId() { return 2; }

bool IsWin9xPlatform() { return GetPlatformId() < 2; }

}  // namespace modUtilWinVer
