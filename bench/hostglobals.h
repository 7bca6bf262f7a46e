#pragma once

#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/modPrompt.h"

#include "platform/winpath.h"

#include <QString>

namespace qvbench {

// A benchmark's made-up host at C:\CC2 becomes the one the program works on, under the
// program folder C:\Quorvane, with every box answered by its first button.
inline void useHost(const QString& prefix)
{
    plat::setWinePrefix(prefix);
    services::AppInfo a;
    a.programFolder = QStringLiteral("C:\\Quorvane");
    a.title = a.exeName = QStringLiteral("Quorvane");
    services::setAppInfo(a);
    gsCC2Path = QStringLiteral("C:\\CC2");
    gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
    modPrompt::setMsgBoxHandler(
        [](const modPrompt::MsgBoxCall& call) { return modPrompt::firstButtonAnswer(call.style); });
}

}  // namespace qvbench
