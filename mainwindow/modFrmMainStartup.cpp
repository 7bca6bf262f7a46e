#include "mainwindow/modFrmMainStartup.h"

#include "files/scanfronts.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/vbruntime.h"
#include "services/frmAbout.h"

#include "platform/fileops.h"
#include "platform/screen.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

namespace modFrmMain {
namespace {

QPointer<frmAbout> gSplash;

// What the scans see of the splash window while it is up: the upgrade step's picture scan
// moves it into the screen's top-left corner, out of the way of its messages, and repaints
// it after every pass, so the window that stands for the program stays drawn while the main
// window is still being built.
class SplashWindowFront final : public SplashFront
{
public:
    void splashToTopLeft() override
    {
        if (gSplash)
            gSplash->move(plat::screenGeometry().topLeft());
    }
    void refreshSplash() override { RepaintSplash(); }
};

SplashWindowFront& splashWindowFront()
{
    static SplashWindowFront front;
    return front;
}

// The real place of a Windows path, links followed, or "" when it does not resolve.
QString realPlace(const QString& winPath)
{
    const plat::Result<QString> native = plat::toNative(winPath);
    if (!native)
        return QString();
    return QFileInfo(native.value()).canonicalFilePath();
}

}  // namespace

void KillWorkFiles()
{
    const QString sub = modIniUtil::sGetStringFromIni(QStringLiteral("WorkDir"), QString(), QStringLiteral("MAIN"));
    if (sub.isEmpty())
        return;
    const QString program = services::appInfo().programFolder;
    const QString folder = plat::normalizeWinPath(program + u'\\' + sub);
    const QString place = realPlace(folder);
    if (place.isEmpty())
        return;  // no work folder yet
    const QString home = realPlace(program);
    if (home.isEmpty() || place == home || !place.startsWith(home + u'/')) {
        msgHandler().LogMessage(QStringLiteral("modFrmMain.KillWorkFiles: the work folder ") + folder
            + QStringLiteral(" is not a folder inside the program folder; nothing deleted"));
        return;
    }
    const plat::Result<QList<plat::FileInfo>> files
        = plat::listFolder(folder, QStringLiteral("*.*"), plat::attrHidden, plat::ListDetail::NamesOnly);
    if (!files)
        return;
    for (const plat::FileInfo& f : files.value()) {
        if (!(f.attributes & plat::attrDirectory))
            plat::deleteFile(folder + u'\\' + f.name);  // a file that stays is skipped quietly
    }
}

frmAbout* LoadSplashForm(const QString& sCaption)
{
    UnloadSplashForm();
    // Its own window: the main window it stands for is still being built.
    auto* splash = new frmAbout(nullptr);
    splash->setWindowTitle(sCaption);
    splash->setWindowFlag(Qt::FramelessWindowHint, true);
    for (QPushButton* b : {splash->cmdOK, splash->cmdLegal, splash->cmdAcknowledgements, splash->cmdCommands}) {
        if (b)
            b->hide();
    }
    splash->setModal(false);
    splash->show();
    splash->setEnabled(false);
    splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    gSplash = splash;
    setSplashFront(&splashWindowFront());
    return splash;
}

void RepaintSplash()
{
    if (gSplash)
        gSplash->repaint();
}

void UnloadSplashForm()
{
    setSplashFront(nullptr);
    delete gSplash.data();
}

frmAbout* splashForm() { return gSplash.data(); }

qint16 startupSlot(const QString& stored, bool pool)
{
    bool ok = false;
    const double v = vb::toDouble(vb::trim(stored), &ok);
    if (!ok || v != double(qint32(v)))
        return 51;
    const qint32 slot = qint32(v);
    if ((slot >= 0 && slot < giNumApps) || slot == 51 || slot == 52 || (pool && slot == 53))
        return qint16(slot);
    return 51;
}

QString startupFile(const QString& buttonTip)
{
    if (buttonTip.isEmpty() || buttonTip == QLatin1String("Custom Pool") || buttonTip == QLatin1String("Custom Set"))
        return QString();
    return modUtilFile::bFileExist(buttonTip) ? buttonTip : QString();
}

}  // namespace modFrmMain
