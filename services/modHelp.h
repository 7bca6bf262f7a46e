#pragma once

#include <QString>

// The one link from the main program to the help viewer: the viewer starts with a help
// command line naming a topic and its related topics; nothing comes back.
namespace modHelp {

// Note the order: the related list first, the topic second.
void RunHelp(const QString& sRelated, const QString& sTopic);

// The help command line the viewer reads: "XDIR~...@RTFDIR~...@PICDIR~...@CON~...;@TOP~...@REL~...@"
// and "RTF~RUN@" when both the topic and the related list are given.
QString sHelpCommandLine(const QString& sRelated, const QString& sTopic);

}  // namespace modHelp
