#pragma once

#include <QString>

// The part of the main program's start-up module that the picker's delete guard needs.
namespace modMain {

// True when the path names the host menu file of a registered host application, in any
// spelling of it (letter case, separators, a link, another drive).
bool bIsCC2MnuFile(const QString& sPath);

}  // namespace modMain
