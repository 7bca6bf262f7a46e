/*
 * Controls the pool frame. The constructor builds the pool ImageView inside the frame and hands it
 * to the scan-bar front. It also creates PoolTools and the two right-click menus, and wires the
 * strip's mouse, the Save and Add Icons buttons and the drops. Choosing a pool runs
 * optIconPoolClick, which calls readPool (the pool reader working on frmMainPoolFiles) and then
 * setPoolButtons. It then updates the globals giPrevPool and giCurPool and the "PoolFile" panel.
 * Each button's enabled state is its "allowed" flag ANDed with not-locked, so the lock and the
 * pool's permissions never overwrite each other.
 */
#include "mainwindow/frmMainPools.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPoolFiles.h"
#include "mainwindow/frmMainStrips.h"

#include "files/scanbars.h"
#include "iconviews/ImageView.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/mousepointer.h"
#include "services/core/savereport.h"
#include "services/core/vbruntime.h"
#include "services/modFrmMainNotepad.h"
#include "services/modHelp.h"
#include "services/modMessage.h"
#include "services/modPrompt.h"
#include "services/twipsgeometry.h"
#include "setspools/AppStrip.h"
#include "setspools/core/PoolFile.h"
#include "setspools/modFrmMainSetQuestions.h"
#include "setspools/pooldrops.h"
#include "setspools/poolreader.h"
#include "setspools/pooltools.h"
#include "setspools/poolwriter.h"

#include "platform/fileops.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QMenu>
#include <QPushButton>

namespace {

// Pool slot numbers as used with giCurPool and frmMainPoolFiles' 54-entry file table.
constexpr qint16 kAllPool = 51;
constexpr qint16 kCustomPool = 52;
constexpr qint16 kDllPool = 53;
// The pool view fills the pool frame below its header row, in twips.
constexpr int kViewTop = 780;
// The margin is kept on the left, right and bottom sides, so the width loses two margins and the
// height loses one.
constexpr int kViewMargin = 60;

// The name the blank custom pool is filed under; the Notepad item compares it case-insensitively
// and refuses it.
const QString kBlank = QStringLiteral("Blank");

// Shows the busy pointer while in scope and restores the default pointer on destruction, so every
// early return of a handler restores it too. Copying is deleted so the restore happens exactly
// once.
struct Hourglass {
    Hourglass() { services::setHourglass(true); }
    ~Hourglass() { services::restoreDefaultPointer(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The object name lets an item be found by name, the same way the menu itself is.
QAction* item(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

}  // namespace

frmMainPools::frmMainPools(
    frmMain& form, frmMainStrips& strips, frmMainPoolFiles& files, modFrmMain::PoolScanBar& front, QMenu* poolsMenu)
    : QObject(&form), m_form(form), m_strips(strips), m_files(files), m_front(front)
{
    // As a child of the pool frame, the view moves with the frame; the front must hold it before
    // any scan uses it.
    PoolImageView = new ImageView(m_strips.fraPool);
    PoolImageView->setObjectName(QStringLiteral("PoolImageView"));
    m_front.setPoolImageView(PoolImageView);
    placePoolView();

    // Created after the view exists, because the tools work on this object as a PoolWindow.
    tools = new PoolTools(*this, m_strips.txtFindPic, m_strips.cmdShowLabels, m_strips.cmdPoolSortOrder, poolsMenu);
    createMenus();

    // Only the MIME data, shift state and the from-outside flag matter; the drop is refused when
    // pooldrops reports failure.
    connect(PoolImageView, &ImageView::OleDragDrop, this,
        [this](const QMimeData* data, int*, int, int shift, float, float, bool fromOutside, bool* refused) {
            *refused = !pooldrops::PoolImageView_OLEDragDrop(*this, data, shift, fromOutside);
        });
    connect(m_strips.poolStrip, &AppStrip::buttonMouseDown, this,
        [this](int slot, Qt::MouseButton button) { optIconPool_MouseDown(qint16(slot), button); });
    connect(m_strips.cmdSavePool, &QPushButton::clicked, this, [this] { cmdSavePool_Click(); });
    connect(m_strips.cmdAddPoolIcons, &QPushButton::clicked, this, [this] { cmdAddPoolIcons_Click(); });
    // A right-click on Add Icons opens the add-icon menu at the click point, mapped to screen
    // coordinates.
    m_strips.cmdAddPoolIcons->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_strips.cmdAddPoolIcons, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { mnuRightClickAddIconMenu->popup(m_strips.cmdAddPoolIcons->mapToGlobal(at)); });
    m_strips.cmdAddPoolIcons->setToolTip(QStringLiteral("Add Icons to Pool"));
    m_strips.cmdSavePool->setToolTip(QStringLiteral("Save Icon Pool"));
    // The front gets three callbacks, in this order: choose a pool, select a strip button, clear
    // the pool area.
    m_front.setSelection({[this](qint16 slot) { optIconPoolClick(slot); },
        [this](qint16 slot) { UnClickAllOptPool(slot); }, [this] { popmnuClearPool_Click(); }});
    // Only ALL takes pictures until a pool is chosen.
    setPoolButtons(true, false);
}

frmMainPools::~frmMainPools() = default;

void frmMainPools::createMenus()
{
    // Both menus are children of the form, so they are deleted with it.
    mnuRightClickPoolMenu = new QMenu(&m_form);
    mnuRightClickPoolMenu->setObjectName(QStringLiteral("mnuRightClickPoolMenu"));
    popmnuRestorePoolBackup
        = item(mnuRightClickPoolMenu, "popmnuRestorePoolBackup", QStringLiteral("Restore Previous Backup"));
    popmnuClearPool = item(mnuRightClickPoolMenu, "popmnuClearPool", QStringLiteral("Clear Pool Area"));
    popmnuAddPoolToPool = item(mnuRightClickPoolMenu, "popmnuAddPoolToPool", QStringLiteral("Insert Other Pool"));
    // Kept hidden; a right-click on the current button shows it only when the custom pool is the
    // one shown.
    popmnuAddPoolToPool->setVisible(false);
    mnuOpenMnuPoolFile = item(mnuRightClickPoolMenu, "mnuOpenMnuPoolFile", QStringLiteral("Open Mnu File (Notepad)"));
    // Cancel has no handler: choosing it only closes the menu.
    popmnuPoolExit = item(mnuRightClickPoolMenu, "popmnuPoolExit", QStringLiteral("Cancel"));
    connect(popmnuRestorePoolBackup, &QAction::triggered, this, [this] { popmnuRestorePoolBackup_Click(); });
    connect(popmnuClearPool, &QAction::triggered, this, [this] { popmnuClearPool_Click(); });
    connect(popmnuAddPoolToPool, &QAction::triggered, this, [this] { popmnuAddPoolToPool_Click(); });
    connect(mnuOpenMnuPoolFile, &QAction::triggered, this, [this] { mnuOpenMnuPoolFile_Click(); });

    mnuRightClickAddIconMenu = new QMenu(&m_form);
    mnuRightClickAddIconMenu->setObjectName(QStringLiteral("mnuRightClickAddIconMenu"));
    popmnuAddIconGotoCC2 = item(mnuRightClickAddIconMenu, "popmnuAddIconGotoCC2", QStringLiteral("CC2 Icons"));
    popmnuAddIconGotoQVN = item(mnuRightClickAddIconMenu, "popmnuAddIconGotoQVN", QStringLiteral("QVN Icons"));
    popmnuAddIconHelp = item(mnuRightClickAddIconMenu, "popmnuAddIconHelp", QStringLiteral("Add Icons Help"));
    popmnuAddIconIconExit = item(mnuRightClickAddIconMenu, "popmnuAddIconIconExit", QStringLiteral("Cancel"));
    // The lambdas read the folder globals when the item is triggered, so a folder changed after
    // start-up is still used.
    connect(popmnuAddIconGotoCC2, &QAction::triggered, this, [this] { ShowAddIconsDlg(gsCC2IconDir); });
    connect(popmnuAddIconGotoQVN, &QAction::triggered, this, [this] { ShowAddIconsDlg(gsIconDir); });
    connect(popmnuAddIconHelp, &QAction::triggered, this,
        [] { modHelp::RunHelp(QStringLiteral("Add Icon;Pool"), QStringLiteral("Add Icon")); });
}

void frmMainPools::placePoolView()
{
    const QSize frame = m_strips.fraPool->size();
    // For example, a frame of 6000 by 4000 twips gives a view 5880 wide (6000 - 2*60) and 3160
    // high (4000 - 780 - 60). A frame smaller than the header gives 0, never a negative size.
    const int width = std::max(0, int(services::twipsX(frame.width())) - 2 * kViewMargin);
    const int height = std::max(0, int(services::twipsY(frame.height())) - kViewTop - kViewMargin);
    services::placeTwips(PoolImageView, kViewMargin, kViewTop, width, height);
    // An unset callback is skipped, as it is during construction when nothing has assigned it yet.
    if (poolViewPlaced)
        poolViewPlaced();
}

PoolsWindow& frmMainPools::poolFiles() { return m_files; }

QImage frmMainPools::sourcePicture(const QString& src, const QString& bar, const QString& idx)
{
    return m_form.sourcePicture(src, bar, idx);
}

void frmMainPools::setMainEnabled(bool enabled) { m_form.setMainEnabled(enabled); }

void frmMainPools::saveCurrentPool() { modFrmMain::SaveCurrentPool(m_files); }

void frmMainPools::savePool() { modFrmMain::SavePool(m_files); }

QWidget* frmMainPools::questionOwner() { return &m_form; }

QString frmMainPools::currentPoolFile() const { return m_files.poolButtonFile(giCurPool); }

bool frmMainPools::keepsUnsavedPool(const QString& sAction) const
{
    // Passes the current file and picture count; true means the user stays with the pool and the
    // caller must stop.
    return modFrmMain::bIsPoolChangedMsg(currentPoolFile(), PoolImageView->ImageCount(), sAction);
}

void frmMainPools::showBlankPool()
{
    m_files.setPanelText(QStringLiteral("PoolFile"), QStringLiteral("Pool: Blank"));
    // This also sets the pool button's tooltip to "Blank".
    m_files.setPoolButtonFile(kCustomPool, kBlank);
    // No reader brings it into the view, which still takes the drops of the pool shown before.
    PoolImageView->setDragToAllowed(poolfile::takesDrops(kCustomPool));
    // It is a custom pool: what is dropped into it can be saved, and the Save button says so
    // whether the pool was cleared now or left blank by the last session.
    setPoolButtons(true, true);
}

void frmMainPools::setPoolButtons(bool addIcons, bool save)
{
    // What the pool allows is stored apart from the lock, so unlocking brings it back.
    m_addIconsAllowed = addIcons;
    m_savePoolAllowed = save;
    applyPoolButtons();
}

void frmMainPools::lockPoolButtons(bool locked)
{
    m_poolButtonsLocked = locked;
    applyPoolButtons();
}

void frmMainPools::applyPoolButtons()
{
    // For example, a custom pool (true, true) that is locked has both buttons disabled and gets
    // both back when unlocked. An application's pool (false, false) stays disabled either way.
    m_strips.cmdAddPoolIcons->setEnabled(m_addIconsAllowed && !m_poolButtonsLocked);
    m_strips.cmdSavePool->setEnabled(m_savePoolAllowed && !m_poolButtonsLocked);
}

void frmMainPools::UnClickAllOptPool(qint16 iExclude)
{
    // Selects only when the strip has a button at that slot; otherwise the selection stays as it
    // was.
    if (m_strips.poolStrip->button(iExclude))
        m_strips.poolStrip->selectOne(iExclude);
}

bool frmMainPools::readPool(qint16 Index, QString& file)
{
    // The host folder may have changed since the last read (the first run asks for it).
    PoolImageView->setBitmapDll(gsPicDll);
    PoolImageView->setIconDir(gsCC2IconDir);
    // Returns the reader's success; for the custom pool, file receives the chosen file, which is
    // empty when the chooser is cancelled.
    return poolreader::bLoadIconPoolImages(m_files, Index, file);
}

void frmMainPools::optIconPoolClick(qint16 Index)
{
    // While another part has cleared the flag, the whole choice is ignored.
    if (!mbIconBarPool_Reload)
        return;
    // Set up before the early returns, so each of them restores the pointer.
    const Hourglass hourglass;
    if (mbLoading && giCurPool == kCustomPool)
        return;
    // Reading another pool over one without a file loses its pictures; inserting adds to it.
    if (!m_files.mbAddPoolToPool && keepsUnsavedPool(QStringLiteral("choose another pool")))
        return;
    // The strip shows the new choice before the read, so a failed read has to select the previous
    // button again.
    UnClickAllOptPool(Index);
    QString file;
    if (Index == kCustomPool) {
        // giCurPool is saved here because both the cancel path and the failure path put it back.
        const qint16 remembered = giCurPool;
        const bool read = readPool(kCustomPool, file);
        if (read && file.isEmpty()) {
            // Cancelled: the caller presses the previous button again.
            giCurPool = remembered;
            return;
        }
        if (!read) {
            // The previous pool comes back; when that was a custom pool too, reading it
            // would ask for a file again, so the list of all pictures stands in, once.
            giCurPool = remembered == kCustomPool ? kAllPool : remembered;
            UnClickAllOptPool(giCurPool);
            optIconPoolClick(giCurPool);
            return;
        }
        setPoolButtons(true, true);
    } else if (Index == kAllPool) {
        if (readPool(Index, file))
            setPoolButtons(true, false);
    } else if (readPool(Index, file)) {
        setPoolButtons(false, false);
        // Clears leftover misc text, such as a missing-pictures count from the Missing Icons List.
        m_files.setPanelText(QStringLiteral("Misc"), QString());
    }
    // Every path that gets here records the switch; going from pool 3 to the custom pool gives
    // giPrevPool 3, giCurPool 52 and the panel "Pool: <chosen file>".
    giPrevPool = giCurPool;
    giCurPool = Index;
    m_files.setPanelText(QStringLiteral("PoolFile"), QStringLiteral("Pool: ") + currentPoolFile());
}

void frmMainPools::optIconPool_MouseDown(qint16 Index, Qt::MouseButton Button)
{
    // The right-click menu belongs to the current pool only; a right-click on any other button
    // does nothing.
    if (Button == Qt::RightButton) {
        if (Index != giCurPool)
            return;
        popmnuAddPoolToPool->setVisible(giCurPool == kCustomPool);
        StripButton* b = m_strips.poolStrip->button(Index);
        // Opens under the button's lower-left corner, or at the cursor when there is no button for
        // the slot.
        mnuRightClickPoolMenu->popup(b ? b->mapToGlobal(QPoint(0, b->height())) : QCursor::pos());
        return;
    }
    optIconPoolClick(Index);
    // Afterwards the strip is set to match giCurPool, which is unchanged when the choice was
    // refused or cancelled.
    UnClickAllOptPool(giCurPool);
}

void frmMainPools::popmnuAddPoolToPool_Click()
{
    // The flag holds only for this one call: the reader adds to the pool shown and the unsaved
    // question is skipped; then it is reset.
    m_files.mbAddPoolToPool = true;
    optIconPoolClick(kCustomPool);
    UnClickAllOptPool(giCurPool);
    m_files.mbAddPoolToPool = false;
}

void frmMainPools::popmnuClearPool_Click()
{
    if (keepsUnsavedPool(QStringLiteral("clear the pool area")))
        return;
    // The previous pool is recorded before the slot switches to the custom pool.
    giPrevPool = giCurPool;
    giCurPool = kCustomPool;
    UnClickAllOptPool(kCustomPool);
    // The cleared pool's checks would still bring its boxes and missing report.
    poolreader::poolCleared(*PoolImageView);
    PoolImageView->ClearAllImages();
    showBlankPool();
    // Button Info is cleared only when it is not showing a bar button, so a bar button's details
    // survive the clear.
    if (!m_files.buttonInfoShowsBarButton())
        m_files.ClearButtonInfo();
}

void frmMainPools::mnuOpenMnuPoolFile_Click()
{
    const QString file = currentPoolFile();
    // The blank pool has no file to open.
    if (file.toLower() != QLatin1String("blank"))
        modFrmMain::OpenFileInNotepad(file);
}

void frmMainPools::popmnuRestorePoolBackup_Click()
{
    const QString file = currentPoolFile();
    // The name is looked up only for a valid slot; otherwise the message shows an empty name.
    const QString name = giCurPool >= 0 && giCurPool < kPoolSlots ? gsPoolName[std::size_t(giCurPool)] : QString();
    if (modPrompt::msgBox(QStringLiteral("Restore previous backup of ") + name + QStringLiteral(" Icon Pool:\r\n\r\n")
                + file + QStringLiteral("?"),
            modPrompt::vbYesNo + modPrompt::vbQuestion)
        != modPrompt::vbYes)
        return;
    const Hourglass hourglass;
    const QString folder = poolwriter::backupFolder();
    // The backup keeps the pool file's own name, the part after the last backslash: a file
    // "a\b\Tools.lst" gives "<backup folder>\Tools.lst".
    const QString backup = folder + QLatin1Char('\\') + file.mid(file.lastIndexOf(QLatin1Char('\\')) + 1);
    QString source = backup;
    // Without a named backup, the DLL and ALL pools fall back to a fixed install list in the same
    // folder; any other pool stops with a message.
    if (!modUtilFile::bFileExist(source)) {
        if (giCurPool == kDllPool) {
            source = folder + QStringLiteral("\\Lang 4 Install .Lst");
        } else if (giCurPool == kAllPool) {
            source = folder + QStringLiteral("\\AllPics 4 INSTALL .lst");
        } else {
            msgHandler().Message(QStringLiteral("No backup for ") + file + QStringLiteral(" exists, cannot restore"),
                modPrompt::vbExclamation);
            return;
        }
    }
    // The pool file is replaced whole or not at all, and becomes the backup: a second
    // restore undoes the first.
    savereport::bRestoreBackup(file, source, backup, QStringLiteral("frmMain.popmnuRestorePoolBackup_Click"));
    QString read;
    // True only when a read succeeded and actually returned a file.
    const bool chosenRead = readPool(giCurPool, read) && !read.isEmpty();
    // The custom pool's chooser comes first. Unless it brought another file in, the view
    // must show the restored file: the pictures shown before the restore would otherwise
    // stand for it, and the next edit's quiet save would write them back over it.
    if (giCurPool == kCustomPool && !chosenRead) {
        read = file;
        readPool(kCustomPool, read);
    }
}

void frmMainPools::cmdSavePool_Click() { modFrmMain::SavePool(m_files); }

// Starts with no folder; m_addIconsFolder goes along on every call and lives as long as this
// controller.
void frmMainPools::cmdAddPoolIcons_Click() { ShowAddIconsDlg(QString()); }

void frmMainPools::ShowAddIconsDlg(const QString& sStartDir)
{
    pooldrops::ShowAddIconsDlg(*this, m_addIconsFolder, sStartDir);
}

void frmMainPools::mnuPoolMissingIcons_Click()
{
    const Hourglass pointer;
    ImageView& view = *PoolImageView;
    // Picture indexes in the view run from 1 to ImageCount.
    const qint32 n = view.ImageCount();
    // Every picture is loaded once, so that a missing file gets its mark, and dropped again
    // unless it is in view: a big pool never holds more than a screenful.
    for (qint32 i = 1; i <= n; ++i) {
        view.LoadImagePicture(i);
        view.UnloadNonVisibleImages();
    }
    QString list;
    int count = 0;
    for (qint32 i = 1; i <= n; ++i) {
        if (view.sGetImgMissing(i) == QLatin1String("1")) {
            ++count;
            // Each missing path is put in front, so the list reads from the last picture to the
            // first.
            list = view.sGetImgPath(i) + vb::vbCrLf + list;
        }
    }
    const QString name = giCurPool >= 0 && giCurPool < kPoolSlots ? gsPoolName[std::size_t(giCurPool)] : QString();
    // With nothing missing, the misc status is cleared so no old count stays on show.
    if (count == 0) {
        m_form.setMiscStatus(QString());
        msgHandler().Message(
            QStringLiteral("There are no icon pictures missing from the ") + name + QStringLiteral(" pool"),
            modPrompt::vbInformation);
        return;
    }
    modMessage::MessageForm(QStringLiteral("POOL: ") + name + QStringLiteral("\r\nFILE: ") + currentPoolFile()
            + QStringLiteral("\r\n\r\nThe following ") + QString::number(count)
            + QStringLiteral(" picture files were not found: \r\n") + list
            + QStringLiteral("\r\nMissing pictures are replaced with the 'X' symbol.\r\n\r\n")
            + QStringLiteral("To see the proper pictures use 'Add Icons' to add these to the Pool."),
        QStringLiteral("Missing Pictures"), 0, false, false, true, QString(), 0, 0, 1);
    // For example, three missing files give "Pool Missing: [3] Icons".
    m_form.setMiscStatus(QStringLiteral("Pool Missing: [") + QString::number(count) + QStringLiteral("] Icons"));
}
