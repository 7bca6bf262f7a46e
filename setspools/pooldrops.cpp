#include "setspools/pooldrops.h"

#include "setspools/PoolWindow.h"
#include "setspools/PoolsWindow.h"
#include "setspools/core/PoolDrop.h"
#include "setspools/core/PoolFile.h"

#include "iconviews/ImageView.h"
#include "iconviews/dragprotocol.h"
#include "iconviews/modFrmMainQuestions.h"
#include "iconviews/picturefile.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/pathtext.h"
#include "services/core/pictureline.h"
#include "services/core/vbruntime.h"
#include "services/modFrmMainPaths.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"


namespace pooldrops {
namespace {

// The window stays disabled while a drop or an Add Icons run is handled, questions
// included, and is enabled again on every way out.
class Disabled
{
public:
    explicit Disabled(PoolWindow& w) : m_w(w) { m_w.setMainEnabled(false); }
    ~Disabled() { m_w.setMainEnabled(true); }
    Disabled(const Disabled&) = delete;
    Disabled& operator=(const Disabled&) = delete;

private:
    PoolWindow& m_w;
};

void selectKey(ImageView& view, const QString& key)
{
    const qint32 n = view.nSearch(key, 1, 1);
    if (n > 0)
        view.setSelectedIndex(n);
}

// Puts the dropped picture in place of picture old. The new picture goes in first: when
// the view refuses it (a file over the size limit) the old one stays, where taking it out
// first would lose it from the pool and, with the save that follows, from its file.
bool replaceWith(ImageView& view, qint32 old, const pooldrop::DropFields& drop, const QString& tip, const QString& cmd)
{
    const QString oldKey = view.sGetImgKey(old);
    if (!view.bAddIcon(drop.bmpPath, tip, cmd, drop.key, drop.bmp, false, false))
        return false;
    // The new picture stands last; the old one is still at its place.
    if (view.sGetImgKey(old) == oldKey)
        view.RemoveIcon(old);
    view.BubbleSort(1, view.ImageCount(), view.bDescending());
    selectKey(view, drop.key);
    return true;
}

// The new picture a picture-only drop shows in its question: the source control's, else
// the dropped file's.
QImage droppedPicture(PoolWindow& w, const pooldrop::DropFields& drop)
{
    QImage pic = w.sourcePicture(drop.src, drop.bar, drop.idx);
    if (pic.isNull()) {
        const plat::Result<QImage> file = iconviews::readPictureFile(modFrmMain::sReplacePoundOrDollar(drop.bmpPath));
        if (file)
            pic = file.value();
    }
    return pic;
}

bool copyText(PoolWindow& w, const pooldrop::DropFields& drop, const pooldrop::Decision& d)
{
    const qint32 target = d.target;
    ImageView& view = w.poolView();
    const QString tag = view.sGetImgTag(target);
    const QString oldCmd = view.sGetImgCmd(target);
    const QString oldTip = view.sGetImgTip(target);
    QImage sourcePic;
    if (drop.src == QLatin1String("BAR") || drop.src == QLatin1String("POOL")) {
        sourcePic = w.sourcePicture(drop.src, drop.bar, drop.idx);
    } else {
        msgHandler().MessageAndLog(
            QStringLiteral("Copy Text Only - Unknown Source!"), modPrompt::vbCritical, QStringLiteral("Copy Text"));
    }
    if (!modFrmMain::bAskToReplaceText(
            oldCmd, d.cmd, oldTip, d.tip, view.pGetImgPic(target), sourcePic, w.questionOwner()))
        return false;
    view.SetImgTag(pooldrop::tagWithText(tag, d.tip, d.cmd), target);
    // Selecting it again raises Click, so the Button Info panel shows the new text.
    view.setSelectedIndex(view.SelectedIndex());
    view.hWnd()->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace

bool PoolImageView_OLEDragDrop(PoolWindow& w, const QMimeData* data, int shift, bool fromOutside)
{
    if (gbMultiDeleteMode)
        return true;
    const Disabled disabled(w);
    bool hasText = false;
    const QString text = iconviews::dragprotocol::dragText(data, &hasText);
    if (poolfile::takesDrops(giCurPool) && hasText)
        return IconPoolDrop(w, text, shift, fromOutside);
    return true;
}

bool IconPoolDrop(PoolWindow& w, const QString& sData, int iShift, bool fromOutside)
{
    if (sData.isEmpty())
        return true;
    ImageView& view = w.poolView();
    pooldrop::DropFields drop = pooldrop::DropFields::read(sData);
    drop.fromOutside = fromOutside;
    // A picture of the host folder is kept in the host-folder form, as every other line of
    // the pool file holds it (the holder's pictures come with their full path).
    if (!drop.bmpPath.isEmpty())
        drop.bmpPath = modFrmMain::sPutPound(drop.bmpPath);
    pooldrop::PoolState pool;
    pool.found = std::max(view.nSearch(drop.key, 1, 1), 0);
    pool.selected = view.SelectedIndex() <= view.ImageCount() ? view.SelectedIndex() : 0;
    if (pool.selected > 0)
        pool.selectedKey = view.sGetImgKey(pool.selected);
    const pooldrop::Decision d = pooldrop::decide(drop, iShift, pool);

    switch (d.step) {
    case pooldrop::Step::Nothing:
        return true;
    case pooldrop::Step::Refuse:
        msgHandler().Message(d.text, d.style, d.title);
        return false;
    case pooldrop::Step::AskReplacePicture: {
        const QString oldBmp = view.sGetImgBmp(d.target);
        if (!modFrmMain::bAskToReplacePic(
                oldBmp, view.pGetImgPic(d.target), drop.bmp, droppedPicture(w, drop), w.questionOwner()))
            return true;
        if (!replaceWith(view, d.target, drop, view.sGetImgTip(d.target), view.sGetImgCmd(d.target)))
            return true;
        break;
    }
    case pooldrop::Step::AskReplaceText:
        if (!copyText(w, drop, d))
            return true;
        break;
    case pooldrop::Step::AskOverwrite: {
        view.setSelectedIndex(d.target);
        qint16 option = 1;
        if (!modFrmMain::bAskToOverwritePoolIcon(drop.key, view.pGetImgPic(d.target), option))
            return true;
        const bool keepText = option == 0;
        const QString tip = keepText ? view.sGetImgTip(d.target) : d.tip;
        const QString cmd = keepText ? view.sGetImgCmd(d.target) : d.cmd;
        if (!replaceWith(view, d.target, drop, tip, cmd))
            return true;
        break;
    }
    case pooldrop::Step::Add:
        if (!view.bAddIcon(drop.bmpPath, d.tip, d.cmd, drop.key, drop.bmp, true, true))
            return true;
        selectKey(view, drop.key);
        break;
    }
    w.saveCurrentPool();
    view.LoadAndShowVisibleImages();
    return true;
}

void ShowAddIconsDlg(PoolWindow& w, QString& rememberedFolder, const QString& sStartDir)
{
    const Disabled disabled(w);
    if (!poolfile::takesDrops(giCurPool))
        return;
    if (w.poolFiles().poolButtonFile(giCurPool) == QLatin1String("Blank")) {
        msgHandler().Message(
            QStringLiteral("The current Pool must be saved before adding Icons, even though it's Blank"),
            modPrompt::vbInformation);
        w.savePool();
        return;
    }
    if (!sStartDir.isEmpty())
        rememberedFolder = sStartDir;
    modPrompt::FileDialogCall call;
    call.caption = QStringLiteral("Add Icons");
    call.folder = !rememberedFolder.isEmpty()
        ? rememberedFolder
        : modIniUtil::sGetStringFromIni(QStringLiteral("AddIconDir"),
            services::appInfo().programFolder + QStringLiteral("\\Icons"), QStringLiteral("POOLS"));
    call.filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    call.defaultExt = QStringLiteral("bmp");
    call.multiSelect = true;
    const pooldrop::ChosenFiles chosen
        = pooldrop::splitChosenFiles(modPrompt::fileDialog(call, nullptr, w.questionOwner()));
    if (chosen.files.isEmpty())
        return;
    const QString folder = chosen.folder.endsWith(QLatin1Char('\\')) ? chosen.folder.chopped(1) : chosen.folder;
    // The folder goes into the settings, and the pictures into the host's icon folder, whose
    // name every pool line of them holds: a choice in a folder either cannot hold adds nothing.
    if (!pathtext::heldOrRefused(folder, pathtext::Kind::Folder)
        || !pathtext::heldOrRefused(gsCC2IconDir, pathtext::Kind::Folder, pictureline::pathForm()))
        return;
    // Each file's name becomes a picture's name in the pool's file. The files are taken one
    // by one: those whose names it cannot hold or read back are named in one box, the others
    // are added.
    QStringList paths;
    for (const QString& file : chosen.files)
        paths << modUtilFile::joinPath(folder, file);
    const QStringList held = pathtext::heldOrNamed(paths, pathtext::Kind::File, pictureline::nameForm());
    if (held.isEmpty())
        return;
    rememberedFolder = chosen.folder;
    modIniUtil::WriteToIni(
        QStringLiteral("AddIconDir"), modIniUtil::folderValue(chosen.folder), QStringLiteral("POOLS"));

    for (const QString& path : held) {
        const QString file = poolfile::fileNameOf(path);
        const QString name = pooldrop::nameWithoutExtension(file);
        const qint64 size = modUtilFile::nFileSize(path);
        if (size > glMaxFileSize) {
            msgHandler().Message(pooldrop::tooLargeText(folder, file, size), modPrompt::vbExclamation,
                QStringLiteral("File Is Too Large"));
            continue;
        }
        const QString inIcons = modUtilFile::joinPath(gsCC2IconDir, file);
        // A picture of that name in the host icon folder is used as it is: never overwritten.
        if (!modUtilFile::bFileExist(inIcons) && !modUtilFile::bCopyFile(folder, file, gsCC2IconDir, QString(), true))
            continue;
        IconPoolDrop(w, pooldrop::addIconsDropText(name, modFrmMain::sPutPound(inIcons)), 0, false);
    }
}

}  // namespace pooldrops
