/*
 * Checks the form-placement helpers of modUtilPos against a pinned fake screen. Platform test
 * hooks set the primary screen's full and free rectangles, any further screens and the
 * twips-per-pixel scale, and ProgramFolder supplies the ini file the helpers use. Placements live
 * under [POSITION] as WindowState, Left, Top, Width and Height keys, prefixed by the form's object
 * name unless a caller passes another name, and measured in twips. At the default 15 twips per
 * pixel, 100 pixels is stored as 1500. The init slot runs before every case and resets the primary
 * screen to the plain 1024 x 768.
 */
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modUtilPos.h"
#include "testsupport/qvtest.h"
#include "services/sysmetrics.h"

#include "platform/fileops.h"
#include "platform/screen.h"

#include <QVBoxLayout>
#include <QWidget>
#include <QTest>

#include <memory>

using namespace modUtilPos;

namespace {

// The ini path the helpers read and write; tests seed and read it through the ProgramFolder
// fixture.
const QString kIni = QStringLiteral("C:\\Quorvane\\Quorvane.ini");
const QRect kScreen(0, 0, 1024, 768);  // 15360 x 11520 twips at 15 twips per pixel

// The screen's free area for a task bar of that thickness on that edge.
QRect available(const QString& edge, int thickness)
{
    // Trims the thickness from one side of kScreen; any other word, such as "none", returns the
    // whole screen. For example, bottom with 40 gives 0, 0, 1024, 728.
    if (edge == QLatin1String("bottom"))
        return kScreen.adjusted(0, 0, 0, -thickness);
    if (edge == QLatin1String("top"))
        return kScreen.adjusted(0, thickness, 0, 0);
    if (edge == QLatin1String("left"))
        return kScreen.adjusted(thickness, 0, 0, 0);
    if (edge == QLatin1String("right"))
        return kScreen.adjusted(0, 0, -thickness, 0);
    return kScreen;
}

// Until it is shown the widget has no frame, so frameGeometry equals this rectangle. The object
// name becomes the key prefix when no other name is given.
std::unique_ptr<QWidget> form(const QString& name, const QRect& pixels)
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(name);
    w->setGeometry(pixels);
    return w;
}

QString ini(const QString& key)
{
    return modIniUtil::sGetStringFromIni(key, QStringLiteral("<none>"), QStringLiteral("POSITION"));
}

}  // namespace

class TestModUtilPos : public QObject
{
    Q_OBJECT

private slots:
    // The offscreen platform's own screen is smaller than the default placement; every
    // test here starts on a 1024 x 768 screen unless it pins another.
    void init() { plat::setScreenForTests(kScreen, kScreen); }

    // No ini file exists, so the built-in defaults apply.
    void restoresTheDefaultPlacement()
    {
        qvtest::ProgramFolder pf;
        auto f = form(QStringLiteral("frmMain"), QRect(10, 10, 100, 100));
        // An empty name prefixes the keys with "frmMain". True restores the size as well as the
        // state.
        QVERIFY(GetFormPosition(*f, QString(), true));
        // 3270, 1000, 9255, 8310 twips on a 15-twip pixel grid.
        QCOMPARE(f->frameGeometry(), QRect(218, 67, 617, 554));
        QCOMPARE(formWindowState(*f), qint16(vbNormal));
        // Top is not read back, because 1000 twips rounds to 67 pixels, which is 1005 twips.
        const TwipsRect r = formRect(*f);
        QCOMPARE(r.left, 3270);
        QCOMPARE(r.width, 9255);
        QCOMPARE(r.height, 8310);
    }

    void restoresStoredPlacementUnderAGivenName()
    {
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni,
            "[POSITION]\r\nScriptsWindowState=0\r\nScriptsLeft=1500\r\nScriptsTop=3000\r\n"
            "ScriptsWidth=6000\r\nScriptsHeight=4500\r\n");
        auto f = form(QStringLiteral("frmScriptCommandsList"), QRect(0, 0, 50, 50));
        // The keys carry the prefix "Scripts", not the object name. 1500, 3000, 6000 and 4500
        // twips divide by 15 into 100, 200, 400 and 300 pixels.
        QVERIFY(GetFormPosition(*f, QStringLiteral("Scripts"), true));
        QCOMPARE(f->frameGeometry(), QRect(100, 200, 400, 300));

        // Without bSize only the state is restored.
        auto g = form(QStringLiteral("frmScriptCommandsList"), QRect(5, 6, 50, 50));
        QVERIFY(GetFormPosition(*g, QStringLiteral("Scripts"), false));
        QCOMPARE(g->frameGeometry(), QRect(5, 6, 50, 50));
    }

    void restoresTheWindowState_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("state");
        // A stored 2 stands for vbMaximized and 1 for vbMinimized.
        QTest::newRow("maximised") << QByteArray("2") << int(vbMaximized);
        QTest::newRow("minimised") << QByteArray("1") << int(vbMinimized);
    }
    void restoresTheWindowState()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, state);
        qvtest::ProgramFolder pf;
        // The placement keys are not numbers: reading them would fail, so they stay unread.
        pf.writeFile(kIni, "[POSITION]\r\nfrmMainWindowState=" + stored + "\r\nfrmMainLeft=abc\r\nfrmMainTop=x\r\n");
        auto f = form(QStringLiteral("frmMain"), QRect(10, 20, 100, 100));
        // This succeeds despite the unreadable Left and Top: a maximised or minimised state is
        // applied without them.
        QVERIFY(GetFormPosition(*f, QString(), true));
        QCOMPARE(int(formWindowState(*f)), state);
    }

    void storedValuesThatAreNoNumbersReachTheCaller_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("error");
        // Each row holds one bad key and no others. Letters and an empty value alike give
        // vbErrTypeMismatch.
        QTest::newRow("left") << QByteArray("frmMainLeft=abc\r\n") << int(plat::vbErrTypeMismatch);
        QTest::newRow("empty height") << QByteArray("frmMainHeight=\r\n") << int(plat::vbErrTypeMismatch);
        QTest::newRow("state") << QByteArray("frmMainWindowState=normal\r\n") << int(plat::vbErrTypeMismatch);
        // 7 is a number but no window state, hence vbErrInvalidPropertyValue rather than a type
        // mismatch.
        QTest::newRow("state out of range")
            << QByteArray("frmMainWindowState=7\r\n") << int(plat::vbErrInvalidPropertyValue);
        // Too large for the integer it is parsed into, which comes back as vbErrOverflow.
        QTest::newRow("too large") << QByteArray("frmMainTop=99999999999\r\n") << int(plat::vbErrOverflow);
    }
    void storedValuesThatAreNoNumbersReachTheCaller()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, error);
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni, "[POSITION]\r\n" + settings);
        auto f = form(QStringLiteral("frmMain"), QRect(10, 20, 100, 100));
        const plat::Status s = GetFormPosition(*f, QString(), true);
        QVERIFY(!s);
        QCOMPARE(s.error().number(), error);
        // A failed read leaves the form's rectangle as it was.
        QCOMPARE(f->frameGeometry(), QRect(10, 20, 100, 100));
    }

    void aPlacementOffTheScreensIsMovedOntoThem_data()
    {
        QTest::addColumn<QList<QRect>>("screens");  // free parts, the primary first
        QTest::addColumn<float>("tpp");
        QTest::addColumn<QRect>("stored");  // twips
        QTest::addColumn<QRect>("expected");  // outer rectangle in pixels
        const QRect primary(0, 0, 1024, 728);  // a 40-pixel task bar at the bottom
        const QRect right(1024, 0, 1280, 1024);
        const QRect left(-1280, 0, 1280, 1024);
        const QList<QRect> one{primary};
        const QList<QRect> two{primary, right};
        // 1500, 3000, 6000 and 4500 twips are 100, 200, 400 and 300 pixels, all inside the free
        // area, so nothing moves.
        QTest::newRow("on the screen") << one << 15.0f << QRect(1500, 3000, 6000, 4500) << QRect(100, 200, 400, 300);
        // 28800 twips is x 1920, beyond the only screen. The form slides left until its right edge
        // meets 1024, at 1024 − 400 = 624.
        QTest::newRow("on a right monitor since removed")
            << one << 15.0f << QRect(28800, 1500, 6000, 4500) << QRect(624, 100, 400, 300);
        // -15000 twips is x -1000; the form moves right to the screen's left edge at 0.
        QTest::newRow("on a left monitor since removed")
            << one << 15.0f << QRect(-15000, 1500, 6000, 4500) << QRect(0, 100, 400, 300);
        // 10500 twips is y 700, so the bottom at 1000 lies under the bar. The form rises to 728 −
        // 300 = 428.
        QTest::newRow("under the task bar")
            << one << 15.0f << QRect(1500, 10500, 6000, 4500) << QRect(100, 428, 400, 300);
        QTest::newRow("above and left of the screen")
            << one << 15.0f << QRect(-7500, -3000, 6000, 4500) << QRect(0, 0, 400, 300);
        // 2000 x 1500 pixels is shrunk to the whole free area, 1024 x 728.
        QTest::newRow("larger than the screen") << one << 15.0f << QRect(0, 0, 30000, 22500) << QRect(0, 0, 1024, 728);
        // At 7.5 twips per pixel the default rectangle becomes 436, 133, 1234 x 1108 pixels. That
        // is too large, so it fills the free area.
        QTest::newRow("saved at another scale")
            << one << 7.5f << QRect(3270, 1000, 9255, 8310) << QRect(0, 0, 1024, 728);
        // Spanning x 900 to 1300, the form is split between two screens yet wholly on them, so it
        // stays.
        QTest::newRow("across two screens")
            << two << 15.0f << QRect(13500, 1500, 6000, 4500) << QRect(900, 100, 400, 300);
        QTest::newRow("on the second screen")
            << two << 15.0f << QRect(18000, 9000, 6000, 4500) << QRect(1200, 600, 400, 300);
        // Spanning y 900 to 1200, the form passes the second screen's 1024-pixel bottom. It rises
        // to 1024 − 300 = 724 and stays on that screen.
        QTest::newRow("mostly on the second screen, past its bottom")
            << two << 15.0f << QRect(18000, 13500, 6000, 4500) << QRect(1200, 724, 400, 300);
        // At x -1000 the form lies on the left screen, so it is kept.
        QTest::newRow("on a left screen")
            << QList<QRect>{primary, left} << 15.0f << QRect(-15000, 1500, 6000, 4500) << QRect(-1000, 100, 400, 300);
        // 100, 850 to 500, 1150 touches neither screen, since the second starts at x 1024. It
        // moves onto the primary, up to 728 − 300 = 428.
        QTest::newRow("below the primary screen, beside the second")
            << two << 15.0f << QRect(1500, 12750, 6000, 4500) << QRect(100, 428, 400, 300);
    }
    void aPlacementOffTheScreensIsMovedOntoThem()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(float, tpp);
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        qvtest::ProgramFolder pf;
        plat::setTwipsPerPixelForTests(tpp, tpp);
        // The primary is 1024 x 768 in full. The first listed rectangle is its free part, and the
        // rest become the other screens.
        plat::setScreenForTests(QRect(0, 0, 1024, 768), screens.first());
        plat::setOtherScreensForTests(screens.mid(1));
        pf.writeFile(kIni,
            QStringLiteral("[POSITION]\r\nfrmMainWindowState=0\r\nfrmMainLeft=%1\r\nfrmMainTop=%2\r\n"
                           "frmMainWidth=%3\r\nfrmMainHeight=%4\r\n")
                .arg(stored.x())
                .arg(stored.y())
                .arg(stored.width())
                .arg(stored.height())
                .toLatin1());
        auto f = form(QStringLiteral("frmMain"), QRect(10, 20, 100, 100));
        QVERIFY(GetFormPosition(*f, QString(), true));
        QCOMPARE(f->frameGeometry(), expected);
        // The stored placement itself is left alone until the window saves its own.
        QCOMPARE(ini(QStringLiteral("frmMainLeft")), QString::number(stored.x()));
    }

    void savesThePlacement()
    {
        qvtest::ProgramFolder pf;
        auto f = form(QStringLiteral("frmMain"), QRect(100, 200, 400, 300));
        // 100, 200, 400 and 300 pixels are stored at 15 twips each as 1500, 3000, 6000 and 4500,
        // with state 0 for normal.
        SaveFormPosition(*f, QString());
        QCOMPARE(ini(QStringLiteral("frmMainWindowState")), QStringLiteral("0"));
        QCOMPARE(ini(QStringLiteral("frmMainLeft")), QStringLiteral("1500"));
        QCOMPARE(ini(QStringLiteral("frmMainTop")), QStringLiteral("3000"));
        QCOMPARE(ini(QStringLiteral("frmMainWidth")), QStringLiteral("6000"));
        QCOMPARE(ini(QStringLiteral("frmMainHeight")), QStringLiteral("4500"));

        // A maximised window keeps the last normal placement.
        f->move(0, 0);
        QVERIFY(setFormWindowState(*f, vbMaximized));
        SaveFormPosition(*f, QString());
        // State 2 is written, while Left and Top still hold 1500 and 3000 from the first save, not
        // the 0, 0 the form was moved to.
        QCOMPARE(ini(QStringLiteral("frmMainWindowState")), QStringLiteral("2"));
        QCOMPARE(ini(QStringLiteral("frmMainLeft")), QStringLiteral("1500"));
        QCOMPARE(ini(QStringLiteral("frmMainTop")), QStringLiteral("3000"));

        // Saved and restored under another name, the round trip keeps the rectangle.
        auto g = form(QStringLiteral("frmScriptCommandsList"), QRect(33, 44, 321, 123));
        // Saved under the prefix "Script1". Odd pixel values survive the round trip because each
        // is stored as a whole multiple of 15 twips.
        SaveFormPosition(*g, QStringLiteral("Script1"));
        auto h = form(QStringLiteral("frmScriptCommandsList"), QRect(0, 0, 10, 10));
        QVERIFY(GetFormPosition(*h, QStringLiteral("Script1"), true));
        QCOMPARE(h->frameGeometry(), QRect(33, 44, 321, 123));
    }

    void aPlacementThatCannotBeSavedShowsOneBox()
    {
        qvtest::ProgramFolder pf;
        qvtest::Prompts prompts;
        pf.writeFile(kIni, "[POSITION]\r\nfrmMainLeft=15\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        // Every write fails while this hook is set; it is cleared right after the save so later
        // writes reach the file.
        plat::setWriteFaultForTests([](const QString&) { return true; });
        auto f = form(QStringLiteral("frmMain"), QRect(100, 200, 400, 300));
        SaveFormPosition(*f, QString());
        plat::setWriteFaultForTests({});
        // Five writes failed, yet only one box appears, naming the first key written, WindowState.
        QCOMPARE(prompts.texts(),
            QStringList{QStringLiteral("Failed to set C:\\Quorvane\\Quorvane.ini[POSITION] information: \r\n"
                                       "SET frmMainWindowState to 0.")});
        const QString log = QString::fromLatin1(pf.readFile(gMsgHandler->logFilePath()));
        // Each of the five failures is still logged, down to the height.
        QCOMPARE(log.count(QStringLiteral("Location [modIniUtil.WriteToIni]")), 5);
        QVERIFY(log.contains(QStringLiteral("SET frmMainHeight to 4500.")));
        // The file keeps exactly its seeded contents.
        QCOMPARE(pf.readFile(kIni), QByteArray("[POSITION]\r\nfrmMainLeft=15\r\n"));
    }

    void aRestoredWindowSavesWhatItWasGiven_data()
    {
        QTest::addColumn<QByteArray>("settings");
        // When true, the window is shown before the restore rather than after.
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<QStringList>("expected");  // Left, Top, Width, Height
        const QByteArray stored("frmMainWindowState=0\r\nfrmMainLeft=1500\r\nfrmMainTop=3000\r\n"
                                "frmMainWidth=6000\r\nfrmMainHeight=4500\r\n");
        // 1000 twips is no whole pixel: the window stands at 67 pixels, 1005 twips.
        QTest::newRow("defaults") << QByteArray() << false
                                  << QStringList{QStringLiteral("3270"), QStringLiteral("1005"), QStringLiteral("9255"),
                                         QStringLiteral("8310")};
        QTest::newRow("stored") << stored << false
                                << QStringList{QStringLiteral("1500"), QStringLiteral("3000"), QStringLiteral("6000"),
                                       QStringLiteral("4500")};
        QTest::newRow("stored, restored while shown") << stored << true
                                                      << QStringList{QStringLiteral("1500"), QStringLiteral("3000"),
                                                             QStringLiteral("6000"), QStringLiteral("4500")};
    }
    void aRestoredWindowSavesWhatItWasGiven()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, shownFirst);
        QFETCH(QStringList, expected);
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni, "[POSITION]\r\n" + settings);
        // Three starts in a row: restored (before the window is shown, or after), shown (the
        // frame appears), saved at the exit. The window must not grow by its frame on each start.
        for (int start = 1; start <= 3; ++start) {
            // Each pass builds a new widget that reads what the previous pass saved.
            auto f = form(QStringLiteral("frmMain"), QRect(0, 0, 50, 50));
            if (shownFirst) {
                f->show();
                QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            }
            QVERIFY(GetFormPosition(*f, QString(), true));
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.get()));
            QVERIFY(f->frameGeometry().size() != f->geometry().size());  // the frame is known now
            SaveFormPosition(*f, QString());
            const QStringList saved{ini(QStringLiteral("frmMainLeft")), ini(QStringLiteral("frmMainTop")),
                ini(QStringLiteral("frmMainWidth")), ini(QStringLiteral("frmMainHeight"))};
            // The same four numbers on all three passes, so each save followed by a restore
            // reproduces the stored rectangle.
            QCOMPARE(saved, expected);
        }
    }

    void aSizeSetAfterTheRestoreIsKeptWhenShown()
    {
        qvtest::ProgramFolder pf;
        auto f = form(QStringLiteral("frmMain"), QRect(0, 0, 50, 50));
        QVERIFY(GetFormPosition(*f, QString(), true));
        // Resizing after the restore but before the first show must win over the restored size
        // once the window appears.
        f->resize(300, 200);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QCOMPARE(f->size(), QSize(300, 200));
    }

    void placesOnAPrimaryScreenThatDoesNotStartAtTheOrigin_data()
    {
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("right of another screen") << QPoint(1920, 0);
        QTest::newRow("below another screen") << QPoint(0, 1080);
        QTest::newRow("left of and above another screen") << QPoint(-1024, -200);
    }
    void placesOnAPrimaryScreenThatDoesNotStartAtTheOrigin()
    {
        QFETCH(QPoint, origin);
        qvtest::ProgramFolder pf;
        // The task bar is at the bottom of the primary screen.
        const QRect screen(origin, QSize(1024, 768));
        plat::setScreenForTests(screen, screen.adjusted(0, 0, 0, -40));
        auto f = form(QStringLiteral("frmDir"), QRect(origin + QPoint(7, 9), QSize(400, 300)));
        // formRect measures from the primary screen's corner: 7 and 9 pixels are 105 and 135
        // twips.
        const TwipsRect r = formRect(*f);
        QCOMPARE(r.left, 7 * 15);
        QCOMPARE(r.top, 9 * 15);

        // In the 1024 x 728 free area, a 400 x 300 form centres at (1024 − 400) / 2 = 312 and (728
        // − 300) / 2 = 214 from the screen's corner.
        CenterFormInWorkArea(*f);
        QCOMPARE(f->frameGeometry().topLeft(), origin + QPoint(312, 214));
        // The right edge puts it at 1024 − 400 = 624 on the same row; the top edge then moves it
        // to 0.
        MoveFormToScreenEdge(edgeRight, *f);
        QCOMPARE(f->frameGeometry().topLeft(), origin + QPoint(624, 214));
        MoveFormToScreenEdge(edgeTop, *f);
        QCOMPARE(f->frameGeometry().topLeft(), origin + QPoint(624, 0));

        // The stored placement is relative to the primary screen, as the defaults are.
        QVERIFY(GetFormPosition(*f, QString(), true));
        // The defaults land at 218, 67 from the primary's corner and save back as 3270 and 1005.
        QCOMPARE(f->frameGeometry(), QRect(origin + QPoint(218, 67), QSize(617, 554)));
        SaveFormPosition(*f, QString());
        QCOMPARE(ini(QStringLiteral("frmDirLeft")), QStringLiteral("3270"));
        QCOMPARE(ini(QStringLiteral("frmDirTop")), QStringLiteral("1005"));  // 67 pixels

        // Centred in another form: the offset from the primary screen's corner.
        auto inner = form(QStringLiteral("frmSwapIconBars"), QRect(0, 0, 217, 154));
        // Centred in the 617 x 554 form: (617 − 217) / 2 = 200 and (554 − 154) / 2 = 200.
        CenterObjectInObject(*f, *inner, false, false);
        QCOMPARE(inner->frameGeometry().topLeft(), origin + QPoint(200, 200));
    }

    void findsTheTaskBar_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("horizontalHeight");
        QTest::addColumn<int>("verticalWidth");
        // With no reserved edge the code is 3 and both sizes are 0.
        QTest::newRow("none") << "none" << 0 << 3 << 0 << 0 << 0 << 0;
        // A bottom bar of 40 pixels gives code 1, the full 15360-twip width and a height of 40 ×
        // 15 = 600 twips. Only the horizontal query reports it.
        QTest::newRow("bottom") << "bottom" << 40 << 1 << 15360 << 600 << 600 << 0;
        QTest::newRow("top") << "top" << 30 << 2 << 15360 << 450 << 450 << 0;
        // A vertical bar reports its width, 60 × 15 = 900 twips, and the full 11520-twip height,
        // with code 3 on the left and 4 on the right. Only the vertical query reports it.
        QTest::newRow("left") << "left" << 60 << 3 << 900 << 11520 << 0 << 900;
        QTest::newRow("right") << "right" << 60 << 4 << 900 << 11520 << 0 << 900;
    }
    void findsTheTaskBar()
    {
        QFETCH(QString, edge);
        QFETCH(int, thickness);
        QFETCH(int, code);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, horizontalHeight);
        QFETCH(int, verticalWidth);
        qvtest::ProgramFolder pf;
        plat::setScreenForTests(kScreen, available(edge, thickness));
        // Seeded with -1 so the checks see both values written even when there is no bar.
        qint32 w = -1;
        qint32 h = -1;
        QCOMPARE(int(eGetPositionOfTaskBar(w, h)), code);
        QCOMPARE(int(w), width);
        QCOMPARE(int(h), height);
        QCOMPARE(int(nGetHeightOfHorizontalTaskBar()), horizontalHeight);
        QCOMPARE(int(nGetWidthOfVerticalTaskBar()), verticalWidth);
    }

    void theThickestReservedEdgeIsTheTaskBar()
    {
        qvtest::ProgramFolder pf;
        // A 30-pixel top panel and a 60-pixel dock on the left.
        plat::setScreenForTests(kScreen, QRect(60, 30, 964, 738));
        qint32 w = 0;
        qint32 h = 0;
        // The top panel is 30 pixels thick and the left dock 60. The thicker left one counts: code
        // 3, 900 twips wide.
        QCOMPARE(int(eGetPositionOfTaskBar(w, h)), 3);
        QCOMPARE(int(w), 900);
        // A screen that does not start at 0, 0 measures the bar from its own corner.
        plat::setScreenForTests(QRect(1024, 0, 1024, 768), QRect(1024, 0, 1024, 728));
        QCOMPARE(int(eGetPositionOfTaskBar(w, h)), 1);
        QCOMPARE(int(h), 600);
    }

    void centresInTheWorkArea_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("flags");  // letters t r b l
        QTest::addColumn<QPoint>("expected");
        const QSize form(400, 300);
        // Plain screen centre: 312, 234.
        QTest::newRow("no bar") << "none" << 0 << form << "" << QPoint(312, 234);
        // The free area is 728 high, so (728 − 300) / 2 = 214. With a top bar the free area starts
        // at 30: 30 + (738 − 300) / 2 = 249.
        QTest::newRow("bar at the bottom: half its height higher") << "bottom" << 40 << form << "" << QPoint(312, 214);
        QTest::newRow("bar at the top: half its height lower") << "top" << 30 << form << "" << QPoint(312, 249);
        // A left bar gives 60 + (964 − 400) / 2 = 342; a right bar gives (964 − 400) / 2 = 282.
        QTest::newRow("bar at the left") << "left" << 60 << form << "" << QPoint(342, 234);
        QTest::newRow("bar at the right") << "right" << 60 << form << "" << QPoint(282, 234);
        // A form bigger than the free area goes to 0, 0 and keeps its size.
        QTest::newRow("larger than the screen") << "bottom" << 40 << QSize(1100, 800) << "" << QPoint(0, 0);
        // The top flag puts the form at the free area's top: 30 below a top bar, else 0. The
        // bottom flag puts it at the free area's bottom: 728 − 300 = 428 or 768 − 300 = 468.
        QTest::newRow("top flag beside a top bar") << "top" << 30 << form << "t" << QPoint(312, 30);
        QTest::newRow("top flag with the bar at the bottom") << "bottom" << 40 << form << "t" << QPoint(312, 0);
        QTest::newRow("bottom flag beside a bottom bar") << "bottom" << 40 << form << "b" << QPoint(312, 428);
        QTest::newRow("bottom flag with the bar at the top") << "top" << 30 << form << "b" << QPoint(312, 468);
        // The right flag puts it at 964 − 400 = 564 beside a right bar; the left flag puts it at
        // 60 beside a left bar.
        QTest::newRow("right flag beside a right bar") << "right" << 60 << form << "r" << QPoint(564, 234);
        QTest::newRow("left flag beside a left bar") << "left" << 60 << form << "l" << QPoint(60, 234);
        QTest::newRow("top and right, bar at the bottom") << "bottom" << 40 << form << "tr" << QPoint(624, 0);
        // When both flags of one axis are set, right and bottom take effect.
        QTest::newRow("right wins over left") << "none" << 0 << form << "lr" << QPoint(624, 234);
        QTest::newRow("bottom wins over top") << "bottom" << 40 << form << "tb" << QPoint(312, 428);
    }
    void centresInTheWorkArea()
    {
        QFETCH(QString, edge);
        QFETCH(int, thickness);
        QFETCH(QSize, size);
        QFETCH(QString, flags);
        QFETCH(QPoint, expected);
        qvtest::ProgramFolder pf;
        plat::setScreenForTests(kScreen, available(edge, thickness));
        auto f = form(QStringLiteral("frmDir"), QRect(QPoint(7, 9), size));
        // The flags are passed in the order top, right, bottom, left.
        CenterFormInWorkArea(*f, flags.contains(QLatin1Char('t')), flags.contains(QLatin1Char('r')),
            flags.contains(QLatin1Char('b')), flags.contains(QLatin1Char('l')));
        QCOMPARE(f->frameGeometry().topLeft(), expected);
        // The size never changes, even when the form is larger than the screen.
        QCOMPARE(f->frameGeometry().size(), size);
    }

    // A form centres itself as it loads, before its layout has sized it: it is centred again
    // as it is shown, at the size it is shown at (with the frame a desktop puts around it),
    // unless it was placed otherwise meanwhile.
    void aFormCentredBeforeItIsShownIsCentredAtItsShownSize_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QPoint>("expected");  // -1, -1: centred in the free area
        QTest::newRow("nothing") << QString() << QPoint(-1, -1);
        // moveForm takes twips: 450 and 675 are 30 and 45 pixels.
        QTest::newRow("a placement of its own") << "moveForm" << QPoint(30, 45);
        // The stored 1500 and 3000 twips, that is 100 and 200 pixels.
        QTest::newRow("a remembered placement") << "GetFormPosition" << QPoint(100, 200);
        QTest::newRow("moved by other code") << "move" << QPoint(30, 45);
    }
    void aFormCentredBeforeItIsShownIsCentredAtItsShownSize()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QPoint, expected);
        qvtest::ProgramFolder pf;
        pf.writeFile(kIni,
            "[POSITION]\r\nfrmDirWindowState=0\r\nfrmDirLeft=1500\r\nfrmDirTop=3000\r\n"
            "frmDirWidth=6000\r\nfrmDirHeight=4500\r\n");
        plat::setScreenForTests(kScreen, available(QStringLiteral("bottom"), 40));
        QWidget f;
        f.setObjectName(QStringLiteral("frmDir"));
        auto* layout = new QVBoxLayout(&f);
        // The fixed-size constraint sizes the form from its content only once the layout
        // activates, which the show below brings about. At the centring call the form is not yet
        // at its shown size.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* content = new QWidget(&f);
        content->setFixedSize(400, 300);
        layout->addWidget(content);
        CenterFormInWorkArea(f);
        if (meanwhile == QLatin1String("moveForm"))
            moveForm(f, 450, 675);
        else if (meanwhile == QLatin1String("GetFormPosition"))
            QVERIFY(GetFormPosition(f, QString(), true));
        else if (meanwhile == QLatin1String("move"))
            f.move(30, 45);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect frame = f.frameGeometry();
        // The frame depends on the desktop, so the centre is computed from the size actually
        // shown, within the 1024 x 728 free area.
        if (expected == QPoint(-1, -1))
            expected = QPoint((1024 - frame.width()) / 2, (728 - frame.height()) / 2);
        QCOMPARE(frame.topLeft(), expected);
    }

    void aFormCentredInAnotherBeforeItIsShownIsCentredAtItsShownSize()
    {
        qvtest::ProgramFolder pf;
        auto outer = form(QStringLiteral("frmMain"), QRect(500, 500, 600, 500));
        QWidget inner;
        inner.setObjectName(QStringLiteral("frmSwapIconBars"));
        auto* layout = new QVBoxLayout(&inner);
        auto* content = new QWidget(&inner);
        content->setFixedSize(200, 100);
        layout->addWidget(content);
        // Centring happens before inner has its layout size; the check uses both shown frame
        // sizes.
        CenterObjectInObject(*outer, inner, false, false);
        inner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&inner));
        const QSize o = outer->frameGeometry().size();
        const QSize i = inner.frameGeometry().size();
        // Only the offset is used, without outer's own 500, 500.
        QCOMPARE(inner.frameGeometry().topLeft(), QPoint((o.width() - i.width()) / 2, (o.height() - i.height()) / 2));
    }

    void leavesMaximisedAndMinimisedFormsAlone()
    {
        qvtest::ProgramFolder pf;
        plat::setScreenForTests(kScreen, available(QStringLiteral("bottom"), 40));
        // Neither state lets centring move or resize the form.
        for (const qint32 state : {qint32(vbMaximized), qint32(vbMinimized)}) {
            auto f = form(QStringLiteral("frmDir"), QRect(7, 9, 400, 300));
            QVERIFY(setFormWindowState(*f, state));
            CenterFormInWorkArea(*f);
            QCOMPARE(f->geometry(), QRect(7, 9, 400, 300));
        }
    }

    void movesAgainstAScreenEdge_data()
    {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPoint>("expected");
        // The form is 400 x 300 at 7, 9; one border is one pixel.
        QTest::newRow("bottom over a bottom bar by two borders") << "bottom" << 40 << 1 << QPoint(7, 430);
        QTest::newRow("bottom, bar at the left") << "left" << 60 << 1 << QPoint(7, 468);
        // Under a top bar: 30 − 2 = 28. Beside a left bar: 60 − 2 = 58. Beside a right bar: 564 +
        // 2 = 566.
        QTest::newRow("top under a top bar") << "top" << 30 << 2 << QPoint(7, 28);
        QTest::newRow("top, bar at the bottom") << "bottom" << 40 << 2 << QPoint(7, 0);
        QTest::newRow("left beside a left bar") << "left" << 60 << 3 << QPoint(58, 9);
        QTest::newRow("left, bar at the bottom") << "bottom" << 40 << 3 << QPoint(0, 9);
        QTest::newRow("right beside a right bar") << "right" << 60 << 4 << QPoint(566, 9);
        QTest::newRow("right, no bar") << "none" << 0 << 4 << QPoint(624, 9);
        // Side 5 centres the form in the free area at 312, 214; sides 0 and 6 leave it where it
        // was.
        QTest::newRow("centre") << "bottom" << 40 << 5 << QPoint(312, 214);
        QTest::newRow("no such side") << "bottom" << 40 << 6 << QPoint(7, 9);
        QTest::newRow("side 0") << "bottom" << 40 << 0 << QPoint(7, 9);
    }
    void movesAgainstAScreenEdge()
    {
        QFETCH(QString, edge);
        QFETCH(int, thickness);
        QFETCH(int, side);
        QFETCH(QPoint, expected);
        qvtest::ProgramFolder pf;
        plat::setScreenForTests(kScreen, available(edge, thickness));
        auto f = form(QStringLiteral("frmMessage"), QRect(7, 9, 400, 300));
        MoveFormToScreenEdge(qint16(side), *f);
        QCOMPARE(f->frameGeometry().topLeft(), expected);
    }

    void centresOneObjectInAnother()
    {
        qvtest::ProgramFolder pf;
        auto outer = form(QStringLiteral("frmMain"), QRect(500, 500, 600, 500));
        auto inner = form(QStringLiteral("frmSwapIconBars"), QRect(0, 0, 200, 100));
        CenterObjectInObject(*outer, *inner, false, false);
        // The offset only: the outer form's own position is not added.
        QCOMPARE(inner->frameGeometry().topLeft(), QPoint(200, 200));
        // With the third argument set, the form stays centred across but goes to the top. With the
        // fourth set, it stays centred down but goes to the left edge.
        CenterObjectInObject(*outer, *inner, true, false);
        QCOMPARE(inner->frameGeometry().topLeft(), QPoint(200, 0));
        CenterObjectInObject(*outer, *inner, false, true);
        QCOMPARE(inner->frameGeometry().topLeft(), QPoint(0, 200));
    }

    void titleBarAndBorderHeights()
    {
        qvtest::ProgramFolder pf;
        using namespace services;
        // These metrics are pixels. Each expected height converts pixels to twips at 15 per pixel:
        // the border height adds border and frame, and the title bar adds the caption as well.
        const int border = systemMetric(SM_CYBORDER);
        const int frame = systemMetric(SM_CYFRAME);
        const int caption = systemMetric(SM_CYCAPTION);
        QCOMPARE(border, 1);
        QVERIFY(frame > 0 && caption > 0);
        QVERIFY(systemMetric(SM_CXHTHUMB) > 0);
        QCOMPARE(int(nGetWindowBorderHeight()), 15 * (border + frame));
        QCOMPARE(int(nGetTitleBarHeight()), 15 * (border + frame + caption));
        // A 12-twip scale changes the result in step.
        plat::setTwipsPerPixelForTests(12.0f, 12.0f);
        QCOMPARE(int(nGetTitleBarHeight()), 12 * (border + frame + caption));
    }

    void locksDrawing()
    {
        QWidget a;
        QWidget b;
        LockWindow(&a, true);
        QVERIFY(!a.updatesEnabled());
        LockWindow(&b, true);  // one window at a time
        QVERIFY(b.updatesEnabled());
        // Unlocking with a null window releases whichever window is locked, here a.
        LockWindow(nullptr, false);
        QVERIFY(a.updatesEnabled());
        // With a released, b can now be locked.
        LockWindow(&b, true);
        QVERIFY(!b.updatesEnabled());
        LockWindow(&b, false);
        QVERIFY(b.updatesEnabled());
    }
};

// Creates the application and runs each private slot, calling init before every one.
QTEST_MAIN(TestModUtilPos)
#include "tst_modUtilPos.moc"
