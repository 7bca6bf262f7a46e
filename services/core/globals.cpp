/*
 * Defines the shared service globals with their start-up values, and two helpers. One works out
 * the one-to-five-pixel twip sizes from the screen. The other puts every global back to the same
 * start-up values, so that tests begin alike.
 */
#include "services/core/globals.h"

#include "services/core/CMessageHandler.h"
#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"

#include "platform/screen.h"

std::unique_ptr<CMessageHandler> gMsgHandler;
bool bStartingUp = false;
// These are the sizes at 15 twips per pixel; they hold until computePixelSizes replaces them.
qint16 TPPx1 = 15, TPPx2 = 30, TPPx3 = 45, TPPx4 = 60, TPPx5 = 75;
QString gsCC2Path;
QString gsCC2Version;
QString gsPicDll;
QString gsCC2IconDir;
QString gsIconDir;
QString gsBackupDir;
QString gsCmdDir;
QString gsCustomPoolDir;
qint32 glMaxFileSize = 0;
bool bPicsAreIcons = false;
std::array<qint16, 8> giBarAlign{};
// Starts on slot 51, the ALL pool.
qint16 giCurPool = 51;
qint16 giPrevPool = 51;
std::array<QString, kPoolSlots> gsPoolName;
std::array<QString, kPoolSlots> gsPoolFile;
QString gsCustomPoolFile;
qint16 giNumApps = 0;
bool gbMultiDeleteMode = false;
// Starts on slot 51, no set.
qint16 giCurSet = 51;
qint16 giPrevSet = 51;
std::array<QString, kSetSlots> gsSetName;
QString gsCustomSetFile;
bool gbLoadOnTop = false;
bool gbAutoClear = false;
bool gbAskToOverwriteChanges = true;
bool gbConfirmCommandListDeletes = true;
qint16 giNumIconBars = 0;
std::array<QString, 8> gsBarName;

void computePixelSizes()
{
    const float t = plat::twipsPerPixelX();
    qint16* const sizes[] = {&TPPx1, &TPPx2, &TPPx3, &TPPx4, &TPPx5};
    // Example: at 15 twips per pixel, k = 3 gives 45. The float product goes through vb::toInt16,
    // so a half such as 22.5 rounds to even, giving 22.
    for (int k = 1; k <= 5; ++k)
        *sizes[k - 1] = vb::toInt16(double(t * float(k)));
}

void resetServiceGlobals()
{
    gMsgHandler.reset();
    // This also clears the set-aside mark, so one test's unreadable settings file does not block
    // the reads and writes of the next.
    modIniUtil::resetSettingsFileCheckForTests();
    bStartingUp = false;
    TPPx1 = 15;
    TPPx2 = 30;
    TPPx3 = 45;
    TPPx4 = 60;
    TPPx5 = 75;
    gsCC2Path.clear();
    gsCC2Version.clear();
    gsPicDll.clear();
    gsCC2IconDir.clear();
    gsIconDir.clear();
    gsBackupDir.clear();
    gsCmdDir.clear();
    gsCustomPoolDir.clear();
    glMaxFileSize = 0;
    bPicsAreIcons = false;
    giBarAlign.fill(0);
    giCurPool = 51;
    giPrevPool = 51;
    gsPoolName.fill(QString());
    gsPoolFile.fill(QString());
    gsCustomPoolFile.clear();
    giNumApps = 0;
    gbMultiDeleteMode = false;
    giCurSet = 51;
    giPrevSet = 51;
    gsSetName.fill(QString());
    gsCustomSetFile.clear();
    gbLoadOnTop = false;
    gbAutoClear = false;
    gbAskToOverwriteChanges = true;
    gbConfirmCommandListDeletes = true;
    giNumIconBars = 0;
    gsBarName.fill(QString());
}
