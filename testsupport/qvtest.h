#pragma once

#include "services/modPrompt.h"
#include "platform/shell.h"

#include <QByteArray>
#include <QRgb>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QDialog;
class QTimer;
class QWindow;

// Shared test fixtures: a program folder of its own, answered prompts, a recorded shell.
namespace qvtest {

// A temporary folder holding a Wine prefix (C: is drive_c, Z: is /) and a program folder
// under drive_c, with the program's identity pointing at it ("Quorvane" 1.3.2). Every
// shared setting it touched goes back when it ends.
class ProgramFolder
{
public:
    explicit ProgramFolder(const QString& title = QStringLiteral("Quorvane"));
    ~ProgramFolder();

    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    QString winPath() const;  // "C:\Quorvane"
    QString nativePath() const;  // .../drive_c/Quorvane
    QString prefix() const;  // the Wine prefix
    QString driveC() const;  // .../drive_c
    // The native path of a Windows path on drive C: ("C:\CC2\a.bmp").
    QString nativeOf(const QString& winPath) const;

    void writeFile(const QString& winPath, const QByteArray& bytes) const;
    QByteArray readFile(const QString& winPath) const;
    void makeFolder(const QString& winPath) const;
    // Copies every file under a native folder to a Windows folder on drive C ("C:\CC2"),
    // keeping the tree; false when a file could not be copied.
    bool copyTree(const QString& nativeFrom, const QString& winTo) const;
    // The program's log: every day's file in C:\Quorvane\Log, in the order of their names.
    QString logText() const;

private:
    QTemporaryDir m_dir;
};

// The host's registry entry in the prefix's user.reg, as CC2's installer leaves it: AppPath
// naming the host folder, and ToolDir docking the bars as the demo host's prefix does.
void writeHostRegistry(const ProgramFolder& pf, const QString& winHostFolder);

// Answers message boxes from a queue (the first button when it is empty) and records
// every box. Modal dialogs go to onModal when set, else they are rejected.
class Prompts
{
public:
    Prompts();
    ~Prompts();

    QList<modPrompt::MsgBoxCall> boxes;
    QList<int> answers;
    // When set, answers every box in place of the queue (the box is recorded first): a
    // test can act while a box waits, as a signal or the display going away would.
    std::function<int(const modPrompt::MsgBoxCall&)> onBox;
    std::function<int(QDialog&)> onModal;
    // When set, a modal dialog is shown for real, as the program shows it without a test
    // (modal, placed, sized by its layout, the keyboard where it opens), and onShown runs
    // while it is up, once its window is exposed: it may press keys, click and look. A
    // dialog still up when onShown returns is rejected. Takes the place of onModal.
    std::function<void(QDialog&)> onShown;
    std::function<QString(const modPrompt::FileDialogCall&, int*)> onFileDialog;
    QList<modPrompt::FileDialogCall> fileDialogs;
    // Pending events run before a box or a modal dialog is answered, as they do while a
    // real one waits for the user (a key released meanwhile arrives then).
    bool eventsRunWhileOpen = false;

    // From now on every box is recorded and then shown for real, as on a desktop: it takes
    // the keyboard while it is up, so the control under it loses the focus. Each is answered
    // by its key (pressed, the release queued apart) once it holds the keyboard; one that
    // never gets it is ended after twenty seconds and counted in boxesWithoutKeyboard.
    void showRealBoxes(Qt::Key key = Qt::Key_Return);
    // The same, each box answered by a click on its button of that answer (modPrompt::vbNo)
    // once it holds the keyboard.
    void showRealBoxesClicking(int answer);
    // The same, each box answered by answer once it holds the keyboard (keys names the
    // window that has it).
    void answerRealBoxes(const std::function<void(QWidget& box, QWindow* keys)>& answer);
    int boxesWithoutKeyboard = 0;
    // When set, runs once each real box holds the keyboard, before it is answered: a test
    // looks at the box, and at the desktop, while the box is up.
    std::function<void(QWidget& box)> whileRealBoxUp;

    QStringList texts() const;

private:
    bool m_realBoxes = false;
    int m_waited = 0;
    std::unique_ptr<QTimer> m_realBoxKeys;
    QPointer<QWidget> m_lookedAt;
    int showForReal(QDialog& dlg);
};

// A key as a desktop delivers it: the press to the window with the keyboard focus, and the
// release queued meanwhile to the window that has the focus when it comes, so that it arrives
// as soon as events run again: inside the command the press started when that lets events
// run (a box or dialog it opens among them), else right after the press. While no window
// has the focus a key goes to noFocus, where given, and is otherwise lost.
void pressAndReleaseApart(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWindow* noFocus = nullptr);

// Installs a recording shell for the lifetime of the object.
class RecordedShell
{
public:
    RecordedShell();
    ~RecordedShell();
    plat::RecordingShell& shell() { return *m_shell; }

private:
    plat::RecordingShell* m_shell;
};

// The settings of an installation past its first start, for a main window that a test
// builds: no first run, no upkeep step due, a blank pool and (with no set named) no set.
// Keys the settings file holds already keep their values.
void settleStartup();

// A picture file: 16 x 16 pixels of one colour, as a bitmap file's bytes.
QByteArray bmpOf(QRgb colour);

// The demo host as the sources make it (the committed tree and the two binaries built from
// it), laid out again at every build in a folder that no run of the programs touches: tests
// read it or copy it, and never write into it. The run command's demo host is the user's.
QString demoHost();

// The program folder as the sources make it (the executables, Rotavex and the shipped
// files), laid out again at every build like the demo host.
QString programFolderFixture();

// Copies an executable of the program folder into a native folder, with the shared library
// it loads from beside itself, ready to start; gives the copy's path, or empty when a copy
// failed.
QString installProgram(const QString& name, const QString& nativeFolder);

// Replaces the end of the process with a recorder.
class ExitRecorder
{
public:
    ExitRecorder();
    ~ExitRecorder();
    int calls = 0;
};

}  // namespace qvtest
