/*
 * Holds the program's identity, set as a whole by initAppInfo or setAppInfo, and a clock that
 * tests can pin. now and nowParts return the pinned time while it is valid and the system clock
 * otherwise.
 */
#include "services/core/appinfo.h"

#include "platform/winpath.h"

#include <QCoreApplication>

#include <ctime>

namespace services {
namespace {

// Never destroyed: the log's closing lines name the program while the process ends, after
// whatever the order of static destruction.
AppInfo& info()
{
    static auto* a = new AppInfo;
    return *a;
}

QDateTime& pinnedNow()
{
    // Never destroyed: the log's closing lines are stamped while the process ends.
    static auto* t = new QDateTime;
    return *t;
}

}  // namespace

const AppInfo& appInfo() { return info(); }

void setAppInfo(const AppInfo& a) { info() = a; }

void initAppInfo(const QString& title, int major, int minor, int revision, const QString& copyright)
{
    AppInfo a;
    QString folder = plat::toWindows(QCoreApplication::applicationDirPath());
    // Strips trailing backslashes, but keeps at least three characters, so a drive root such as
    // "C:\" keeps its own.
    while (folder.size() > 3 && folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    a.programFolder = folder;
    a.title = title;
    // The executable's file name is the part after the last "/"; if it is empty, the title is used
    // instead.
    a.exeName = QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1);
    if (a.exeName.isEmpty())
        a.exeName = title;
    a.productName = title;
    a.copyright = copyright;
    a.major = major;
    a.minor = minor;
    a.revision = revision;
    info() = a;
}

QString versionText()
{
    const AppInfo& a = info();
    return QString::number(a.major) + QLatin1Char('.') + QString::number(a.minor) + QLatin1Char('.')
        + QString::number(a.revision);
}

// A default QDateTime is invalid, so nothing is pinned until a valid time is set; setting an
// invalid one unpins the clock.
QDateTime now() { return pinnedNow().isValid() ? pinnedNow() : QDateTime::currentDateTime(); }

void setNowForTests(const QDateTime& pinned) { pinnedNow() = pinned; }

vb::DateTimeParts nowParts()
{
    if (pinnedNow().isValid()) {
        const QDate d = pinnedNow().date();
        const QTime t = pinnedNow().time();
        return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
    }
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be had, default-built parts are returned.
    if (::localtime_r(&seconds, &local) == nullptr)
        return {};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace services
