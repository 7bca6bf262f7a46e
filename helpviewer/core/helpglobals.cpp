/*
 * Defines the viewer globals with their start-up values; resetHelpGlobals closes the help database
 * before restoring each value and the cleanup guard.
 */
#include "helpviewer/core/helpglobals.h"

#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/core/modMainHelpDB.h"

QString gsHelpCommandLine;
bool gbUseXML = false;
QString gsConnectionString;
qint32 gnTwipsPerPixelX = 15;
QString gsSql;

void resetHelpGlobals()
{
    modMain::CloseHelpDB();
    gsHelpCommandLine.clear();
    gbUseXML = false;
    gsConnectionString.clear();
    gnTwipsPerPixelX = 15;
    gsSql.clear();
    modMain::resetCleanupForTests();
}
