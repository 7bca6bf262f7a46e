#include "commands/scriptlists.h"

#include "commands/frmScriptCommandsList.h"

#include "services/core/CMessageHandler.h"
#include "services/core/vbruntime.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>

qint16 g_iScriptListFormCount = 0;
qint16 g_iMenuListFormCount = 0;

namespace scriptlists {
namespace {

CommandGridSource* gSource = nullptr;

// The list windows on screen whose list is not saved.
QList<QPointer<frmScriptCommandsList>> unsavedWindows()
{
    QList<QPointer<frmScriptCommandsList>> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* list = qobject_cast<frmScriptCommandsList*>(w);
        if (list && list->isVisible() && list->spread().ChangeMade())
            out << list;
    }
    return out;
}

}  // namespace

void setCommandGridSource(CommandGridSource* source) { gSource = source; }
CommandGridSource* commandGridSource() { return gSource; }

frmScriptCommandsList* OpenList(bool bScript, QWidget* parent)
{
    qint16& count = bScript ? g_iScriptListFormCount : g_iMenuListFormCount;
    if (count >= 2) {
        msgHandler().Message(QStringLiteral("You already have 2 ")
                + (bScript ? QStringLiteral("Script Command List") : QStringLiteral("Menu Fragment Command List"))
                + QStringLiteral(" forms open") + vb::vbCrLf + vb::vbCrLf
                + QStringLiteral("Close one before opening another one"),
            modPrompt::vbExclamation);
        return nullptr;
    }
    ++count;
    auto* form = new frmScriptCommandsList(parent);
    form->InitForm(bScript);
    // The second goes to the top right corner, placed before it is shown: the desktop then
    // takes it in there, and the placement is made good once the desktop has framed it. Moved
    // while the desktop was still taking it in at the first one's place, it was seen to stay
    // there, over the first.
    if (count == 2)
        modUtilPos::CenterFormInWorkArea(*form, true, true);
    form->show();
    return form;
}

bool bKeepsUnsavedLists()
{
    for (const QPointer<frmScriptCommandsList>& list : unsavedWindows()) {
        // Its close asks, and stays open on No.
        if (list && !list->close())
            return true;
    }
    return false;
}

QStringList unsavedLists()
{
    QStringList out;
    for (const QPointer<frmScriptCommandsList>& list : unsavedWindows())
        out << QStringLiteral("The list in the window \"") + list->windowTitle() + u'"';
    return out;
}

void connectOpener(QAction* item, QWidget* parent, bool bScript)
{
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, item, [parent, bScript] { OpenList(bScript, parent); });
}

void connectOpener(QAbstractButton* button, QWidget* parent, bool bScript)
{
    button->setEnabled(true);
    QObject::connect(button, &QAbstractButton::clicked, button, [parent, bScript] { OpenList(bScript, parent); });
}

}  // namespace scriptlists
