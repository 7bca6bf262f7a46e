#include "services/core/pathtext.h"

#include "services/core/CMessageHandler.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"

namespace pathtext {

QString firstUnheld(QStringView path)
{
    qsizetype control = 0;
    while (control < path.size() && !filetext::isControl(path.at(control).unicode()))
        ++control;
    const QString lacked = filetext::firstUnheld(path.left(control));
    if (!lacked.isEmpty() || control == path.size())
        return lacked;
    return QString(path.at(control));
}

QString refusalMessage(const QString& path, Kind kind)
{
    const QString character = firstUnheld(path);
    const qsizetype at = character.isEmpty() ? path.size() : path.indexOf(character);
    const qsizetype end = path.indexOf(QLatin1Char('\\'), at);
    const bool folder = end >= 0 || kind == Kind::Folder;
    return filetext::named(character) + QStringLiteral(" cannot be used: it is in the name of the ")
        + (folder ? QStringLiteral("folder ") : QStringLiteral("file ")) + (end < 0 ? path : path.left(end))
        + QStringLiteral(", and the files this name is saved in hold ") + filetext::codePageText() + QLatin1Char('.');
}

bool heldOrRefused(const QString& path, Kind kind) { return heldOrRefused(QStringList{path}, kind); }

bool heldOrRefused(const QStringList& paths, Kind kind)
{
    for (const QString& path : paths) {
        if (firstUnheld(path).isEmpty())
            continue;
        msgHandler().Message(refusalMessage(path, kind), modPrompt::vbInformation, filetext::refusalTitle());
        return false;
    }
    return true;
}

QString leftOutReport(const QStringList& paths)
{
    if (paths.isEmpty())
        return QString();
    QString text = QStringLiteral("Left out, as their names would be saved in files that hold ")
        + filetext::codePageText() + QLatin1Char(':');
    for (const QString& path : paths)
        text += QStringLiteral("\r\n") + path + QStringLiteral(": ") + filetext::named(firstUnheld(path));
    return text;
}

}  // namespace pathtext
