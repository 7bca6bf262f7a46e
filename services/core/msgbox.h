#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The message box part of the prompt seam, without widgets: the styles, the answers and the
// one call every report goes through. The widget part of the seam (services/modPrompt.h)
// installs the real box; a test installs a handler that records the text and answers.
namespace modPrompt {

// Message box styles and answers, with the host's numbers.
enum Style : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096,
};
enum Answer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxCall {
    QString text;
    int style = 0;
    QString title;
    // The buttons' own words, left to right, where a question's answers say more than the
    // style's ("Save anyway", "Cancel"); empty: the style's. The answers stay the style's.
    QStringList buttonTexts;
    // The window the box belongs to (boxOwner()), which the desktop keeps under it and
    // centres it on; none where no window of the program is shown. A test's handler sees
    // the owner the real box gets.
    QPointer<QObject> owner;
};

// Shows a message box and returns the answer. An empty title is the program title.
int msgBox(const QString& text, int style = vbOKOnly, const QString& title = QString(),
    const QStringList& buttonTexts = QStringList());

// The answers of a style's buttons, left to right.
QList<int> buttonAnswers(int style);
// The first button's answer for a style: what Enter would pick on a fresh box.
int firstButtonAnswer(int style);
// The answer of the button the style makes the default (vbDefaultButton2, 3); the first
// when the style has fewer buttons.
int defaultButtonAnswer(int style);

// While one lives, no real box waits for an answer: the program is ending on a request from
// outside (a second start, a termination signal) and nobody may be there to give one. The
// text goes to the debug output and the default button answers; a test's handler still
// answers as it would.
class Unattended
{
public:
    Unattended();
    ~Unattended();
    Unattended(const Unattended&) = delete;
    Unattended& operator=(const Unattended&) = delete;
};

// While one lives, the boxes and modal dialogs shown belong to the window it names: the
// question is about that window while the user works in another, as at the program's end,
// which asks from the main window about each list window with an unsaved list. The desktop
// then keeps the box above that window, and brings the window forward with it, so the user
// sees which window the answer is about. The innermost one counts; a modal dialog in front
// still owns the boxes it opens, and a window not shown names none.
class AskingAbout
{
public:
    explicit AskingAbout(QObject* window);
    ~AskingAbout();
    AskingAbout(const AskingAbout&) = delete;
    AskingAbout& operator=(const AskingAbout&) = delete;

private:
    friend QObject* boxOwner();
    QPointer<QObject> m_window;
    AskingAbout* m_outer;
};

// The window a box or modal dialog opened now belongs to: what the widget part of the seam
// finds, given the window the innermost AskingAbout names; without it, that window.
QObject* boxOwner();
// Installed by the widget part of the seam with the real box.
using BoxOwnerFinder = std::function<QObject*(QObject* named)>;
void setBoxOwnerFinder(BoxOwnerFinder finder);

// Test seam: an empty function puts the real box back.
using MsgBoxHandler = std::function<int(const MsgBoxCall&)>;
void setMsgBoxHandler(MsgBoxHandler handler);

// The real box, installed by the widget part of the seam. Without one (a program that
// links no widgets) the text goes to the debug output and the default button answers.
void setMsgBoxShower(MsgBoxHandler shower);
// The real box as installed (empty where none is): a test's handler shows it after
// recording a call, so that the box takes the keyboard as on a desktop.
MsgBoxHandler msgBoxShower();

}  // namespace modPrompt
