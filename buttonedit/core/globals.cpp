/*
 * Defines the Button Info panel's shared globals with the same starting values that
 * resetButtonInfoGlobals restores.
 */
#include "buttonedit/core/globals.h"

int giCurIconBar = 0;
bool gbSplitCommandLines = false;
bool gbMultiDeleteCommitRunning = false;

void resetButtonInfoGlobals()
{
    giCurIconBar = 0;
    gbSplitCommandLines = false;
    gbMultiDeleteCommitRunning = false;
}
