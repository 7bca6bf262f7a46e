/*
 * Rebuilds the master command list by reading command lines from the files that ten passes list,
 * in a fixed order. bScanForCommands clears the shared working list lbCommands(0), disables the
 * main window, and hands the work to a CommandScan; it restores the window whatever the outcome.
 * CommandScan::run backs up the list, asks the user, preloads the lines the mode keeps, runs the
 * passes, then writes the list and reports. Each candidate line goes through bFindInListScan,
 * which rejects duplicates and can put a categorized line in place of a scanned line whose
 * category is none. A path-not-found error ends the scan without writing.
 */
#include "files/modFrmMainScans.h"

#include "files/scanfronts.h"
#include "files/scanpass.h"
#include "files/scanrules.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"
#include "services/core/modUtil_2.h"
#include "services/core/mousepointer.h"
#include "services/settingnames.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/textfile.h"

namespace modFrmMain {
namespace {

using scanpass::iniText;
using scanrules::CommandPass;

// Names the place in error reports; reportEnd's path-not-found case writes its own form, with
// parentheses.
const QString kLocation = QStringLiteral("modFrmMain.bScanForCommands");
// Progress starts at 2 and rises by 9 after each pass, capped at 100: after the ten passes it
// reads 92, and finish sets it to 100.
constexpr int kPassStep = 9;

QString masterCommandFile()
{
    return services::fileNameSetting(
        QStringLiteral("MasterCommandFile"), QStringLiteral("commands.qvn"), QStringLiteral("CMDBLDR"));
}

// Keeps the setting present after the first use, naming the list's file.
void writeMasterCommandFile(const QString& list)
{
    // Stores only the text after the last backslash, so a full path like x\Cmd\commands.qvn is
    // stored as commands.qvn.
    modIniUtil::WriteToIni(QStringLiteral("MasterCommandFile"),
        modUtil_2::sGetTextAfterDelimiterFromRight(list, QStringLiteral("\\")), QStringLiteral("CMDBLDR"));
}

QString question(qint16 mode)
{
    // Mode 0 keeps the default question; modes 1 and 2 ask about replacing, in line with how run
    // uses the mode.
    QString what = QStringLiteral("scan for NEW commands?");
    if (mode == 1)
        what = QStringLiteral("replace ALL NON-USER commands?");
    else if (mode == 2)
        what = QStringLiteral("replace ALL commands?");
    return QStringLiteral("Are you sure you want to") + vb::vbCrLf + what + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("(this may take a long time)") + vb::vbCrLf + vb::vbCrLf
        + QStringLiteral("If there are any duplicates,") + vb::vbCrLf + QStringLiteral("only ONE will be added");
}

// Pairs a file pass with the rule for reading its lines; Menu is the default, so only the macro
// and .QVN passes name their rule.
struct CommandSource {
    scanpass::Pass pass;
    CommandPass kind = CommandPass::Menu;
};

QList<CommandSource> passes()
{
    using namespace scanpass;
    // The order is the scan order: lines from earlier sources enter first, so a duplicate found
    // later is dropped, and each entry adds one progress step. fcw32.mac comes before *.mac in the
    // same folder, so its commands are offered first, and when *.mac reads it again those lines
    // are rejected as duplicates.
    return {{defaultSetsPass()}, {customSetsPass()}, {poolsPass(QStringLiteral("*.lst"))},
        {poolsPass(QStringLiteral("*.pool"))}, {customPoolsPass()}, {hostMainMenuPass()}, {hostMenusPass(true)},
        {Pass{gsCC2Path, QStringLiteral("fcw32.mac")}, CommandPass::Macro},
        {Pass{gsCC2Path, QStringLiteral("*.mac")}, CommandPass::Macro},
        {Pass{programFolder(), QStringLiteral("*.QVN")}, CommandPass::WholeLine}};
}

// Error 76 means the list's own folder is gone: the scan cannot end well, and says where.
void reportEnd(const plat::VbError& error, const QString& list)
{
    // Both branches report through ErrorHandler; only the place text and the prefix before the
    // path differ.
    if (error.number() == plat::vbErrPathNotFound)
        msgHandler().ErrorHandler(
            error, QStringLiteral("modFrmMain.bScanForCommands()"), QStringLiteral("Possibly, File: ") + list);
    else
        msgHandler().ErrorHandler(error, kLocation, QStringLiteral("File: ") + list);
}

// Holds one scan's state: the caller's status, builder and working list by reference, the mode,
// the list path and the counters. run is the entry point and sets list before the other methods
// use it.
struct CommandScan {
    ScanStatus& status;
    BuilderFront& builder;
    SortedLines& work;
    // 0, 1 or 2; bScanForCommands maps any other value to 0.
    qint16 mode = 0;
    QString list;
    // Grows by each pass's whole file count, so skipped files, the list itself and backups are
    // counted too.
    qint64 fileTotal = 0;
    // Starts at the number of preloaded lines and grows by one for each line added; a line that
    // replaces another does not count.
    qint64 commandCount = 0;
    bool pathLost = false;  // an error 76 met on the way ends the scan
    // The lines left out for a backtick in a field, each once, named in the end's box.
    QStringList leftOut;

    void offer(const QString& candidate)
    {
        // bFindInListScan may replace a listed line with the candidate and return true, so a
        // candidate can change the list without being counted.
        if (candidate.isEmpty() || bFindInListScan(work, candidate))
            return;
        work.AddItem(candidate);
        ++commandCount;
    }

    void readFile(const scanpass::ListedFile& file, CommandPass kind, scanpass::Reporter& reporter)
    {
        msgHandler().LogMessageBrief(QStringLiteral("Scan ") + file.path);
        const plat::Result<QStringList> lines = plat::readTextLines(file.path);
        if (!lines) {
            // A missing path ends the whole scan: it is reported against the list file and
            // pathLost stops runPasses. Any other read error is reported and only that file is
            // skipped.
            if (lines.error().number() == plat::vbErrPathNotFound) {
                reportEnd(lines.error(), list);
                pathLost = true;
                return;
            }
            reporter.report(lines.error(), QStringLiteral("File: ") + file.path);
            return;
        }
        // A fresh MenuState for each file, so state from one file's lines never carries into the
        // next.
        scanrules::MenuState state;
        for (const QString& raw : lines.value()) {
            const QString trimmed = vb::trim(raw);
            bool holdsSeparator = false;
            offer(scanrules::commandCandidate(raw, trimmed, kind, state, &holdsSeparator));
            // Written by hand or by another program: the row it would give could not be read
            // back, and the user is told which line to mend.
            if (holdsSeparator) {
                const QString named = file.path + QStringLiteral(": ") + trimmed;
                // The contains check keeps a line repeated in the file from being named twice.
                if (!leftOut.contains(named))
                    leftOut << named;
            }
        }
    }

    void runPasses()
    {
        const QString ownName = masterCommandFile();
        scanpass::Reporter reporter(kLocation);
        scanpass::Pacer pacer(status);
        // Starts at 2, the value run shows before the passes begin.
        int progress = 2;
        for (const CommandSource& source : passes()) {
            const QList<scanpass::ListedFile> files = scanpass::listPass(source.pass);
            // Checking pathLost in the loop stops the pass right after the file that failed.
            for (qsizetype i = 0; i < files.size() && !pathLost; ++i) {
                const scanpass::ListedFile& file = files.at(i);
                // The list being rebuilt is never read as one of its own sources.
                if (file.name.compare(ownName, Qt::CaseInsensitive) == 0 || scanpass::inBackupFolder(file))
                    continue;
                // The status shows a running index across all passes: the files of earlier passes
                // plus i.
                pacer.fileStatus(fileTotal + i, file.name);
                readFile(file, source.kind, reporter);
                pacer.tick();
            }
            // On pathLost the method returns before the totals and progress move on, and run then
            // returns false without writing.
            if (pathLost)
                return;
            fileTotal += files.size();
            progress = qMin(progress + kPassStep, 100);
            pacer.flush();
            builder.pbCmdBldrProgress().setProgressValue(progress);
        }
    }

    void finish()
    {
        // Runs only after the list has been written; the text says "file" for a total of exactly
        // one, as in "1 file, 240 cmds".
        builder.pbCmdBldrProgress().setProgressValue(100);
        const QString text = QStringLiteral("Scan: Complete! ") + QString::number(fileTotal)
            + (fileTotal == 1 ? QStringLiteral(" file, ") : QStringLiteral(" files, ")) + QString::number(commandCount)
            + QStringLiteral(" cmds");
        status.setMiscStatus(text);
        // The left-out lines are added to the log and to the message box only when there are any.
        const QString report = leftOut.isEmpty() ? QString()
                                                 : QString(vb::vbCrLf) + vb::vbCrLf + scanrules::separatorLeftOutHead()
                + QStringLiteral(":") + vb::vbCrLf + leftOut.join(vb::vbCrLf);
        msgHandler().LogMessage(QStringLiteral("bScanForCommands: ") + text + report);
        status.refreshMain();
        msgHandler().Message(text + report, modPrompt::vbExclamation, QStringLiteral("Command Builder Scan"));
    }

    bool run()
    {
        // The file-name setting is written first, so it exists even if the user then answers No.
        list = sMasterCommandListPath();
        writeMasterCommandFile(list);
        if (scanpass::fileExists(list)) {
            // The copy keeps the lines a replacing scan drops; without it nothing is replaced.
            if (const plat::Status s = plat::copyFile(list, list + QStringLiteral(".bak")); !s) {
                reportEnd(s.error(), list);
                return false;
            }
        }
        // The backup is made before the question, so answering No still leaves a fresh .bak beside
        // the list.
        if (msgHandler().Message(question(mode), modPrompt::vbYesNo + modPrompt::vbQuestion) != modPrompt::vbYes)
            return false;

        // Mode 2 starts from the empty list; mode 1 preloads only the lines ending in user, and
        // mode 0 preloads every line. The count starts at the number of lines loaded, and a failed
        // read ends the scan.
        if (mode != 2) {
            bool read = true;
            commandCount = LoadCommandsIntoListbox(work, mode == 1, &read);
            if (!read)
                return false;
        }

        builder.hideControlsForProgress(false);
        builder.pbCmdBldrProgress().showProgress();
        builder.pbCmdBldrProgress().setProgressValue(2);
        runPasses();
        if (pathLost)
            return false;

        status.refreshMain();
        // Writes the working lines over the list; on failure reportEnd reports it and finish is
        // skipped.
        if (const plat::Status s = plat::writeTextLines(list, work.lines()); !s) {
            reportEnd(s.error(), list);
            return false;
        }
        finish();
        return true;
    }
};

// Wraps scanrules::labelCommandKey in a function whose address is the same on every call, for
// SortedLines::idsWithKey.
QString labelCommandKey(const QString& line) { return scanrules::labelCommandKey(line); }

}  // namespace

QString sMasterCommandListPath()
{
    // The folder is CmdDir from CMDBLDR, defaulting to Cmd, taken below the program folder; the
    // file name comes from masterCommandFile.
    return scanpass::belowProgramFolder(iniText("CmdDir", QStringLiteral("Cmd"), "CMDBLDR")) + QLatin1Char('\\')
        + masterCommandFile();
}

bool bFindInListScan(SortedLines& list, const QString& sLine)
{
    // An empty list matches nothing, before any key is worked out.
    if (list.isEmpty())
        return false;
    const scanrules::CommandFieldViews e = scanrules::commandFieldViews(sLine);
    const QLatin1String none("none");
    const QLatin1String user("user");
    // The first line in list order of the same label that matches decides. Only lines of
    // the same key can match, so a label shared by thousands of lines costs no walk
    // through them all.
    const QList<qsizetype>& sameLabel = list.idsWithKey(&labelCommandKey, scanrules::labelCommandKey(sLine));
    for (const qsizetype id : sameLabel) {
        const QString& listed = list.text(id);
        QStringView unmarked(listed);
        // A trailing user marks a line the user made; those four letters are chopped before the
        // whole-line comparison, so a marked line equals the candidate that matches the rest.
        const bool userLine = unmarked.endsWith(user);
        if (userLine)
            unmarked.chop(user.size());
        if (unmarked.compare(sLine, Qt::CaseInsensitive) == 0)
            return true;
        const scanrules::CommandFieldViews p = scanrules::commandFieldViews(listed);
        // Commands must match exactly, case included. After that, a category equal ignoring case,
        // or a candidate whose category is none, counts as already listed.
        if (p.command != e.command)
            continue;
        if (p.category.compare(e.category, Qt::CaseInsensitive) == 0 || e.category == none)
            return true;
        // Only a line a scan found gives way; a line the user made keeps its place and its
        // mark, and the menu's line goes beside it.
        if (p.category == none && !userLine) {
            // The candidate takes the listed line's place, so a category found later replaces a
            // scanned none.
            list.replace(id, sLine);
            return true;
        }
    }
    return false;
}

qint32 LoadCommandsIntoListbox(SortedLines& list, bool bUserOnly, bool* ok)
{
    const QString file = sMasterCommandListPath();
    // Stores the file-name setting just as run does, so it is present even when this is called on
    // its own.
    writeMasterCommandFile(file);
    std::function<bool(const QString&)> keep;
    if (bUserOnly)
        keep = [](const QString& line) { return line.right(4) == QLatin1String("user"); };
    return scanpass::loadLines(list, file, QStringLiteral("modFrmMain.LoadCommandsIntoListbox"), ok, keep);
}

bool bScanForCommands(qint16 iMode)
{
    ScanStatus& status = scanStatus();
    BuilderFront& builder = builderFront();
    // The scan works in the shared lbCommands(0), which is cleared before and after, so no lines
    // carry over between uses.
    SortedLines& work = lbCommands(0);
    msgHandler().LogMessage(QStringLiteral("bScanForCommands: BEGIN"));
    services::setHourglass(true);
    status.setMainEnabled(false);
    work.Clear();

    // Only the three buttons' modes exist; anything else keeps every line, as mode 0 does.
    CommandScan scan{status, builder, work, iMode == 1 || iMode == 2 ? iMode : qint16(0)};
    const bool result = scan.run();

    // This cleanup runs for every result, a No answer and errors included, so the main window is
    // enabled again and the pointer restored.
    builder.pbCmdBldrProgress().hideProgress();
    builder.hideControlsForProgress(true);
    work.Clear();
    status.setMainEnabled(true);
    msgHandler().LogMessage(QStringLiteral("bScanForCommands: EXIT"));
    services::restoreDefaultPointer();
    return result;
}

}  // namespace modFrmMain
