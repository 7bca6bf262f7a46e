// The viewer's windows where they first open, shown for real (a window is sized by its layout
// or its topic only then, and framed by the desktop only then): the topic list at the first
// start, the Options dialog, and a text or picture topic's window at its first opening, with
// no placement remembered yet, open centred in the free part of the screen at the size they
// are shown at, wholly on the screen, at 1280 x 1024 and at 1024 x 768. Run under a window
// manager (the _wm tests, one screen size each) they are judged by the frame the desktop
// gives; offscreen both screen sizes are pinned in turn.
#include "helpviewer/tests/viewerfixture.h"

#include "helpviewer/frmPicture.h"
#include "helpviewer/frmRichTextBox.h"
#include "helpviewer/helpforms.h"

#include "platform/screen.h"
#include "testsupport/placecheck.h"
#include "testsupport/windowmanager.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <vector>

namespace {

struct Opening {
    const char* name;
    // Opens the window as the viewer does; gives it when it has no modal loop of its own.
    std::function<QWidget*(ViewerFixture&)> open;
    // The modal dialog it opens, judged while it is up.
    const char* dialog;
};

const std::vector<Opening>& openings()
{
    static const std::vector<Opening> list = {
        {"topic list", [](ViewerFixture& v) -> QWidget* { return &v.list(); }, nullptr},
        {"Options",
            [](ViewerFixture& v) -> QWidget* {
                QTest::mouseClick(v.list().findChild<QPushButton*>(QStringLiteral("cmdOptions")), Qt::LeftButton);
                return nullptr;
            },
            "frmOptions"},
        {"text topic",
            [](ViewerFixture& v) -> QWidget* {
                v.list().sprHelp_DblClick(1, 1);
                return helpforms::textIfLoaded();
            },
            nullptr},
        {"picture topic",
            [](ViewerFixture& v) -> QWidget* {
                v.help({{QStringLiteral("Map"), QStringLiteral("K1"), QString(), QStringLiteral("g"),
                           QStringLiteral("PIC")}},
                    {{QStringLiteral("K1"), QStringLiteral("map.bmp"), QStringLiteral("A Map")}});
                v.file(QStringLiteral("map.bmp"), ViewerFixture::bmp(500, 300));
                v.list().sprHelp_DblClick(1, 1);
                return helpforms::pictureIfLoaded();
            },
            nullptr},
    };
    return list;
}

QStringList centring(const QWidget& w)
{
    return qvtest::settledFaults([&] { return qvtest::centringFaults(w); }, w);
}

}  // namespace

class TestFormPlacement : public QObject
{
    Q_OBJECT

private slots:
    void opensCentredAtItsShownSize_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(openings().size()); ++i)
            QTest::newRow(openings()[size_t(i)].name) << i;
    }

    void opensCentredAtItsShownSize()
    {
        QFETCH(int, row);
        const Opening& o = openings()[size_t(row)];
        for (const QSize& size : qvtest::placementScreens()) {
            ViewerFixture v;
            qvtest::pinScreen(size);
            v.help(numberedTopics(3), {{QStringLiteral("K1"), QStringLiteral("{\\rtf1 one}"), QString()}});
            QStringList faults;
            bool seen = false;
            v.prompts.onShown = [&](QDialog& dlg) {
                if (o.dialog && dlg.objectName() == QLatin1String(o.dialog)) {
                    seen = true;
                    faults = centring(dlg);
                }
            };
            QWidget* w = o.open(v);
            if (o.dialog) {
                QVERIFY2(seen, o.dialog);
            } else {
                QVERIFY(w);
                QVERIFY(w->isVisible());
                QVERIFY(QTest::qWaitForWindowExposed(w, qvtest::kWindowManagerWaitMs));
                faults = centring(*w);
            }
            const QString where = QStringLiteral("on a %1 x %2 screen: ").arg(size.width()).arg(size.height());
            QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(TestFormPlacement)
#include "tst_formplacement.moc"
