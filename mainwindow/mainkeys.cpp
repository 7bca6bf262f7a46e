/*
 * Maps a key code and shift state to a main-window command, trying the exact Ctrl+Alt letter
 * shortcuts first, then the exact Ctrl plus and minus keys, then the function keys. Any other
 * combination yields None.
 */
#include "mainwindow/mainkeys.h"

#include "services/core/vbkeys.h"

namespace mainkeys {

using namespace vbkeys;

Command command(int keyCode, int shift)
{
    constexpr int kCtrl = vbCtrlMask;
    constexpr int kCtrlAlt = vbCtrlMask | vbAltMask;
    // Exact equality: with Shift also held (Ctrl+Alt+Shift) no letter matches, and the key drops
    // through to the F-key switch. So Ctrl+Alt+Shift+F1 still gives HelpTopics.
    if (shift == kCtrlAlt) {
        switch (keyCode) {
        // Letter codes are offsets from vbKeyA, which assumes vbkeys numbers A to Z consecutively.
        case vbKeyA + ('C' - 'A'):
            return Command::CenterForm;
        case vbKeyA + ('R' - 'A'):
            return Command::EdgeRight;
        case vbKeyA + ('L' - 'A'):
            return Command::EdgeLeft;
        case vbKeyA + ('T' - 'A'):
            return Command::EdgeTop;
        case vbKeyA + ('B' - 'A'):
            return Command::EdgeBottom;
        case vbKeyA + ('I' - 'A'):
            return Command::IniFile;
        case vbKeyA + ('G' - 'A'):
            return Command::TodaysLog;
        default:
            break;
        }
    }
    // A Ctrl+Alt key that is not one of the letters above never reaches this test, because the
    // shift state is not exactly Ctrl.
    if (shift == kCtrl) {
        if (keyCode == vbKeyAdd)
            return Command::ZoomIcons;
        if (keyCode == vbKeySubtract)
            return Command::ShrinkIcons;
    }
    switch (keyCode) {
    case vbKeyF1:
        return Command::HelpTopics;
    case vbKeyF2:
        // Only Shift alone is refused. Shift with Ctrl or Alt on F2 still gives Alignment.
        return shift == vbShiftMask ? Command::None : Command::Alignment;
    case vbKeyF3:
        return Command::IconPropertiesBrief;
    case vbKeyF4:
        return Command::IconProperties;
    case vbKeyF5:
        return Command::CommandList;
    case vbKeyF6:
        return Command::ZoomPoolIcons;
    case vbKeyF7:
        return Command::MultiDeleteSet;
    case vbKeyF8:
        return Command::MultiDeletePool;
    case vbKeyF9:
        return Command::SwapIconBars;
    case vbKeyF10:
        return Command::SwapPullDown;
    case vbKeyF11:
        return Command::NumberOfButtons;
    case vbKeyF12:
        return Command::CountPoolPics;
    default:
        return Command::None;
    }
}

}  // namespace mainkeys
