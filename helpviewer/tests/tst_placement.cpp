#include "helpviewer/tests/viewerfixture.h"

#include "helpviewer/modUtilPosViewer.h"

#include "services/core/modIniUtil.h"
#include "services/modUtilPos.h"
#include "services/sysmetrics.h"

#include "platform/fileops.h"
#include "platform/screen.h"

#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

class TestPlacement : public QObject
{
    Q_OBJECT

    // A placement key of the viewer's settings as a number.
    static int stored(const QString& key)
    {
        return modIniUtil::sGetStringFromIni(key, QStringLiteral("0"), QStringLiteral("POSITION")).toInt();
    }

    // A text window whose layout sizes it only as it is shown, on a 1024 x 768 screen whose
    // free area ends 40 pixels above its bottom.
    static void laidOutOnSmallScreen(QWidget& w)
    {
        plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
        w.setObjectName(QStringLiteral("frmRichTextBox"));
        auto* layout = new QVBoxLayout(&w);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* content = new QWidget(&w);
        content->setFixedSize(500, 350);
        layout->addWidget(content);
    }

    // The window's frame centred in that free area.
    static bool centredInFreeArea(const QWidget& w)
    {
        const QRect frame = w.frameGeometry();
        return frame.topLeft() == QPoint((1024 - frame.width()) / 2, (728 - frame.height()) / 2);
    }

private slots:
    void cleanup() { plat::setScreenForTests(QRect(), QRect()); }

    void pulledInsideTheFreeArea_data()
    {
        // Screen 1024 x 768 pixels at 15 twips each; the window's outer top-left corner and
        // its client size in pixels. An expected coordinate below 0 counts from the far edge
        // of the free area: -1 flush with it.
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("placed");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("inside stays") << screen.adjusted(0, 0, 0, -40) << QRect(100, 100, 300, 200) << QPoint(100, 100);
        QTest::newRow("bar at the top, dragged above it")
            << screen.adjusted(0, 40, 0, 0) << QRect(100, 10, 300, 200) << QPoint(100, 40);
        QTest::newRow("bar at the right, reaching under it")
            << screen.adjusted(0, 0, -60, 0) << QRect(800, 100, 300, 200) << QPoint(-1, 100);
        QTest::newRow("bar at the bottom")
            << screen.adjusted(0, 0, 0, -40) << QRect(100, 700, 300, 200) << QPoint(100, -1);
        QTest::newRow("left of the screen")
            << screen.adjusted(0, 0, 0, -40) << QRect(-50, 100, 300, 200) << QPoint(0, 100);
        QTest::newRow("larger than the free area: flush right and bottom")
            << screen.adjusted(0, 0, 0, -40) << QRect(10, 10, 1100, 800) << QPoint(-1, -1);
    }

    void pulledInsideTheFreeArea()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, window);
        QFETCH(QPoint, placed);
        ViewerFixture v;
        plat::setScreenForTests(QRect(0, 0, 1024, 768), available);
        QWidget w;
        w.resize(window.size());
        w.show();
        w.move(window.topLeft());
        const QSize outer = w.frameGeometry().size();
        modUtilPos::PositionFormWithinScreen(w);
        const QPoint expected(placed.x() >= 0 ? placed.x() : available.right() + 1 - outer.width(),
            placed.y() >= 0 ? placed.y() : available.bottom() + 1 - outer.height());
        QCOMPARE(w.frameGeometry().topLeft(), expected);
        // A window not in normal state is left alone.
        w.showMinimized();
        w.move(-500, -500);
        modUtilPos::PositionFormWithinScreen(w);
        QCOMPARE(w.pos(), QPoint(-500, -500));
    }

    void firstStartCentresAndSavesTheNextRestores()
    {
        ViewerFixture v;
        plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 728));
        {
            QWidget w;
            w.setObjectName(QStringLiteral("frmPicture"));
            w.resize(400, 300);
            w.show();
            modUtilPos::RestoreOrSaveFormPosition(w, QString());
            const QByteArray ini = v.pf.readFile(QStringLiteral("C:\\Quorvane\\Lexovia.ini"));
            // Centred in the free area, and saved at once.
            QVERIFY2(ini.contains("[POSITION]"), ini.constData());
            const QByteArray width = "frmPictureWidth=" + QByteArray::number(w.frameGeometry().width() * 15);
            QVERIFY2(ini.contains(width), ini.constData());
            QCOMPARE(w.frameGeometry().left(), (1024 - w.frameGeometry().width()) / 2);
            w.move(20, 30);
            modUtilPos::SaveFormPosition(w, QString());
        }
        QWidget again;
        again.setObjectName(QStringLiteral("frmPicture"));
        again.show();
        modUtilPos::RestoreOrSaveFormPosition(again, QString());
        QCOMPARE(again.frameGeometry().topLeft(), QPoint(20, 30));
        QCOMPARE(again.size(), QSize(400, 300));
    }

    // A window centres itself before its layout has sized it and before the desktop has framed
    // it: what the first start stores is the place and size it opens at, not those of that
    // early moment, so the next start opens it there.
    void firstStartSavesWhereTheWindowOpens()
    {
        ViewerFixture v;
        QWidget w;
        laidOutOnSmallScreen(w);
        modUtilPos::RestoreOrSaveFormPosition(w, QString());
        // Saved at once.
        QVERIFY(stored(QStringLiteral("frmRichTextBoxWidth")) != 0);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitFor([&w] { return centredInFreeArea(w); }));
        const modUtilPos::TwipsRect opened = modUtilPos::formRect(w);
        QCOMPARE(stored(QStringLiteral("frmRichTextBoxLeft")), opened.left);
        QCOMPARE(stored(QStringLiteral("frmRichTextBoxTop")), opened.top);
        QCOMPARE(stored(QStringLiteral("frmRichTextBoxWidth")), opened.width);
        QCOMPARE(stored(QStringLiteral("frmRichTextBoxHeight")), opened.height);
    }

    // A settings file that cannot be written is said once as the window opens, although
    // the opening places (and would save) the window more than once.
    void aFirstOpeningThatCannotBeSavedShowsOneBox()
    {
        ViewerFixture v;
        QWidget w;
        laidOutOnSmallScreen(w);
        plat::setWriteFaultForTests([](const QString&) { return true; });
        const auto faultOff = qScopeGuard([] { plat::setWriteFaultForTests({}); });
        modUtilPos::RestoreOrSaveFormPosition(w, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitFor([&w] { return centredInFreeArea(w); }));
        QTest::qWait(50);
        QCOMPARE(v.prompts.boxes.size(), 1);
        QVERIFY(v.prompts.texts().constFirst().startsWith(QStringLiteral("Failed to set ")));
    }

    void borderWidth()
    {
        ViewerFixture v;
        using namespace services;
        QCOMPARE(modUtilPos::nGetWindowBorderWidth(), 15 * (systemMetric(SM_CXBORDER) + systemMetric(SM_CXFRAME)));
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
