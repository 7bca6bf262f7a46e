/*
 * Sends every message box through one chain: a test's handler first, then the installed real box
 * unless an Unattended guard lives, else a debug-output line and the style's default answer. All
 * of this state sits in one process-wide Showers record. AskingAbout guards form a stack through
 * it: each saves the outer guard and puts it back when destroyed, so guards must end in the
 * reverse order they began.
 */
#include "services/core/msgbox.h"

#include "services/core/appinfo.h"

#include <QDebug>

namespace modPrompt {
namespace {

struct Showers {
    MsgBoxHandler handler;
    MsgBoxHandler shower;
    BoxOwnerFinder ownerFinder;
    AskingAbout* askingAbout = nullptr;
    int unattended = 0;
};

Showers& showers()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* s = new Showers;
    return *s;
}

}  // namespace

QList<int> buttonAnswers(int style)
{
    // The low four bits choose the button set, and the icon and default-button bits are masked
    // off: vbYesNo|vbQuestion = 36, and 36 & 15 = 4, giving {vbYes, vbNo}. Any other value gets OK
    // alone.
    switch (style & 15) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

int firstButtonAnswer(int style) { return buttonAnswers(style).first(); }

int defaultButtonAnswer(int style)
{
    const QList<int> answers = buttonAnswers(style);
    // Bits 8–9 give the default button's index: 256 gives 1 and 512 gives 2. With
    // vbYesNo|vbDefaultButton3 the index 2 is past the two answers, so the first answer comes
    // back.
    const int index = (style & 0x300) >> 8;
    return answers.at(index < answers.size() ? index : 0);
}

int msgBox(const QString& text, int style, const QString& title, const QStringList& buttonTexts)
{
    const MsgBoxCall call{text, style, title.isEmpty() ? services::appInfo().title : title, buttonTexts, boxOwner()};
    if (showers().handler)
        return showers().handler(call);
    if (showers().shower && showers().unattended == 0)
        return showers().shower(call);
    qWarning().noquote() << call.title << ':' << call.text;
    return defaultButtonAnswer(style);
}

AskingAbout::AskingAbout(QObject* window) : m_window(window), m_outer(showers().askingAbout)
{
    showers().askingAbout = this;
}

AskingAbout::~AskingAbout() { showers().askingAbout = m_outer; }

QObject* boxOwner()
{
    // The innermost guard's window, or null where its window is gone or no guard lives; an
    // installed finder may replace it.
    QObject* named = showers().askingAbout ? showers().askingAbout->m_window.data() : nullptr;
    return showers().ownerFinder ? showers().ownerFinder(named) : named;
}

void setBoxOwnerFinder(BoxOwnerFinder finder) { showers().ownerFinder = std::move(finder); }

Unattended::Unattended() { ++showers().unattended; }
Unattended::~Unattended() { --showers().unattended; }

void setMsgBoxHandler(MsgBoxHandler handler) { showers().handler = std::move(handler); }
void setMsgBoxShower(MsgBoxHandler shower) { showers().shower = std::move(shower); }
MsgBoxHandler msgBoxShower() { return showers().shower; }

}  // namespace modPrompt
