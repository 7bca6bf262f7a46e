/*
 * Merges lines into the master command list with the shared work list lbCommands(0), which is
 * emptied on entry and, through the Cleared guard, on every exit. The steps run in order: load the
 * list, back it up to ".bak2" when it exists, add each line not already covered, then rewrite the
 * whole list. A failure at any step is reported under location and gives nullopt.
 */
#include "commands/ScriptMasterList.h"

#include "commands/core/CommandList.h"

#include "files/SortedLines.h"
#include "files/modFrmMainScans.h"

#include "services/core/CMessageHandler.h"

#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/workcopy.h"

namespace scriptmaster {

std::optional<int> addToMasterList(const QStringList& lines, const QString& location)
{
    SortedLines& work = modFrmMain::lbCommands(0);
    work.Clear();
    struct Cleared {
        SortedLines& list;
        ~Cleared() { list.Clear(); }
    } cleared{work};

    bool read = true;
    modFrmMain::LoadCommandsIntoListbox(work, false, &read);
    // The loader clears the flag when the read fails, and the list is then left alone.
    if (!read)
        return std::nullopt;
    const QString list = modFrmMain::sMasterCommandListPath();
    if (plat::pathExists(list)) {
        // The backup is made before anything is written, and a failed copy stops the merge.
        if (const plat::Status s = plat::copyFile(list, list + QStringLiteral(".bak2")); !s) {
            msgHandler().ErrorHandler(s.error(), location, QStringLiteral("File: ") + list);
            return std::nullopt;
        }
    }
    int added = 0;
    for (const QString& line : lines) {
        if (modFrmMain::bFindInListScan(work, line))
            continue;
        work.AddItem(line);
        ++added;
    }
    // An empty work list can only mean nothing was added, so there is nothing to write and 0 is
    // returned.
    if (work.isEmpty())
        return added;
    QByteArray bytes;
    for (const QString& l : work.lines()) {
        // Each line is written as Windows-1252 ending in CRLF.
        bytes += plat::toCp1252(l);
        bytes += "\r\n";
    }
    if (const plat::Status s = plat::replaceFileThroughWorkCopy(list, cmdlist::workCopyPath(list), bytes); !s) {
        msgHandler().ErrorHandler(s.error(), location, QStringLiteral("File: ") + list);
        return std::nullopt;
    }
    return added;
}

}  // namespace scriptmaster
