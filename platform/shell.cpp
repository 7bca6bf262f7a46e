/*
 * Routes program starts, text-file opening and web addresses either to the desktop or to a
 * recorder, through one shell slot that shell() fills with a DesktopShell on first use.
 * DesktopShell turns Windows paths into native ones, runs ".exe" files through wine, and ends
 * every start in the virtual startDetached so a subclass can take that step over. RecordingShell
 * only appends each request to calls and answers with result.
 */
#include "platform/shell.h"

#include "platform/winpath.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace plat {
namespace {

std::unique_ptr<Shell>& installed()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* s = new std::unique_ptr<Shell>;
    return *s;
}

// A path without a drive is taken as already native and returned unchanged; a drive path that
// toNative cannot convert gives an empty string, which callers treat as failure.
QString nativeOrSelf(const QString& path)
{
    if (!hasDrive(path))
        return path;
    const Result<QString> n = toNative(path);
    return n ? n.value() : QString();
}

// The program that opens text files: a graphical editor first (a terminal editor from
// $EDITOR would have no window), else the desktop's opener; empty when there is none.
QString textEditorProgram()
{
    // Searched on PATH in this order and the first one found wins; xdg-open, the desktop's generic
    // opener, is the last resort.
    static const char* const kEditors[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed",
        "featherpad", "leafpad", "geany", "xdg-open"};
    for (const char* name : kEditors) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

}  // namespace

Shell& shell()
{
    // setShell(nullptr) empties the slot, so the next call creates a fresh DesktopShell.
    if (!installed())
        installed() = std::make_unique<DesktopShell>();
    return *installed();
}

void setShell(std::unique_ptr<Shell> replacement) { installed() = std::move(replacement); }

bool DesktopShell::startProgram(const QString& program, const QStringList& arguments, const QString& winWorkingFolder)
{
    QString exe = nativeOrSelf(program);
    if (exe.isEmpty())
        return false;
    QStringList args = arguments;
    const QString workDir = winWorkingFolder.isEmpty() ? QString() : nativeOrSelf(winWorkingFolder);
    // Checked on the converted path, without regard to case: a path ending ".EXE" runs as wine
    // with the native executable path prepended to the original arguments; without wine nothing
    // starts.
    if (exe.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty())
            return false;
        args.prepend(exe);
        exe = wine;
    }
    return startDetached(exe, args, workDir);
}

bool DesktopShell::startDetached(const QString& exe, const QStringList& arguments, const QString& workingFolder)
{
    return QProcess::startDetached(exe, arguments, workingFolder);
}

bool DesktopShell::openInTextEditor(const QString& winPath)
{
    const QString file = nativeOrSelf(winPath);
    if (file.isEmpty())
        return false;
    const QString editor = textEditorProgram();
    // No editor found means false without any attempt to start a process.
    return !editor.isEmpty() && startDetached(editor, {file}, QString());
}

bool DesktopShell::hasTextEditor() { return !textEditorProgram().isEmpty(); }

bool DesktopShell::openUrl(const QString& address)
{
    // An address of only whitespace is refused before any parsing.
    if (address.trimmed().isEmpty())
        return false;
    QUrl url;
    if (hasDrive(address)) {
        const QString native = nativeOrSelf(address);
        if (native.isEmpty())
            return false;
        url = QUrl::fromLocalFile(native);
    } else {
        url = QUrl::fromUserInput(address.trimmed());
    }
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

bool RecordingShell::startProgram(const QString& program, const QStringList& arguments, const QString& winWorkingFolder)
{
    // The raw arguments are recorded unconverted, and the program field also carries the path or
    // address for "edit" and "url" calls.
    calls.append(Call{QStringLiteral("start"), program, arguments, winWorkingFolder});
    return result;
}

bool RecordingShell::openInTextEditor(const QString& winPath)
{
    calls.append(Call{QStringLiteral("edit"), winPath, {}, {}});
    return result;
}

bool RecordingShell::openUrl(const QString& address)
{
    calls.append(Call{QStringLiteral("url"), address, {}, {}});
    return result;
}

}  // namespace plat
