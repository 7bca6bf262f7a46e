#include "services/core/exithook.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <stdlib.h>  // on_exit

namespace services {
namespace {

// Never destroyed: they are read while the process ends, after any order of destruction.
std::function<void(int)>& hook()
{
    static auto* h = new std::function<void(int)>;
    return *h;
}

std::function<void(int)>& foreignHandler()
{
    static auto* h = new std::function<void(int)>;
    return *h;
}

bool gForeignExit = false;
int gForeignStatus = 0;

extern "C" void endForeignExit(int status, void*)
{
    // Armed more than once, the latest registration runs first and ends the process; a
    // second exit() from inside the handler lands here again and ends at once.
    if (!gForeignExit) {
        gForeignExit = true;
        gForeignStatus = status;
        if (foreignHandler())
            foreignHandler()(status);
    }
    std::fflush(nullptr);
    std::_Exit(gForeignStatus);
}

}  // namespace

void endProcess(int exitCode)
{
    if (hook()) {
        hook()(exitCode);
        return;
    }
    std::fflush(nullptr);
    // Ended from a library's exit(), the process keeps that exit's status.
    std::_Exit(gForeignExit ? gForeignStatus : exitCode);
}

void setEndProcessHook(std::function<void(int)> h) { hook() = std::move(h); }

void setForeignExitHandler(std::function<void(int)> handler) { foreignHandler() = std::move(handler); }

void armForeignExit()
{
    // A display that goes away closes the X connection under a write: the write must fail,
    // so that the toolkit ends through exit() and the end above, not kill the process by
    // SIGPIPE before it has written its log.
    std::signal(SIGPIPE, SIG_IGN);
    ::on_exit(&endForeignExit, nullptr);
}

}  // namespace services
