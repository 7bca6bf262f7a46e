#pragma once

#include <QString>

// The characters of Word's SYMBOL fields. A field names a character by its code in a font
// ("SYMBOL 200 \f "Symbol""); a symbol font's codes are not the characters of any code
// page, so the code is turned into the Unicode character the font draws there.
namespace rtf {

// The text of a field instruction's SYMBOL field ("SYMBOL 200 \f "Symbol" \s 10", the
// code decimal or "0xC8"), with fieldFont the font the field itself is set in (used when
// the instruction names none). Null when the instruction is no SYMBOL field or names no
// character.
QString symbolFieldText(const QString& instruction, const QString& fieldFont);

}  // namespace rtf
