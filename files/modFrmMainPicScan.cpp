#include "files/modFrmMainScans.h"

#include "files/scanfronts.h"
#include "files/scanpass.h"
#include "files/scanrules.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modPrompt.h"
#include "services/core/mousepointer.h"
#include "services/core/pathtext.h"
#include "services/core/pictureline.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/textfile.h"

namespace modFrmMain {
namespace {

using scanpass::iniText;
using scanpass::kAllPool;

const QString kLocation = QStringLiteral("modFrmMain.bScanAllPics");
constexpr int kPassStep = 13;

// Pro-fix mode corrects the pictures of a newer host once, from the upgrade step. The
// host version matters only while the upgrade is still due.
bool proFixMode()
{
    const bool due = vb::trim(iniText("RunMaintenance1_0_6", QStringLiteral("True"), "MAIN"))
                         .compare(QLatin1String("False"), Qt::CaseInsensitive)
        != 0;
    if (!due)
        return false;
    bool ok = false;
    const double version = vb::toDouble(gsCC2Version, &ok);
    if (!ok) {
        msgHandler().ErrorHandler(
            plat::VbError(plat::vbErrTypeMismatch), kLocation, QStringLiteral("CC2 Version = ") + gsCC2Version);
        return true;
    }
    return version > 6.038;
}

QString question()
{
    return QStringLiteral("Are you sure you want to scan for NEW command icons?") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("This may take a long time!") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("All MNU files will be searched for icons.") + vb::vbCrLf + QStringLiteral("All BMP files in ")
        + gsCC2IconDir + QStringLiteral(" will be searched for icons.") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("If there are any duplicates only ONE will be added.") + vb::vbCrLf
        + QStringLiteral("Internal CC2 icons take precedence.");
}

QString proFixNotice()
{
    return QStringLiteral("Your CC2 Pro Icons text will be updated") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("This may take a long time!") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("The right-click command strings in the standard icons will be corrected");
}

// The passes in their order: the old list itself (run in Pro-fix mode only), the built-in
// picture list, the set, pool and host menu files, then the host icon folder's bitmaps.
QList<scanpass::Pass> passes()
{
    using namespace scanpass;
    return {poolsPass(iniText("AllPics", QStringLiteral("AllPics.Lst"), "PICS")),
        poolsPass(iniText("FcwPics", QStringLiteral("Lang.Lst"), "PICS")), defaultSetsPass(), customSetsPass(),
        poolsPass(QStringLiteral("*.pool")), customPoolsPass(), hostMainMenuPass(), hostMenusPass(false),
        Pass{gsCC2IconDir, QStringLiteral("*.bmp")}};
}

struct PictureScan {
    ScanStatus& status;
    PoolFront& pool;
    SplashFront& splash;
    SortedLines& work;
    bool proFix = false;
    qint64 fileTotal = 0;
    qint64 bitmapCount = 0;
    int progress = 0;
    QStringList leftOut;

    // A candidate enters unless it names no real picture or the list names its picture.
    void offer(const QString& candidate)
    {
        if (candidate.isEmpty() || scanrules::isUnwantedPicture(candidate))
            return;
        // The key that tells whether the list names the picture is the one the list files
        // the new line under: worked out once.
        const QString key = scanrules::lineIdentityKey(candidate);
        if (!work.isEmpty() && work.hasKey(&scanrules::lineIdentityKey, key))
            return;
        work.AddItem(candidate, &scanrules::lineIdentityKey, key);
    }

    // A bitmap's path goes into the list as it is: one the list cannot hold or read back is
    // left out and named in the report, before a picture of the same name could hide it; so
    // is one whose file's name, the picture's tooltip once it is in a pool, the command list
    // cannot hold. The report names why by the same rule.
    void offerBitmap(const QString& path)
    {
        if (!pathtext::firstUnheld(path, pictureline::fileForm()).isEmpty()) {
            leftOut.append(path);
            return;
        }
        offer(scanrules::bitmapCandidate(path));
    }

    void readFile(const scanpass::ListedFile& file, scanpass::Reporter& reporter)
    {
        msgHandler().LogMessageBrief(QStringLiteral("Scan ") + file.path);
        const plat::Result<QStringList> lines = plat::readTextLines(file.path);
        if (!lines) {
            reporter.report(lines.error(), QStringLiteral("File: ") + file.path);
            return;
        }
        for (const QString& line : lines.value())
            offer(scanrules::pictureCandidate(vb::trim(line)));
    }

    void runPasses()
    {
        const QList<scanpass::Pass> all = passes();
        const int bitmapPass = int(all.size()) - 1;
        scanpass::Reporter reporter(kLocation);
        scanpass::Pacer pacer(status);
        for (int p = proFix ? 0 : 1; p < all.size(); ++p) {
            const QList<scanpass::ListedFile> files = scanpass::listPass(all.at(p));
            for (qsizetype i = 0; i < files.size(); ++i) {
                const scanpass::ListedFile& file = files.at(i);
                if (scanpass::inBackupFolder(file))
                    continue;
                pacer.fileStatus(fileTotal + i, file.name);
                if (p == bitmapPass) {
                    ++bitmapCount;
                    offerBitmap(file.path);
                } else {
                    readFile(file, reporter);
                }
                pacer.tick();
            }
            fileTotal += files.size();
            progress = qMin(progress + kPassStep, 100);
            pacer.flush();
            pool.pbScanNewPoolProgress().setProgressValue(progress);
            if (proFix)
                splash.refreshSplash();
        }
    }

    void finish()
    {
        const qint64 menuFiles = fileTotal - bitmapCount;
        const qint64 icons = work.ListCount();
        const bool one = fileTotal == 1;
        pool.pbScanNewPoolProgress().setProgressValue(100);
        status.setMiscStatus(QStringLiteral("Scan: Complete! ") + QString::number(menuFiles)
            + (one ? QStringLiteral(" mnu/lst/pool file + ") : QStringLiteral(" mnu/lst/pool files + "))
            + QString::number(bitmapCount)
            + (one ? QStringLiteral(" bitmap file, for ") : QStringLiteral(" bitmap files, for "))
            + QString::number(icons) + QStringLiteral(" icons"));
        pool.pbScanNewPoolProgress().hideProgress();
        status.refreshMain();
        pool.clearPool();
        status.resizeForm();
        pool.unClickAllOptPool(kAllPool);
        giCurPool = kAllPool;
        pool.optIconPoolClick(kAllPool);
        status.resizeForm();
        status.refreshMain();
        const QString counts = QString::number(menuFiles) + QStringLiteral(" mnu/lst/pool files + ")
            + QString::number(bitmapCount) + QStringLiteral(" bitmap files");
        const QString leftOutText = leftOut.isEmpty()
            ? QString()
            : QString(vb::vbCrLf) + vb::vbCrLf + pathtext::leftOutReport(leftOut, pictureline::fileForm());
        msgHandler().LogMessageBrief(QStringLiteral("Scan: Complete!") + vb::vbCrLf + QStringLiteral("Scanned ")
            + counts + QStringLiteral(", for ") + QString::number(icons) + QStringLiteral(" total icons")
            + leftOutText);
        msgHandler().Message(QStringLiteral("Scan: Complete! ") + vb::vbCrLf + QStringLiteral("Scanned ") + counts
                + QStringLiteral(", ") + vb::vbCrLf + QStringLiteral("for ") + QString::number(icons)
                + QStringLiteral(" total icons") + leftOutText,
            modPrompt::vbInformation, QStringLiteral("Scan For New Pool Pics"));
    }

    bool run()
    {
        proFix = proFixMode();
        if (proFix) {
            msgHandler().Message(proFixNotice(), modPrompt::vbInformation);
        } else {
            if (msgHandler().Message(question(), modPrompt::vbYesNo + modPrompt::vbQuestion) != modPrompt::vbYes)
                return true;
            status.refreshMain();
        }

        if (iniText("AllPics", QString(), "PICS").isEmpty()) {
            msgHandler().ErrorHandler(
                plat::VbError(plat::vbErrBadFileName), kLocation, QStringLiteral("[PICS] AllPics names no list file"));
            return false;
        }
        const QString list = sAllPicsListPath();
        if (scanpass::fileExists(list)) {
            // The copy is the user's way back; a list that cannot be copied is not rewritten.
            if (const plat::Status s = plat::copyFile(list, list + QStringLiteral(".bak")); !s) {
                msgHandler().ErrorHandler(s.error(), kLocation, QStringLiteral("File: ") + list);
                return false;
            }
        }

        QString preload = list;
        if (proFix) {
            splash.splashToTopLeft();
            splash.refreshSplash();
            preload = scanpass::belowProgramFolder(QStringLiteral("Backup\\AllPics_Pro_Fix.Lst"));
        }
        bool read = true;
        LoadListFileIntoListbox(work, preload, &read);
        if (!read)
            return false;

        pool.pbScanNewPoolProgress().showProgress();
        progress = 2;
        pool.pbScanNewPoolProgress().setProgressValue(progress);
        runPasses();

        status.refreshMain();
        if (const plat::Status s = plat::writeTextLines(list, work.lines()); !s) {
            msgHandler().ErrorHandler(s.error(), kLocation, QStringLiteral("File: ") + list);
            return false;
        }
        finish();
        return true;
    }
};

}  // namespace

QString sAllPicsListPath()
{
    return scanpass::poolFolder() + QLatin1Char('\\') + iniText("AllPics", QString(), "PICS");
}

QString sDllPoolListPath()
{
    return scanpass::poolFolder() + QLatin1Char('\\') + iniText("DLLPool", QString(), "POOLS");
}

bool bFindInAllPicsListScan(const SortedLines& list, const QString& sLine)
{
    // A line equal to the given one, ignoring case, has the same identity key too, so the
    // key alone decides.
    return !list.isEmpty() && list.hasKey(&scanrules::lineIdentityKey, scanrules::lineIdentityKey(sLine));
}

qint32 LoadListFileIntoListbox(SortedLines& list, const QString& sFile, bool* ok)
{
    return scanpass::loadLines(list, sFile, QStringLiteral("modFrmMain.LoadListFileIntoListbox"), ok);
}

bool bScanAllPics()
{
    ScanStatus& status = scanStatus();
    PoolFront& pool = poolFront();
    SplashFront& splash = splashFront();
    SortedLines& work = lbCommands(0);
    msgHandler().LogMessageBrief(QStringLiteral("bScanAllPics: BEGIN"));
    services::setHourglass(true);
    status.setMainEnabled(false);
    work.Clear();

    PictureScan scan{status, pool, splash, work};
    const bool result = scan.run();

    pool.pbScanNewPoolProgress().hideProgress();
    work.Clear();
    if (scan.proFix)
        splash.refreshSplash();
    status.setMainEnabled(true);
    status.refreshMain();
    services::restoreDefaultPointer();
    return result;
}

}  // namespace modFrmMain
