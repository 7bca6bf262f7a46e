/*
 * Starts the icon bar set saves. SaveIconBarSet asks its warnings, readies the custom set folder
 * and shows the save dialog modally. SaveSetNoForm writes the current set's own .mnu file through
 * a dialog object that is never shown, and marks the bars saved on success.
 */
#include "setspools/modFrmMainSaveSet.h"

#include "setspools/SetWriterHost.h"
#include "setspools/frmSaveIconBarSet.h"
#include "setspools/modFrmMainCustomFiles.h"
#include "setspools/modFrmMainSetWriter.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modPrompt.h"

namespace modFrmMain {
namespace {

const QString kTwoLines = QStringLiteral("\r\n\r\n");

bool isEmptySet(const SetWriterHost& host)
{
    // Eight bars, 0 to 7; a single button in any of them makes the set non-empty.
    for (int b = 0; b < 8; ++b) {
        if (host.buttonCount(b) > 0)
            return false;
    }
    return true;
}

bool yes(const QString& text, int icon)
{
    return modPrompt::msgBox(text, modPrompt::vbYesNo | icon) == modPrompt::vbYes;
}

}  // namespace

void SaveIconBarSet(SetWriterHost& host, QWidget* parent)
{
    if (isEmptySet(host)
        && !yes(QStringLiteral("Warning: The current icon set is empty, there are no icons placed.") + kTwoLines
                + QStringLiteral("Saving this will result in an empty icon set.") + kTwoLines
                + QStringLiteral("Do you want to continue?"),
            modPrompt::vbCritical))
        return;
    if (bWarnIfIconBarsFull(host)
        && !yes(QStringLiteral("Do you want to continue saving the ")
                + (giCurSet >= 0 && giCurSet < kSetSlots ? gsSetName[std::size_t(giCurSet)] : QString())
                + QStringLiteral(" IconBar Set?"),
            modPrompt::vbQuestion))
        return;
    sCustomSetFolder(false, true);
    frmSaveIconBarSet form(host, parent);
    modPrompt::showModal(form);
}

void SaveSetNoForm(SetWriterHost& host, bool bSwapPullDownOnly)
{
    const QString path = host.setButtonFile(giCurSet);
    const qsizetype dot = path.lastIndexOf(u'.');
    // The extension is the text after the last dot, compared in upper case: "set.Mnu" passes,
    // while "set.txt" fails, and so does a name with no dot, since the whole path is then
    // compared.
    if ((dot < 0 ? path : path.mid(dot + 1)).toUpper() != QLatin1String("MNU")) {
        msgHandler().Message(
            QStringLiteral("Can't save ") + path + QStringLiteral(" - invalid file"), modPrompt::vbCritical);
        return;
    }
    // Loaded, never shown: its target is the current set's slot.
    frmSaveIconBarSet form(host);
    if (form.bWriteToFile(path, path.mid(path.lastIndexOf(u'\\') + 1), true, bSwapPullDownOnly))
        host.unsetChanged();
}

}  // namespace modFrmMain
