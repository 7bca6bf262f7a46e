/*
 * Checks plat::displayName by turning pairs of display descriptions into names and asserting that
 * two names match exactly when the row says both describe one display. nameOf maps one Display
 * onto the four-argument call, putting the platform's own variable in its slot and a different
 * value in the other slot. That way a name that read the wrong variable would come out different.
 * sameDisplay_data computes every name while it builds the rows, and sameDisplay compares them,
 * first requiring that no name is empty.
 */
#include "platform/displayname.h"

#include <QTest>

namespace {

// A display as a process finds it: its platform, the display named (DISPLAY for X,
// WAYLAND_DISPLAY for Wayland, both for any other platform) and the runtime folder.
struct Display {
    const char* platform;
    const char* display;
    const char* runtime;
};

// For xcb the Wayland slot gets "wayland-9", and for Wayland platforms the X slot gets ":9". Any
// other platform gets its one display string in both slots, so {"offscreen", ":0", ""} passes ":0"
// twice.
QString nameOf(const Display& d)
{
    const QString platform = QString::fromLatin1(d.platform);
    const QString display = QString::fromLatin1(d.display);
    const QString runtime = QString::fromLatin1(d.runtime);
    // X and Wayland read only their own variable: the other one is set to something else.
    if (platform == QLatin1String("xcb"))
        return plat::displayName(platform, display, QStringLiteral("wayland-9"), runtime);
    // startsWith, so "wayland-egl" takes this branch too; the row about the Wayland platform of
    // another name relies on that.
    if (platform.startsWith(QLatin1String("wayland")))
        return plat::displayName(platform, QStringLiteral(":9"), display, runtime);
    return plat::displayName(platform, display, display, runtime);
}

}  // namespace

// Two ways of writing one display give one name; two displays never do.
class TestDisplayName : public QObject
{
    Q_OBJECT

private slots:
    void sameDisplay_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // The runtime folder shared by the Wayland rows; the row with an absolute socket path
        // spells this same folder inline, with the socket name appended.
        const char* run = "/run/user/1000";
        const struct {
            const char* tag;
            Display a;
            Display b;
            bool same;
        } rows[] = {
            {"a screen of the local server", {"xcb", ":0", ""}, {"xcb", ":0.0", ""}, true},
            {"the local server's socket named", {"xcb", ":0", ""}, {"xcb", "unix:0.1", ""}, true},
            {"the local protocol named", {"xcb", "unix/:0", ""}, {"xcb", ":0", ""}, true},
            {"a number written longer", {"xcb", ":00", ""}, {"xcb", ":0", ""}, true},
            {"a host's name in capitals", {"xcb", "Desk:1", ""}, {"xcb", "desk:1.0", ""}, true},
            {"a host reached over tcp", {"xcb", "tcp/desk:1", ""}, {"xcb", "desk:1", ""}, true},
            {"another local server", {"xcb", ":0", ""}, {"xcb", ":1", ""}, false},
            {"a forwarded server", {"xcb", ":10", ""}, {"xcb", "localhost:10", ""}, false},
            {"another host", {"xcb", "desk:0", ""}, {"xcb", "other:0", ""}, false},
            {"a Wayland socket in the runtime folder", {"wayland", "wayland-0", run},
                {"wayland", "/run/user/1000/wayland-0", ""}, true},
            {"the default Wayland socket", {"wayland", "", run}, {"wayland", "wayland-0", run}, true},
            {"another Wayland socket", {"wayland", "wayland-0", run}, {"wayland", "wayland-1", run}, false},
            {"another user's runtime folder", {"wayland", "wayland-0", run}, {"wayland", "wayland-0", "/run/user/1001"},
                false},
            {"the Wayland platform of another name", {"wayland", "wayland-0", run}, {"wayland-egl", "wayland-0", run},
                true},
            {"offscreen, whatever X says", {"offscreen", ":0", ""}, {"offscreen", ":1", ""}, true},
            {"offscreen is no X display", {"offscreen", ":0", ""}, {"xcb", ":0", ""}, false},
            {"offscreen is no Wayland display", {"offscreen", "wayland-0", run}, {"wayland", "wayland-0", run}, false},
            {"another platform without a display", {"offscreen", "", ""}, {"minimal", "", ""}, false},
            {"X and Wayland", {"xcb", ":0", ""}, {"wayland", "wayland-0", run}, false},
        };
        // Names are computed here, so each row's columns already hold the final strings that
        // sameDisplay compares.
        for (const auto& r : rows)
            QTest::newRow(r.tag) << nameOf(r.a) << nameOf(r.b) << r.same;
    }
    void sameDisplay()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // An empty name would make any two nameless displays compare equal, so every row first
        // requires that the name is not empty.
        QVERIFY(!a.isEmpty());
        // The rows marked false must differ; on failure the message shows the first name.
        if (same)
            QCOMPARE(a, b);
        else
            QVERIFY2(a != b, qPrintable(a));
    }
};

QTEST_GUILESS_MAIN(TestDisplayName)
#include "tst_displayname.moc"
