#include "services/core/exithook.h"

#include <cstdio>
#include <cstdlib>

namespace services {
namespace {

std::function<void(int)>& hook()
{
    static std::function<void(int)> h;
    return h;
}

}  // namespace

void endProcess(int exitCode)
{
    if (hook()) {
        hook()(exitCode);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void setEndProcessHook(std::function<void(int)> h) { hook() = std::move(h); }

}  // namespace services
