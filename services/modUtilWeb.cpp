#include "services/modUtilWeb.h"

#include "services/core/CMessageHandler.h"
#include "services/modPrompt.h"
#include "services/core/vbruntime.h"

#include "platform/shell.h"

namespace modUtilWeb {

void LaunchWebsite(const QString& sAddress)
{
    if (vb::trim(sAddress).isEmpty()) {
        msgHandler().LogMessageBrief(QStringLiteral("LaunchWebsite: no address to open"));
        return;
    }
    // The desktop finds the browser itself; it fails only when it has none to start.
    if (!plat::shell().openUrl(sAddress))
        modPrompt::msgBox(QStringLiteral("Could not find associated Browser"), modPrompt::vbExclamation,
            QStringLiteral("Browser Not Found"));
}

}  // namespace modUtilWeb
