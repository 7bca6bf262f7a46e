#pragma once

#include <QString>

// The main program's module of start-up and shared routines.
namespace modMain {

// How many characters of the text equal the character.
qint16 nCountChar(const QString& text, const QString& character);

}  // namespace modMain
