/*
 * Handles one help database read. bInitializeHelpDB builds gAdo for the mode in force, opens
 * gsConnectionString on it, and on success binds a fresh gAdoRS to its connection. bOpenHelpSource
 * opens one of the two sources on gAdoRS. CloseHelpDB tears both down, recordset before
 * connection.
 */
#include "helpviewer/core/modMainHelpDB.h"

#include "helpviewer/core/helpglobals.h"
#include "helpviewer/core/modMainSettings.h"

#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"

std::unique_ptr<cAdo> gAdo;
std::unique_ptr<cAdoRS> gAdoRS;

namespace modMain {

// An XML folder ending in "\HTML" gives "...\HTML\tHelp.xml".
QString sTopicListFile() { return sXmlFolder() + QStringLiteral("\\tHelp.xml"); }
QString sContentFile() { return sXmlFolder() + QStringLiteral("\\tHelpContent.xml"); }

bool bInitializeHelpDB()
{
    // Any earlier wrapper is released before the new one is built.
    gAdo.reset();
    gAdo = std::make_unique<cAdo>(gbUseXML ? HelpConnection::Kind::Xml : HelpConnection::Kind::Jet, sXmlFolder());
    const bool ok = gAdo->bOpenConnection(gsConnectionString, QString(), QString(), 25, true, -1, false);
    if (ok) {
        // gAdoRS exists only after a successful open, so bOpenHelpSource returns false otherwise.
        gAdoRS = std::make_unique<cAdoRS>();
        gAdoRS->setConnection(gAdo->Connection());
    } else {
        msgHandler().MessageAndLog(QStringLiteral("Could not open Help file"), modPrompt::vbCritical);
    }
    return ok;
}

void CloseHelpDB()
{
    // The recordset goes before the connection it was read from.
    if (gAdoRS)
        gAdoRS->CloseRS();
    gAdoRS.reset();
    if (gAdo)
        gAdo->CloseDatabase(true);
    gAdo.reset();
}

bool bOpenHelpSource(bool bContent, const QString& sReader)
{
    if (!gAdoRS)
        return false;
    qint32 nErr = 0;
    if (gbUseXML) {
        gsSql = bContent ? sContentFile() : sTopicListFile();
        // XML reads use option 256 and show boxes on failure; Jet reads below use option 8 and
        // only log.
        return gAdoRS->bOpenRS(gsSql, 256, true, false, 1, sReader + QStringLiteral(":XML"), 3, 0, true, nErr);
    }
    gsSql = bContent ? kContentQuery : kTopicListQuery;
    return gAdoRS->bOpenRS(gsSql, 8, false, false, 1, sReader + QStringLiteral(":MDB"), 1, 3, true, nErr);
}

}  // namespace modMain
