// What a pool looks like: pictures in a grid, labels beside them, the selection marked.
// The screenshots land in the build folder (screenshots/) for a look by eye; the checks
// read the painted pixels.
#include "iconviews/tests/imageview_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QVBoxLayout>

using ivtest::Folders;

namespace {

const QStringList kNames = {
    QStringLiteral("Castle"),
    QStringLiteral("Tree"),
    QStringLiteral("Oak"),
    QStringLiteral("Tower"),
    QStringLiteral("Bridge"),
    QStringLiteral("River"),
    QStringLiteral("Mountain"),
    QStringLiteral("Village"),
    QStringLiteral("Road"),
    QStringLiteral("Forest"),
    QStringLiteral("Lake"),
    QStringLiteral("Swamp"),
    QStringLiteral("Cave"),
    QStringLiteral("Temple"),
    QStringLiteral("Ruins"),
    QStringLiteral("Harbour"),
    QStringLiteral("Farm"),
    QStringLiteral("Mill"),
    QStringLiteral("Wall"),
    QStringLiteral("Gate"),
    QStringLiteral("Hill"),
    QStringLiteral("Desert"),
    QStringLiteral("Glacier"),
    QStringLiteral("Volcano"),
    QStringLiteral("Lighthouse"),
    QStringLiteral("Market"),
    QStringLiteral("Well"),
    QStringLiteral("Shrine"),
};

// Builds the path of one screenshot under the build folder and creates screenshots/ on every call.
// If mkpath fails, the save below fails its QVERIFY.
QString shotPath(const QString& name)
{
    const QString dir = QStringLiteral(QV_BINARY_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

// Turns a rectangle in twips into pixels at 15 twips a pixel, truncating each part: 1770 twips
// become 118 px. The cell and position checks below rely on this same ratio.
QRect toPx(const QRect& tw) { return QRect(tw.left() / 15, tw.top() / 15, tw.width() / 15, tw.height() / 15); }

}  // namespace

class TestImageViewScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void pools_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<int>("height");
        // Each row sets the picture size, whether labels show, and the window height. The last row
        // lowers the window to 120 px, the height its name ties to scrolling.
        QTest::newRow("labels 18") << 18 << true << 220;
        QTest::newRow("no labels 18") << 18 << false << 220;
        QTest::newRow("labels 24") << 24 << true << 220;
        QTest::newRow("no labels 24") << 24 << false << 220;
        QTest::newRow("labels 24 scrolling") << 24 << true << 120;
    }
    void pools()
    {
        QFETCH(int, size);
        QFETCH(bool, labels);
        QFETCH(int, height);
        Folders f;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* find = new QLineEdit(&window);
        auto* v = new ImageView(&window);
        v->setObjectName(QStringLiteral("PoolImageView"));
        layout->addWidget(find);
        layout->addWidget(v, 1);
        window.resize(560, height);
        // As the main window sets the pool up: size, spacing by the labels state, labels.
        v->setImageSizeH(size);
        v->setImageSizeV(size);
        v->setSpaceH(labels ? 1 : 3);
        v->setSpaceV(labels ? 1 : 3);
        v->setbShowLabels(labels);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (int i = 0; i < kNames.size(); ++i)
            QVERIFY(v->bAddIcon(
                f.picture(kNames.at(i), ivtest::colourFor(i + 1)), QString(), QString(), QString(), QString()));
        // The sort reorders the pictures by name. ResizeControl lays them out again, so each
        // picture's ROW, COL and rectangles follow its new place before anything is read back.
        v->Quicksort();
        v->ResizeControl();
        v->setFocus();
        // Focus arrives through queued events, so the flag is polled until it is set.
        QTRY_VERIFY(v->mbHasFocus);
        // Picture 6 is selected before the grab, so its sunken border is in the shot for the
        // selection checks below.
        v->setSelectedIndex(6);
        QVERIFY(v->Columns() > 1);
        QVERIFY(v->Rows() > 1);

        const QImage shot = v->grab().toImage();
        QVERIFY(shot.save(shotPath(QStringLiteral("imageview_%1_%2_%3")
                                       .arg(labels ? QStringLiteral("labels") : QStringLiteral("nolabels"))
                                       .arg(size)
                                       .arg(height))));
        // toPx divides twips by 15, and the checks compare shot pixels against those results. That
        // only holds at one device pixel per logical pixel.
        const qreal dpr = shot.devicePixelRatio();
        QCOMPARE(dpr, 1.0);

        // Every picture in sight sits in its cell and shows its own colour.
        const QList<qint32> visible = v->VisibleList();
        QVERIFY(!visible.isEmpty());
        const int cellPx = labels ? v->CellWidthLabels() / 15 : v->CellWidth() / 15;
        // Columns are cellPx apart and rows pitchPx apart. With size 24 and no labels a row takes
        // 24 + 3 = 27 px, so a picture in row 3 starts 54 px down.
        const int pitchPx = size + (labels ? 1 : 3);
        for (qint32 i : visible) {
            const ImageView::ElementState e = v->element(i);
            const QRect r = toPx(e.image);
            // A picture cut off by the bottom edge is in the visible list but has no whole cell in
            // the shot, so it is skipped.
            if (r.bottom() >= shot.height())
                continue;
            const int row = modUtil_2::sGetKeyValue(v->sGetImgTag(i), QStringLiteral("ROW")).toInt();
            const int col = modUtil_2::sGetKeyValue(v->sGetImgTag(i), QStringLiteral("COL")).toInt();
            QCOMPARE(r.topLeft(), QPoint((col - 1) * cellPx, (row - 1) * pitchPx));
            QCOMPARE(r.size(), QSize(size, size));
            // The sort moved the pictures, so the expected colour is found again by looking the
            // picture's name up in kNames. This only works while the names stay unique.
            const QColor expected = ivtest::colourFor(kNames.indexOf(v->sGetImgBmp(i)) + 1);
            // A point well inside the image and clear of its border. For size 24 it lies 1 + 22 *
            // 3 / 4 = 17 px right of and 1 + 22 / 4 = 6 px below the image's corner.
            const QPoint inside(r.left() + 1 + (size - 2) * 3 / 4, r.top() + 1 + (size - 2) / 4);
            QCOMPARE(shot.pixelColor(inside).rgb(), expected.rgb());
            if (labels) {
                const QRect l = toPx(e.label);
                QVERIFY(e.labelVisible);
                QCOMPARE(l.left(), r.right() + 2);  // one pixel after the image
                QVERIFY(l.right() < (col * cellPx));  // clear of the next cell
                // With the scroll bar shown, the label must also end before the bar's left edge.
                if (v->bScrollBarShown())
                    QVERIFY(l.right() < v->scrollBar()->x());
            } else {
                QVERIFY(!e.labelVisible);
            }
        }

        // The selection: a sunken border on its image and, with labels, a highlighted label.
        const QRect sel = toPx(v->element(6).image);
        const QColor border = shot.pixelColor(sel.topLeft());
        // The selected image's corner pixel must differ from that of the unselected picture 5,
        // which shows the border was painted.
        QVERIFY(border != shot.pixelColor(toPx(v->element(5).image).topLeft()));
        if (labels) {
            const QRect l = toPx(v->element(6).label);
            const QColor highlight = v->palette().color(QPalette::Highlight);
            QCOMPARE(shot.pixelColor(l.right() - 2, l.center().y()), highlight);
            // The text is drawn: the label is not one flat colour.
            bool ink = false;
            // Scans up to 28 px from the label's start, stopping at the first pixel that is not
            // the highlight.
            for (int x = l.left() + 2; x < l.left() + 30 && !ink; ++x)
                ink = shot.pixelColor(x, l.center().y()) != highlight;
            QVERIFY(ink);
        }
    }
};

QTEST_MAIN(TestImageViewScreenshot)
#include "tst_imageview_screenshot.moc"
