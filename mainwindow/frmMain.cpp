#include "frmMain.h"

#include <appinfo.h>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(services::appInfo().title + QLatin1Char(' ') + services::versionText());
    resize(900, 640);
}
