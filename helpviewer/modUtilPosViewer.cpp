/*
 * Adds the viewer's placement steps to modUtilPos: restoring a window from its POSITION entries or
 * centring and recording it, clamping a normal window into the screen area beside the task bar,
 * and computing a side border width. All positions are in twips, converted from pixels with the
 * platform's twips per pixel.
 */
#include "helpviewer/modUtilPosViewer.h"

#include "services/core/CMessageHandler.h"
#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"
#include "services/modUtilPos.h"
#include "services/placewatch.h"
#include "services/sysmetrics.h"

#include "platform/screen.h"

#include <QWidget>

#include <memory>

namespace modUtilPos {

void RestoreOrSaveFormPosition(QWidget& form, const QString& sName)
{
    const QString name = sName.isEmpty() ? form.objectName() : sName;
    bool ok = false;
    const double width = vb::toDouble(
        modIniUtil::sGetStringFromIni(name + QStringLiteral("Width"), QStringLiteral("0"), QStringLiteral("POSITION")),
        &ok);
    // A missing or unparsable width reads as 0 and counts as never saved, so the window is centred
    // and saved instead.
    if (ok && width != 0.0) {
        if (const plat::Status s = GetFormPosition(form, name, true); !s)
            msgHandler().ErrorHandler(s.error(), QStringLiteral("modUtilPos.RestoreOrSaveFormPosition"));
        return;
    }
    // Saved at once, and again each time the centring is made again as the window is shown
    // and framed: what is stored is where the window opens, at the size it opens at. A
    // settings file that refused the first save is not asked again: one box for the opening.
    auto refused = std::make_shared<bool>(false);
    placewatch::placeWhenShown(form, [&form, name, refused] {
        centreInWorkAreaNow(form, false, false, false, false);
        if (*refused)
            return;
        // The write operation records whether the settings file put up a box during the save, and
        // that is read right after.
        const modIniUtil::CIniWrite operation;
        SaveFormPosition(form, name);
        *refused = operation.bBoxShown();
    });
}

void PositionFormWithinScreen(QWidget& form)
{
    if (formWindowState(form) != vbNormal)
        return;
    qint32 barWidth = 0;
    qint32 barHeight = 0;
    const qint16 edge = eGetPositionOfTaskBar(barWidth, barHeight);
    // A bar reported with zero width or height gives no margin on any edge.
    const bool hasBar = barWidth > 0 && barHeight > 0;
    const qint32 marginLeft = hasBar && edge == edgeLeft ? barWidth : 0;
    const qint32 marginRight = hasBar && edge == edgeRight ? barWidth : 0;
    const qint32 marginTop = hasBar && edge == edgeTop ? barHeight : 0;
    const qint32 marginBottom = hasBar && edge == edgeBottom ? barHeight : 0;

    const QRect screen = plat::screenGeometry();
    // Screen size is converted to twips to compare with formRect, e.g. 1920 pixels at 15 twips per
    // pixel gives 28800.
    const double screenWidth = screen.width() * double(plat::twipsPerPixelX());
    const double screenHeight = screen.height() * double(plat::twipsPerPixelY());
    const TwipsRect r = formRect(form);
    double left = r.left;
    double top = r.top;
    if (left < marginLeft)
        left = marginLeft;
    if (top < marginTop)
        top = marginTop;
    // The right and bottom clamps run after the left and top ones and win. A 30000-wide window on
    // a 28800-twip screen with no bar ends at left -1200.
    if (left + r.width > screenWidth - marginRight)
        left = screenWidth - r.width - marginRight;
    if (top + r.height > screenHeight - marginBottom)
        top = screenHeight - r.height - marginBottom;
    if (left != r.left || top != r.top)
        moveForm(form, left, top);
}

qint32 nGetWindowBorderWidth()
{
    using namespace services;
    const double tpp = double(plat::twipsPerPixelX());
    // E.g. 15 twips per pixel with a border of 1 and a frame of 4 pixels gives 75.
    return qint32(vb::roundHalfEven(tpp * systemMetric(SM_CXBORDER) + tpp * systemMetric(SM_CXFRAME)));
}

}  // namespace modUtilPos
