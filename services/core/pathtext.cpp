/*
 * Checks paths before they are written into the host's line files, and refuses or reports the ones
 * that cannot be held. Every entry point goes through find(). It first runs the code-page and
 * control-character test on the part a form writes, and only if that passes asks for the form's
 * first mark. message() turns one result into a sentence, and report() groups many results into
 * paragraphs by reason. The refusing calls show their text through msgHandler() as an information
 * box. The report calls only return text.
 */
#include "services/core/pathtext.h"

#include "services/core/CMessageHandler.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"

#include "platform/winpath.h"

namespace pathtext {

namespace {

// The first character a path cannot hold, where it stands, and why: the code page lacks it,
// it is a native name's "\" (which the path holds as its stand-in), or it is a mark of the
// form.
enum class Why { CodePage, Backslash, Mark };

// An empty character means the path is held; the position, the reason and the form then keep their
// defaults, and the form is set only for a mark.
struct Unheld {
    QString character;
    qsizetype at = -1;
    Why why = Why::CodePage;
    const LineForm* form = nullptr;

    bool held() const { return character.isEmpty(); }
};

constexpr QChar kStandIn(plat::kBackslashStandIn);

Unheld find(QStringView path, const LineForm* form)
{
    Unheld u;
    // A form with writtenFrom skips the leading part its line writes by a mark of its own; without
    // a form or without writtenFrom, the whole path is asked.
    const qsizetype written = form && form->writtenFrom ? form->writtenFrom(path) : 0;
    u.character = firstUnheld(path.mid(written));
    if (!u.character.isEmpty()) {
        if (u.character == QLatin1String("\\")) {
            u.at = path.indexOf(kStandIn, written);
            u.why = Why::Backslash;
        } else {
            u.at = path.indexOf(u.character, written);
        }
        return u;
    }
    // The form's marks are asked only after the code page passes, so the code page's refusal wins
    // when both apply.
    if (!form)
        return u;
    u.at = form->firstMark(path);
    if (u.at >= 0) {
        u.character = path.at(u.at);
        u.why = Why::Mark;
        u.form = form;
    }
    return u;
}

// A path as the user knows it: a native name's "\" as itself.
QString shown(QStringView path) { return plat::nativeName(path.toString()); }

QString backslashReads()
{
    return QStringLiteral("the paths of the files this name is saved in read \"\\\" as the end of a folder's name");
}

QString message(const QString& path, Kind kind, const Unheld& u)
{
    const qsizetype at = u.held() ? path.size() : u.at;
    // The named file or folder ends at the first "\" after the unheld character. With "C:\d\e.txt"
    // and the character in "d", at is 3 and end is 4, so the box names the folder "C:\d". A held
    // path has at = size, and then the whole path is named.
    const qsizetype end = path.indexOf(QLatin1Char('\\'), at);
    const bool folder = end >= 0 || kind == Kind::Folder;
    const QString named = shown(end < 0 ? path : path.left(end));
    const QString what = folder ? QStringLiteral("folder ") : QStringLiteral("file ");
    if (u.why == Why::Mark && u.form->onlyAtEnds && u.form->onlyAtEnds(u.character.at(0))) {
        // For a mark that counts only at a name's ends, position 0 or a preceding "\" means it
        // starts the name; anywhere else it is taken as ending it.
        const bool starts = u.at == 0 || path.at(u.at - 1) == QLatin1Char('\\');
        return filetext::named(u.character) + (starts ? QStringLiteral(" cannot start") : QStringLiteral(" cannot end"))
            + QStringLiteral(" the name of the ") + what + named + QStringLiteral(": ")
            + u.form->reads(u.character.at(0)) + QLatin1Char('.');
    }
    QString why;
    switch (u.why) {
    case Why::Mark:
        why = u.form->reads(u.character.at(0));
        break;
    case Why::Backslash:
        why = backslashReads();
        break;
    case Why::CodePage:
        why = QStringLiteral("the files this name is saved in hold ") + filetext::codePageText();
        break;
    }
    return filetext::named(u.character) + QStringLiteral(" cannot be used: it is in the name of the ") + what + named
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

// Reasons that have no files give an empty paragraph rather than a bare head.
QString paragraph(const QString& head, const QStringList& lines)
{
    return lines.isEmpty() ? QString() : head + QStringLiteral(":\r\n") + lines.join(QStringLiteral("\r\n"));
}

// The files left out, a paragraph for each reason: the code page, a native name's "\", the
// form's marks.
QString report(const QStringList& paths, const LineForm* form)
{
    QStringList codePage;
    QStringList backslash;
    QStringList marks;
    // The marks other files read, a paragraph for each head, in the order first met.
    QStringList otherHeads;
    QList<QStringList> others;
    for (const QString& path : paths) {
        const Unheld u = find(path, form);
        const QString line = shown(path) + QStringLiteral(": ") + filetext::named(u.character);
        // A mark whose markHead is non-empty goes under that head; every other result falls into
        // one of the three fixed lists.
        const QString head = u.why == Why::Mark && form->markHead ? form->markHead(u.character.at(0)) : QString();
        if (!head.isEmpty()) {
            qsizetype at = otherHeads.indexOf(head);
            if (at < 0) {
                at = otherHeads.size();
                // others stays parallel to otherHeads: a head's index is also the index of its
                // lines.
                otherHeads << head;
                others.append(QStringList());
            }
            others[at] << line;
            continue;
        }
        QStringList& lines = u.why == Why::Mark ? marks : u.why == Why::Backslash ? backslash : codePage;
        lines << line;
    }
    QStringList out;
    out << paragraph(
        QStringLiteral("Left out, as their names would be saved in files that hold ") + filetext::codePageText(),
        codePage);
    out << paragraph(QStringLiteral("Left out, as the paths of the files their names would be saved in read \"\\\" as "
                                    "the end of a folder's name"),
        backslash);
    if (form)
        out << paragraph(form->leftOutHead(), marks);
    for (qsizetype i = 0; i < otherHeads.size(); ++i)
        out << paragraph(otherHeads.at(i), others.at(i));
    // Dropping empty paragraphs keeps the blank-line separators only between real ones, and makes
    // the report "" when nothing was left out.
    out.removeAll(QString());
    return out.join(QStringLiteral("\r\n\r\n"));
}

}  // namespace

QString firstUnheld(QStringView path)
{
    qsizetype control = 0;
    // Only the text before the first control character goes to the code-page check, so a lacked
    // character earlier in the path wins. If nothing is lacked, the control character itself is
    // the answer: for "a", tab, "b" with both letters held, control is 1 and the tab comes back.
    while (control < path.size() && !filetext::isControl(path.at(control).unicode()))
        ++control;
    const QString lacked = filetext::firstUnheld(path.left(control));
    if (lacked.size() == 1 && lacked.at(0) == kStandIn)
        return QStringLiteral("\\");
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
    // The first refused path shows its box and ends the loop, so later paths are neither checked
    // nor named.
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
    // Every refusal shares one box, with one sentence per path separated by blank lines; no box
    // appears when every path is held.
    if (!refusals.isEmpty()) {
        msgHandler().Message(
            refusals.join(QStringLiteral("\r\n\r\n")), modPrompt::vbInformation, filetext::refusalTitle());
    }
    return held;
}

QString leftOutReport(const QStringList& paths) { return report(paths, nullptr); }

QString leftOutReport(const QStringList& paths, const LineForm& form) { return report(paths, &form); }

}  // namespace pathtext
