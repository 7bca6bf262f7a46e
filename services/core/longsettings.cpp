#include "services/core/longsettings.h"

#include <array>

namespace longsettings {
namespace {

struct Setting {
    const char* section;
    const char* key;
};

// Each written from a choice of the user's, a path the program works out from one, or a
// list the user adds to.
constexpr std::array kWhole{
    Setting{"MAIN", "CC2Dir"},
    Setting{"MAIN", "LastSaveFile"},
    Setting{"SCAN", "ScanExclusionList"},
    Setting{"SCAN", "LastDir"},
    Setting{"SETS", "CustomSetDir"},
    Setting{"POOLS", "CustomPoolDir"},
    Setting{"POOLS", "AddIconDir"},
    Setting{"POOLS", "ExternalBmpDir"},
    Setting{"STARTUP", "SetFile"},
    Setting{"STARTUP", "PoolFile"},
    Setting{"SCRIPTS", "LastDir"},
    Setting{"SCRIPTS", "LastMnuFile"},
    Setting{"SCRIPTS", "LastCmdDir"},
    Setting{"SCRIPTS", "LastQmfFile"},
    Setting{"CMDBLDR", "MNCDir"},
};

// An application's entry: its menu file and the path of its picture.
constexpr Setting kApplication{"APPS", "IconPool"};

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

bool readWhole(const QString& section, const QString& key)
{
    if (same(section, kApplication.section) && key.startsWith(QLatin1String(kApplication.key), Qt::CaseInsensitive))
        return true;
    for (const Setting& s : kWhole)
        if (same(section, s.section) && same(key, s.key))
            return true;
    return false;
}

}  // namespace longsettings
