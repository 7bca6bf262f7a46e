// Compiled into every program that links the widget services (not into the library, where
// nothing would pull it in): the real message box is installed before main runs, so a
// program never ends up with the widget-free answer by how its libraries were linked.
#include "services/modPrompt.h"

namespace {

[[maybe_unused]] const bool kMessageBoxInstalled = (modPrompt::installMessageBox(), true);

}  // namespace
