#pragma once

#include "helpviewer/core/cAdo.h"
#include "helpviewer/core/cAdoRS.h"

#include <memory>

// The connection and recordset of the read in progress; nothing between reads.
extern std::unique_ptr<cAdo> gAdo;
extern std::unique_ptr<cAdoRS> gAdoRS;

namespace modMain {

// The two reads: the Jet query, and in XML mode the recordset file in the XML folder.
inline const QString kTopicListQuery = QStringLiteral("SELECT * FROM tHelp ORDER BY HelpTopic ;");
inline const QString kContentQuery = QStringLiteral("SELECT * FROM tHelpContent ORDER BY HelpContentKey ;");
QString sTopicListFile();
QString sContentFile();

// Opens the help database for one read; on True, gAdoRS is ready to open a source.
bool bInitializeHelpDB();
// Closes and releases everything bInitializeHelpDB created.
void CloseHelpDB();

// Opens one of the two reads on gAdoRS with the parameters of the mode in force, setting
// gsSql; sReader names the reader in the log (":XML" or ":MDB" is added).
bool bOpenHelpSource(bool bContent, const QString& sReader);

}  // namespace modMain
