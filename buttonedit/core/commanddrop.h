#pragma once

#include "buttonedit/core/commandrow.h"

#include <QString>

// What a grid row dropped on the Button Info panel makes of the panel's three boxes. The
// panel applies the result box by box, and the boxes' own change handlers store it; this
// never touches a tag.
namespace commanddrop {

// How a dropped text joins a box ([CMDBLDR] CB_Overwrite): 0 Append, 1 Overwrite, 2 Prepend.
enum class Mode { Append = 0, Overwrite = 1, Prepend = 2 };

// Where the row landed: one of the three boxes, or anywhere else on the panel (the whole
// button).
enum class Target { Command, Command2, Tooltip, WholeButton };

struct Boxes {
    QString command;  // txtCommand: the whole command, or its left-click part in split mode
    QString command2;  // txtCommand2: the right-click part (shown in split mode only)
    QString tooltip;  // txtTooltip
    bool operator==(const Boxes&) const = default;
};

struct Settings {
    Mode mode = Mode::Append;
    bool split = false;  // gbSplitCommandLines
    bool dragCategory = false;  // "Drag Category" ticked
    // [CMDBLDR] MNCDir: the host's folder of right-click menu files ("System").
    QString mncDir = QStringLiteral("System");
    // The host folder, which the command's right-click part never names.
    QString hostFolder;
};

// The mode from its stored number; anything unknown appends.
Mode modeFromNumber(int n);

// Box text joined with new text by the mode, trimmed of spaces as a whole.
QString join(const QString& box, const QString& text, Mode mode);

// The boxes after the row is dropped on the target; the boxes as they are for a row the
// drop refuses.
Boxes dropRow(const commandrow::Row& row, Target target, const Settings& settings, const Boxes& now);

// A right-click menu row that lands anywhere but in a box by the drop mode sets the
// command's right-click part: the part its braces hold is replaced and its left-click part
// kept. A command whose parts would not join back into it (modFrmMain::bSplitsBack:
// "{|CMENU System\Draw.mnc;}PATH;RIVER{}x" would keep "x" alone) has no such part to
// replace without losing some of its text: the row is refused, and this is what its box
// says; empty for a drop that is taken.
QString refusal(const commandrow::Row& row, Target target, const Settings& settings, const Boxes& now);
QString refusalTitle();

}  // namespace commanddrop
