/*
 * Loads the icon-bar set file of one application slot onto the window's eight icon bars.
 * bLoadIconBarSet first resets every bar: its button limit, its picture sources, and its button
 * size from [SETS] ButtonWidth/ButtonHeight in pixels, which is written back. It then finds the
 * file from the slot's [APPS] entry, or for the custom slot from the caller or a chooser, and
 * parses it. Each usable button line goes through placeLine, which fills numbering gaps with
 * separators and then appends the button, inserts it at the top or takes a separator's place.
 * ReadRun carries the previous bar and number from line to line, so lines are placed in file
 * order, and a full bar ends the read with one message.
 */
#include "setspools/setreader.h"

#include "services/core/vbruntime.h"
#include "setspools/SetsWindow.h"
#include "setspools/core/MenuFile.h"
#include "setspools/core/PoolFile.h"

#include "iconviews/IconBarModel.h"
#include "iconviews/modBitmap.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/mousepointer.h"
#include "services/modCC2Reg.h"
#include "services/modFrmMainPaths.h"
#include "services/modMessage.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"
#include "platform/knowncontent.h"
#include "platform/screen.h"

#include <cmath>

namespace setreader {
namespace {

const QString kSeparator = QStringLiteral("Separator");
const QString kSets = QStringLiteral("SETS");
const QString kLocation = QStringLiteral("frmMain.bLoadIconBarSet");
const QString kFileLocation = QStringLiteral("modFrmMain.bLoadIconBarSet");
// The custom slot, whose file comes from the caller or the chooser.
constexpr qint16 kCustomSlot = 52;
// The slot made current when the custom slot gets no file.
constexpr qint16 kNoSetSlot = 51;

QString number(qint64 n) { return QString::number(n); }

// A size in twips as whole or fractional pixels, the way the host wrote the quotient.
QString pixelsText(qint32 twips, float twipsPerPixel)
{
    // Up to 15 significant digits, so whole quotients have no decimals: at 15 twips per pixel, 360
    // gives "24" and 350 gives "23.3333333333333".
    return QString::number(double(twips) / double(twipsPerPixel), 'g', 15);
}

bool isFull(const IconBarModel& bar) { return bar.ButtonCount() >= bar.MaxButtons(); }

bool addSeparators(IconBarModel& bar, ReadRun& run, int count)
{
    // Each separator needs a free slot. A full bar stops with false and keeps those already added;
    // a count of 0 or less adds nothing.
    for (int k = 0; k < count; ++k) {
        if (isFull(bar))
            return false;
        // On-top reads insert at the next top place, so the file's separators and buttons stay in
        // file order above the buttons the bar already held.
        if (run.loadOnTop) {
            ++run.topCounter;
            bar.InsertButton(qint16(run.topCounter), kSeparator, kSeparator, separatorTag(run.topCounter));
        } else {
            bar.AddIcon(kSeparator, kSeparator, separatorTag(bar.ButtonCount() + 1));
        }
    }
    return true;
}

// The missing-picture report of a read: the list, and how to keep it from showing.
QString missingReport(qint16 Index, const QString& path, int n, const QString& list)
{
    return missingPicturesText(gsSetName[std::size_t(Index)], path, n, list) + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral(
            "(Avoid this message in the future by selecting 'Show Missing Icons on Load' in the Sets menu.)");
}

// Why the read of a set stopped short, said once: the file, the bar and the line that no
// longer fitted, and what of the file is not on the bars.
QString fullBarText(const QString& path, int bar, const QString& line, qsizetype notRead)
{
    // The bar's name is looked up at the index nSwapBar67 returns for it.
    const QString name = gsBarName[std::size_t(modCC2Reg::nSwapBar67(qint16(bar)))];
    const QString max = number(menufile::kMaxBarButtons);
    return QStringLiteral("IconBar Set: ") + path + vb::vbCrLf + vb::vbCrLf + QStringLiteral("The ") + name
        + QStringLiteral(" IconBar (bar ") + number(bar) + QStringLiteral(") holds no more than ") + max
        + QStringLiteral(" buttons and separators, and this file has more for it.") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("The set is loaded up to the line") + vb::vbCrLf + line + vb::vbCrLf
        + QStringLiteral("which did not fit. That line and the ") + number(notRead - 1)
        + QStringLiteral(" button line(s) after it are not loaded; saving this set leaves them out of the file.");
}

QString faultText(menufile::ButtonFault fault)
{
    switch (fault) {
    case menufile::ButtonFault::NotInt16:
        return QStringLiteral("a position number beyond 16 bits");
    case menufile::ButtonFault::BarOutOfRange:
        return QStringLiteral("a bar outside 0-7");
    case menufile::ButtonFault::NegativePosition:
        return QStringLiteral("a negative position");
    case menufile::ButtonFault::EmptyPosition:
        return QStringLiteral("no position");
    // Any other fault reads as a position that is not a number.
    default:
        return QStringLiteral("a position that is not a number");
    }
}

}  // namespace

QString missingPicturesText(const QString& setName, const QString& path, int n, const QString& list)
{
    return QStringLiteral("SET:  ") + setName + vb::vbCrLf + QStringLiteral("FILE: ") + path + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("The following ") + number(n) + QStringLiteral(" picture files were not found: ") + vb::vbCrLf
        + list + vb::vbCrLf + QStringLiteral("Missing pictures are replaced with the 'X' symbol.") + vb::vbCrLf
        + QStringLiteral("The CC2 IconBars may work fine.") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("To see the proper pictures use 'Add Icons' to add these to a Pool, then reload this set, or "
                         "copy the picture from a pool in which it exists.");
}

QString separatorTag(int place)
{
    // For example, separatorTag(3) gives "KEY:Separator;BMP:Separator;IDX:3;".
    return QStringLiteral("KEY:Separator;BMP:Separator;IDX:") + number(place) + QLatin1Char(';');
}

bool placeLine(IconBarModel& bar, ReadRun& run, const PlacedLine& line)
{
    // Gaps before the line become separators. On a new bar its position counts them (position 3
    // gives 3); on the same bar the jump in number does (4 then 7 gives 2).
    const int gaps = line.bar != run.previousBar ? line.position : line.number - run.previousNumber - 1;
    if (line.bar != run.previousBar)
        run.topCounter = 0;
    if (!addSeparators(bar, run, gaps))
        return false;
    // The run is updated only after the separators fit, so a stop leaves it as of the last placed
    // line.
    run.previousBar = line.bar;
    run.previousNumber = line.number;

    if (run.loadOnTop) {
        if (isFull(bar))
            return false;
        ++run.topCounter;
        bar.InsertButton(qint16(run.topCounter), line.name, line.tooltip, line.tag);
        return true;
    }

    // Positions count from the buttons the bar held before the read: with 2 there before and
    // position 0, place is 3. A place just past the last button appends.
    const int place = run.startCount[std::size_t(line.bar)] + line.position + 1;
    if (place - 1 == bar.ButtonCount()) {
        if (isFull(bar))
            return false;
        bar.AddIcon(line.name, line.tooltip, line.tag);
        return true;
    }
    bar.setCurrentButton(qint16(place));
    // A separator at the place is cleared, with the changed flag reset, and needs no free slot. A
    // real button there is pushed down by the insert and so needs room.
    if (ButtonTag(bar.CurrentButtonTag()).value(u"BMP") == kSeparator) {
        bar.ClearButton(qint16(place));
        bar.setChanged(false);
    } else if (isFull(bar)) {
        return false;
    }
    bar.InsertButton(qint16(place), line.name, line.tooltip, line.tag);
    return true;
}

void pictureNames(const QString& bitmap, QString& name, QString& bmpPath)
{
    // bmpPath keeps the file's text unless that text has a picture extension; in that case
    // sVerifyFileName may rewrite it in place.
    bmpPath = bitmap;
    name = poolfile::pictureName(bitmap);
    if (poolfile::hasPictureExtension(bitmap))
        modFrmMain::sVerifyFileName(bmpPath);
}

qint32 storedButtonTwips(const QString& key, float twipsPerPixel)
{
    // The size is stored in pixels, 24 when absent; 24 pixels at 15 twips per pixel gives 360
    // twips.
    const qint32 pixels = modIniUtil::nGetLongFromIni(key, 24, kSets);
    return qint32(std::lround(double(pixels) * double(twipsPerPixel)));
}

QString slotFile(qint16 Index)
{
    QString file;
    if (Index >= 0 && Index < kSetSlots) {
        const QString value = modIniUtil::sGetStringFromIni(
            QStringLiteral("IconPool") + gsSetName[std::size_t(Index)], QString(), QStringLiteral("APPS"));
        // Only the text before the first ';' names the file, so "A.MNU;x" gives "A.MNU". A value
        // with nothing before the ';' is used whole.
        file = value.section(QLatin1Char(';'), 0, 0);
        if (file.isEmpty())
            file = value;
    }
    // An out-of-range index leaves the file empty, giving the folder with a trailing backslash.
    return gsCC2Path + QLatin1Char('\\') + file;
}

bool bLoadIconBarSet(SetsWindow& window, qint16 Index, const QString& sMnuPath)
{
    // The end steps run on every way out.
    const auto finish = [&window](bool result) {
        gbLoadOnTop = false;
        services::restoreDefaultPointer();
        window.warnIfIconBarsFull();
        services::restoreDefaultPointer();
        return result;
    };
    // An out-of-range index returns before any bar is touched.
    if (Index < 0 || Index >= kSetSlots)
        return finish(false);

    QString path = slotFile(Index);

    const float tx = plat::twipsPerPixelX();
    const float ty = plat::twipsPerPixelY();
    const qint32 width = storedButtonTwips(QStringLiteral("ButtonWidth"), tx);
    const qint32 height = storedButtonTwips(QStringLiteral("ButtonHeight"), ty);
    plat::Status sizeStatus;
    for (int b = 0; b < 8; ++b) {
        giBarAlign[std::size_t(b)] = 0;
        IconBarModel& bar = window.iconBar(b);
        bar.setMaxButtons(qint16(menufile::kMaxBarButtons));
        bar.setBitmapDll(gsPicDll);
        bar.setIconDir(gsCC2IconDir);
        bar.setChanged(false);
        bar.setMissingPics(QString());
        // Only the first failing size setter is kept, and it is reported once after all eight
        // bars.
        if (plat::Status s = bar.setButtonWidth(width); !s && sizeStatus)
            sizeStatus = s;
        if (plat::Status s = bar.setButtonHeight(height); !s && sizeStatus)
            sizeStatus = s;
    }
    if (!sizeStatus)
        msgHandler().ErrorHandler(sizeStatus.error(), kLocation);
    {
        modIniUtil::CIniWrite operation;
        const IconBarModel& bar0 = window.iconBar(0);
        // The size read back from bar 0 is stored again in pixels, for example 360 twips as "24".
        modIniUtil::WriteToIni(QStringLiteral("ButtonWidth"), pixelsText(bar0.ButtonWidth(), tx), kSets);
        modIniUtil::WriteToIni(QStringLiteral("ButtonHeight"), pixelsText(bar0.ButtonHeight(), ty), kSets);
    }

    if (Index == kCustomSlot) {
        // An empty or "CANCEL" path is still kept in gsCustomSetFile. It leaves no set shown,
        // makes slot 51 current and returns false.
        path = sMnuPath.isEmpty() ? window.sGetCustomIconBarPath() : sMnuPath;
        gsCustomSetFile = path;
        if (path.isEmpty() || path == QLatin1String("CANCEL")) {
            giCurSet = kNoSetSlot;
            window.showNoSet();
            window.setPanelText(QStringLiteral("MnuFile"), QStringLiteral("IconBar Set: Blank"));
            return finish(false);
        }
        window.setSetButtonFile(kCustomSlot, path);
        window.setPanelText(QStringLiteral("MnuFile"), path);
    }

    // A slot with no bars ends the read before the file is opened.
    giNumIconBars = modFrmMain::iGetNumberOfIconBars(window, Index);
    if (giNumIconBars < 1)
        return finish(false);

    const plat::Result<QByteArray> bytes = plat::readRegularFile(path, plat::kMaxTextFileBytes);
    const plat::Result<menufile::MenuFile> file
        = bytes ? plat::Result<menufile::MenuFile>(menufile::parseMenuFile(bytes.value())) : bytes.error();
    // A later save asks before it replaces what another program writes meanwhile.
    if (bytes)
        plat::rememberContent(path, bytes.value());
    if (!file) {
        const int err = file.error().number();
        // A missing file or folder is reported with its path under the module's location; other
        // errors are reported under the form's.
        if (err == plat::vbErrFileNotFound || err == plat::vbErrPathNotFound)
            msgHandler().ErrorHandler(
                file.error(), kFileLocation, QStringLiteral("sMnuPath=[") + path + QLatin1Char(']'));
        else
            msgHandler().ErrorHandler(file.error(), kLocation);
        window.repaintAfterMessage();
        return finish(false);
    }
    // The hourglass set here is restored by finish.
    services::setHourglass(true);
    // Every library picture of the set comes from the one library.
    const modBitmap::CDllPicRead libraryOperation;

    ReadRun run;
    run.loadOnTop = gbLoadOnTop;
    // Each bar's count before the read, so positions in the file count after the buttons already
    // there.
    for (int b = 0; b < 8; ++b)
        run.startCount[std::size_t(b)] = window.iconBar(b).ButtonCount();
    bool missingSeen = false;
    int lastBar = 0;
    int skipped = 0;
    QString firstSkipped;
    const QStringList& buttonLines = file.value().buttonLines;
    qsizetype stoppedAt = -1;
    for (qsizetype i = 0; i < buttonLines.size(); ++i) {
        const QString& text = buttonLines.at(i);
        const menufile::ButtonLine cut = menufile::cutButtonLine(text);
        // Unusable lines are skipped and counted. The first is kept with its fault for a single
        // log line.
        if (!cut.usable()) {
            if (skipped++ == 0)
                firstSkipped = text + QStringLiteral(" (") + faultText(cut.fault) + QLatin1Char(')');
            continue;
        }
        IconBarModel& bar = window.iconBar(cut.bar);
        lastBar = cut.bar;
        // A bar without a tag gets its own number as text.
        if (window.barTag(cut.bar).isEmpty())
            window.setBarTag(cut.bar, number(cut.bar));
        // A full bar ends the read; what was placed before stays, and the user is told.
        if (isFull(bar)) {
            stoppedAt = i;
            break;
        }

        PlacedLine line;
        line.bar = cut.bar;
        line.number = cut.number;
        line.position = cut.position;
        line.tooltip = cut.tooltip;
        QString bmpPath;
        pictureNames(cut.bitmap, line.name, bmpPath);
        line.tag = menufile::readerTag(cut, line.name, bmpPath);
        // A separator or button that no longer fits stops the read the same way as a full bar.
        if (!placeLine(bar, run, line)) {
            stoppedAt = i;
            break;
        }
        // Missing pictures are only noted here; they are counted over all bars after the loop.
        if (!bar.MissingPics().isEmpty())
            missingSeen = true;
    }
    if (skipped > 0)
        msgHandler().LogMessage(kLocation + QStringLiteral(": ") + number(skipped)
            + QStringLiteral(" button line(s) of ") + path + QStringLiteral(" skipped; the first: ") + firstSkipped);
    if (stoppedAt >= 0) {
        // The message names lastBar, the bar of the line that stopped the read.
        msgHandler().MessageAndLog(
            fullBarText(path, lastBar, buttonLines.at(stoppedAt), buttonLines.size() - stoppedAt),
            modPrompt::vbExclamation);
        window.repaintAfterMessage();
    }

    if (missingSeen) {
        int n = 0;
        QString list;
        for (int b = 0; b < 8; ++b) {
            n += window.iconBar(b).iMissingPics();
            list += window.iconBar(b).MissingPics();
        }
        // The report is shown only when the Sets menu option is on; the panel count is set either
        // way.
        if (window.showMissingIconsOnLoadSet()) {
            modMessage::MessageForm(missingReport(Index, path, n, list), QStringLiteral("Missing Pictures"), 0, false,
                false, true, QString(), 0, 0, 1);
            window.repaintAfterMessage();
        }
        window.setPanelText(
            QStringLiteral("Misc"), QStringLiteral("Set Missing: [") + number(n) + QStringLiteral("] Icons"));
    } else {
        window.setPanelText(QStringLiteral("Misc"), QString());
    }
    window.setPanelText(QStringLiteral("MnuFile"), QStringLiteral("IconBar Set: ") + path);
    window.setShownSetFile(path);
    // Button info is shown for the bar of the last line read, when that bar holds anything.
    if (window.iconBar(lastBar).ButtonCount() > 0)
        window.showButtonInfo(lastBar);
    return finish(true);
}

}  // namespace setreader
