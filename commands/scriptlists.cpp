#include "commands/scriptlists.h"

#include "commands/frmScriptCommandsList.h"

#include "services/core/CMessageHandler.h"
#include "services/core/vbruntime.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"

#include <QAbstractButton>
#include <QAction>

qint16 g_iScriptListFormCount = 0;
qint16 g_iMenuListFormCount = 0;

namespace scriptlists {
namespace {

CommandGridSource* gSource = nullptr;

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
    form->show();
    if (count == 2)
        modUtilPos::CenterFormInWorkArea(*form, true, true);
    return form;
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
