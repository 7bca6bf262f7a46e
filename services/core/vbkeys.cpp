/*
 * Translates between Qt key values and the host's key codes and shift states, in both directions.
 * Digits, letters and F-keys follow by offset from their first code. Every other key comes from
 * one table that both directions search. The keypad modifier decides which digits and operators
 * take the keypad codes.
 */
#include "services/core/vbkeys.h"

#include <QKeyEvent>

namespace vbkeys {
namespace {

// Several rows of the table may share a host code, as the two characters of one key do, so the
// table maps many keys to one code.
struct Pair {
    int qt;
    int vb;
};

// Keys whose code does not follow from a plain letter or digit.
constexpr Pair kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},
    {Qt::Key_Tab, vbKeyTab},
    {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Clear, vbKeyClear},
    {Qt::Key_Return, vbKeyReturn},
    {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift},
    {Qt::Key_Control, vbKeyControl},
    {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause},
    {Qt::Key_CapsLock, vbKeyCapital},
    {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp},
    {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd},
    {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Print, vbKeyPrint},
    {Qt::Key_Insert, vbKeyInsert},
    {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_NumLock, vbKeyNumlock},
    {Qt::Key_ScrollLock, vbKeyScroll},
    // Punctuation: the code of the key that carries the character on a US layout.
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    // Shifted digits.
    {Qt::Key_Exclam, vbKey0 + 1},
    {Qt::Key_At, vbKey0 + 2},
    {Qt::Key_NumberSign, vbKey0 + 3},
    {Qt::Key_Dollar, vbKey0 + 4},
    {Qt::Key_Percent, vbKey0 + 5},
    {Qt::Key_AsciiCircum, vbKey0 + 6},
    {Qt::Key_Ampersand, vbKey0 + 7},
    {Qt::Key_Asterisk, vbKey0 + 8},
    {Qt::Key_ParenLeft, vbKey0 + 9},
    {Qt::Key_ParenRight, vbKey0},
};

}  // namespace

int keyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The keypad is checked first because Qt gives keypad digits and operators the same key values
    // as the main keyboard; with the modifier, Key_5 gives 96 + 5 = 101 instead of 53.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return vbKeyNumpad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return vbKeyMultiply;
        case Qt::Key_Plus:
            return vbKeyAdd;
        case Qt::Key_Minus:
            return vbKeySubtract;
        case Qt::Key_Period:
        // A keypad comma, as some layouts put on the decimal key, also reads as the decimal key.
        case Qt::Key_Comma:
            return vbKeyDecimal;
        case Qt::Key_Slash:
            return vbKeyDivide;
        default:
            break;
        }
    }
    // Keypad keys not listed above, such as keypad Enter, fall through to the ordinary mapping.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vbKey0 + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vbKeyA + (qtKey - Qt::Key_A);
    // Sixteen F-keys: Key_F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    for (const Pair& p : kKeys)
        if (p.qt == qtKey)
            return p.vb;
    // 0 when no range and no row matches.
    return 0;
}

int keyCode(const QKeyEvent& event) { return keyCode(event.key(), event.modifiers()); }

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // The masks add up: Shift with AltGr gives 1 | 2 | 4 = 7.
    int s = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        s |= vbShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        s |= vbCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        s |= vbAltMask;
    // AltGr is Ctrl+Alt to the host's key handlers, as Windows reports it; on X11 and Wayland
    // it arrives as the group switch.
    if (modifiers.testFlag(Qt::GroupSwitchModifier))
        s |= vbCtrlMask | vbAltMask;
    return s;
}

Qt::Key qtKey(int code)
{
    // The reverse lookup tests the keypad codes first, so 101 gives Key_5; qtModifiers adds the
    // keypad flag for it, and keyCode then gives 101 back.
    if (code >= vbKeyNumpad0 && code <= vbKeyNumpad0 + 9)
        return Qt::Key(Qt::Key_0 + (code - vbKeyNumpad0));
    switch (code) {
    case vbKeyMultiply:
        return Qt::Key_Asterisk;
    case vbKeyAdd:
        return Qt::Key_Plus;
    case vbKeySubtract:
        return Qt::Key_Minus;
    case vbKeyDecimal:
        return Qt::Key_Period;
    case vbKeyDivide:
        return Qt::Key_Slash;
    default:
        break;
    }
    // Ranges are tested before the table, so 49 gives Key_1 and the shifted-digit rows are never
    // reached here.
    if (code >= vbKey0 && code <= vbKey0 + 9)
        return Qt::Key(Qt::Key_0 + (code - vbKey0));
    if (code >= vbKeyA && code <= vbKeyA + 25)
        return Qt::Key(Qt::Key_A + (code - vbKeyA));
    if (code >= vbKeyF1 && code <= vbKeyF1 + 15)
        return Qt::Key(Qt::Key_F1 + (code - vbKeyF1));
    // The first row with the code wins: 186 gives Key_Semicolon, not Key_Colon, and 13 gives
    // Key_Return.
    for (const Pair& p : kKeys)
        if (p.vb == code)
            return Qt::Key(p.qt);
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiers(int shift, int code)
{
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask)
        m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask)
        m |= Qt::ControlModifier;
    if (shift & vbAltMask)
        m |= Qt::AltModifier;
    // Codes 96 to 111, the keypad digits and operators, get the keypad flag whatever the shift
    // state.
    if (code >= vbKeyNumpad0 && code <= vbKeyDivide)
        m |= Qt::KeypadModifier;
    return m;
}

}  // namespace vbkeys
