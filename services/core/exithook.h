#pragma once

#include <functional>

// The one way the program ends: at once, with no further events and no other object's
// termination. Tests replace it with a hook that records the call and returns, so code
// after a call to endProcess must still leave things consistent.
namespace services {

void endProcess(int exitCode = 0);
void setEndProcessHook(std::function<void(int)> hook);

}  // namespace services
