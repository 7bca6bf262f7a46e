#include "services/sysmetrics.h"

#include <QApplication>
#include <QStyle>

namespace services {
namespace {

// Without a widget application (a console tool, an early error) the sizes of a classic
// desktop theme stand in.
int styleMetric(QStyle::PixelMetric metric, int fallback)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return fallback;
    const int v = QApplication::style()->pixelMetric(metric);
    return v > 0 ? v : fallback;
}

}  // namespace

int systemMetric(SystemMetric metric)
{
    switch (metric) {
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CYCAPTION:
        return styleMetric(QStyle::PM_TitleBarHeight, 19);
    case SM_CXHTHUMB:
        return styleMetric(QStyle::PM_ScrollBarExtent, 17);
    case SM_CXFRAME:
    case SM_CYFRAME:
        return styleMetric(QStyle::PM_MdiSubWindowFrameWidth, 4);
    }
    return 0;
}

}  // namespace services
