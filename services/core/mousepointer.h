#pragma once

// The screen's mouse pointer: the hourglass while long work runs, the default again after.
namespace services {

void setHourglass(bool on);
void restoreDefaultPointer();

}  // namespace services
