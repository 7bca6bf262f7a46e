#pragma once

#include "platform/vberror.h"

#include <QByteArray>
#include <QString>

namespace plat {

// Replaces a file through a work copy the caller names (a list's ".wrk"): the work copy is
// created empty (one an earlier failure left behind is removed first, never written
// through), written whole, then renamed over the file, so the file is never missing or
// half-written. On failure the work copy is removed and the file stays as it was. Like
// writeFileAtomic, a link is followed and the file it names replaced.
Status replaceFileThroughWorkCopy(const QString& winPath, const QString& workWinPath, const QByteArray& data);

}  // namespace plat
