#include "services/core/modUtilFile.h"

#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"
#include "services/core/modUtil_2.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <algorithm>

namespace modUtilFile {

bool isNotFound(const plat::VbError& e)
{
    return e.number() == plat::vbErrFileNotFound || e.number() == plat::vbErrPathNotFound;
}

namespace {

QString stripTrailingSlash(QString s)
{
    while (s.size() > 3 && s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

}  // namespace

bool bFileExist(const QString& path)
{
    const plat::Result<int> a = plat::fileAttributes(path);
    if (a)
        return true;
    // A name longer than the system holds (error 52) names no file that could be there.
    if (isNotFound(a.error()) || a.error().number() == plat::vbErrBadFileName)
        return false;
    // Whether the file is there is not known (a folder that may not be looked into, a
    // failing disk): the callers then act as for a file that is there, which keeps it (a
    // backup is made first, a question is asked before it is replaced).
    msgHandler().ErrorHandler(a.error(), QStringLiteral("modUtilFile.bFileExist"));
    return true;
}

bool bNameFitsOrRefused(const QString& path, const QStringList& alsoWritten)
{
    const auto lastName
        = [](const QString& p) { return modUtil_2::sGetTextAfterDelimiterFromRight(p, QStringLiteral("\\")); };
    // A file written under a longer name made from this one takes room from it: this name
    // can be as much shorter than the system's limit as that name is longer than this one.
    const QString own = lastName(path);
    qsizetype longer = 0;
    for (const QString& other : alsoWritten)
        longer = std::max(longer, plat::nameBytes(lastName(other)) - plat::nameBytes(own));
    bool file = false;
    QString name = plat::nameTooLong(path, &file);
    if (file || (name.isEmpty() && plat::nameBytes(own) + longer > plat::longestName(true))) {
        name = own;
        file = true;
    }
    // The other files' folders are the program's own; one too long is named all the same.
    for (qsizetype i = 0; i < alsoWritten.size() && name.isEmpty(); ++i)
        name = plat::nameTooLong(alsoWritten.at(i), &file);
    const int most = file ? plat::longestName(true) - int(longer) : plat::longestName(false);
    if (name.isEmpty())
        return true;
    const QString what = file ? QStringLiteral("file") : QStringLiteral("folder");
    // The name itself may fill the screen: its start is enough to know it by.
    const QString shown = name.size() > 60 ? name.left(60) + QStringLiteral("...") : name;
    msgHandler().Message(QStringLiteral("The ") + what + QStringLiteral(" name is too long: it has ")
            + QString::number(name.size()) + QStringLiteral(" characters, and a ") + what
            + QStringLiteral(" name can have at most ") + QString::number(most)
            + QStringLiteral(" (fewer with letters and signs beyond A to Z).\r\n\r\n") + shown,
        modPrompt::vbInformation, QStringLiteral("Name Too Long"));
    return false;
}

ChosenFiles splitChosenFiles(const QString& result)
{
    ChosenFiles c;
    if (result.isEmpty())
        return c;
    const qsizetype nul = result.indexOf(QChar(0));
    if (nul < 0) {
        const qsizetype slash = result.lastIndexOf(QLatin1Char('\\'));
        if (slash < 0) {
            c.files << result;
            return c;
        }
        c.folder = result.left(slash);
        // A drive root keeps its "\": "C:" alone names the drive's current folder.
        if (c.folder.size() == 2 && c.folder.at(1) == QLatin1Char(':'))
            c.folder += QLatin1Char('\\');
        c.files << result.mid(slash + 1);
        return c;
    }
    c.folder = result.left(nul);
    c.files = result.mid(nul + 1).split(QChar(0), Qt::SkipEmptyParts);
    return c;
}

namespace {

// Whether the path is missing as far as the system tells: not there, a name longer than it
// holds, or a file where a folder is asked for.
bool missing(const QString& path, bool folder)
{
    const plat::Result<int> a = plat::fileAttributes(path);
    if (!a)
        return isNotFound(a.error()) || a.error().number() == plat::vbErrBadFileName;
    return folder && !(a.value() & plat::attrDirectory);
}

}  // namespace

bool bChosenFilesThereOrRefused(const ChosenFiles& chosen, bool mustExist)
{
    if (missing(chosen.folder, true)) {
        msgHandler().Message(QStringLiteral("This folder does not exist:\r\n\r\n") + plat::nativeName(chosen.folder)
                + QStringLiteral("\r\n\r\nCorrect the path, or choose a folder that is there."),
            modPrompt::vbExclamation, QStringLiteral("Folder Not Found"));
        return false;
    }
    if (!mustExist)
        return true;
    QStringList gone;
    for (const QString& file : chosen.files)
        if (const QString path = joinPath(chosen.folder, file); missing(path, false))
            gone << plat::nativeName(path);
    if (gone.isEmpty())
        return true;
    const bool one = gone.size() == 1;
    msgHandler().Message(
        (one ? QStringLiteral("This file does not exist:") : QStringLiteral("These files do not exist:"))
            + QStringLiteral("\r\n\r\n") + gone.join(QStringLiteral("\r\n"))
            + (one ? QStringLiteral("\r\n\r\nCorrect the path, or choose a file that is there.")
                   : QStringLiteral("\r\n\r\nCorrect the paths, or choose files that are there.")),
        modPrompt::vbExclamation, QStringLiteral("File Not Found"));
    return false;
}

qint64 nFileSize(const QString& file) { return nFileSize(plat::fileLength(file), file); }

qint64 nFileSize(const plat::Result<qint64>& n, const QString& file)
{
    if (n)
        return n.value();
    if (!isNotFound(n.error()))
        msgHandler().ErrorHandler(n.error(), QStringLiteral("modUtilFile.nFileSize : sFile=") + file);
    return -1;
}

bool bFileCopyAndKill(const QString& source, const QString& destination)
{
    const plat::Status copied = plat::copyFile(source, destination);
    if (!copied || !bFileExist(destination))
        return false;
    const plat::Status killed = plat::deleteFile(source);
    if (killed)
        return true;
    const int n = killed.error().number();
    const QString both = QStringLiteral("  sSource=") + source + QStringLiteral(", sDest=") + destination;
    if (n == plat::vbErrFileNotFound)
        msgHandler().ErrorHandler(
            killed.error(), QStringLiteral("modUtilFile.bFileCopyAndKill"), QStringLiteral("FILE not found.") + both);
    else if (n == plat::vbErrPathNotFound)
        msgHandler().ErrorHandler(
            killed.error(), QStringLiteral("modUtilFile.bFileCopyAndKill"), QStringLiteral("PATH not found.") + both);
    else
        msgHandler().ErrorHandler(killed.error(), QStringLiteral("modUtilFile.bFileCopyAndKill") + both);
    return false;
}

QString sReplaceExtension(const QString& name, const QString& extension)
{
    if (!name.contains(QLatin1Char('.')))
        return name + QLatin1Char('.') + extension;
    if (modUtil_2::sGetTextAfterDelimiterFromRight(name, QStringLiteral(".")) == extension)
        return name;
    return modUtil_2::sGetTextBeforeDelimiterFromRight(name, QStringLiteral(".")) + QLatin1Char('.') + extension;
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('\\')) ? QString(folder + name) : QString(folder + QLatin1Char('\\') + name);
}

bool bCopyFile(const QString& sourceFolder, const QString& file, const QString& destinationFolder,
    const QString& newName, bool confirm, QString* sFailure)
{
    if (newName.isEmpty()
        && stripTrailingSlash(destinationFolder).compare(stripTrailingSlash(sourceFolder), Qt::CaseInsensitive) == 0) {
        msgHandler().Message(
            QStringLiteral("Can't copy file to itself"), modPrompt::vbExclamation, QStringLiteral("Copy File"));
        return false;
    }
    const QString source = stripTrailingSlash(sourceFolder) + QLatin1Char('\\') + file;
    const QString folder = stripTrailingSlash(destinationFolder);
    const QString target = folder + QLatin1Char('\\') + (newName.isEmpty() ? file : newName);
    const auto fail = [&](const plat::VbError& error) {
        const QString text = QStringLiteral("Cannot copy ") + source + QStringLiteral(" to ") + target
            + QStringLiteral(": ") + error.description();
        if (sFailure)
            *sFailure = text;
        else
            modPrompt::msgBox(text, modPrompt::vbCritical, QStringLiteral("Error Copying File"));
        return false;
    };

    // What the system's copy operation does for a single file: make the target folder
    // when it is missing, ask before replacing a file when confirmation is on, and show
    // its own box when the copy fails.
    if (!plat::isFolder(folder)) {
        const plat::Status made = plat::createFolderPath(folder);
        if (!made)
            return fail(made.error());
    }
    if (confirm && plat::pathExists(target)) {
        const QString name = modUtil_2::sGetTextAfterDelimiterFromRight(target, QStringLiteral("\\"));
        const int answer = modPrompt::msgBox(QStringLiteral("This folder already contains a file named '") + name
                + QStringLiteral("'.\r\n\r\nWould you like to replace the existing file?"),
            modPrompt::vbYesNo + modPrompt::vbQuestion, QStringLiteral("Confirm File Replace"));
        if (answer != modPrompt::vbYes)
            return false;
    }
    const plat::Status copied = plat::copyFile(source, target);
    if (!copied)
        return fail(copied.error());
    return true;
}

}  // namespace modUtilFile
