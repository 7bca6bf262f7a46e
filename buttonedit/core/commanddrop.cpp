/*
 * Turns a dragged grid row into new contents for the panel's command, right-click and tooltip
 * boxes, returning an edited copy of the boxes. dropRow dispatches on the row's kind: command rows
 * join boxes by the drop mode, modifier rows go before or after a box's text, and menu-file rows
 * join a box or replace the command's right-click part. refusal runs the same test as
 * dropMenuFile, so the panel can explain a drop that changed nothing.
 */
#include "buttonedit/core/commanddrop.h"

#include "buttonedit/core/commandparts.h"
#include "services/core/modUtil_2.h"
#include "services/core/vbruntime.h"

namespace commanddrop {

namespace {

using commandrow::Kind;
using commandrow::Row;

QString menuReference(const Settings& s, const QString& file)
{
    // With the default mncDir and file "Doors.mnc" this gives "|CMENU System\Doors.mnc".
    return QStringLiteral("|CMENU ") + s.mncDir + QLatin1Char('\\') + file;
}

Boxes dropCommand(const Row& row, Target target, const Settings& s, Boxes b)
{
    const QString& command = row.command;
    QString tooltip = row.tooltip;
    // The category goes before the tooltip only when it is not blank after trimming: category
    // "Walls" with tooltip "Line" gives "Walls: Line".
    if (s.dragCategory && !vb::trim(row.category).isEmpty())
        tooltip = row.category + QStringLiteral(": ") + tooltip;
    // In split mode each part of the command goes to its own box; otherwise the whole command is
    // the left text and there is no right text.
    const QString left = s.split ? modFrmMain::sGetLeftClickCommandPart(command) : command;
    const QString right = s.split ? modFrmMain::sGetRightClickCommandPart(command, s.hostFolder) : QString();
    switch (target) {
    case Target::Command2:
        b.command2 = join(b.command2, s.split ? right : command, s.mode);
        break;
    case Target::Command:
        b.command = join(b.command, left, s.mode);
        break;
    case Target::Tooltip:
        b.tooltip = join(b.tooltip, tooltip, s.mode);
        break;
    case Target::WholeButton:
        b.command = join(b.command, left, s.mode);
        // Out of split mode the right-click box is hidden and its change handler would store
        // its stale text into the command: it is only emptied, by Overwrite.
        if (s.split)
            b.command2 = join(b.command2, right, s.mode);
        else if (s.mode == Mode::Overwrite)
            b.command2.clear();
        b.tooltip = join(b.tooltip, tooltip, s.mode);
        break;
    }
    return b;
}

Boxes dropModifier(const Row& row, Target target, Boxes b)
{
    QString& box = target == Target::Command2 ? b.command2 : b.command;
    // FIRST puts the modifier straight before the box text with no blank; anything else goes after
    // one blank.
    if (row.position.toUpper() == QLatin1String("FIRST"))
        box = vb::trim(row.modifier + box);
    else
        box = vb::trim(box + QLatin1Char(' ') + row.modifier);
    return b;
}

// Whether a right-click menu row dropped on the target goes into a box by the drop mode;
// else it sets the command's right-click part.
bool joinsABox(Target target, const Settings& s)
{
    return target == Target::Command2 || (target == Target::Command && s.split);
}

// The command whose right-click part the row sets.
QString commandOfBoxes(const Settings& s, const Boxes& b)
{
    // Out of split mode the right-click box is hidden and may still hold an earlier item's
    // part; the command box alone is the command then.
    return s.split ? modFrmMain::JoinCommandParts(b.command, b.command2, s.hostFolder) : b.command;
}

bool keepsNoPartApart(const Row& row, Target target, const Settings& s, const Boxes& b)
{
    return row.kind == Kind::MenuFile && !joinsABox(target, s)
        && !modFrmMain::bSplitsBack(commandOfBoxes(s, b), s.hostFolder);
}

Boxes dropMenuFile(const Row& row, Target target, const Settings& s, Boxes b)
{
    // Dropped on the right-click box, the reference joins that box and also becomes the command
    // when the command box is empty.
    if (target == Target::Command2) {
        const QString ref = menuReference(s, row.menuFile);
        b.command2 = join(b.command2, ref, s.mode);
        if (b.command.isEmpty())
            b.command = ref;
        return b;
    }
    if (joinsABox(target, s)) {
        b.command = join(b.command, menuReference(s, row.menuFile), s.mode);
        return b;
    }
    if (keepsNoPartApart(row, target, s, b))
        return b;
    const QString c = commandOfBoxes(s, b);
    // When the text modUtil_2::sGetTextAfterDelimiterFromLeft gives for a blank delimiter contains
    // "SYSTEM" in capitals, the row's listed folder is used in place of mncDir.
    const bool namesSystem
        = modUtil_2::sGetTextAfterDelimiterFromLeft(c, QStringLiteral(" ")).contains(QLatin1String("SYSTEM"));
    const QString ref
        = namesSystem ? QStringLiteral("|CMENU ") + row.folder + row.menuFile : menuReference(s, row.menuFile);
    const QString rest
        = c.contains(QLatin1Char('{')) ? modUtil_2::sGetTextAfterDelimiterFromRight(c, QStringLiteral("}")) : c;
    // With ref "|CMENU System\Doors.mnc" and rest "PATH" this makes "{|CMENU
    // System\Doors.mnc;}PATH".
    const QString made = QLatin1Char('{') + ref + QStringLiteral(";}") + rest;
    // In split mode the made command is split again, so each box gets its own part and the right
    // part loses the host folder prefix.
    if (s.split) {
        b.command2 = modFrmMain::sGetRightClickCommandPart(made, s.hostFolder);
        b.command = modFrmMain::sGetLeftClickCommandPart(made);
    } else {
        b.command = made;
    }
    return b;
}

}  // namespace

Mode modeFromNumber(int n)
{
    // 0 and any number other than 1 or 2 fall to Append.
    switch (n) {
    case 1:
        return Mode::Overwrite;
    case 2:
        return Mode::Prepend;
    default:
        return Mode::Append;
    }
}

QString join(const QString& box, const QString& text, Mode mode)
{
    // Box "A" and text "B" give "A B" for Append, "B A" for Prepend and "B" for Overwrite. An
    // empty box gives "B" once the outer blank is trimmed.
    switch (mode) {
    case Mode::Overwrite:
        return vb::trim(text);
    case Mode::Prepend:
        return vb::trim(text + QLatin1Char(' ') + box);
    case Mode::Append:
        break;
    }
    return vb::trim(box + QLatin1Char(' ') + text);
}

QString refusal(const commandrow::Row& row, Target target, const Settings& settings, const Boxes& now)
{
    if (!keepsNoPartApart(row, target, settings, now))
        return QString();
    return QStringLiteral("The right-click menu ") + row.menuFile
        + QStringLiteral(" was not set: this command's braces do not hold its right-click part alone, and setting "
                         "it would lose some of the command. Edit the command in the Command box instead.");
}

QString refusalTitle() { return QStringLiteral("Right-Click Menu"); }

Boxes dropRow(const commandrow::Row& row, Target target, const Settings& settings, const Boxes& now)
{
    switch (row.kind) {
    case Kind::Command:
        return dropCommand(row, target, settings, now);
    case Kind::Modifier:
        return dropModifier(row, target, now);
    case Kind::MenuFile:
        return dropMenuFile(row, target, settings, now);
    }
    return now;
}

}  // namespace commanddrop
