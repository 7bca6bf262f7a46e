#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Starting other programs. Programs always start with an argument list, never through a
// command interpreter, so no text from a file can change what runs.
namespace plat {

class Shell
{
public:
    virtual ~Shell() = default;

    // Starts a program without waiting. A Windows program (a path ending ".exe" in
    // Windows form) runs through wine when wine is installed.
    virtual bool startProgram(
        const QString& program, const QStringList& arguments, const QString& winWorkingFolder = QString())
        = 0;
    // Opens a file in the desktop's text editor (where the host's programs used Notepad).
    virtual bool openInTextEditor(const QString& winPath) = 0;
    // Whether the desktop has a program to open text files with: when it has none,
    // openInTextEditor fails for every file, and the user is best told where the file is.
    virtual bool hasTextEditor() = 0;
    // Opens a web address, or a local page given as a Windows path, in the web browser.
    virtual bool openUrl(const QString& address) = 0;
};

// The shell in use: the real one unless a test installed another.
Shell& shell();
// Installs a shell (tests install a recorder); nullptr puts the real one back.
void setShell(std::unique_ptr<Shell> replacement);

// The real shell.
class DesktopShell : public Shell
{
public:
    bool startProgram(const QString& program, const QStringList& arguments, const QString& winWorkingFolder) override;
    bool openInTextEditor(const QString& winPath) override;
    bool hasTextEditor() override;
    bool openUrl(const QString& address) override;

protected:
    // The last step of starting a program: the native executable with its arguments, in
    // a native working folder (empty: this process's), left to run on its own. A test
    // that starts real programs takes it over to know what it started.
    virtual bool startDetached(const QString& exe, const QStringList& arguments, const QString& workingFolder);
};

// Records every request and answers with a set result; for tests.
class RecordingShell : public Shell
{
public:
    struct Call {
        QString kind;  // "start", "edit" or "url"
        QString program;
        QStringList arguments;
        QString workingFolder;
    };
    bool result = true;
    // Without a text editor every request to open a text file fails.
    bool textEditor = true;
    QList<Call> calls;

    bool startProgram(const QString& program, const QStringList& arguments, const QString& winWorkingFolder) override;
    bool openInTextEditor(const QString& winPath) override;
    bool hasTextEditor() override { return textEditor; }
    bool openUrl(const QString& address) override;
};

}  // namespace plat
