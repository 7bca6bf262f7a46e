/*
 * Asks the questions and does the small steps around choosing an icon bar set, each over the
 * window's bars 0 to 7. The changed questions return True when the user keeps the changes, so a
 * caller stops on True. bAskToTopLoadSet settles the load mode before a read.
 */
#include "setspools/modFrmMainSetQuestions.h"

#include "setspools/SetsWindow.h"
#include "setspools/frmQuestion.h"

#include "iconviews/IconBarModel.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modPrompt.h"

namespace modFrmMain {
namespace {

const QString kTwoLines = QStringLiteral("\r\n\r\n");

// The changed question: True (keep the changes) unless the user answers Yes.
bool keepChanges(const QString& first, const QString& sAction)
{
    const QString text = first + kTwoLines + QStringLiteral("If you ") + sAction
        + QStringLiteral(" your changes will be lost.") + kTwoLines + QStringLiteral("Do you really want to ") + sAction
        + QLatin1Char('?');
    // With the action put in, the text reads, for example, "If you load a new IconBar Set your
    // changes will be lost."; only No keeps the changes and returns True.
    return msgHandler().Message(text, modPrompt::vbYesNo | modPrompt::vbQuestion) == modPrompt::vbNo;
}

}  // namespace

void ClearIconBarSet(SetsWindow& window)
{
    for (int b = 0; b < 8; ++b)
        window.iconBar(b).Clear();
}

void UnsetIconBarChanged(SetsWindow& window)
{
    for (int b = 0; b < 8; ++b)
        window.iconBar(b).setChanged(false);
}

bool bIsIconBarChanged(SetsWindow& window)
{
    for (int b = 0; b < 8; ++b) {
        if (window.iconBar(b).Changed())
            return true;
    }
    return false;
}

bool bIsIconBarChangedMsg(SetsWindow& window, const QString& sAction)
{
    // With gbAskToOverwriteChanges off, changes are lost without a question.
    if (!gbAskToOverwriteChanges || !bIsIconBarChanged(window))
        return false;
    return keepChanges(QStringLiteral("You have changed your current IconBar Set."), sAction);
}

bool bIsPoolChanged(const QString& poolButtonFile, qint32 pictures)
{
    // The quiet save after each change writes neither: they have no file until Save Pool.
    return poolButtonFile == QLatin1String("Combined Pool")
        || (poolButtonFile == QLatin1String("Blank") && pictures > 0);
}

bool bIsPoolChangedMsg(const QString& poolButtonFile, qint32 pictures, const QString& sAction)
{
    if (!bIsPoolChanged(poolButtonFile, pictures))
        return false;
    return keepChanges(QStringLiteral("You have changed your current Pool."), sAction);
}

bool bClearIconBarSet(SetsWindow& window, const QString& sPrefix, bool bPlain)
{
    bool yes = true;
    if (!gbAutoClear) {
        for (int b = 0; b < 8; ++b) {
            // Empty bars are skipped, and the question is asked at the first bar holding a button,
            // after which the loop ends. With all bars empty, yes stays true and the bars are
            // cleared without asking.
            if (window.iconBar(b).ButtonCount() == 0)
                continue;
            QString text = sPrefix + QStringLiteral("Do you want to clear the current IconBar set?");
            if (!bPlain)
                text += kTwoLines
                    + QStringLiteral("Choose 'No', to have the new set load on top or bottom of the old set.");
            yes = msgHandler().Message(text, modPrompt::vbYesNo | modPrompt::vbQuestion, msgHandler().gsTitle)
                == modPrompt::vbYes;
            break;
        }
    }
    if (yes)
        ClearIconBarSet(window);
    return yes;
}

bool bAskToTopLoadSet(SetsWindow& window, qint16& mode)
{
    if (giPrevSet == 51) {
        // Nothing was shown: the bars are empty, nothing to clear.
        mode = 0;
        UnsetIconBarChanged(window);
        return true;
    }
    if (window.mbLoading()) {
        // The start-up restore reads into bars it empties itself.
        mode = 1;
    } else if (gbAutoClear) {
        mode = 0;
    } else {
        // A fresh form for every question: no answer carries over.
        frmQuestion form;
        modPrompt::showModal(form);
        if (form.mbCancel)
            return false;
        mode = form.miReturn;
        // Top (1) or bottom (2) loads onto the present bars, so they are kept; only 0 goes on to
        // the clear.
        if (mode != 0)
            return true;
    }
    // The clear marks each bar changed, so the flags are reset after it. The start-up restore
    // (mode 1) and auto-clear (mode 0) both arrive here too.
    ClearIconBarSet(window);
    UnsetIconBarChanged(window);
    return true;
}

void makeCurrentSet(SetsWindow& window, qint16 slot, const QString& file)
{
    window.setPanelText(QStringLiteral("MnuFile"), QStringLiteral("IconBar Set: ") + file);
    // giCurSet is set first because UnClickAllOptSet and setSetButtonFile both take it as the
    // slot.
    giCurSet = slot;
    window.UnClickAllOptSet(giCurSet);
    window.setSetButtonFile(giCurSet, file);
    window.setShownSetFile(file);
}

}  // namespace modFrmMain
