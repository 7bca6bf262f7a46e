/*
 * Turns lines of menu, set, pool and macro files into candidate lines for the picture list and the
 * master command list, and gives the keys by which those lists match lines. commandCandidate
 * carries a MenuState across a file's lines. Headers ending in ":" set the menu and sub-menu, and
 * items ending in ";" become label`command`category lines. Pool and button lines take their
 * tooltip and command with category "none". Picture lines match by a case-folded name without
 * folder or extension; command lines match by label and command, folded, with any trailing "user"
 * cut.
 */
#include "files/scanrules.h"

#include "services/modFrmMainPaths.h"
#include "services/core/commandlisttext.h"
#include "services/core/modUtil_2.h"
#include "services/core/pictureline.h"
#include "services/core/vbruntime.h"

#include "platform/casefold.h"

#include <QStringList>

#include <optional>

using modUtil_2::sGetTextAfterDelimiterFromLeft;
using modUtil_2::sGetTextAfterDelimiterFromRight;
using modUtil_2::sGetTextBeforeDelimiterFromLeft;
using modUtil_2::sGetTextBeforeDelimiterFromRight;

namespace scanrules {
namespace {

const QString kOpen = QStringLiteral("[");
const QString kClose = QStringLiteral("]");
const QString kSemi = QStringLiteral(";");
const QString kColon = QStringLiteral(":");
constexpr QChar kTick = commandlisttext::kSeparator;

QString stripAll(QString text, const char* character)
{
    return modUtil_2::sStripAllChar(text, QLatin1String(character));
}

using Fields = std::optional<CommandFields>;

// A menu item: the label from the item's text, the command after its last ":".
Fields menuItem(const QString& raw, const QString& trimmed, MenuState& state)
{
    // Items of a sub-menu are indented by blanks; a tab does not count.
    if (!raw.startsWith(QLatin1Char(' ')))
        state.subMenu.clear();

    // The command first: a line without one needs no label.
    const QString cmd = sGetTextBeforeDelimiterFromRight(sGetTextAfterDelimiterFromRight(trimmed, kColon), kSemi);
    // The command is the text after the last ":" up to the last ";": "&Open:OPEN;" gives "OPEN".
    if (cmd.isEmpty())
        return std::nullopt;

    QString w = trimmed;
    // "&&" becomes "and" before the single "&" marks are stripped, so the strip cannot eat it:
    // "Cut && Paste" keeps "Cut and Paste".
    if (w.contains(QLatin1String("&&")))
        w.replace(QLatin1String("&&"), QLatin1String("and"));
    w = stripAll(w, "&");
    w.replace(QLatin1Char('\t'), QLatin1Char(' '));
    w = modUtil_2::sStripString(w, QStringLiteral("..."));
    // "^L" is the item's shortcut key.
    if (const qsizetype caret = w.indexOf(QLatin1Char('^')); caret >= 0)
        w.remove(caret, 2);
    if (w.startsWith(QLatin1Char('_')))
        w.remove(0, 1);

    // The label is the cleaned text before the last ":", trimmed and without "$": "&Open
    // File...:OPEN;" gives "Open File".
    const QString label = stripAll(vb::trim(sGetTextBeforeDelimiterFromRight(w, kColon)), "$");
    // The category is "menu:sub" inside a sub-menu, the menu alone under a plain header, and
    // "none" before any header.
    QString category = QStringLiteral("none");
    if (!state.subMenu.isEmpty())
        category = state.menu + QLatin1Char(':') + state.subMenu;
    else if (!state.menu.isEmpty())
        category = state.menu;
    return CommandFields{label, cmd, category};
}

void menuHeader(const QString& trimmed, MenuState& state)
{
    // A header holding ">" names a sub-menu of the current menu; any other header starts a new
    // menu and ends the sub-menu. "&Tools >:" becomes "Tools".
    if (trimmed.contains(QLatin1Char('>'))) {
        QString sub = stripAll(stripAll(trimmed, "&"), ">");
        if (sub.endsWith(QLatin1Char(':')))
            sub = vb::trim(sub.chopped(1));
        state.subMenu = sub;
        return;
    }
    QString menu = stripAll(trimmed, "&");
    if (menu.endsWith(QLatin1Char(':')))
        menu = vb::trim(menu.chopped(1));
    state.menu = menu;
    state.subMenu.clear();
}

// A pool or button line in the command scan: its tooltip and command, category "none".
Fields pictureCommand(const QString& trimmed)
{
    QString cmd = command(trimmed);
    if (cmd.isEmpty())
        return std::nullopt;
    return CommandFields{tooltip(trimmed), std::move(cmd), QStringLiteral("none")};
}

Fields macroEntry(const QString& trimmed)
{
    // The text after the first blank is the command, and with "$", "|", "#" and "~" stripped it is
    // also the label: "MACRO $Foo|" gives label "Foo".
    const QString n = sGetTextAfterDelimiterFromLeft(trimmed, QStringLiteral(" "));
    const QString name = stripAll(stripAll(stripAll(stripAll(n, "$"), "|"), "#"), "~");
    return CommandFields{name, n, QStringLiteral("MACRO")};
}

// The fields of a line of a menu, set, pool or macro file, updating the menu state from
// headers; none when the line gives no command.
Fields lineFields(const QString& raw, const QString& trimmed, CommandPass pass, MenuState& state)
{
    if (pass == CommandPass::Macro) {
        // The macro pass takes only lines starting with "MACRO " in any case; every other line of
        // a macro file gives nothing.
        if (trimmed.left(6).toUpper() == QLatin1String("MACRO "))
            return macroEntry(trimmed);
        return std::nullopt;
    }
    // The order of the tests decides: pool lines, then headers, then button lines, then menu
    // items. A line starting with "#", "!" or "-" never counts as a header.
    if (trimmed.startsWith(QLatin1Char('_')))
        return pictureCommand(trimmed);
    const bool markedLine = trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char('!'));
    if (trimmed.endsWith(QLatin1Char(':')) && !markedLine && !trimmed.startsWith(QLatin1Char('-'))) {
        menuHeader(trimmed, state);
        return std::nullopt;
    }
    if (isButtonLine(trimmed))
        return pictureCommand(trimmed);
    if (!markedLine && trimmed.endsWith(QLatin1Char(';')))
        return menuItem(raw, trimmed, state);
    return std::nullopt;
}

}  // namespace

QString pictureName(const QString& poolLine)
{
    const QString before = sGetTextBeforeDelimiterFromLeft(poolLine, kOpen);
    // The name is the text between the first character and the last character before the first
    // "[": "_pic.bmp:[tip]cmd;" gives "pic.bmp"; shorter text gives "".
    return before.size() < 2 ? QString() : before.mid(1).chopped(1);
}

QString identityKey(const QString& pictureName)
{
    QString key = pictureName;
    if (const qsizetype slash = key.lastIndexOf(QLatin1Char('\\')); slash >= 0)
        key = key.mid(slash + 1);
    // The first "." after the folder cuts off the rest: "C:\a\Save.Old.bmp" keys as "save".
    if (const qsizetype dot = key.indexOf(QLatin1Char('.')); dot >= 0)
        key.truncate(dot);
    return plat::foldCase(key);
}

QString lineIdentityKey(const QString& poolLine) { return identityKey(pictureName(poolLine)); }

QString tooltip(const QString& line) { return pictureline::cut(line, -1).tooltip; }

QString command(const QString& line)
{
    // The command ends at the line's last ";": a line without one holds none.
    const qsizetype semi = line.lastIndexOf(kSemi);
    return semi < 0 ? QString() : pictureline::cut(QStringView(line).left(semi + 1), -1).command;
}

bool isButtonLine(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('#')) && trimmed.endsWith(QLatin1Char(';'));
}

QString pictureCandidate(const QString& trimmed)
{
    if (trimmed.startsWith(QLatin1Char('_')))
        return trimmed;
    if (!isButtonLine(trimmed))
        return QString();
    QString bitmap = sGetTextBeforeDelimiterFromLeft(trimmed, kOpen);
    // This drops the character before "["; the bitmap is then the text after the first ",",
    // trimmed and passed through sPutPound.
    bitmap.chop(1);
    bitmap = modFrmMain::sPutPound(vb::trim(sGetTextAfterDelimiterFromLeft(bitmap, QStringLiteral(","))));
    return QLatin1Char('_') + bitmap + QStringLiteral(":[") + vb::trim(tooltip(trimmed)) + kClose
        + vb::trim(command(trimmed)) + kSemi;
}

QString bitmapCandidate(const QString& fullPath)
{
    return QLatin1Char('_') + modFrmMain::sPutPound(fullPath) + QStringLiteral(":[];");
}

bool isUnwantedPicture(const QString& candidate)
{
    const QString name = pictureName(candidate);
    // Lines without a name, and names holding MISSING or SEPARATOR in any case, are kept out of
    // the picture list.
    return name.isEmpty() || name.contains(QLatin1String("MISSING"), Qt::CaseInsensitive)
        || name.contains(QLatin1String("SEPARATOR"), Qt::CaseInsensitive);
}

QString commandLine(const QString& label, const QString& command, const QString& category)
{
    return label + kTick + command + kTick + category + kTick;
}

CommandFields commandFields(const QString& line)
{
    const CommandFieldViews v = commandFieldViews(line);
    return CommandFields{v.label.toString(), v.command.toString(), v.category.toString()};
}

CommandFieldViews commandFieldViews(QStringView line)
{
    QStringView fields[3];
    QStringView rest = line;
    // Splits at most three fields at backticks. A field without a closing backtick takes the rest,
    // missing fields stay empty, and text after a third backtick is ignored: "a`b" gives "a", "b",
    // "".
    for (int i = 0; i < 3; ++i) {
        const qsizetype tick = rest.indexOf(kTick);
        if (tick < 0) {
            fields[i] = rest;
            break;
        }
        fields[i] = rest.left(tick);
        rest = rest.mid(tick + 1);
    }
    return CommandFieldViews{fields[0], fields[1], fields[2]};
}

QString labelCommandKey(QStringView line)
{
    const CommandFieldViews f = commandFieldViews(line);
    // Case folding works letter by letter, so the folded parts joined are the folded whole,
    // and no letter folds to a backtick: the label's end stays where it was.
    QString key = f.label.toString();
    key += kTick;
    key += f.command;
    key = std::move(key).toCaseFolded();
    // A line "label`command" marked "user" reads as command "commanduser"; so the mark, and
    // any "user" the command ends in itself, is left out on both sides.
    const qsizetype commandStart = f.label.size() + 1;
    const QLatin1String user("user");
    // The loop stops at the command's start, so the label is never cut: "Go`Runuser" and "Go`Run"
    // both key as "go`run", and "Go`user" keys as "go`".
    while (key.size() - commandStart >= user.size() && QStringView(key).endsWith(user))
        key.chop(user.size());
    return key;
}

QString commandCandidate(
    const QString& raw, const QString& trimmed, CommandPass pass, MenuState& state, bool* holdsSeparator)
{
    if (holdsSeparator)
        *holdsSeparator = false;
    // The whole-line pass copies the trimmed line unchanged, with no field check.
    if (pass == CommandPass::WholeLine)
        return trimmed;
    const Fields f = lineFields(raw, trimmed, pass, state);
    if (!f)
        return QString();
    // A separator inside any field would shift the fields when the line is split again, so the
    // line is left out and the caller learns why through holdsSeparator.
    if (commandlisttext::holdsSeparator(f->label) || commandlisttext::holdsSeparator(f->command)
        || commandlisttext::holdsSeparator(f->category)) {
        if (holdsSeparator)
            *holdsSeparator = true;
        return QString();
    }
    return commandLine(f->label, f->command, f->category);
}

QString separatorLeftOutHead()
{
    return QStringLiteral("Left out, as a field of the command list cannot hold a backtick (`), which it reads as "
                          "the field's end");
}

}  // namespace scanrules
