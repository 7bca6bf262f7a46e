#include "setspools/poolreader.h"

#include "services/core/vbruntime.h"
#include "setspools/PoolsWindow.h"

#include "iconviews/ImageView.h"
#include "iconviews/modBitmap.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/mousepointer.h"
#include "services/core/msgbox.h"
#include "services/modFrmMainPaths.h"
#include "services/modMessage.h"

#include "platform/fileops.h"
#include "platform/knowncontent.h"

#include <QCoreApplication>

namespace poolreader {
namespace {

const QString kCancel = QStringLiteral("CANCEL");
const QString kCombined = QStringLiteral("Combined Pool");
const QString kTitle = QStringLiteral("Load Icon Pool");

QString poolName(qint16 Index) { return gsPoolName[std::size_t(Index)]; }

QString missingReport(qint16 Index, const QString& path, int n, const QString& list)
{
    return QStringLiteral("POOL: ") + poolName(Index) + vb::vbCrLf + QStringLiteral("FILE: ") + path + vb::vbCrLf
        + vb::vbCrLf + QStringLiteral("The following ") + QString::number(n)
        + QStringLiteral(" picture files were not found: ") + vb::vbCrLf + list + vb::vbCrLf
        + QStringLiteral("Missing pictures are replaced with the 'X' symbol.") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("To see the proper pictures use 'Add Icons' to add these to the Pool.") + vb::vbCrLf
        + vb::vbCrLf
        + QStringLiteral(
            "(Avoid this message in the future by selecting 'Show Missing Icons on Load' in the Pools menu.)");
}

// The view is disabled for the whole read and enabled again on every way out.
class DisabledWhileReading
{
public:
    explicit DisabledWhileReading(ImageView& view) : m_view(view) { m_view.setEnabled(false); }
    ~DisabledWhileReading() { m_view.setEnabled(true); }
    DisabledWhileReading(const DisabledWhileReading&) = delete;
    DisabledWhileReading& operator=(const DisabledWhileReading&) = delete;

private:
    ImageView& m_view;
};

}  // namespace

poolfile::SlotSettings slotSettings(qint16 Index, const QString& customFile)
{
    poolfile::SlotSettings s;
    s.programFolder = services::appInfo().programFolder;
    s.hostFolder = gsCC2Path;
    s.customFile = customFile;
    const QString pools = QStringLiteral("POOLS");
    if (Index == poolfile::kAllPool || Index == poolfile::kDllPool)
        s.customPoolDirDefault
            = modIniUtil::sGetStringFromIni(QStringLiteral("CustomPoolDirDefault"), QString(), pools);
    if (Index == poolfile::kAllPool)
        s.allPics = modIniUtil::sGetStringFromIni(QStringLiteral("AllPics"), QString(), QStringLiteral("PICS"));
    else if (Index == poolfile::kDllPool)
        s.dllPool = modIniUtil::sGetStringFromIni(QStringLiteral("DLLPool"), QString(), pools);
    else if (Index >= 0 && Index < poolfile::kAllPool)
        s.appEntry = modIniUtil::sGetStringFromIni(
            QStringLiteral("IconPool") + gsPoolName[std::size_t(Index)], QString(), QStringLiteral("APPS"));
    return s;
}

bool bLoadIconPoolImages(PoolsWindow& window, qint16 Index, QString& sFile)
{
    if (Index < 0 || Index >= poolfile::kPoolSlotCount)
        return false;
    ImageView* view = window.poolImageView();
    if (!view) {
        msgHandler().LogMessage(QStringLiteral("frmMain.bLoadIconPoolImages: no pool view for ") + poolName(Index));
        return false;
    }
    const QString location = QStringLiteral("frmMain.bLoadIconPoolImages ") + poolName(Index);
    msgHandler().LogMessageBrief(QStringLiteral("Attempting to load ") + poolName(Index));
    const DisabledWhileReading disabled(*view);

    poolfile::SlotFile slot = poolfile::slotFile(Index, slotSettings(Index, sFile));
    view->setDragToAllowed(slot.dropsAllowed);
    if (Index == poolfile::kCustomPool) {
        giCurPool = poolfile::kCustomPool;
        if (slot.path.isEmpty()) {
            services::restoreDefaultPointer();
            const QString chosen = window.sGetCustomIconPoolFile();
            window.repaintAfterMessage();
            if (chosen.isEmpty() || chosen.compare(kCancel, Qt::CaseInsensitive) == 0)
                return !chosen.isEmpty();
            slot.path = chosen;
        }
    }
    const QString& path = slot.path;

    const bool adding = window.addPoolToPool();
    const QString buttonFile = adding ? kCombined : path;
    window.setPoolButtonFile(Index, buttonFile);
    window.setPanelText(QStringLiteral("PoolFile"), QStringLiteral("Pool: ") + buttonFile);
    if (!adding) {
        view->ClearAllImages();
        if (!window.buttonInfoShowsBarButton())
            window.ClearButtonInfo();
    }
    sFile = path;

    if (!modUtilFile::bFileExist(path)) {
        msgHandler().MessageAndLog(
            QStringLiteral("File ") + path + QStringLiteral(" not found!"), modPrompt::vbCritical, kTitle);
        // The list of all pictures used to end the program here; the pool stays empty
        // instead and the user can scan for the list or choose another pool.
        const QString allPics
            = modIniUtil::sGetStringFromIni(QStringLiteral("AllPics"), QString(), QStringLiteral("PICS"));
        if (!allPics.isEmpty() && path.contains(allPics))
            msgHandler().MessageAndLog(path + QStringLiteral(" must exist."), modPrompt::vbCritical, kTitle);
        return false;
    }

    const plat::Result<QByteArray> bytes = plat::readRegularFile(path, plat::kMaxTextFileBytes);
    if (!bytes) {
        window.repaintAfterMessage();
        msgHandler().ErrorHandler(bytes.error(), location, QStringLiteral("sFile=[") + path + QLatin1Char(']'));
        return false;
    }
    // A later save asks before it replaces what another program writes meanwhile.
    plat::rememberContent(path, bytes.value());
    const poolfile::PoolText text = poolfile::parsePool(bytes.value());
    if (!text.brokenRecords.isEmpty()) {
        const poolfile::ReadLine& first = text.brokenRecords.front();
        msgHandler().LogMessage(location + QStringLiteral(": ") + QString::number(text.brokenRecords.size())
            + QStringLiteral(" record line(s) of ") + path + QStringLiteral(" skipped; the first, line ")
            + QString::number(first.lineNumber) + QStringLiteral(" (") + poolfile::faultText(first.record.fault)
            + QStringLiteral("): ") + first.text);
    }

    const bool countMissing = window.showMissingIconsOnLoadPool();
    int missing = 0;
    QString missingList;
    {
        // The pictures are added together, which lets the view size their files together.
        std::vector<ImageView::NewIcon> icons;
        icons.reserve(size_t(text.records.size()));
        std::vector<bool> isFile;
        isFile.reserve(size_t(text.records.size()));
        // Every library picture of the pool comes from the one library.
        modBitmap::CDllPicRead libraryOperation;
        for (const poolfile::PoolRecord& r : text.records) {
            if (poolfile::isInternalCandidate(r.bitmap)
                && modBitmap::bFindBmpInDll(gsPicDll, r.bitmap, libraryOperation)) {
                icons.push_back({r.bitmap, r.tooltip, r.command, r.bitmap, r.bitmap});
                isFile.push_back(false);
                continue;
            }
            const QString name = poolfile::pictureName(r.bitmap);
            QString picture = poolfile::filePicturePath(r.bitmap, gsCC2IconDir);
            modFrmMain::sVerifyFileName(picture);
            icons.push_back({picture, r.tooltip, r.command, name, name});
            isFile.push_back(true);
        }
        view->AddIcons(icons);
        for (size_t i = 0; countMissing && i < icons.size(); ++i) {
            const QString& picture = icons[i].bmpPath;
            if (isFile[i] && !modUtilFile::bFileExist(modFrmMain::sReplacePoundOrDollar(picture))) {
                ++missing;
                missingList += QStringLiteral("    ") + picture + vb::vbCrLf;
            }
        }
    }

    if (missing == 0) {
        window.setPanelText(QStringLiteral("Misc"), QString());
    } else {
        window.setPanelText(QStringLiteral("Misc"),
            QStringLiteral("Pool Missing: [") + QString::number(missing) + QStringLiteral("] Icons"));
        modMessage::MessageForm(missingReport(Index, path, missing, missingList), QStringLiteral("Missing Pictures"), 0,
            false, false, true, QString(), 0, 0, 1);
        window.repaintAfterMessage();
    }

    view->Quicksort();
    view->LoadAndShowVisibleImages();
    QCoreApplication::processEvents();
    view->setSelectedIndex(view->SelectedIndex());
    window.LoadSortLabels(true);
    return true;
}

}  // namespace poolreader
