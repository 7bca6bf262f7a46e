#pragma once

#include <QString>

// What the icon properties views read of the Button Info panel: its boxes as they stand
// (the views show what the panel shows, not the item behind it) and its split mode.
struct IconPanelFields {
    QString position;
    QString icon;
    QString tooltip;
    // The command box; in split mode it holds the left-click part.
    QString command;
    // The right-click box, read only in split mode.
    QString rightClick;
    bool split = false;
    QString key;
    QString idx;
    QString tag;
};

namespace iconprops {

// The item's whole command: the join of both boxes in split mode, else the command box.
QString sItemCommand(const IconPanelFields& f);
// The line the item makes in a host file: "#204,ARC:[Arc]|AR;" for a bar button,
// "_ARC:[Arc]|AR;" for a pool picture, which has no position.
QString sRebuiltMenuLine(const IconPanelFields& f);

}  // namespace iconprops
