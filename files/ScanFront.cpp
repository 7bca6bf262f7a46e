/*
 * Supplies a do-nothing default for each ScanFront member and a single registration slot.
 * scanFront() returns the registered front when there is one, and otherwise a static silent front
 * whose calls have no effect.
 */
#include "files/ScanFront.h"

namespace modFrmMain {
namespace {

ScanFront*& registered()
{
    static ScanFront* front = nullptr;
    return front;
}

}  // namespace

ScanFront::~ScanFront()
{
    // The slot is cleared only when this object is the one registered, so destroying any other
    // front leaves the registration alone.
    if (registered() == this)
        registered() = nullptr;
}

void ScanFront::setMainEnabled(bool) { }
void ScanFront::refreshMain() { }
void ScanFront::setMiscStatus(const QString&) { }
void ScanFront::showProgress(Progress) { }
void ScanFront::setProgressValue(Progress, int) { }
void ScanFront::hideProgress(Progress) { }
void ScanFront::hideControlsForProgress(bool) { }
void ScanFront::clearPool() { }
void ScanFront::resizeForm() { }
void ScanFront::unClickAllOptPool(qint16) { }
void ScanFront::optIconPoolClick(qint16) { }
void ScanFront::splashToTopLeft() { }
void ScanFront::refreshSplash() { }
ImageView* ScanFront::poolImageView() { return nullptr; }
void ScanFront::saveCurrentPool() { }

void setScanFront(ScanFront* front) { registered() = front; }

ScanFront& scanFront()
{
    static ScanFront silent;
    return registered() ? *registered() : silent;
}

}  // namespace modFrmMain
