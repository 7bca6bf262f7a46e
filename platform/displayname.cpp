/*
 * Turns a platform name and the environment's display settings into one canonical display name.
 * displayName picks by platform: "xcb" goes to x11Name, which drops the protocol, the host's
 * letter case and the screen; "wayland..." goes to waylandName, which resolves the socket against
 * the runtime folder; any other platform names itself. currentDisplayName feeds it the running
 * application's platform and the environment.
 */
#include "platform/displayname.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

namespace plat {
namespace {

// "[protocol/][host]:number[.screen]", or "host::number" (DECnet).
QString x11Name(QString display)
{
    display = display.trimmed();
    QString host;
    QString number = display;
    // The last colon is used so that "host::0" splits as "host:" and "0"; the extra colon of that
    // DECnet form is chopped next.
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        host = display.left(colon);
        number = display.mid(colon + 1);
        if (host.endsWith(QLatin1Char(':')))
            host.chop(1);
    }
    // A protocol before the host: the local ones reach the local server, the others the host.
    const qsizetype slash = host.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString protocol = host.left(slash).toLower();
        static const QStringList local{QStringLiteral("unix"), QStringLiteral("local")};
        static const QStringList network{QStringLiteral("tcp"), QStringLiteral("inet"), QStringLiteral("inet6")};
        if (local.contains(protocol))
            host.clear();
        else if (network.contains(protocol))
            host = host.mid(slash + 1);
    }
    // "unix:0" has no slash but still names the local server, so its host is cleared here too.
    if (host.compare(QLatin1String("unix"), Qt::CaseInsensitive) == 0)
        host.clear();
    host = host.toLower();
    // The screen after the dot is a part of the same server.
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        number.truncate(dot);
    bool isNumber = false;
    // For example ":00.1" leaves "00", which reads as 0, so it gives "x11::0" as ":0" does; a
    // number that does not parse is kept as written.
    const uint n = number.toUInt(&isNumber);
    return QStringLiteral("x11:") + host + QLatin1Char(':') + (isNumber ? QString::number(n) : number);
}

QString waylandName(const QString& display, const QString& runtimeFolder)
{
    QString socket = display.isEmpty() ? QStringLiteral("wayland-0") : display;
    // A relative "wayland-1" with runtime folder "/run/user/5" becomes "/run/user/5/wayland-1";
    // cleanPath then makes spellings with "//" or "." agree.
    if (!QDir::isAbsolutePath(socket))
        socket = runtimeFolder + QLatin1Char('/') + socket;
    return QStringLiteral("wayland:") + QDir::cleanPath(socket);
}

}  // namespace

QString displayName(
    const QString& platform, const QString& x11Display, const QString& waylandDisplay, const QString& runtimeFolder)
{
    if (platform == QLatin1String("xcb"))
        return x11Name(x11Display);
    if (platform.startsWith(QLatin1String("wayland")))
        return waylandName(waylandDisplay, runtimeFolder);
    return platform.isEmpty() ? QStringLiteral("none") : platform;
}

QString currentDisplayName()
{
    // Without a QGuiApplication the platform is empty, which displayName names "none".
    const QString platform
        = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::platformName() : QString();
    return displayName(platform, qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
        qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

}  // namespace plat
