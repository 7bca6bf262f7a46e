#pragma once

// The few system metrics the placement and view code measures with, in pixels, under the
// numbers the host's layout rules name them by. Where the widget style knows a size (title
// bar, sizing frame, scroll bar) it answers; the one-pixel window border has no style
// equivalent and keeps the host's fixed value.
namespace services {

enum SystemMetric : int {
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CYCAPTION = 4,
    SM_CXHTHUMB = 10,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
};

// The metric in pixels; 0 for a number not listed above.
int systemMetric(SystemMetric metric);

}  // namespace services
