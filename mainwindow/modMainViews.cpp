/*
 * Sets the eight icon bars' alignment codes in giBarAlign by view mode and docks the main window's
 * bars by them. Each mode routine goes through runView, which stores the mode's name under
 * [ALIGNMENT], lets the mode fill the codes, then has the main window align its bars and show the
 * mode's name. AlignBarsOnStartup reads the stored name back and runs the same routine at start.
 * Custom mode reads each bar's code from its own setting, with a fixed table behind it.
 */
#include "mainwindow/modMainViews.h"

#include "mainwindow/frmMain.h"

#include "services/core/CMessageHandler.h"
#include "iconviews/IconBar.h"
#include "services/core/globals.h"
#include "services/modCC2Reg.h"
#include "services/core/modIniUtil.h"
#include "services/core/vbruntime.h"

#include <QString>

#include <array>

namespace modMain {
namespace {

const QString kSection = QStringLiteral("ALIGNMENT");
const QString kViewKey = QStringLiteral("VIEW");

// Custom codes for bars 0 to 7 when a bar's setting holds no number; bar 2 with nothing stored
// gets 1.
constexpr std::array<qint16, 8> kDefaultAlignment = {3, 3, 1, 1, 1, 0, 4, 4};

// Bars count from 0 and keys from 1: bar 0 reads "IconBar1", bar 7 "IconBar8".
QString customKey(qint16 iBar) { return QStringLiteral("IconBar") + QString::number(qint32(iBar) + 1); }

// Every view mode: remember it, set the eight codes, dock by them and show the mode.
template <typename SetCodes> void runView(const QString& sStored, const QString& sStatus, SetCodes setCodes)
{
    modIniUtil::WriteToIni(kViewKey, sStored, kSection);
    // The mode fills the codes even without a main window, so they are ready for it; only aligning
    // and showing the mode need the window.
    setCodes(frmMain::instance());
    if (frmMain* form = frmMain::instance()) {
        form->AlignBars(true);
        form->SetViewStatus(sStatus);
    }
}

}  // namespace

qint16 iGetDefaultCustomAlignment(qint16 iBar)
{
    const QString key = customKey(iBar);
    const QString stored = modIniUtil::sGetStringFromIni(key, QString(), kSection);
    // A stored number comes before the table, even when it does not fit: "70000" fails the 16-bit
    // conversion, is reported once, and gives 0, not the bar's default.
    if (!stored.isEmpty() && vb::isNumeric(stored)) {
        bool ok = false;
        const qint16 code = vb::toInt16(vb::toDouble(stored), &ok);
        if (ok)
            return code;
        msgHandler().ErrorHandler(plat::VbError(plat::vbErrOverflow),
            QStringLiteral("modMain.iGetDefaultCustomAlignment()"),
            QLatin1Char('[') + kSection + QStringLiteral("] ") + key + QStringLiteral(" = ") + stored);
        return 0;
    }
    // A bar outside 0 to 7 with nothing stored gets 0.
    if (iBar < 0 || iBar >= qint16(kDefaultAlignment.size()))
        return 0;
    return kDefaultAlignment[std::size_t(iBar)];
}

void SetIniCustomAlignment(qint16 iBar, qint16 iAlign)
{
    modIniUtil::WriteToIni(customKey(iBar), QString::number(iAlign), kSection);
}

void ShowLoadedIconBars()
{
    runView(QStringLiteral("LOADED"), QStringLiteral("Loaded"), [](const frmMain* form) {
        // Without the main window there are no bars to look at; the codes stay.
        if (!form)
            return;
        for (std::size_t i = 0; i < giBarAlign.size(); ++i) {
            const IconBar* bar = form->cc2IconBar[qsizetype(i)];
            // A bar with no buttons gets 0, as Hide All gives every bar; a bar with buttons whose
            // alignment is 0 gets 4, as Show All gives.
            if (bar->ButtonCount() == 0)
                giBarAlign[i] = 0;
            else if (bar->Alignment() == 0)
                giBarAlign[i] = 4;
        }
    });
}

void ShowAllIconBars()
{
    runView(QStringLiteral("ALL"), QStringLiteral("All"), [](const frmMain*) {
        for (qint16& code : giBarAlign)
            if (code == 0)
                code = 4;
    });
}

void HideAllIconBars()
{
    runView(QStringLiteral("HIDE"), QStringLiteral("Hide"), [](const frmMain*) { giBarAlign.fill(0); });
}

void GetAndSetCustomIconBarAlignment()
{
    runView(QStringLiteral("Custom"), QStringLiteral("Custom"), [](const frmMain*) {
        for (std::size_t i = 0; i < giBarAlign.size(); ++i)
            giBarAlign[i] = iGetDefaultCustomAlignment(qint16(i));
    });
}

void GetAndSetCC2IconBarAlignment()
{
    runView(QStringLiteral("CC2"), QStringLiteral("CC2"), [](const frmMain*) {
        // One read of the host's value serves all eight bars, so an unreadable value shows
        // one box for the whole change.
        bool bFailed = true;
        // bFailed starts true, so every bar gets 0 unless the read reports success.
        modCC2Reg::CIconBarRegRead operation;
        const QByteArray toolDir = modCC2Reg::GetToolDirByteArray(bFailed, &operation);
        for (std::size_t i = 0; i < giBarAlign.size(); ++i)
            giBarAlign[i] = bFailed ? qint16(0) : qint16(modCC2Reg::nIconBarAlignmentOf(toolDir, int(i)));
    });
}

}  // namespace modMain

namespace modFrmMain {

void AlignBarsOnStartup()
{
    // Upper-cased because the modes store "Custom" in mixed case; any other or empty value leaves
    // the codes as the set reader left them.
    const QString view
        = modIniUtil::sGetStringFromIni(QStringLiteral("View"), QString(), QStringLiteral("ALIGNMENT")).toUpper();
    if (view == QLatin1String("CUSTOM"))
        modMain::GetAndSetCustomIconBarAlignment();
    else if (view == QLatin1String("CC2"))
        modMain::GetAndSetCC2IconBarAlignment();
    else if (view == QLatin1String("ALL"))
        modMain::ShowAllIconBars();
    else if (view == QLatin1String("LOADED"))
        modMain::ShowLoadedIconBars();
    else if (view == QLatin1String("HIDE"))
        modMain::HideAllIconBars();
    else if (frmMain* form = frmMain::instance())
        // No view mode: the codes stay as the set reader left them.
        form->AlignBars(true);
}

}  // namespace modFrmMain
