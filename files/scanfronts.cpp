/*
 * Keeps one registered front per front type in a function-local static pointer. Callers get either
 * that front or a silent default of the same type, whose virtual members do nothing. Registering
 * replaces the pointer. Each base destructor clears the pointer only while it still points at the
 * object being destroyed, so a newer registration survives the destruction of an older front.
 */
#include "files/scanfronts.h"

namespace modFrmMain {
namespace {

template <class Front> Front*& registered()
{
    static Front* front = nullptr;
    return front;
}

template <class Front> Front& current()
{
    // The silent instance is built on the first call for its type and lives until the program
    // ends.
    static Front silent;
    return registered<Front>() ? *registered<Front>() : silent;
}

template <class Front> void leave(const Front* front)
{
    if (registered<Front>() == front)
        registered<Front>() = nullptr;
}

ScanProgress& silentProgress()
{
    static ScanProgress silent;
    return silent;
}

}  // namespace

ScanStatus::~ScanStatus() { leave(this); }
PoolFront::~PoolFront() { leave(this); }
BuilderFront::~BuilderFront() { leave(this); }
SplashFront::~SplashFront() { leave(this); }

ScanProgress& PoolFront::pbScanNewPoolProgress() { return silentProgress(); }
ScanProgress& BuilderFront::pbCmdBldrProgress() { return silentProgress(); }

void setScanStatus(ScanStatus* front) { registered<ScanStatus>() = front; }
ScanStatus& scanStatus() { return current<ScanStatus>(); }
void setPoolFront(PoolFront* front) { registered<PoolFront>() = front; }
PoolFront& poolFront() { return current<PoolFront>(); }
void setBuilderFront(BuilderFront* front) { registered<BuilderFront>() = front; }
BuilderFront& builderFront() { return current<BuilderFront>(); }
void setSplashFront(SplashFront* front) { registered<SplashFront>() = front; }
SplashFront& splashFront() { return current<SplashFront>(); }

}  // namespace modFrmMain
