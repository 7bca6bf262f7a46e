#pragma once

namespace setwriter {
class SetBars;
}

namespace modFrmMain {

// Warns (once, naming each bar) when a bar holds more buttons than a saved set keeps;
// True when the warning was shown.
bool bWarnIfIconBarsFull(const setwriter::SetBars& bars);

}  // namespace modFrmMain
