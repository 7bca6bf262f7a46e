#pragma once

#include <QList>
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
