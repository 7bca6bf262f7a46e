/*
 * Defines the folder picker's two shared result strings and empties them.
 */
#include "files/filesglobals.h"

QString gsDirResult;
QString gsDirFile;

void resetFilesGlobals()
{
    gsDirResult.clear();
    gsDirFile.clear();
}
