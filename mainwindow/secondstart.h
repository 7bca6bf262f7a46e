#pragma once

#include <QString>

namespace plat {
class SingleInstance;
}

// One Quorvane per program folder (plat::SingleInstance). The running copy brings its
// window forward when a later start asks; the later start says so in its terminal, where it
// has no window to say it in, and ends without touching the folder's settings or log.
namespace secondstart {

// In the running copy: the main window (or the box in front of it) restored if it was
// minimised, raised and activated.
void bringForward();

// In a later start: asks the running copy for its window and says on standard error what
// happened. The exit status: 0 when the running copy answered, 1 when it did not.
int endSecondStart(const plat::SingleInstance& running, const QString& programFolder);

// What a later start says: the program folder, the running copy's process (0: unknown),
// and whether its window came forward.
QString sSecondStartText(const QString& programFolder, qint64 runningProcess, bool shown);

}  // namespace secondstart
