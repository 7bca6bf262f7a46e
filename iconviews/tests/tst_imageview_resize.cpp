// A resize lays the image view out again: the pictures still in sight come back without
// their files being read or their library pictures drawn again (unless the file or the
// library changed, or the library picture asked for is of another kind), the places' ROW
// and COL read back as the new grid has them, and a scroll lets no other events run.
#include "iconviews/tests/imageview_fixture.h"

#include "iconviews/modBitmap.h"
#include "services/core/ButtonTag.h"
#include "platform/pelibrary.h"
#include "platform/screen.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/filetimes.h"

#include <QScrollBar>

#include <set>

using ivtest::Folders;
using plat::pe::ResourceId;

namespace {

const QString kDll = QStringLiteral("C:\\CC2\\Pics.dll");

QColor shifted(int i, int shift) { return QColor::fromHsv((i * 47 + shift) % 360, 160, 230); }

// A picture library of bitmaps PIC01 to PICnn and group icons of the same names, picture
// i a bitmap of shifted(i, shift) and an icon of shifted(i, shift + 180), all 16 x 16: the
// same size of file for every shift.
QByteArray pictureLibrary(int n, int shift)
{
    QList<qvtest::pe::Resource> res;
    const auto filled = [](const QColor& c) {
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(c);
        return img;
    };
    for (int i = 1; i <= n; ++i) {
        const ResourceId name = ResourceId::fromName(QStringLiteral("PIC%1").arg(i, 2, 10, QLatin1Char('0')));
        res.append({ResourceId::fromNumber(plat::pe::rtBitmap), name, 0x0409,
            qvtest::img::dibOf(filled(shifted(i, shift)), 24)});
        res += qvtest::img::iconGroup(
            name, {qvtest::img::iconImage(filled(shifted(i, shift + 180)), 32)}, quint16(1000 + i));
    }
    return qvtest::pe::buildPe(res);
}

QString libraryName(int i) { return QStringLiteral("PIC%1").arg(i, 2, 10, QLatin1Char('0')); }

// Where picture i of the tests below comes from.
enum class Source { Files, Library, UnmarkedLibrary, Mixed };

bool fromLibrary(Source source, int i)
{
    return source == Source::Library || source == Source::UnmarkedLibrary || (source == Source::Mixed && i % 2 == 0);
}

// Adds n pictures K01 to Knn: files of colourFor(i), or the library pictures PIC01 to PICnn
// of kDll (written as pictureLibrary(n, 0)); unmarked: their tags rewritten without the
// library mark, as a host may write them.
void addPictures(ImageView& v, Folders& f, int n, Source source)
{
    f.pf.writeFile(kDll, pictureLibrary(n, 0));
    v.setBitmapDll(kDll);
    for (int i = 1; i <= n; ++i) {
        const QString key = QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString path = fromLibrary(source, i)
            ? libraryName(i)
            : f.picture(QStringLiteral("p%1_").arg(i) + key, ivtest::colourFor(i));
        QVERIFY(v.bAddIcon(path, QString(), QString(), key, QString()));
        QCOMPARE(ButtonTag(v.sGetImgTag(i)).value(u"DLL"),
            fromLibrary(source, i) ? QStringLiteral("1") : QStringLiteral("0"));
        if (source == Source::UnmarkedLibrary)
            v.SetImgTag(ButtonTag(v.sGetImgTag(i)).set(u"DLL", u"0").take(), i);
    }
}

// The picture of library picture i as drawn afresh from the library now.
QImage drawnAfresh(int i)
{
    QImage pic;
    if (!modBitmap::bLoadDllPic(kDll, libraryName(i), pic))
        return QImage();
    return pic;
}

std::set<qint32> inSight(const ImageView& v)
{
    const QList<qint32> shown = v.VisibleList();
    return std::set<qint32>(shown.begin(), shown.end());
}

// Places whose ROW or COL is not what a grid `columns` wide gives picture i.
QStringList wrongPlaces(const ImageView& v, qint32 columns)
{
    QStringList wrong;
    for (qint32 i = 1; i <= v.ImageCount(); ++i) {
        const ButtonTag tag(v.sGetImgTag(i));
        const QString want = QStringLiteral("%1,%2").arg((i - 1) / columns + 1).arg((i - 1) % columns + 1);
        const QString got = tag.value(u"ROW") + QLatin1Char(',') + tag.value(u"COL");
        if (got != want)
            wrong << QStringLiteral("%1: %2 not %3").arg(i).arg(got, want);
    }
    return wrong;
}

}  // namespace

Q_DECLARE_METATYPE(Source)

class TestImageViewResize : public QObject
{
    Q_OBJECT

private slots:
    void resizeReadsOnlyPicturesNewlyInSight_data()
    {
        QTest::addColumn<int>("columnsBefore");
        QTest::addColumn<int>("columnsAfter");
        QTest::addColumn<int>("heightAfter");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<Source>("source");
        QTest::newRow("the same size again") << 4 << 4 << 120 << true << Source::Files;
        QTest::newRow("wider") << 3 << 5 << 120 << true << Source::Files;
        QTest::newRow("narrower and taller") << 5 << 2 << 200 << true << Source::Files;
        QTest::newRow("lower, no labels") << 8 << 8 << 40 << false << Source::Files;
        QTest::newRow("one column") << 3 << 1 << 120 << true << Source::Files;
        QTest::newRow("library: the same size again") << 4 << 4 << 120 << true << Source::Library;
        QTest::newRow("library: wider") << 3 << 5 << 120 << true << Source::Library;
        QTest::newRow("library: narrower and taller") << 5 << 2 << 200 << true << Source::Library;
        QTest::newRow("library, tags unmarked: wider") << 3 << 5 << 120 << true << Source::UnmarkedLibrary;
        QTest::newRow("files and library: narrower and taller") << 5 << 2 << 200 << true << Source::Mixed;
        QTest::newRow("files and library: lower, no labels") << 8 << 8 << 40 << false << Source::Mixed;
    }

    void resizeReadsOnlyPicturesNewlyInSight()
    {
        QFETCH(int, columnsBefore);
        QFETCH(int, columnsAfter);
        QFETCH(int, heightAfter);
        QFETCH(bool, labels);
        QFETCH(Source, source);
        Folders f;
        ImageView v;
        v.setbShowLabels(labels);
        ivtest::place(v, ivtest::widthFor(v, columnsBefore, labels), 120);
        addPictures(v, f, 60, source);
        ivtest::place(v, ivtest::widthFor(v, columnsBefore, labels), 120);
        const std::set<qint32> before = inSight(v);
        QVERIFY(!before.empty());
        for (qint32 i : before)
            QVERIFY(v.element(i).hasPicture);

        const quint64 reads = ImageView::pictureFileReads();
        const quint64 decodes = ImageView::libraryPictureDecodes();
        ivtest::place(v, ivtest::widthFor(v, columnsAfter, labels), heightAfter);
        const std::set<qint32> after = inSight(v);
        qint64 freshFiles = 0;
        qint64 freshLibrary = 0;
        for (qint32 i : after) {
            QVERIFY(v.element(i).hasPicture);
            if (!before.count(i))
                ++(fromLibrary(source, i) ? freshLibrary : freshFiles);
        }
        QCOMPARE(qint64(ImageView::pictureFileReads() - reads), freshFiles);
        QCOMPARE(qint64(ImageView::libraryPictureDecodes() - decodes), freshLibrary);
        // Each picture is still its own file's, or what its library draws.
        for (qint32 i : after) {
            if (!fromLibrary(source, i)) {
                QCOMPARE(v.pGetImgPic(i).pixel(8, 3), ivtest::colourFor(i).rgb());
                continue;
            }
            QCOMPARE(v.pGetImgPic(i).pixel(8, 3), shifted(i, 0).rgb());
            QCOMPARE(v.pGetImgPic(i), drawnAfresh(i));
        }
    }

    // The library, or what is asked of it, changed between two layouts: the library pictures
    // in sight are drawn again, and each is what the library draws now.
    void libraryPicturesDrawnAgain_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("shiftAfter");  // of the colours shown after
        QTest::newRow("library rewritten") << "rewritten" << 90;
        QTest::newRow("library replaced in place, its times kept") << "in place" << 90;
        QTest::newRow("library replaced by a rename, its times kept") << "renamed" << 90;
        QTest::newRow("another library named") << "another" << 90;
        QTest::newRow("bitmaps switched to icons") << "icons" << 180;
        QTest::newRow("icons switched to bitmaps") << "bitmaps" << 0;
        QTest::newRow("another screen resolution") << "screen" << 0;
    }

    void libraryPicturesDrawnAgain()
    {
        QFETCH(QString, change);
        QFETCH(int, shiftAfter);
        Folders f;
        bPicsAreIcons = change == u"bitmaps";
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 3, true), 120);
        addPictures(v, f, 12, Source::Library);
        ivtest::place(v, ivtest::widthFor(v, 3, true), 120);
        const std::set<qint32> before = inSight(v);
        QVERIFY(!before.empty());
        for (qint32 i : before)
            QCOMPARE(v.pGetImgPic(i).pixel(8, 3), shifted(i, bPicsAreIcons ? 180 : 0).rgb());

        const QString native = f.pf.nativeOf(kDll);
        if (change == u"rewritten") {
            f.pf.writeFile(kDll, pictureLibrary(13, 90));
        } else if (change == u"in place" || change == u"renamed") {
            const QByteArray bytes = pictureLibrary(12, 90);
            QCOMPARE(bytes.size(), f.pf.readFile(kDll).size());
            qvtest::replaceKeepingTimes(native, bytes, change == u"in place");
        } else if (change == u"another") {
            const QString other = QStringLiteral("C:\\CC2\\Other.dll");
            f.pf.writeFile(other, pictureLibrary(12, 90));
            v.setBitmapDll(other);
        } else if (change == u"icons" || change == u"bitmaps") {
            bPicsAreIcons = change == u"icons";
        } else if (change == u"screen") {
            plat::setTwipsPerPixelForTests(12.0f, 12.0f);
        }

        const quint64 decodes = ImageView::libraryPictureDecodes();
        ivtest::place(v, ivtest::widthFor(v, 3, true), 120);
        const std::set<qint32> after = inSight(v);
        QVERIFY(!after.empty());
        QCOMPARE(qint64(ImageView::libraryPictureDecodes() - decodes), qint64(after.size()));
        for (qint32 i : after) {
            QCOMPARE(v.pGetImgPic(i).pixel(8, 3), shifted(i, shiftAfter).rgb());
            QImage fresh;
            QVERIFY(modBitmap::bLoadDllPic(v.BitmapDll(), libraryName(i), fresh));
            QCOMPARE(v.pGetImgPic(i), fresh);
        }
        // Those are kept in turn.
        const quint64 again = ImageView::libraryPictureDecodes();
        ivtest::place(v, ivtest::widthFor(v, 3, true), 120);
        QCOMPARE(ImageView::libraryPictureDecodes(), again);
        plat::pe::clearLibraryCache();
    }

    // A file rewritten between two layouts is read again: the view shows what it holds now.
    void changedFileIsReadAgain()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 3, true), 120);
        ivtest::addKeys(v, f, ivtest::numbered(9));
        ivtest::place(v, ivtest::widthFor(v, 3, true), 120);
        QVERIFY(v.element(2).hasPicture);
        // A different size too, so the stamp differs however coarse the file times are.
        f.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\p2_K02.bmp"), ivtest::pictureBytes(Qt::red, "BMP", 17));
        const quint64 reads = ImageView::pictureFileReads();
        ivtest::place(v, ivtest::widthFor(v, 3, true), 120);
        QCOMPARE(ImageView::pictureFileReads() - reads, quint64(1));
        QCOMPARE(v.pGetImgPic(2).pixel(8, 3), QColor(Qt::red).rgb());
        QCOMPARE(v.pGetImgPic(1).pixel(8, 3), ivtest::colourFor(1).rgb());
    }

    void rowAndColumnFollowEachLayout_data()
    {
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<bool>("labels");
        QTest::newRow("wider then narrower") << QList<int>{3, 5, 2} << true;
        QTest::newRow("one column and back") << QList<int>{4, 1, 4} << true;
        QTest::newRow("no labels") << QList<int>{10, 7, 12} << false;
    }

    void rowAndColumnFollowEachLayout()
    {
        QFETCH(QList<int>, columns);
        QFETCH(bool, labels);
        Folders f;
        ImageView v;
        v.setbShowLabels(labels);
        ivtest::place(v, ivtest::widthFor(v, columns.first(), labels), 100);
        ivtest::addKeys(v, f, ivtest::numbered(31));
        // The grid's width in columns after a layout at a width for `columns`.
        const auto layOut = [&v, labels](int wanted) {
            ivtest::place(v, ivtest::widthFor(v, wanted, labels), 100);
            return v.Columns();
        };
        qint32 previous = 0;
        for (int n : columns) {
            const qint32 c = layOut(n);
            QVERIFY(c != previous);
            QCOMPARE(wrongPlaces(v, c), QStringList());
            previous = c;
        }
        const qint32 c = previous;
        // A picture added after a layout continues its grid.
        QVERIFY(v.bAddIcon(f.picture(QStringLiteral("late")), QString(), QString(), QStringLiteral("LATE"), QString()));
        QCOMPARE(wrongPlaces(v, c), QStringList());
        // Places keep their ROW and COL through the sorts and removals that move pictures.
        v.ReverseImageList();
        QCOMPARE(wrongPlaces(v, c), QStringList());
        const qint32 firstColumns = layOut(columns.first());
        v.Quicksort();
        QCOMPARE(wrongPlaces(v, firstColumns), QStringList());
        QCOMPARE(layOut(columns.last()), c);
        v.RemoveIcon(5);
        QCOMPARE(wrongPlaces(v, c), QStringList());
        QCOMPARE(layOut(columns.first()), firstColumns);
        const QString first = v.sGetImgKey(1);
        v.SwapImages(1, 20);
        QCOMPARE(wrongPlaces(v, firstColumns), QStringList());
        QCOMPARE(v.sGetImgKey(20), first);
    }

    // A scroll of the user's paints when it returns: it lets no other event run, which could
    // start work (a resize, a close) inside the scroll.
    void userScrollRunsNoOtherEvents()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 2, true), 60);
        ivtest::addKeys(v, f, ivtest::numbered(40));
        ivtest::place(v, ivtest::widthFor(v, 2, true), 60);
        v.show();
        QVERIFY(v.scrollBar()->maximum() > 2);
        bool ran = false;
        QMetaObject::invokeMethod(
            &v, [&ran] { ran = true; }, Qt::QueuedConnection);
        v.scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(v.LastScrollValue(), 2);
        QVERIFY(!ran);
        // Two rows of two down: picture 5 heads the view.
        QVERIFY(v.element(5).hasPicture);
        QVERIFY(v.element(5).imageVisible);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }
};

QTEST_MAIN(TestImageViewResize)
#include "tst_imageview_resize.moc"
