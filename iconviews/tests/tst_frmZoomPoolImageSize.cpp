/*
 * Tests frmZoomPoolImageSize against a fake pool view that records its calls. The tests cover the
 * first opening and its placement, typed sizes and their rounding and clamping, the presets,
 * refusal of bad input, the window's fixed shape, the closing keys, and use through ZoomPoolViewOf
 * with a type that is not derived from ZoomPoolView. Each test builds a Fixture, which fixes a
 * 1024 x 768 screen and computes the pixel sizes so twip-to-pixel comparisons are repeatable.
 */
#include "iconviews/dialogparts.h"
#include "iconviews/frmZoomPoolImageSize.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "testsupport/qvtest.h"
#include "platform/screen.h"
#include "services/twipsgeometry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

// A pool view that records what the dialog does to it.
struct FakePool : ZoomPoolView {
    qint32 sizeH = 18, sizeV = 18, spaceH = 0, spaceV = 0;
    bool labels = true;
    bool visible = true;
    // The order of visibility and relayout calls, which sizes compares in full.
    QStringList calls;
    qint32 ImageSizeH() const override { return sizeH; }
    void setImageSizeH(qint32 n) override { sizeH = n; }
    void setImageSizeV(qint32 n) override { sizeV = n; }
    void setSpaceH(qint32 n) override { spaceH = n; }
    void setSpaceV(qint32 n) override { spaceV = n; }
    bool bShowLabels() const override { return labels; }
    void setVisible(bool v) override
    {
        visible = v;
        calls << (v ? QStringLiteral("show") : QStringLiteral("hide"));
    }
    void ResizeAllImages() override { calls << QStringLiteral("ResizeAllImages"); }
    void LoadAndShowVisibleImages() override { calls << QStringLiteral("LoadAndShowVisibleImages"); }
    void ResizeControl() override { calls << QStringLiteral("ResizeControl"); }
};

// A view with the image view control's members, not derived from ZoomPoolView.
struct PlainView {
    qint32 h = 18, v = 18, sh = 0, sv = 0;
    bool shown = true;
    qint32 ImageSizeH() const { return h; }
    void setImageSizeH(qint32 n) { h = n; }
    void setImageSizeV(qint32 n) { v = n; }
    void setSpaceH(qint32 n) { sh = n; }
    void setSpaceV(qint32 n) { sv = n; }
    // No labels, so anyViewWithTheMembers expects a spacing of 3.
    bool bShowLabels() const { return false; }
    void setVisible(bool b) { shown = b; }
    void ResizeAllImages() { }
    void LoadAndShowVisibleImages() { }
    void ResizeControl() { }
};

struct Fixture {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    FakePool pool;
    Fixture()
    {
        // Screen and work area are the same rectangle, so centring and placement need no taskbar.
        plat::setScreenForTests(QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768));
        computePixelSizes();
    }
    ~Fixture() { plat::setScreenForTests(QRect(), QRect()); }
    // The default "-" makes an absent key visible rather than looking like a size.
    QString stored() const
    {
        return modIniUtil::sGetStringFromIni(QStringLiteral("ImageSize"), QStringLiteral("-"), QStringLiteral("POOLS"));
    }
    // Checked state of the three preset options, in index order; presets maps index 0, 1, 2 to 24,
    // 21, 18.
    QList<bool> options(frmZoomPoolImageSize& d) const
    {
        return {
            d.optPoolIconZoom[0]->isChecked(), d.optPoolIconZoom[1]->isChecked(), d.optPoolIconZoom[2]->isChecked()};
    }
};

// firstOpening derives the form's position from these numbers.
ZoomPlacement placement()
{
    // Main window at (1500, 1200) twips, 12000 x 9000 with a 600-twip caption and frame;
    // Button Info at (300, 2400), 3000 wide.
    return {QRect(1500, 1200, 12000, 9000), 8400, QRect(300, 2400, 3000, 1500)};
}

// keyClicks sends each character as a key event, so the per-keystroke check runs as a user's
// typing would make it.
void typeSize(frmZoomPoolImageSize& d, const QString& text)
{
    d.txtPoolIconSize->clear();
    QTest::keyClicks(d.txtPoolIconSize, text);
}

}  // namespace

class TestZoomPoolImageSize : public QObject
{
    Q_OBJECT

private slots:
    // Size 20 is no preset, yet option 0 is checked on opening.
    void firstOpening()
    {
        Fixture f;
        f.pool.sizeH = 20;
        frmZoomPoolImageSize d(f.pool, placement());
        QCOMPARE(d.windowTitle(), QStringLiteral("Zoom Pool Image"));
        QCOMPARE(f.options(d), QList<bool>({true, false, false}));
        QCOMPARE(d.txtPoolIconSize->text(), QStringLiteral("20"));
        // Wide: every control in sight, up to the size box's right edge.
        QCOMPARE(d.width(), (1875 + 540) / 15);
        QCOMPARE(d.txtPoolIconSize->focusPolicy(), Qt::StrongFocus);
        // Over the Button Info frame: top 1200 + 600 + 2400 - 75, centred on the frame.
        QCOMPARE(d.y(), services::pixelsY(1200 + 600 + 2400 - 75));
        // 1500 + 300 + 1500 - 1207 gives 2093 twips, and the top works out as 4125 twips.
        QCOMPARE(d.x(), services::pixelsX(1500 + 300 + 1500 - 2415 / 2));
        QVERIFY(f.pool.calls.isEmpty());
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<bool>>("options");
        // Only 21 matches a preset and checks an option; 2.5 rounds to even and gives 2; 0 and
        // 0.5, which rounds to 0, fall back to the current 20 and put it in the box.
        QTest::newRow("30") << "30" << 30 << "30" << QList<bool>{false, false, false};
        QTest::newRow("21 checks Mid") << "21" << 21 << "21" << QList<bool>{false, true, false};
        QTest::newRow("2.6 rounds to 3") << "2.6" << 3 << "2.6" << QList<bool>{false, false, false};
        QTest::newRow("2.5 rounds to even") << "2.5" << 2 << "2.5" << QList<bool>{false, false, false};
        QTest::newRow("0: the current size") << "0" << 20 << "20" << QList<bool>{false, false, false};
        QTest::newRow("0.5: the current size") << "0.5" << 20 << "20" << QList<bool>{false, false, false};
        QTest::newRow("empty: the current size") << "" << 20 << "20" << QList<bool>{false, false, false};
        QTest::newRow("above 128: clamped") << "500" << 128 << "128" << QList<bool>{false, false, false};
    }
    void sizes()
    {
        QFETCH(QString, typed);
        QFETCH(int, size);
        QFETCH(QString, box);
        QFETCH(QList<bool>, options);
        Fixture f;
        f.pool.sizeH = 20;
        frmZoomPoolImageSize d(f.pool, placement());
        typeSize(d, typed);
        f.pool.calls.clear();
        // Calls are cleared after typing so only those of the Set click are compared.
        d.cmdPoolIconSize_Click();
        QCOMPARE(f.pool.sizeH, size);
        QCOMPARE(f.pool.sizeV, size);
        QCOMPARE(d.txtPoolIconSize->text(), box);
        QCOMPARE(f.stored(), QString::number(size));
        QCOMPARE(f.options(d), options);
        QCOMPARE(f.pool.calls,
            QStringList({QStringLiteral("hide"), QStringLiteral("ResizeAllImages"),
                QStringLiteral("LoadAndShowVisibleImages"), QStringLiteral("ResizeControl"), QStringLiteral("show")}));
        QVERIFY(f.pool.visible);
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    void spacesFollowTheLabels()
    {
        for (const bool labels : {true, false}) {
            Fixture f;
            f.pool.labels = labels;
            frmZoomPoolImageSize d(f.pool, placement());
            typeSize(d, QStringLiteral("25"));
            d.cmdPoolIconSize_Click();
            // With labels the spacing is 1, without them 3.
            QCOMPARE(f.pool.spaceH, labels ? 1 : 3);
            QCOMPARE(f.pool.spaceV, labels ? 1 : 3);
        }
    }

    void presets()
    {
        Fixture f;
        frmZoomPoolImageSize d(f.pool, placement());
        d.show();
        for (int i : {2, 1, 0}) {
            QTest::mouseClick(d.optPoolIconZoom[i], Qt::LeftButton);
            QCOMPARE(f.pool.sizeH, QList<int>({18, 21, 24})[i]);
            QCOMPARE(f.stored(), QString::number(f.pool.sizeH));
            QList<bool> expected{false, false, false};
            expected[i] = true;
            QCOMPARE(f.options(d), expected);
        }
    }

    void aLetterIsRefusedAtOnce()
    {
        Fixture f;
        frmZoomPoolImageSize d(f.pool, placement());
        d.show();
        typeSize(d, QStringLiteral("3a"));
        QCOMPARE(f.prompts.texts(), QStringList{QStringLiteral("Enter a positive numeric value!")});
        // Only the low byte of the style is compared, so other flags do not matter.
        QCOMPARE(f.prompts.boxes.first().style & 0xff, 16);
        // The refused text is left selected so the user can type over it.
        QCOMPARE(d.txtPoolIconSize->selectedText(), QStringLiteral("3a"));
    }

    // An empty box is refused when the focus goes to another control of the window, not
    // when the window only lends the keyboard to another window: the box keeps the window's
    // focus then, and the check comes when the user leaves it.
    void anEmptyBoxIsRefusedOnLeavingIt_data()
    {
        QTest::addColumn<bool>("toAnotherWindow");
        QTest::addColumn<int>("boxes");
        QTest::newRow("another control") << false << 1;
        QTest::newRow("another window") << true << 0;
    }
    void anEmptyBoxIsRefusedOnLeavingIt()
    {
        QFETCH(bool, toAnotherWindow);
        QFETCH(int, boxes);
        Fixture f;
        frmZoomPoolImageSize d(f.pool, placement());
        d.show();
        d.activateWindow();
        // The window must really be active, or the focus moves below would not reach the box.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.txtPoolIconSize->setFocus(Qt::MouseFocusReason);
        QVERIFY(d.txtPoolIconSize->hasFocus());
        d.txtPoolIconSize->clear();
        QVERIFY(f.prompts.boxes.isEmpty());
        QWidget other;
        if (toAnotherWindow) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            d.cmdPoolIconSize->setFocus(Qt::TabFocusReason);
        }
        // The box keeps the window's focus while another window has the keyboard, and takes
        // it back after the refusal.
        QCOMPARE(d.focusWidget(), d.txtPoolIconSize);
        // While another window has the keyboard, the box keeps the window's focus without having
        // it.
        QCOMPARE(d.txtPoolIconSize->hasFocus(), !toAnotherWindow);
        QCOMPARE(f.prompts.boxes.size(), boxes);
    }

    void setRefusesATextThatOnlyStartsWithANumber()
    {
        Fixture f;
        f.pool.sizeH = 19;
        frmZoomPoolImageSize d(f.pool, placement());
        // Blocking signals skips the per-keystroke check, so the Set click meets a text that only
        // starts with a number.
        d.txtPoolIconSize->blockSignals(true);
        d.txtPoolIconSize->setText(QStringLiteral("3abc"));
        d.txtPoolIconSize->blockSignals(false);
        d.cmdPoolIconSize_Click();
        // The message instead of an error report; the pool keeps its size, is relaid and shown.
        QCOMPARE(f.prompts.texts(), QStringList{QStringLiteral("Enter a positive numeric value!")});
        QCOMPARE(f.pool.sizeH, 19);
        // The pool keeps its size, and that size is what gets stored.
        QCOMPARE(f.stored(), QStringLiteral("19"));
        QVERIFY(f.pool.visible);
    }

    void theWindowKeepsItsShape()
    {
        Fixture f;
        frmZoomPoolImageSize d(f.pool, placement());
        d.show();
        const int height = d.height();
        // A wider request snaps back to 161 pixels, and the height never changes.
        d.resize(2000, height + 50);
        QCOMPARE(d.width(), (1875 + 540) / 15);
        QCOMPARE(d.height(), height);
        QCOMPARE(d.txtPoolIconSize->focusPolicy(), Qt::StrongFocus);
        d.resize(10, height);
        // Below the narrow form's width the form is held at 103 pixels.
        QCOMPARE(d.width(), 103);
        d.resize(140, height);
        QTest::mouseClick(d.picNormalSize, Qt::LeftButton);
        QCOMPARE(d.width(), 103);
        // In the narrow form the box takes focus only by click.
        QCOMPARE(d.txtPoolIconSize->focusPolicy(), Qt::ClickFocus);
    }

    void closesOnEscAndF7()
    {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F7}) {
            Fixture f;
            // Heap-allocated and watched by a QPointer because closing deletes the form;
            // QTRY_VERIFY waits for that deletion. F6 first shows that another key leaves it open.
            QPointer<frmZoomPoolImageSize> d = new frmZoomPoolImageSize(f.pool, placement());
            d->show();
            QTest::keyClick(d.data(), Qt::Key_F6);
            QVERIFY(d && d->isVisible());
            QTest::keyClick(d.data(), key);
            QTRY_VERIFY(d.isNull());
        }
    }

    void anyViewWithTheMembers()
    {
        Fixture f;
        PlainView view;
        ZoomPoolViewOf<PlainView> adapter(view);
        frmZoomPoolImageSize d(adapter, placement());
        typeSize(d, QStringLiteral("40"));
        d.cmdPoolIconSize_Click();
        QCOMPARE(view.h, 40);
        QCOMPARE(view.v, 40);
        // PlainView reports no labels, so the spacing is 3.
        QCOMPARE(view.sh, 3);
        QVERIFY(view.shown);
    }

    void screenshot()
    {
        Fixture f;
        frmZoomPoolImageSize d(f.pool, placement());
        d.show();
        // Saves the wide form and, after a click on picNormalSize, the narrow one into the build
        // folder.
        QDir().mkpath(QStringLiteral(QV_BINARY_DIR "/screenshots"));
        QVERIFY(d.grab().save(QStringLiteral(QV_BINARY_DIR "/screenshots/frmZoomPoolImageSize-wide.png")));
        QTest::mouseClick(d.picNormalSize, Qt::LeftButton);
        QVERIFY(d.grab().save(QStringLiteral(QV_BINARY_DIR "/screenshots/frmZoomPoolImageSize-narrow.png")));
    }
};

QTEST_MAIN(TestZoomPoolImageSize)
#include "tst_frmZoomPoolImageSize.moc"
