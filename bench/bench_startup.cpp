// Start-up to a usable window: the program's start-up (settings, host folder and version,
// the main window built, shown and painted once) and the window closed again, timed in the
// same run against its floor, an empty QMainWindow of the same size shown, painted and
// closed. The host folder is stored in the settings, so no dialog opens; the host is a
// folder with its executable, which carries a version resource.
#include "bench/benchmain.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/modMainStartup.h"

#include "files/filesglobals.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>

#include <memory>

namespace {

struct Scene {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::ExitRecorder exits;
    Scene()
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[MAIN]\r\nVirgin=0\r\nDontShowDirForm=1\r\nCC2Dir=C:\\CC2\\\r\n");
        const QByteArray block = qvtest::pe::buildVersionBlock(
            {{QStringLiteral("040904E4"), {{QStringLiteral("ProductVersion"), QStringLiteral("6.038")}}}},
            {0x0409 | 1252u << 16});
        pf.writeFile(QStringLiteral("C:\\CC2\\fcw32.exe"), qvtest::pe::buildVersionPe(block));
        prompts.onModal = [](QDialog& d) {
            d.reject();
            return int(QDialog::Rejected);
        };
    }
};

// Whatever the window holds goes, as it does when the program ends.
void closeAll()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modMain::resetExitForTests();
    gMsgHandler.reset();
    resetFilesGlobals();
}

bool startUp(QSize& size)
{
    resetFilesGlobals();
    modMain::resetExitForTests();
    modMain::Main();
    std::unique_ptr<frmMain> window(modMain::mainForm());
    if (!window)
        return false;
    QCoreApplication::processEvents();
    const bool usable = window->isVisible();
    size = window->size();
    window.reset();
    closeAll();
    return usable;
}

bool emptyWindow(const QSize& size)
{
    {
        QMainWindow w;
        w.resize(size);
        w.show();
        QCoreApplication::processEvents();
        if (!w.isVisible())
            return false;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

void BM_StartUpToAUsableWindow(benchmark::State& state)
{
    Scene scene;
    QSize size(800, 600);
    qvbench::paired(state, [&size] { return startUp(size); }, {{"qmainwindow", [&size] { return emptyWindow(size); }}});
    state.counters["prompts"] = double(scene.prompts.texts().size());
}
BENCHMARK(BM_StartUpToAUsableWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
