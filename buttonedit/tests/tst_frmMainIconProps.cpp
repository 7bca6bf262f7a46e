/*
 * Tests the brief icon-properties strip that frmMainIconProps places under the pool image view
 * inside the pool frame. PoolFrame builds a fraPool widget with a PoolImageView child at 15 twips
 * a pixel and hands both to frmMainIconProps. Construction leaves a hidden fraKeyAndIndex strip in
 * fraPool. toggle checks that ToggleIconPropertiesBrief opens the strip only when the view has
 * room for it plus 2 pixels and no wide command builder is shown, and that closing it gives back
 * the view's geometry. The other tests cover poolViewPlaced after a resize and the F4 dialog
 * filled from the strip's fields.
 */
#include "buttonedit/frmMainIconProps.h"
#include "platform/screen.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// A pool frame holding a pool view, as the main window lays them out.
struct PoolFrame {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    QWidget fraPool;
    QWidget* view;
    std::unique_ptr<frmMainIconProps> props;
    explicit PoolFrame(int viewHeight)
    {
        // Fixing the scale at 15 makes the 735-twip strip exactly 49 pixels, which every height
        // check relies on; the destructor sets 0, 0 again so later tests start from that setting.
        plat::setTwipsPerPixelForTests(15, 15);
        fraPool.setObjectName(QStringLiteral("fraPool"));
        fraPool.resize(400, viewHeight + 40);
        view = new QWidget(&fraPool);
        view->setObjectName(QStringLiteral("PoolImageView"));
        // The view sits 30 pixels down and is viewHeight tall, inside a frame 40 pixels taller, so
        // all room for the strip must come out of the view itself.
        view->setGeometry(5, 30, 390, viewHeight);
        props = std::make_unique<frmMainIconProps>(fraPool, *view);
    }
    ~PoolFrame() { plat::setTwipsPerPixelForTests(0, 0); }
    QWidget* strip() const { return fraPool.findChild<QWidget*>(QStringLiteral("fraKeyAndIndex")); }
};

}  // namespace

class tst_frmMainIconProps : public QObject
{
    Q_OBJECT
private slots:
    void toggle_data()
    {
        QTest::addColumn<int>("viewHeight");
        QTest::addColumn<bool>("wideBuilder");
        QTest::addColumn<bool>("opens");
        // The strip is 735 twips high: 49 pixels at 15 twips a pixel.
        QTest::newRow("room for the strip") << 300 << false << true;
        // Trace: 51 - 49 - 2 = 0, so the strip opens and leaves the view 0 pixels high; at 50 the
        // view would need -1 pixels, so it stays closed.
        QTest::newRow("just room: strip and 2 pixels") << 51 << false << true;
        QTest::newRow("pool view lower than strip and 2 pixels") << 50 << false << false;
        QTest::newRow("wide command builder shown") << 300 << true << false;
    }
    void toggle()
    {
        QFETCH(int, viewHeight);
        QFETCH(bool, wideBuilder);
        QFETCH(bool, opens);
        PoolFrame f(viewHeight);
        // The callback is replaced so each row decides whether a wide command builder counts as
        // shown.
        f.props->wideCommandBuilderShown = [wideBuilder] { return wideBuilder; };
        QVERIFY(f.strip());
        QVERIFY(f.strip()->isHidden());
        const QRect before = f.view->geometry();
        const int stripHeight = f.strip()->height();
        QCOMPARE(stripHeight, 49);

        f.props->ToggleIconPropertiesBrief();
        QCOMPARE(!f.strip()->isHidden(), opens);
        if (!opens) {
            QCOMPARE(f.view->geometry(), before);
            return;
        }
        // Worked example for viewHeight 300: the view shrinks to 390x249 at (5,30), and the strip
        // lands at (7, 30 + 300 - 49 - 2 = 279), 386 wide and 49 high.
        QCOMPARE(f.view->geometry(), QRect(before.topLeft(), QSize(before.width(), viewHeight - stripHeight - 2)));
        QCOMPARE(f.strip()->geometry(),
            QRect(before.left() + 2, before.top() + viewHeight - stripHeight - 2, before.width() - 4, stripHeight));
        QLineEdit* txtTag = f.strip()->findChild<QLineEdit*>(QStringLiteral("txtTag"));
        // txtTag's right edge stops 4 pixels short of the strip's width; for a 386-pixel strip,
        // right + 1 is 382.
        QCOMPARE(txtTag->geometry().right() + 1, f.strip()->width() - 4);

        // Hiding gives the view back exactly what it gave up.
        f.props->ToggleIconPropertiesBrief();
        QVERIFY(f.strip()->isHidden());
        QCOMPARE(f.view->geometry(), before);
    }

    // The pool frame lays the view out over its whole height on every resize; a shown strip
    // takes its place under it again.
    void frameRelayout()
    {
        PoolFrame f(300);
        f.props->ToggleIconPropertiesBrief();
        QVERIFY(!f.strip()->isHidden());
        f.view->setGeometry(5, 30, 500, 400);
        f.props->poolViewPlaced();
        // After the resize to 500x400 the view keeps 400 - 49 - 2 = 349 pixels, and the strip
        // moves to y 379, x 7, width 500 - 4.
        QCOMPARE(f.view->geometry(), QRect(5, 30, 500, 400 - 49 - 2));
        QCOMPARE(f.strip()->geometry(), QRect(7, 30 + 400 - 49 - 2, 496, 49));
        // Too low for both: the view keeps the room.
        f.view->setGeometry(5, 30, 500, 40);
        // A 40-pixel view is lower than the 51 pixels needed, so the strip closes and the view
        // keeps its full height.
        f.props->poolViewPlaced();
        QVERIFY(f.strip()->isHidden());
        QCOMPARE(f.view->geometry(), QRect(5, 30, 500, 40));
    }

    // Without a panel to read, F4 shows what the strip holds.
    void propertiesFromStrip()
    {
        PoolFrame f(300);
        // The cast relies on the strip found by name being a fraKeyAndIndex.
        auto* strip = static_cast<fraKeyAndIndex*>(f.strip());
        strip->txtKey->setText(QStringLiteral("ARC"));
        strip->txtIdx->setText(QStringLiteral("4"));
        strip->txtTag->setText(QStringLiteral("KEY:ARC;BMP:ARC;"));
        QString key, idx, tag;
        // onModal stands in for running the properties dialog: it reads the dialog's three fields
        // and returns 0 as the dialog's result, so nothing waits for a user.
        f.prompts.onModal = [&](QDialog& d) {
            key = d.findChild<QLineEdit*>(QStringLiteral("txtKey"))->text();
            idx = d.findChild<QLineEdit*>(QStringLiteral("txtIdx"))->text();
            tag = d.findChild<QPlainTextEdit*>(QStringLiteral("txtTag"))->toPlainText();
            return 0;
        };
        f.props->ShowIconProperties();
        QCOMPARE(key, QStringLiteral("ARC"));
        QCOMPARE(idx, QStringLiteral("4"));
        QCOMPARE(tag, QStringLiteral("KEY:ARC;BMP:ARC;"));
    }
};

QTEST_MAIN(tst_frmMainIconProps)
#include "tst_frmMainIconProps.moc"
