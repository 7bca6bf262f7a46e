#include "frmMain.h"

#include "modMainStartup.h"

#include <CMessageHandler.h>
#include <appinfo.h>
#include <modIniUtil.h>
#include <modUtilPos.h>

#include <QCloseEvent>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(services::appInfo().title + QLatin1Char(' ') + services::versionText());
    resize(900, 640);
    Form_Load();
}

void frmMain::Form_Load()
{
    if (const plat::Status s = modUtilPos::GetFormPosition(*this, QString(), true); !s)
        msgHandler().ErrorHandler(s.error(), QStringLiteral("frmMain.InitVars"));
    // The end of every load ends the first run.
    modIniUtil::WriteToIni(QStringLiteral("Virgin"), QStringLiteral("0"), QStringLiteral("MAIN"));
}

bool frmMain::Form_QueryUnload() { return modMain::Cleanup(QStringLiteral("frmMain.Form_QueryUnload")); }

void frmMain::closeEvent(QCloseEvent* event)
{
    if (Form_QueryUnload())
        event->accept();
    else
        event->ignore();
}
