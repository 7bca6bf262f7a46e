#pragma once

#include <QString>

// The part of the main program's start-up module that guards the files the program and
// the host cannot do without.
namespace modMain {

// True when the path names the host menu file of a registered host application, in any
// spelling of it (letter case, separators, a link, another drive).
bool bIsCC2MnuFile(const QString& sPath);

// True when the path names one of the program's generated picture lists, in any spelling:
// the list of all pictures ([POOLS] CustomPoolDir & "\" & [PICS] AllPics) and the library
// picture list ([POOLS] DLLPool), in those places and in the default pool folder, where
// the scans write them. A setting without a drive is below the program folder; an empty
// setting protects nothing.
bool isProtectedList(const QString& sFilePath);

}  // namespace modMain
