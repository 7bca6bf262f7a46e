#pragma once

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/modIniUtil.h"
#include "services/core/mousepointer.h"
#include "services/core/vbruntime.h"
#include "services/modPrompt.h"

#include <QString>

#include <algorithm>

// What the two source files of the list window share: its settings, its error locations
// and its questions.
namespace scriptlistform {

inline const QString kForm = QStringLiteral("frmScriptCommandsList");
inline const QString kScripts = QStringLiteral("SCRIPTS");

inline QString loc(const char* procedure) { return kForm + QLatin1Char('.') + QLatin1String(procedure); }

inline QString ini(const QString& key, const QString& def, const QString& section = kScripts)
{
    return modIniUtil::sGetStringFromIni(key, def, section);
}

inline QString programFolder() { return services::appInfo().programFolder; }

// A folder setting without "\" names a folder below the program folder.
inline QString folderSetting(const QString& key, const QString& def)
{
    const QString value = ini(key, def);
    return value.contains(QLatin1Char('\\')) ? value : programFolder() + QLatin1Char('\\') + value;
}

inline QString folderOf(const QString& path)
{
    return path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('\\')), 0));
}

inline bool ask(const QString& text)
{
    return msgHandler().Message(text, modPrompt::vbYesNo + modPrompt::vbQuestion) == modPrompt::vbYes;
}

inline QString crLf2() { return QString(vb::vbCrLf) + QString(vb::vbCrLf); }

// The hourglass for the length of a scope.
struct ListWait {
    ListWait() { services::setHourglass(true); }
    ~ListWait() { services::restoreDefaultPointer(); }
    ListWait(const ListWait&) = delete;
    ListWait& operator=(const ListWait&) = delete;
};

}  // namespace scriptlistform
