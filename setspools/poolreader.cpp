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
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <algorithm>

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

// The box that names the lines of a pool file that give no picture. A file full of them
// (not a pool at all) must not make a box taller than the screen: the first few stand for
// the rest.
QString unreadReport(qint16 Index, const QString& path, const QList<poolfile::ReadLine>& lines)
{
    constexpr qsizetype kNamed = 20;
    const qsizetype n = lines.size();
    QString text = QStringLiteral("POOL: ") + poolName(Index) + vb::vbCrLf + QStringLiteral("FILE: ") + path
        + vb::vbCrLf + vb::vbCrLf
        + (n == 1 ? QStringLiteral("This line of the file cannot be read as a picture:")
                  : QStringLiteral("These ") + QString::number(n)
                    + QStringLiteral(" lines of the file cannot be read as pictures:"))
        + vb::vbCrLf;
    for (qsizetype i = 0; i < n && i < kNamed; ++i) {
        const poolfile::ReadLine& line = lines.at(i);
        text += QStringLiteral("    line ") + QString::number(line.lineNumber) + QStringLiteral(": ") + line.text
            + QStringLiteral(" (") + poolfile::faultText(line.record.fault) + QLatin1Char(')') + vb::vbCrLf;
    }
    if (n > kNamed)
        text += QStringLiteral("    and ") + QString::number(n - kNamed) + QStringLiteral(" more") + vb::vbCrLf;
    return text + vb::vbCrLf
        + (n == 1 ? QStringLiteral("The pool does not show it, and saving the pool keeps it in the file as it is.")
                  : QStringLiteral(
                      "The pool does not show them, and saving the pool keeps them in the file as they are."));
}

// What the pool shown holds besides its pictures: the lines of its files that gave none,
// which the writer puts back. It goes with the view's pictures: a read in their place or a
// clear ends it.
class UnreadHolder : public QObject
{
public:
    explicit UnreadHolder(ImageView& view) : QObject(&view) { setObjectName(QStringLiteral("poolUnreadLines")); }

    static UnreadHolder* of(ImageView& view)
    {
        return view.findChild<UnreadHolder*>(QStringLiteral("poolUnreadLines"), Qt::FindDirectChildrenOnly);
    }

    poolfile::UnreadLines lines;
};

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

// The existence and size checks of a pool's picture files. The first screen waits only
// for the pictures in sight; the rest are looked at in batches from the event loop while
// the user looks, and each message comes when the checks reach its picture: a too-large
// file's box (the file's pictures leave the pool), and at the end the missing count and
// report, listing the missing pictures in the order of the pool file. Another read of the
// view, a save of it or the view's end stops or finishes them first.
class PictureChecks : public QObject
{
public:
    PictureChecks(ImageView& view, PoolsWindow& window, qint16 index, const QString& path, bool countMissing,
        QStringList pictures)
        : QObject(&view), m_view(&view), m_window(window), m_index(index), m_path(path),
          m_countMissing(countMissing), m_pictures(std::move(pictures))
    {
        setObjectName(QStringLiteral("poolPictureChecks"));
    }

    static PictureChecks* of(ImageView& view)
    {
        return view.findChild<PictureChecks*>(QStringLiteral("poolPictureChecks"), Qt::FindDirectChildrenOnly);
    }

    // The pictures in sight, until none of them is refused.
    void checkInSight()
    {
        // A check's box lets the event loop run, in which the view (and these checks with
        // it) may go: nothing of this is touched after that.
        const QPointer<PictureChecks> self(this);
        for (bool again = true; again && m_view;) {
            again = false;
            for (const qint32 i : m_view->IndexesInSight()) {
                if (m_view->sGetImgTag(i).contains(QLatin1String("DLL:1;")))
                    continue;
                const QString expanded = modFrmMain::sReplacePoundOrDollar(m_view->sGetImgPath(i));
                if (m_verdicts.contains(expanded))
                    continue;
                const Verdict v = check(expanded);
                if (!self)
                    return;
                if (v == Verdict::TooLarge) {
                    again = true;  // pictures moved up into sight
                    break;
                }
            }
        }
    }

    // The rest: what is known already at once, then a batch at a time from the event loop;
    // the end's messages when none is left.
    void start()
    {
        while (!done() && m_verdicts.contains(expandedAt(m_next)))
            settleNext();  // known verdicts: no file looked at, no box
        if (done())
            finishUp();
        else
            QTimer::singleShot(0, this, [this] { step(); });
    }

    // Everything left, now.
    void finish()
    {
        const QPointer<PictureChecks> self(this);
        while (self && m_view && !done())
            settleNext();
        if (self && m_view)
            finishUp();
    }

private:
    enum class Verdict { Usable, Missing, TooLarge };

    bool done() const { return m_next >= m_pictures.size(); }
    QString expandedAt(qsizetype i) const { return modFrmMain::sReplacePoundOrDollar(m_pictures.at(i)); }

    void step()
    {
        if (!m_view)
            return;
        if (m_busy) {
            // A check's box is open (a save or the first screen asked for it): the batches
            // go on once it may have been answered.
            QTimer::singleShot(50, this, [this] { step(); });
            return;
        }
        QElapsedTimer slice;
        slice.start();
        // About a frame's worth: a batch, then the event loop runs, so the user's scrolls and
        // clicks come in between.
        constexpr qint64 kSliceMs = 12;
        const QPointer<PictureChecks> self(this);
        while (!done() && slice.elapsed() < kSliceMs) {
            for (int k = 0; k < 256 && !done(); ++k) {
                settleNext();
                if (!self || !m_view)
                    return;
            }
        }
        if (done())
            finishUp();
        else
            QTimer::singleShot(0, this, [this] { step(); });
    }

    // The next picture of the file: its file looked at unless it was already.
    void settleNext()
    {
        const qsizetype i = m_next++;
        const QString expanded = expandedAt(i);
        const auto known = m_verdicts.constFind(expanded);
        const QPointer<PictureChecks> self(this);
        const Verdict v = known != m_verdicts.cend() ? *known : check(expanded);
        if (!self)
            return;
        if (v == Verdict::Missing)
            m_missing.append(qint32(i));
    }

    // Looks at one file; a too-large one's pictures leave the view with their messages.
    // Its boxes let the event loop run: no batch starts inside them, and a caller looks at
    // whether these checks are still there before it goes on.
    Verdict check(const QString& expanded)
    {
        const QPointer<PictureChecks> self(this);
        const plat::Result<qint64> length = plat::fileLength(expanded);
        qint64 size = 0;
        Verdict v = Verdict::Usable;
        if (length) {
            size = length.value();
        } else if (modUtilFile::isNotFound(length.error())) {
            v = modUtilFile::bFileExist(expanded) ? Verdict::Usable : Verdict::Missing;
        } else {
            m_busy = true;
            size = modUtilFile::nFileSize(length, expanded);
            if (!self)
                return Verdict::Missing;
            m_busy = false;
            // The file is there but cannot be looked at; its box has said so, and a look at
            // whether it exists would only meet the same error in a second box.
        }
        if (v == Verdict::Usable && size > glMaxFileSize)
            v = Verdict::TooLarge;
        m_verdicts.insert(expanded, v);
        if (v == Verdict::TooLarge) {
            m_busy = true;
            m_view->RefuseTooLarge(expanded, size);
            if (self)
                m_busy = false;
        }
        return v;
    }

    void finishUp()
    {
        if (m_finished || !m_view)
            return;
        m_finished = true;
        const QPointer<PictureChecks> self(this);
        if (m_countMissing && !m_missing.isEmpty()) {
            QString list;
            for (const qint32 i : std::as_const(m_missing))
                list += QStringLiteral("    ") + m_pictures.at(i) + vb::vbCrLf;
            m_window.setPanelText(QStringLiteral("Misc"),
                QStringLiteral("Pool Missing: [") + QString::number(m_missing.size()) + QStringLiteral("] Icons"));
            modMessage::MessageForm(missingReport(m_index, m_path, int(m_missing.size()), list),
                QStringLiteral("Missing Pictures"), 0, false, false, true, QString(), 0, 0, 1);
            m_window.repaintAfterMessage();
        }
        if (self)
            deleteLater();
    }

    QPointer<ImageView> m_view;
    PoolsWindow& m_window;
    qint16 m_index;
    QString m_path;
    bool m_countMissing;
    QStringList m_pictures;  // the pool file's pictures that are files, in its order
    QHash<QString, Verdict> m_verdicts;  // files looked at
    QList<qint32> m_missing;  // places in m_pictures, in order
    qsizetype m_next = 0;
    bool m_busy = false;
    bool m_finished = false;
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
    // From here the view shows the slot's pool: a cancelled choice above leaves the pool
    // shown before, with the drops it takes.
    view->setDragToAllowed(poolfile::takesDrops(Index));

    const bool adding = window.addPoolToPool();
    // The last read's checks: what it added stays and is checked to the end; a pool read
    // in its place makes them moot.
    if (PictureChecks* earlier = PictureChecks::of(*view)) {
        if (adding)
            earlier->finish();
        delete earlier;
    }
    const QString buttonFile = adding ? kCombined : path;
    window.setPoolButtonFile(Index, buttonFile);
    window.setPanelText(QStringLiteral("PoolFile"), QStringLiteral("Pool: ") + buttonFile);
    if (!adding) {
        delete UnreadHolder::of(*view);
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
    QStringList files;
    {
        // The records are made without a look at their files, and sorted by their keys: the
        // first screen needs only the files of the pictures in sight.
        std::vector<ImageView::NewIcon> icons;
        icons.reserve(size_t(text.records.size()));
        files.reserve(size_t(text.records.size()));
        // Every library picture of the pool comes from the one library.
        modBitmap::CDllPicRead libraryOperation;
        for (const poolfile::PoolRecord& r : text.records) {
            if (poolfile::isInternalCandidate(r.bitmap)
                && modBitmap::bFindBmpInDll(gsPicDll, r.bitmap, libraryOperation)) {
                icons.push_back({r.bitmap, r.tooltip, r.command, r.bitmap, r.bitmap});
                continue;
            }
            const QString name = poolfile::pictureName(r.bitmap);
            QString picture = poolfile::filePicturePath(r.bitmap, gsCC2IconDir);
            modFrmMain::sVerifyFileName(picture);
            files.append(picture);
            icons.push_back({std::move(picture), r.tooltip, r.command, name, name});
        }
        view->AddIconsUnchecked(icons);
        if (!text.brokenRecords.isEmpty()) {
            // The lines are put back after the pictures above them, found by the keys the
            // view has just given them.
            QStringList keys;
            keys.reserve(qsizetype(icons.size()));
            for (const ImageView::NewIcon& icon : icons)
                keys.append(icon.key);
            UnreadHolder* unread = UnreadHolder::of(*view);
            if (!unread)
                unread = new UnreadHolder(*view);
            unread->lines.append(text, keys);
        }
    }
    window.setPanelText(QStringLiteral("Misc"), QString());
    view->Quicksort();

    const QPointer<PictureChecks> checks = new PictureChecks(*view, window, Index, path, countMissing, std::move(files));
    const QPointer<ImageView> alive(view);
    checks->checkInSight();
    if (!alive || !checks)
        return true;
    view->LoadAndShowVisibleImages();
    QCoreApplication::processEvents();
    if (!alive)
        return true;
    view->setSelectedIndex(view->SelectedIndex());
    window.LoadSortLabels(true);
    // Said once the pool is on the screen, with the pictures the file did give behind it.
    if (!text.brokenRecords.isEmpty()) {
        msgHandler().Message(unreadReport(Index, path, text.brokenRecords), modPrompt::vbExclamation, kTitle);
        if (!alive)
            return true;
        window.repaintAfterMessage();
    }
    if (checks)
        checks->start();
    return true;
}

void finishPictureChecks(ImageView& view)
{
    if (PictureChecks* checks = PictureChecks::of(view))
        checks->finish();
}

void poolCleared(ImageView& view)
{
    delete PictureChecks::of(view);
    delete UnreadHolder::of(view);
}

const poolfile::UnreadLines& unreadLines(ImageView& view)
{
    static const poolfile::UnreadLines none;
    const UnreadHolder* unread = UnreadHolder::of(view);
    return unread ? unread->lines : none;
}

}  // namespace poolreader
