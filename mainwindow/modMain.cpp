/*
 * Builds the Commands List help text from rows of key and description pairs laid out with tabs and
 * line ends. It shows that text in a modeless message window sized from the screen. A pointer to
 * the shown window is kept, so a second request brings it forward instead of opening another.
 */
#include "mainwindow/modMain.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/frmMessage.h"
#include "services/modMessage.h"
#include "services/core/vbruntime.h"

#include "platform/screen.h"

#include <QPointer>

namespace modMain {
namespace {

// The modeless Commands List this module showed, while it is open. Held by pointer, not
// found by its title: another window may carry the same title, and a title can change.
QPointer<frmMessage>& commandsListWindow()
{
    // QPointer turns null when the window is destroyed, so a closed and deleted list reads as
    // absent.
    static QPointer<frmMessage> window;
    return window;
}

// A zero or negative count gives an empty string.
QString repeat(const QString& s, qint16 count) { return count > 0 ? s.repeated(count) : QString(); }

// Forty em dashes and a line end.
QString separator() { return QString(40, QChar(0x2014)) + vb::vbCrLf; }

// One printed line with two columns. Only the left column has a tab count after its text; that
// count pads out to where the right column starts.
struct Row {
    const char* leftKey;
    qint16 leftKeyTabs;
    const char* leftText;
    qint16 leftTextTabs;
    const char* rightKey;
    qint16 rightKeyTabs;
    const char* rightText;
};

QString row(const Row& r)
{
    // For the left half: no tab before, leftTextTabs tabs after, no line end. For the right half:
    // one tab before, none after, one line end. For example, the F1 row gives "F1:", two tabs,
    // "Help", four tabs, then a tab, "F7:", two tabs, "Multi-Delete From IconBars" and a line end.
    return sFormatHelpLine(QLatin1String(r.leftKey), r.leftKeyTabs, QLatin1String(r.leftText), 0, r.leftTextTabs, 0)
        + sFormatHelpLine(QLatin1String(r.rightKey), r.rightKeyTabs, QLatin1String(r.rightText), 1, 0, 1);
}

}  // namespace

qint16 nCountChar(const QString& text, const QString& character)
{
    // Only a one-character needle is counted; an empty or longer one returns 0.
    if (character.size() != 1)
        return 0;
    // Capped at 32767 so the count fits in qint16.
    return qint16(qMin<qsizetype>(text.count(character.at(0)), 32767));
}

QString sFormatHelpLine(const QString& sKey, qint16 nTabsAfterKey, const QString& sText, qint16 nTabsBefore,
    qint16 nTabsAfter, qint16 nLineEnds)
{
    const QString tab = QStringLiteral("\t");
    return repeat(tab, nTabsBefore) + sKey + QLatin1Char(':') + repeat(tab, nTabsAfterKey) + sText
        + repeat(tab, nTabsAfter) + repeat(vb::vbCrLf, nLineEnds);
}

QString sCommandsListText()
{
    // The left-text tab counts vary (4, 2, 1) so that the right column lines up after left texts
    // of different lengths.
    static constexpr Row kFunctionKeys[] = {
        {"F1", 2, "Help", 4, "F7", 2, "Multi-Delete From IconBars"},
        {"F2", 2, "IconBar Alignment", 2, "F8", 2, "Muti-Delete From Pool"},
        {"F3", 2, "Icon Properties - Brief", 2, "F9", 2, "Swap IconBars"},
        {"F4", 2, "Icon Properties - Verbose", 1, "F10", 2, "Swap Pull-Down Menus"},
        {"F5", 2, "Command Line List", 2, "F11", 2, "IconBars Icons Count"},
        {"F6", 2, "Zoom Pool Icons", 2, "F12", 2, "Pool Icons Count"},
    };
    QString s;
    for (const Row& r : kFunctionKeys)
        s += row(r);
    s += separator();
    s += row({"Plus", 2, "Zoom Icons", 3, "Minus", 2, "Shrink Icons"});
    s += separator();
    s += row({"Right-Clk Pic", 1, "Icon Properties & Remove", 1, "Dbl-Clk App", 1, "Reload Menu Set or Pool"});
    s += separator();
    s += row({"Ctrl+Alt+L", 1, "Move Form - Left", 2, "Ctrl+Alt+T", 1, "Move Form - Top"});
    s += row({"Ctrl+Alt+R", 1, "Move Form - Right", 2, "Ctrl+Alt+B", 1, "Move Form - Bottom"});
    // Seven leading tabs put this lone entry in the right-hand column.
    s += sFormatHelpLine(QStringLiteral("Ctrl+Alt+C"), 1, QStringLiteral("Center Form"), 7, 0, 1);
    s += separator();
    s += row({"Ctrl+Alt+I", 1, "Load INI file", 3, "Ctrl+Alt+G", 1, "Load Log file"});
    s += separator();
    s += QStringLiteral("Drag-n-Drop with Shift key to copy a button image only from one button to another")
        + vb::vbCrLf;
    s += QStringLiteral("Drag-n-Drop with Alt key to copy button text only from one button to another") + vb::vbCrLf;
    s += separator();
    s += QStringLiteral("Right-Click many objects to get a context menu") + vb::vbCrLf;
    s += separator();
    s += QStringLiteral("Delete permanently removes a command from the Command List") + vb::vbCrLf;
    // The final line has no line end.
    s += QStringLiteral("Ctrl+X temporarily removes a command from the Command List");
    return s;
}

void ShowHelp(qint16 nShowStyle)
{
    // One Commands List at a time: an open one comes forward instead.
    if (frmMessage* open = commandsListWindow(); open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }

    const QString caption = services::appInfo().title + QStringLiteral(" Commands List");
    const QRect screen = plat::screenGeometry();
    bool heightOk = true;
    bool widthOk = true;
    // Screen pixels are converted to twips. The height is two thirds of the screen and the width
    // 4.5/7 of it. For a 1920×1080 screen at 15 twips per pixel, that is 10800 twips high and
    // about 18514 wide.
    const qint32 height = vb::toInt32(double(screen.height()) * double(plat::twipsPerPixelY()) / 3 * 2, &heightOk);
    const qint32 width = vb::toInt32(double(screen.width()) * double(plat::twipsPerPixelX()) / 7 * 4.5, &widthOk);
    // An overflow is reported, and the dimension that failed is passed as 0.
    if (!heightOk || !widthOk)
        msgHandler().ErrorHandler(plat::VbError(plat::vbErrOverflow), QStringLiteral("modMain.ShowHelp"));
    frmMessage* shown = modMessage::MessageForm(sCommandsListText(), caption, 3, true, true, true, QString(),
        heightOk ? height : 0, widthOk ? width : 0, nShowStyle);
    // The pointer changes only when a window came back, so a failed show leaves the earlier one
    // tracked.
    if (shown)
        commandsListWindow() = shown;
}

}  // namespace modMain
