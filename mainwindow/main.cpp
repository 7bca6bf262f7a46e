#include "frmMain.h"

#include <CMessageHandler.h>
#include <appinfo.h>
#include <globals.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    services::initAppInfo(QStringLiteral("Quorvane"), QUORVANE_VERSION_MAJOR, QUORVANE_VERSION_MINOR,
                          QUORVANE_VERSION_PATCH, QStringLiteral("Copyright (c) 2026 the Quorvane developers"));

    gMsgHandler = std::make_unique<CMessageHandler>();
    computePixelSizes();

    frmMain window;
    window.show();
    const int rc = QApplication::exec();
    gMsgHandler.reset();
    return rc;
}
