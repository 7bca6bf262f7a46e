// The image view's removal, swapping and sorting: contents move between places, the place
// fields (IDX, ROW, COL and the host's own) stay.
#include "iconviews/core/tests/imageview_reference.h"
#include "iconviews/tests/imageview_fixture.h"

#include <QRandomGenerator>
#include <QSignalSpy>

#include <algorithm>

#include "services/core/vbruntime.h"

#include <utility>
#include <vector>

using ivref::refBubble;
using ivref::refQuicksort;
using ivref::Tags;
using ivtest::Folders;
using modUtil_2::sGetKeyValue;

namespace {

// Reads one field of a place's tag by key through sGetKeyValue. Where the tag has no such field,
// the tests below expect an empty QString.
QString fieldOf(const ImageView& v, qint32 i, const char* key)
{
    return sGetKeyValue(v.sGetImgTag(i), QString::fromLatin1(key));
}

// Collects the tags of places 1 through ImageCount after whatever Tags t(1) holds. Built the same
// way for the view and for the reference sorts, the two results compare place by place with
// QCOMPARE.
Tags tagsOf(const ImageView& v)
{
    Tags t(1);
    for (qint32 i = 1; i <= v.ImageCount(); ++i)
        t.push_back(v.sGetImgTag(i));
    return t;
}

// Pictures without files (they load as missing) with the given keys; names B1, B2, ...
void addNamed(ImageView& v, const QStringList& keys)
{
    // n counts from 1, so the nth key gets the name Bn and the path #Icons\Bn.bmp. A failing
    // QVERIFY returns from this helper only, not from the calling test.
    int n = 0;
    for (const QString& k : keys) {
        const QString bmp = QStringLiteral("B%1").arg(++n);
        QVERIFY(v.bAddIcon(QStringLiteral("#Icons\\") + bmp + QStringLiteral(".bmp"), QString(), QString(), k, bmp));
    }
}

}  // namespace

class TestImageViewSort : public QObject
{
    Q_OBJECT

private slots:
    void removeClosesTheGap()
    {
        Folders f;
        ImageView v;
        // widthFor picks a width for two columns, checked through Columns() below. Five keys then
        // fill the rows A B / C D / E.
        ivtest::place(v, ivtest::widthFor(v, 2, true), 300);
        ivtest::addKeys(v, f,
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")});
        QCOMPARE(v.Columns(), 2);
        // Loading first gives place 4 a decoded picture to compare after it moves to place 3.
        v.LoadAndShowVisibleImages();
        const QImage fourth = v.pGetImgPic(4);
        const QRect place3 = v.element(3).image;
        v.setSelectedIndex(2);
        // The spy starts after the selection, so only clicks caused by RemoveIcon are counted.
        QSignalSpy clicks(&v, &ImageView::Click);
        // An explicit index removes that place even when another one is selected. The selection
        // stays at 2 and one Click is sent.
        v.RemoveIcon(3);
        QCOMPARE(v.ImageCount(), 4);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(v.SelectedIndex(), 2);
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("E")}));
        // Place 3 in a two-column grid: row (3 - 1) / 2 + 1 = 2, column (3 - 1) % 2 + 1 = 1. These
        // fields stay with the place while D moves in.
        QCOMPARE(fieldOf(v, 3, "IDX"), QStringLiteral("3"));
        QCOMPARE(fieldOf(v, 3, "ROW"), QStringLiteral("2"));
        QCOMPARE(fieldOf(v, 3, "COL"), QStringLiteral("1"));
        QCOMPARE(fieldOf(v, 4, "IDX"), QStringLiteral("4"));
        QCOMPARE(fieldOf(v, 4, "ROW"), QStringLiteral("2"));
        QCOMPARE(fieldOf(v, 4, "COL"), QStringLiteral("2"));
        // BMP belongs to the content, so E's p5_E moved from place 5 to place 4.
        QCOMPARE(fieldOf(v, 4, "BMP"), QStringLiteral("p5_E"));
        QCOMPARE(v.element(3).caption, QStringLiteral("p4_D"));
        QCOMPARE(v.pGetImgPic(3), fourth);
        // The places keep their cells; the grid is not laid out again.
        QCOMPARE(v.element(3).image, place3);
        // Four pictures would fit in two rows, yet Rows stays 3 because no new layout is made.
        QCOMPARE(v.Rows(), 3);
    }

    void removeTheSelectedOrNothing()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 300, 300);
        addNamed(v, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        QSignalSpy clicks(&v, &ImageView::Click);
        // RemoveIcon(0) means "the selected one"; with nothing selected it neither removes a
        // picture nor sends a Click.
        v.RemoveIcon(0);  // nothing selected: nothing removed
        QCOMPARE(v.ImageCount(), 3);
        QCOMPARE(clicks.count(), 0);
        v.setSelectedIndex(3);
        v.RemoveIcon(0);
        QCOMPARE(ivtest::keysInOrder(v), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        // Place 3 is removed while selected; the selection drops to 2, the new count.
        QCOMPARE(v.SelectedIndex(), 2);  // kept within the count
        // 7 is beyond the count of 2, yet a picture is removed: B, which here is both the selected
        // and the last place.
        v.RemoveIcon(7);
        QCOMPARE(ivtest::keysInOrder(v), QStringList{QStringLiteral("A")});
        clicks.clear();
        // Removing the last picture leaves the selection at 0 and sends no Click.
        v.RemoveIcon(1);
        QCOMPARE(v.ImageCount(), 0);
        QCOMPARE(v.SelectedIndex(), 0);
        QCOMPARE(clicks.count(), 0);
    }

    void swapMovesThePictureFieldsOnly()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 300);
        const QString tree = f.picture(QStringLiteral("Tree"), Qt::red);
        // The first picture has no file, so it loads as missing. It carries a tip and a command
        // holding ";", checked after the swap.
        QVERIFY(v.bAddIcon(QStringLiteral("#Icons\\Gone.bmp"), QStringLiteral("gone tip"), QStringLiteral("a;b"),
            QStringLiteral("Gone"), QString()));
        QVERIFY(v.bAddIcon(tree, QStringLiteral("tree tip"), QString(), QString(), QString()));
        v.LoadAndShowVisibleImages();
        QCOMPARE(v.sGetImgMissing(1), QStringLiteral("1"));
        // A field of the host's stays with the place.
        v.SetImgTag(v.sGetImgTag(2) + QStringLiteral("POS:7;"), 2);
        const QString idx1 = fieldOf(v, 1, "IDX");
        v.SwapImages(1, 2);
        // MISSING moves with the content: the missing picture is now at place 2.
        QCOMPARE(v.sGetImgMissing(2), QStringLiteral("1"));
        QCOMPARE(v.sGetImgMissing(1), QStringLiteral("0"));
        // The key and caption the view gave the tree picture move with it, as do the tip, command
        // and path of the missing one.
        QCOMPARE(v.sGetImgKey(1), QStringLiteral("TREE"));
        QCOMPARE(v.sGetImgTip(1), QStringLiteral("tree tip"));
        QCOMPARE(v.sGetImgCmd(2), QStringLiteral("a;b"));
        QCOMPARE(v.sGetImgPath(2), QStringLiteral("#Icons\\Gone.bmp"));
        QCOMPARE(v.element(1).caption, QStringLiteral("Tree"));
        // The decoded pixels move too: place 1 now shows the red tree, and place 2 the
        // application's missing-picture image.
        QCOMPARE(v.pGetImgPic(1).pixelColor(8, 2), QColor(Qt::red));
        QCOMPARE(v.pGetImgPic(2), iconviews::appPicture(QStringLiteral("Missing.gif")));
        // IDX and COL stay with the places; only the picture fields were exchanged.
        QCOMPARE(fieldOf(v, 1, "IDX"), idx1);
        QCOMPARE(fieldOf(v, 2, "IDX"), QStringLiteral("2"));
        QCOMPARE(fieldOf(v, 1, "COL"), QStringLiteral("1"));
        QCOMPARE(fieldOf(v, 2, "COL"), QStringLiteral("2"));
        QCOMPARE(fieldOf(v, 2, "POS"), QStringLiteral("7"));
        QCOMPARE(fieldOf(v, 1, "POS"), QString());
        // The scratch slot is the template again.
        QCOMPARE(v.sGetImgTag(0), ImageView::kTemplateTag);
        // Out of range or the same place: nothing.
        const QString before = v.sGetImgTag(1);
        // Swapping a place with itself, with place 3 beyond the count of 2, or with place 0 all
        // leave place 1's tag as it was.
        v.SwapImages(1, 1);
        v.SwapImages(1, 3);
        v.SwapImages(0, 2);
        QCOMPARE(v.sGetImgTag(1), before);
    }

    void swapWritesAMissingLibraryFlagAsZero()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 300);
        addNamed(v, {QStringLiteral("A"), QStringLiteral("B")});
        // This tag has neither DLL nor MISSING.
        v.SetImgTag(QStringLiteral("IDX:1;KEY:A;ROW:1;COL:1;BMP:A;BMPPATH:A.bmp;"), 1);
        v.SwapImages(1, 2);
        // The swap writes DLL:0 into both places even though neither tag had the field, while KEY
        // A still moves with its content.
        QCOMPARE(fieldOf(v, 2, "DLL"), QStringLiteral("0"));
        QCOMPARE(fieldOf(v, 2, "KEY"), QStringLiteral("A"));
        QCOMPARE(fieldOf(v, 1, "DLL"), QStringLiteral("0"));
    }

    void quicksortBothWays()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 300);
        addNamed(v, {QStringLiteral("D"), QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("c")});
        // The keys are compared without regard to case: D b A c sorts to A b c D, and keysInOrder
        // lists them in capitals.
        v.Quicksort();
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
        QCOMPARE(fieldOf(v, 2, "KEY"), QStringLiteral("b"));  // the key keeps its case
        QVERIFY(!v.bDescending());
        // After the sort, the IDX fields still count 1 to 4 in place order.
        for (qint32 i = 1; i <= 4; ++i)
            QCOMPARE(fieldOf(v, i, "IDX"), QString::number(i));
        // Reversing flips the order and also sets the stored direction to descending.
        v.ReverseImageList();
        QVERIFY(v.bDescending());
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
        // Swapping places 1 and 4 gives A C B D. Quicksort then sorts back to D C B A, since it
        // uses the direction left by the reversal.
        v.SwapImages(1, 4);
        v.Quicksort();  // in the stored direction
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
        QVERIFY(v.bDescending());
    }

    void equalKeys()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 300);
        addNamed(v, {QStringLiteral("Same"), QStringLiteral("SAME")});
        // "Same" and "SAME" are equal when case is ignored, so the bubble sort makes no exchange
        // and B1 stays first.
        v.BubbleSort(1, 2, false);
        QCOMPARE(ivtest::bmpsInOrder(v), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
        v.Quicksort();  // not stable: the pivot trades places with its equal
        QCOMPARE(ivtest::bmpsInOrder(v), (QStringList{QStringLiteral("B2"), QStringLiteral("B1")}));
    }

    void reverseTwiceRestores()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 300);
        addNamed(v,
            {QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D")});
        v.setSelectedIndex(2);
        QSignalSpy clicks(&v, &ImageView::Click);
        // E A C B D reversed is D B C A E. One Click is sent for the kept selected index.
        v.ReverseImageList();
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"),
                QStringLiteral("E")}));
        QCOMPARE(v.SelectedIndex(), 2);  // the index stays, now on another picture
        QCOMPARE(clicks.count(), 1);
        v.ReverseImageList();
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B"),
                QStringLiteral("D")}));
        // Two reversals bring back both the order and the ascending direction.
        QVERIFY(!v.bDescending());
    }

    void bubbleSortPlacesOneNewKey()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 300);
        addNamed(v, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("B")});
        QSignalSpy clicks(&v, &ImageView::Click);
        // Sorting over the whole range 1 to 4 with nothing selected ends with place 1 selected and
        // one Click sent.
        v.BubbleSort(1, v.ImageCount(), false);
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
        // One exchange forward (3, 4) and one back (2, 3): place 1 was never touched (a swap
        // writes MISSING into both places).
        QCOMPARE(fieldOf(v, 1, "MISSING"), QString());
        QCOMPARE(fieldOf(v, 2, "MISSING"), QStringLiteral("0"));
        QCOMPARE(fieldOf(v, 4, "MISSING"), QStringLiteral("0"));
        // It selects the selected index again, the first picture when none was.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(v.SelectedIndex(), 1);
    }

    void sortedInsertKeepsTheSelectedIndex()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 600, 300);
        addNamed(v, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")});
        // The two extra true arguments make the add take its key's place in sorted order: B goes
        // between A and C.
        QVERIFY(v.bAddIcon(
            QStringLiteral("#Icons\\New.bmp"), QString(), QString(), QStringLiteral("B"), QString(), true, true));
        QCOMPARE(ivtest::keysInOrder(v),
            (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
        // After the insert the selected index is 4, the last place. The new picture sits at place
        // 2 with BMP New, taken from its file name, and that place's IDX 2.
        QCOMPARE(v.SelectedIndex(), 4);
        QCOMPARE(v.sGetImgBmp(2), QStringLiteral("New"));
        QCOMPARE(fieldOf(v, 2, "IDX"), QStringLiteral("2"));
    }

    void sortsMakeTheSameExchangesAsTheRules_data()
    {
        // count pictures; alphabet gives the number of letters, or the length of a run of equal
        // keys, where 0 means all keys distinct; shape gives the starting order.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("alphabet");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("shape");
        QTest::newRow("2 of 1 key") << 2 << 1 << false << "random";
        QTest::newRow("7 of 2 keys") << 7 << 2 << false << "random";
        QTest::newRow("40 of 3 keys descending") << 40 << 3 << true << "random";
        QTest::newRow("61 of 5 keys") << 61 << 5 << false << "random";
        QTest::newRow("200 of 26 keys") << 200 << 26 << false << "random";
        QTest::newRow("200 of 26 keys descending") << 200 << 26 << true << "random";
        QTest::newRow("in order, distinct") << 150 << 0 << false << "sorted";
        QTest::newRow("in order, distinct, descending") << 150 << 0 << true << "sorted";
        QTest::newRow("in order, repeated keys") << 150 << 9 << false << "sorted";
        QTest::newRow("in order, repeated keys, descending") << 150 << 9 << true << "sorted";
        QTest::newRow("reversed") << 150 << 0 << false << "reversed";
        QTest::newRow("reversed, descending") << 150 << 0 << true << "reversed";
        QTest::newRow("in order but three") << 150 << 0 << false << "nearly";
        QTest::newRow("in order but three, repeated") << 150 << 12 << true << "nearly";
    }
    void sortsMakeTheSameExchangesAsTheRules()
    {
        QFETCH(int, count);
        QFETCH(int, alphabet);
        QFETCH(bool, descending);
        QFETCH(QString, shape);
        Folders f;
        // Seeding from count and alphabet makes each row draw the same keys on every run.
        QRandomGenerator rng(quint32(count * 31 + alphabet));
        QStringList keys;
        if (shape == QLatin1String("random")) {
            for (int i = 0; i < count; ++i) {
                // One of the first alphabet letters, lower-cased half the time, so keys differ
                // only in case as often as not.
                const QChar c(char16_t(u'A' + rng.bounded(alphabet)));
                keys << (rng.bounded(2) ? QString(c) : QString(c).toLower());
            }
        } else {
            // Distinct keys (alphabet 0) or runs of equal ones, in order, then reversed or
            // with three pictures moved, in the direction of the sort.
            for (int i = 0; i < count; ++i)
                keys << QStringLiteral("K%1").arg(alphabet ? i / alphabet : i, 4, 10, QLatin1Char('0'));
            // For a descending row the keys are first put in descending order; "reversed" then
            // flips them against the sort's direction.
            if (descending)
                std::reverse(keys.begin(), keys.end());
            if (shape == QLatin1String("reversed"))
                std::reverse(keys.begin(), keys.end());
            if (shape == QLatin1String("nearly")) {
                keys.swapItemsAt(3, 97);
                keys.move(140, 10);
            }
        }
        {
            ImageView v;
            ivtest::place(v, 600, 300);
            addNamed(v, keys);
            if (descending)
                v.BubbleSort(1, 0, true);  // stores the direction, moves nothing
            QCOMPARE(v.bDescending(), descending);
            // Whole tags are compared, not just keys. Equal keys in another order, or a MISSING or
            // DLL field written by an exchange, would make the tags differ, so the view must make
            // the same exchanges as refQuicksort.
            Tags ref = tagsOf(v);
            v.Quicksort();
            refQuicksort(ref, descending);
            QCOMPARE(tagsOf(v), ref);
        }
        {
            ImageView v;
            ivtest::place(v, 600, 300);
            addNamed(v, keys);
            Tags ref = tagsOf(v);
            // The range 2 to count - 1 leaves the first and last places out. With count 2, the
            // range 2 to 1 is empty and nothing may change.
            v.BubbleSort(2, count - 1, descending);
            refBubble(ref, 2, count - 1, descending);
            QCOMPARE(tagsOf(v), ref);
        }
    }

    // Tags the host wrote itself: fields missing, a command holding ";", a tooltip that
    // reads like a KEY field ahead of the real one, so that an exchange changes which KEY
    // the tag shows. The sort must still follow the keys as the tags read at each step.
    void sortsFollowOddTags()
    {
        Folders f;
        const QStringList tags = {
            QStringLiteral("IDX:1;KEY:delta;BMP:D;"),
            QStringLiteral("TIP:xKEY:Zulu;IDX:2;KEY:alpha;BMP:A;CMD:a;b`DLL:1;"),
            QStringLiteral("IDX:3;KEY:charlie;TIP:t;BMP:C;BMPPATH:#c.bmp;MISSING:1;"),
            QStringLiteral("IDX:4;KEY:bravo;BMP:B;POS:12;"),
            QStringLiteral("IDX:5;TIP:KEY:Echo;KEY:echo;BMP:E;"),
            QStringLiteral("KEY:;IDX:6;"),
            QStringLiteral("IDX:7;KEY:alpha;BMP:A2;"),
        };
        for (bool descending : {false, true}) {
            ImageView v;
            ivtest::place(v, 600, 300);
            // The "x" placeholders only create the places; each tag is then replaced by the odd
            // one below.
            addNamed(v, QStringList(tags.size(), QStringLiteral("x")));
            for (qint32 i = 1; i <= qint32(tags.size()); ++i)
                v.SetImgTag(tags.at(i - 1), i);
            // An empty range 1 to 0 only stores the direction for the following Quicksort.
            v.BubbleSort(1, 0, descending);
            Tags ref = tagsOf(v);
            v.Quicksort();
            refQuicksort(ref, descending);
            QCOMPARE(tagsOf(v), ref);
        }
    }

    void morePicturesThanASixteenBitIndex()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 4, true), 300);
        // 33000 is more than 32767, the largest signed 16-bit number, so places and IDX values
        // must go past it.
        const qint32 n = 33000;
        // A fixed shuffle: 7919 is prime to n, so i * 7919 mod n visits every number once.
        for (qint32 k = 0; k < n; ++k) {
            // 7919 is a prime that does not divide 33000 = 2^3 x 3 x 5^3 x 11, so the product mod
            // n is a permutation. The five-digit names make text order equal number order.
            const qint32 i = qint32((qint64(k) * 7919) % n) + 1;
            const QString name = QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'));
            QVERIFY(v.bAddIcon(name, QString(), QString(), QString(), QString()));
        }
        QCOMPARE(v.ImageCount(), n);
        QCOMPARE(fieldOf(v, n, "IDX"), QString::number(n));
        // Four columns and 33000 pictures: the last place is in row 33000 / 4 = 8250, an exact
        // division.
        QCOMPARE(fieldOf(v, n, "ROW"), QString::number(n / 4));
        v.Quicksort();
        QCOMPARE(v.sGetImgKey(1), QStringLiteral("N00001"));
        QCOMPARE(v.sGetImgKey(n), QStringLiteral("N33000"));
        // N32999 is found at place n - 1 = 32999 after the sort.
        QCOMPARE(v.nSearch(QStringLiteral("N32999"), 1, 1), n - 1);
        v.setSelectedIndex(n);
        QCOMPARE(v.SelectedIndex(), n);
        // Selecting the last place scrolls to the bottom, where it gets its picture. Fewer than
        // 200 pictures are decoded, so only those near the view are loaded.
        QCOMPARE(v.scrollBar()->value(), v.scrollBar()->maximum());
        QVERIFY(v.element(n).hasPicture);
        QVERIFY(v.DecodedCount() < 200);
        v.RemoveIcon(1);
        QCOMPARE(v.ImageCount(), n - 1);
        // Removing place 1 moves every key up one place, while place 1 keeps IDX 1.
        QCOMPARE(v.sGetImgKey(1), QStringLiteral("N00002"));
        QCOMPARE(fieldOf(v, 1, "IDX"), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestImageViewSort)
#include "tst_imageview_sort.moc"
