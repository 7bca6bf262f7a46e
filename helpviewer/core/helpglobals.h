#pragma once

#include <QString>

// The help viewer's globals, set at start-up and read by its windows and the database
// reads. Tests reset them with resetHelpGlobals().

// The viewer's one argument: the help command line the main program wrote.
extern QString gsHelpCommandLine;
// True: the help database is read from the two XML recordset files; False: from Jet.
extern bool gbUseXML;
// The connection string every read opens the help database with.
extern QString gsConnectionString;
// One screen pixel in twips, rounded, taken once at start-up.
extern qint32 gnTwipsPerPixelX;
// The query text or recordset file last opened.
extern QString gsSql;

void resetHelpGlobals();
