#include "services/core/pathtext.h"

#include "services/core/CMessageHandler.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"

namespace pathtext {

namespace {

// The first character a path cannot hold, where it stands, and the form whose mark it is
// (none for the code page's refusal).
struct Unheld {
    QString character;
    qsizetype at = -1;
    const LineForm* form = nullptr;

    bool held() const { return character.isEmpty(); }
};

Unheld find(QStringView path, const LineForm* form)
{
    Unheld u;
    const qsizetype written = form && form->writtenFrom ? form->writtenFrom(path) : 0;
    u.character = firstUnheld(path.mid(written));
    if (!u.character.isEmpty()) {
        u.at = path.indexOf(u.character, written);
        return u;
    }
    if (!form)
        return u;
    u.at = form->firstMark(path);
    if (u.at >= 0) {
        u.character = path.at(u.at);
        u.form = form;
    }
    return u;
}

QString message(const QString& path, Kind kind, const Unheld& u)
{
    const qsizetype at = u.held() ? path.size() : u.at;
    const qsizetype end = path.indexOf(QLatin1Char('\\'), at);
    const bool folder = end >= 0 || kind == Kind::Folder;
    const QString why = u.form ? u.form->reads(u.character.at(0))
                               : QStringLiteral("the files this name is saved in hold ") + filetext::codePageText();
    return filetext::named(u.character) + QStringLiteral(" cannot be used: it is in the name of the ")
        + (folder ? QStringLiteral("folder ") : QStringLiteral("file ")) + (end < 0 ? path : path.left(end))
        + QStringLiteral(", and ") + why + QLatin1Char('.');
}

bool shownOrHeld(const QString& path, Kind kind, const LineForm* form)
{
    const Unheld u = find(path, form);
    if (u.held())
        return true;
    msgHandler().Message(message(path, kind, u), modPrompt::vbInformation, filetext::refusalTitle());
    return false;
}

QString paragraph(const QString& head, const QStringList& lines)
{
    return lines.isEmpty() ? QString() : head + QStringLiteral(":\r\n") + lines.join(QStringLiteral("\r\n"));
}

}  // namespace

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

QString firstUnheld(QStringView path, const LineForm& form) { return find(path, &form).character; }

QString refusalMessage(const QString& path, Kind kind) { return message(path, kind, find(path, nullptr)); }

QString refusalMessage(const QString& path, Kind kind, const LineForm& form)
{
    return message(path, kind, find(path, &form));
}

bool heldOrRefused(const QString& path, Kind kind) { return shownOrHeld(path, kind, nullptr); }

bool heldOrRefused(const QStringList& paths, Kind kind)
{
    for (const QString& path : paths) {
        if (!shownOrHeld(path, kind, nullptr))
            return false;
    }
    return true;
}

bool heldOrRefused(const QString& path, Kind kind, const LineForm& form) { return shownOrHeld(path, kind, &form); }

QStringList heldOrNamed(const QStringList& paths, Kind kind, const LineForm& form)
{
    QStringList held;
    QStringList refusals;
    for (const QString& path : paths) {
        const Unheld u = find(path, &form);
        if (u.held())
            held << path;
        else
            refusals << message(path, kind, u);
    }
    if (!refusals.isEmpty()) {
        msgHandler().Message(
            refusals.join(QStringLiteral("\r\n\r\n")), modPrompt::vbInformation, filetext::refusalTitle());
    }
    return held;
}

QString leftOutReport(const QStringList& paths)
{
    QStringList lines;
    for (const QString& path : paths)
        lines << path + QStringLiteral(": ") + filetext::named(firstUnheld(path));
    return paragraph(
        QStringLiteral("Left out, as their names would be saved in files that hold ") + filetext::codePageText(),
        lines);
}

QString leftOutReport(const QStringList& paths, const LineForm& form)
{
    QStringList codePage;
    QStringList marks;
    for (const QString& path : paths) {
        const Unheld u = find(path, &form);
        (u.form ? marks : codePage) << path + QStringLiteral(": ") + filetext::named(u.character);
    }
    const QString first = paragraph(
        QStringLiteral("Left out, as their names would be saved in files that hold ") + filetext::codePageText(),
        codePage);
    const QString second = paragraph(form.leftOutHead(), marks);
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral("\r\n\r\n") + second;
}

}  // namespace pathtext
