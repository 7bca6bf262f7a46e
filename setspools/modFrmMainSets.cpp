#include "setspools/setreader.h"

#include "setspools/SetsWindow.h"
#include "setspools/core/MenuFile.h"

#include "files/DirFrame.h"
#include "files/frmDir.h"
#include "iconviews/IconBarModel.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modCC2Reg.h"
#include "services/modPrompt.h"

#include "platform/screen.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace modFrmMain {
namespace {

const QString kTitle = QStringLiteral("Get Number of IconBars");
const QString kLocation = QStringLiteral("modFrmMain.iGetNumberOfIconBars");

// Shrink and Zoom stop where the buttons would be too small to tell apart or would crowd a
// bar off the screen.
constexpr qint32 kLeastButtonPixels = 8;
constexpr qint32 kMostButtonPixels = 64;

qint16 failed()
{
    giNumIconBars = -1;
    return -1;
}

// A size of bar 0's buttons one pixel smaller or larger, in pixels as stored.
QString steppedPixels(qint32 twips, float twipsPerPixel, int pixels)
{
    const double now = std::round(double(twips) / double(twipsPerPixel));
    return QString::number(std::clamp(now + pixels, double(kLeastButtonPixels), double(kMostButtonPixels)), 'g', 15);
}

}  // namespace

qint16 iGetNumberOfIconBars(SetsWindow& window, qint16 Index)
{
    const QString path = Index == 52 ? gsCustomSetFile : setreader::slotFile(Index);
    if (path.endsWith(QLatin1Char('\\'))) {
        msgHandler().MessageAndLog(
            QStringLiteral("Invalid FileName: ") + path + QStringLiteral(" !"), modPrompt::vbCritical, kTitle);
        return failed();
    }
    if (path.isEmpty()) {
        msgHandler().MessageAndLog(QStringLiteral("Blank Path And FileName!"), modPrompt::vbCritical, kTitle);
        return failed();
    }

    giBarAlign.fill(0);
    giNumIconBars = 0;
    const bool custom
        = modIniUtil::sGetStringFromIni(QStringLiteral("View"), QString(), QStringLiteral("ALIGNMENT")).toUpper()
        == QLatin1String("CUSTOM");
    const plat::Result<menufile::MenuFile> file = menufile::readMenuFile(path);
    if (!file) {
        const int err = file.error().number();
        if (err == plat::vbErrFileNotFound || err == plat::vbErrPathNotFound) {
            msgHandler().ErrorHandlerLog(
                file.error(), kLocation, QStringLiteral("sMnuPath=[") + path + QLatin1Char(']'));
            msgHandler().Message((err == plat::vbErrFileNotFound ? QStringLiteral("File ") : QStringLiteral("Path "))
                    + path + QStringLiteral(" not found!"),
                modPrompt::vbCritical, kTitle);
        } else {
            msgHandler().ErrorHandler(file.error(), kLocation);
        }
        return failed();
    }

    // A bar's custom code is a setting; it is read once per bar, not once per line.
    std::array<bool, 8> asked{};
    for (const QString& line : file.value().buttonLines) {
        const menufile::ButtonLine cut = menufile::cutButtonLine(line);
        // A line with no position at all is skipped as the reader skips it; only a position
        // that is text refuses the file.
        if (cut.fault == menufile::ButtonFault::NotANumber) {
            msgHandler().ErrorHandler(plat::VbError(plat::vbErrTypeMismatch), kLocation,
                QStringLiteral("sMnuPath=[") + path + QStringLiteral("] ") + line);
            return failed();
        }
        // The reader skips the lines that give no sound bar or position; so does the count.
        if (custom && cut.usable() && !asked[std::size_t(cut.bar)]) {
            asked[std::size_t(cut.bar)] = true;
            giBarAlign[std::size_t(cut.bar)] = window.customAlignment(qint16(cut.bar));
        }
    }
    if (!custom) {
        // One read of the host's docking serves the eight bars, and so one box at most.
        bool bFailed = true;
        modCC2Reg::CIconBarRegRead operation;
        const QByteArray toolDir = modCC2Reg::GetToolDirByteArray(bFailed, &operation);
        for (std::size_t b = 0; b < giBarAlign.size(); ++b)
            giBarAlign[b] = bFailed ? qint16(0) : qint16(modCC2Reg::nIconBarAlignmentOf(toolDir, int(b)));
    }
    giNumIconBars = qint16(std::count_if(giBarAlign.begin(), giBarAlign.end(), [](qint16 c) { return c != 0; }));
    return giNumIconBars;
}

void ChangeIconSize(SetsWindow& window, int pixels)
{
    const IconBarModel& bar0 = window.iconBar(0);
    const QString width = steppedPixels(bar0.ButtonWidth(), plat::twipsPerPixelX(), pixels);
    const QString height = steppedPixels(bar0.ButtonHeight(), plat::twipsPerPixelY(), pixels);
    {
        modIniUtil::CIniWrite operation;
        modIniUtil::WriteToIni(QStringLiteral("ButtonWidth"), width, QStringLiteral("SETS"));
        modIniUtil::WriteToIni(QStringLiteral("ButtonHeight"), height, QStringLiteral("SETS"));
    }
    if (giCurSet == 51)
        return;

    // The buttons take the new size where they stand: reading the set's file again would
    // lose, without a word, what the bars hold unsaved (an edited tooltip, dropped buttons, a
    // merged set) with their Changed marks, so Exit would no longer ask. A picture is drawn
    // at its own size in a button of any size. The size comes back from the settings as the
    // reader takes it, so the bars agree with what the docking reads even if the write failed.
    const qint32 widthTwips = setreader::storedButtonTwips(QStringLiteral("ButtonWidth"), plat::twipsPerPixelX());
    const qint32 heightTwips = setreader::storedButtonTwips(QStringLiteral("ButtonHeight"), plat::twipsPerPixelY());
    for (int b = 0; b < 8; ++b)
        window.iconBar(b).ResizeButtons(widthTwips, heightTwips);
    window.alignBars();
}

void DeleteMnuFile(const QString& sFile, const QString& sCaption, const QString& sMask)
{
    // Only one picker at a time.
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* w : all) {
        if (qobject_cast<frmDir*>(w)) {
            w->close();
            w->deleteLater();
        }
    }
    frmDir dialog;
    dialog.SetDrive(sFile.left(1));
    dialog.SetDir(sFile.left(sFile.lastIndexOf(QLatin1Char('\\'))));
    dialog.setWindowTitle(sCaption);
    if (const plat::Status s = dialog.oDir->SetMask(sMask); !s) {
        msgHandler().ErrorHandler(s.error(), QStringLiteral("modFrmMain.DeleteMnuFile( )"));
        return;
    }
    dialog.oDir->LockPathText(true);
    if (dialog.oDir->FileListCount() == 0)
        return;
    dialog.SelectFile(sFile.mid(sFile.lastIndexOf(QLatin1Char('\\')) + 1));
    dialog.setTag(QStringLiteral("DELETE"));
    modPrompt::showModal(dialog);
}

}  // namespace modFrmMain
