#pragma once

// The main window's shortcut keys as a plain table: a key code and shift state (vbkeys)
// in, the command out. The window's key preview looks keys up here and runs the command;
// the key itself always goes on to the control that has the focus.
namespace mainkeys {

enum class Command {
    None,
    CenterForm,
    EdgeRight,
    EdgeLeft,
    EdgeTop,
    EdgeBottom,
    IniFile,
    TodaysLog,
    ZoomIcons,
    ShrinkIcons,
    HelpTopics,
    Alignment,
    IconPropertiesBrief,
    IconProperties,
    CommandList,
    ZoomPoolIcons,
    MultiDeleteSet,
    MultiDeletePool,
    SwapIconBars,
    SwapPullDown,
    NumberOfButtons,
    CountPoolPics,
};

// Ctrl+Alt and Ctrl mean exactly those states (6 and 2); the F-keys take any state, but
// Shift alone on F2 belongs to the command boxes' popup editor.
Command command(int keyCode, int shift);

}  // namespace mainkeys
