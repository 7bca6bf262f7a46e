/*
 * Answers the set writer's questions from a SetsWindow. Bar indices outside 0 to 7 give 0 buttons
 * or empty text instead of reaching the window. The results of a save are handed to the modFrmMain
 * steps that set the current set and mark the bars unchanged.
 */
#include "setspools/IconBarsSetHost.h"

#include "setspools/SetsWindow.h"
#include "setspools/modFrmMainSetQuestions.h"

#include "iconviews/IconBarModel.h"
#include "services/core/globals.h"

namespace {

bool isBar(int i) { return i >= 0 && i < 8; }

}  // namespace

int IconBarsSetHost::buttonCount(int i) const { return isBar(i) ? m_window.iconBar(i).ButtonCount() : 0; }

QString IconBarsSetHost::buttonTag(int i, int place) const
{
    const IconBarElement* e = isBar(i) ? m_window.iconBar(i).element(place) : nullptr;
    return e ? e->tag : QString();
}

QString IconBarsSetHost::barName(int i) const { return isBar(i) ? gsBarName[size_t(i)] : QString(); }

// Slot 51 is the no-set button, so no file is reported then, even if the window still remembers
// one.
QString IconBarsSetHost::currentSetFile() const { return giCurSet == 51 ? QString() : m_window.shownSetFile(); }

QString IconBarsSetHost::setButtonFile(int slot) const
{
    return slot >= 0 && slot < kSetSlots ? m_window.setButtonFile(qint16(slot)) : QString();
}

void IconBarsSetHost::makeCurrentSet(int slot, const QString& file)
{
    modFrmMain::makeCurrentSet(m_window, qint16(slot), file);
}

void IconBarsSetHost::unsetChanged() { modFrmMain::UnsetIconBarChanged(m_window); }
