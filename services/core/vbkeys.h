#pragma once

#include <Qt>

class QKeyEvent;

// Key handlers are written with the host's key codes and shift states, so their numbers
// (F-keys 112-123, keypad 96-111, Delete 46) read as the rules state them. This is the
// one place that turns Qt's keys into those codes.
namespace vbkeys {

enum KeyCode : int {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyClear = 12,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyCapital = 20,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyPrint = 42,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKey0 = 48,  // ... vbKey9 = 57
    vbKeyA = 65,  // ... vbKeyZ = 90
    vbKeyNumpad0 = 96,  // ... vbKeyNumpad9 = 105
    vbKeyMultiply = 106,
    vbKeyAdd = 107,
    vbKeySeparator = 108,
    vbKeySubtract = 109,
    vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112,  // ... vbKeyF16 = 127
    vbKeyF2 = 113,
    vbKeyF3 = 114,
    vbKeyF4 = 115,
    vbKeyF5 = 116,
    vbKeyF6 = 117,
    vbKeyF7 = 118,
    vbKeyF8 = 119,
    vbKeyF9 = 120,
    vbKeyF10 = 121,
    vbKeyF11 = 122,
    vbKeyF12 = 123,
    vbKeyNumlock = 144,
    vbKeyScroll = 145,
};

enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The key code of a Qt key (with Qt::KeypadModifier telling keypad keys apart), on a
// US keyboard layout; 0 for a key without one.
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int keyCode(const QKeyEvent& event);

// Shift 1, Ctrl 2, Alt 4, added together; AltGr (Qt's group switch) counts as Ctrl+Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

// The Qt key and modifiers that produce a key code and shift state, for tests that type
// what the rules name ("Ctrl+Alt+I" is keyCode 73 with shift 6).
Qt::Key qtKey(int keyCode);
Qt::KeyboardModifiers qtModifiers(int shift, int keyCode = 0);

}  // namespace vbkeys
