/*
 * Starts the viewer. It checks the settings file, builds the message handler and its hooks, and
 * claims the one-viewer name through CSingleViewer, wiring a later start's close request to
 * CloseOnRequest. It then loads the list hidden, applies the help line's related list and topic,
 * and shows the found topic's window or the list. CloseOnRequest closes only the first loaded
 * window it finds (text, then picture, then list) and runs the cleanup itself when none is loaded.
 */
#include "helpviewer/modMainViewer.h"

#include "helpviewer/core/CSingleViewer.h"
#include "helpviewer/core/helpglobals.h"
#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/core/modMainSettings.h"
#include "helpviewer/frmHelp.h"
#include "helpviewer/frmPicture.h"
#include "helpviewer/frmRichTextBox.h"
#include "helpviewer/helpforms.h"

#include "grid/GridView.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/msgbox.h"
#include "services/core/vbruntime.h"
#include "services/modUtil.h"

#include "platform/screen.h"

#include <QCoreApplication>

namespace modMain {
inline namespace viewer {
namespace {

QString& instanceName()
{
    // A function-local static lets a test set the name before Main reads it.
    static QString name = CSingleViewer::defaultName();
    return name;
}

CSingleViewer* gSingleViewer = nullptr;

void showList(frmHelp& list, bool bFocus)
{
    list.show();
    list.grid()->show();
    if (bFocus)
        list.grid()->setFocus();
}

bool topicWindowVisible()
{
    const frmRichTextBox* text = helpforms::textIfLoaded();
    const frmPicture* pic = helpforms::pictureIfLoaded();
    return (text && text->isVisible()) || (pic && pic->isVisible());
}

}  // namespace

void setSingleViewerNameForTests(const QString& name) { instanceName() = name; }

void CloseOnRequest()
{
    // A second start ends this viewer whatever its windows show.
    EndViewerFromOutside(QStringLiteral("CSingleViewer.closeRequested"), [] {
        // Closing one window is enough, because closing a viewer window ends the viewer. With
        // nothing loaded, the cleanup is called directly.
        if (frmRichTextBox* text = helpforms::textIfLoaded())
            text->close();
        else if (frmPicture* pic = helpforms::pictureIfLoaded())
            pic->close();
        else if (frmHelp* list = helpforms::listIfLoaded())
            list->close();
        else
            CleanupViewer(QStringLiteral("CSingleViewer.closeRequested"));
    });
}

void Main()
{
    // The settings file is checked before the message handler exists, so its warning waits until
    // the handler is made.
    const QString unreadable = modIniUtil::CheckSettingsFile();
    gMsgHandler = std::make_unique<CMessageHandler>();
    if (!unreadable.isEmpty())
        gMsgHandler->MessageAndLog(modIniUtil::settingsSetAsideText(unreadable), modPrompt::vbExclamation);
    CMessageHandler::setAbnormalCloseHook([](const QString& source) { CleanupViewer(source); });
    setUnloadAllFormsHook([] { modUtil::UnloadAllForms(); });
    // Rounded half to even, e.g. 15.5 becomes 16 and 14.5 becomes 14.
    gnTwipsPerPixelX = qint32(vb::roundHalfEven(double(plat::twipsPerPixelX())));

    // One viewer per user and display: the running one is asked to close, and this one takes
    // its place once that one has gone (events run only while it waits, so a close asked of
    // this one right after finds the windows its start shows).
    delete gSingleViewer;
    gSingleViewer = new CSingleViewer(instanceName(), QCoreApplication::instance());
    QObject::connect(gSingleViewer, &CSingleViewer::closeRequested, gSingleViewer, &CloseOnRequest);
    // A failed takeover is only logged, and the start-up goes on to show its window either way.
    if (!gSingleViewer->takeOver())
        msgHandler().LogMessage(QStringLiteral("modMain.Main(): another viewer keeps the name ") + instanceName()
            + (gSingleViewer->superseded() ? QStringLiteral("; a later start took it, and this one ends")
                                           : QStringLiteral("; this one takes it when that one ends")));

    GetHelpSettings();
    frmHelp& list = helpforms::list();
    list.hide();

    const QString related = sHelpValue(helpkey::REL);
    const QString topic = sHelpValue(helpkey::TOP);
    // Empty help-line values leave the list as it loaded.
    if (!related.isEmpty())
        list.ExternalRelatedTopics(false, related);
    if (!topic.isEmpty()) {
        list.RunFind(topic);
        list.msTopic = topic;
        list.msLastTopic = topic;
    }

    // With RTF=RUN the found topic opens directly. The list shows, unfocused, only when no topic
    // window ended up visible or no topic was found.
    if (sHelpValue(helpkey::RTF) == QLatin1String("RUN")) {
        if (list.mbFoundTopic) {
            list.cmdDisplay_Click();
            if (!topicWindowVisible())
                showList(list, false);
        } else {
            showList(list, false);
        }
        return;
    }
    showList(list, true);
}

}  // namespace viewer
}  // namespace modMain
