// The image view's records without a window: the sorts make the exchanges the rules make,
// the search finds what the host's search finds, removal closes the gap, and the grid's
// layout in twips.
#include "iconviews/core/ImageViewModel.h"
#include "iconviews/core/imagelayout.h"
#include "iconviews/core/tests/imageview_reference.h"

#include <QRandomGenerator>
#include <QTest>

using ivref::Tags;
using modUtil_2::sGetKeyValue;

namespace {

// The tag a picture added to a pool gets.
QString poolTag(qint32 n, const QString& key, qint32 row, qint32 col)
{
    const QString bmp = QStringLiteral("B%1").arg(n);
    return QStringLiteral("IDX:%1;KEY:%2;TIP:%3;CMD:c%1;x`ROW:%4;COL:%5;BMP:%3;BMPPATH:#Icons\\%3.bmp;DLL:0;")
        .arg(n)
        .arg(key, bmp)
        .arg(row)
        .arg(col);
}

// Pictures with these tags; each caption names the picture and each picture is a 1 x 1
// image whose colour encodes its number, so the tests see what travelled with what.
void fill(ImageViewModel& m, const QStringList& tags)
{
    m.reset();
    for (qsizetype k = 0; k < tags.size(); ++k) {
        const qint32 n = qint32(k) + 1;
        m.appendFromTemplate();
        m.setTag(n, tags.at(k));
        m.at(n).caption = QStringLiteral("cap%1").arg(n);
        QImage img(1, 1, QImage::Format_RGB32);
        img.setPixel(0, 0, 0xff000000u | quint32(n));
        m.setPicture(n, img);
    }
}

QStringList poolTags(const QStringList& keys, qint32 columns = 4)
{
    QStringList tags;
    for (qsizetype k = 0; k < keys.size(); ++k)
        tags << poolTag(qint32(k) + 1, keys.at(k), qint32(k) / columns + 1, qint32(k) % columns + 1);
    return tags;
}

Tags tagsOf(const ImageViewModel& m)
{
    Tags t(1);
    for (qint32 i = 1; i <= m.count(); ++i)
        t.push_back(m.tag(i));
    return t;
}

Tags refOf(const QStringList& tags)
{
    Tags t(1);
    for (const QString& s : tags)
        t.push_back(s);
    return t;
}

// Which picture (by its number when filled) each caption and image now show.
QList<int> captionsOf(const ImageViewModel& m)
{
    QList<int> out;
    for (qint32 i = 1; i <= m.count(); ++i)
        out << m.at(i).caption.mid(3).toInt();
    return out;
}

QList<int> picturesOf(const ImageViewModel& m)
{
    QList<int> out;
    for (qint32 i = 1; i <= m.count(); ++i)
        out << int(m.at(i).picture.pixel(0, 0) & 0xffffffu);
    return out;
}

// The picture number of each place after a reference sort, told by its BMP field "Bn"
// (unique, and moved by every exchange).
QList<int> bmpNumbers(const Tags& t)
{
    QList<int> out;
    for (size_t i = 1; i < t.size(); ++i)
        out << sGetKeyValue(t[i], QStringLiteral("BMP")).mid(1).toInt();
    return out;
}

// Where each picture went, told by comparing each place's fields with the pictures' own:
// the caption of every place must be that of the picture whose tag now sits there. Only
// pictures whose fields tell them apart count (a tag without BMP cannot be told).
QList<int> bmpNumbersOf(const ImageViewModel& m, const QStringList& tags)
{
    QList<int> out;
    for (qint32 i = 1; i <= m.count(); ++i) {
        const QString bmp = sGetKeyValue(m.tag(i), QStringLiteral("BMP"));
        int who = m.at(i).caption.mid(3).toInt();
        for (qsizetype k = 0; k < tags.size() && !bmp.isEmpty(); ++k)
            if (sGetKeyValue(tags.at(k), QStringLiteral("BMP")) == bmp)
                who = int(k) + 1;
        out << who;
    }
    return out;
}

// Keys of one shape: random from an alphabet (mixed case), or in order (distinct, or runs
// of equal keys), reversed, or in order but a few.
QStringList keysOf(const QString& shape, int count, int alphabet, bool descending, quint32 seed)
{
    QRandomGenerator rng(seed);
    QStringList keys;
    if (shape == QLatin1String("random")) {
        for (int i = 0; i < count; ++i) {
            const QChar c(char16_t(u'A' + rng.bounded(alphabet)));
            keys << (rng.bounded(2) ? QString(c) : QString(c).toLower());
        }
        return keys;
    }
    for (int i = 0; i < count; ++i)
        keys << QStringLiteral("K%1").arg(alphabet ? i / alphabet : i, 5, 10, QLatin1Char('0'));
    if (descending)
        std::reverse(keys.begin(), keys.end());
    if (shape == QLatin1String("reversed"))
        std::reverse(keys.begin(), keys.end());
    if (shape == QLatin1String("far pairs")) {
        // In order but every third key exchanged with its mirror: the pivots fall at the
        // ends and the scans cross nearly the whole range.
        for (int i = 0; i < count / 2; i += 3)
            keys.swapItemsAt(i, count - 1 - i);
    }
    if (shape == QLatin1String("prefixes")) {
        // Keys around eight letters long sharing their beginnings, in either case, some
        // ending in a NUL: the first eight letters decide nothing between them but their
        // lengths and the rest.
        static const QString kStem = QStringLiteral("abcdefgh");
        keys.clear();
        for (int i = 0; i < count; ++i) {
            QString k = kStem.left(1 + rng.bounded(8)) + QStringLiteral("aAbB").left(rng.bounded(3));
            if (rng.bounded(2))
                k = k.toUpper();
            if (rng.bounded(5) == 0)
                k += QChar(u'\0');
            keys << k;
        }
    }
    if (shape == QLatin1String("nearly") && count > 20) {
        keys.swapItemsAt(3, count / 2);
        keys.move(count - 5, 10);
    }
    return keys;
}

// A tag as a host or an old pool file may hold it: fields left out, in another order,
// host fields, values that hold another field's name.
// With tidy, only well-formed variations: fields missing or reordered, host fields, odd
// library flags and missing marks.
QString oddTag(QRandomGenerator& rng, int n, bool tidy = false)
{
    static const QStringList kDll = {QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2.50"),
        QStringLiteral("&H10"), QStringLiteral("1e400"), QStringLiteral(" 7"), QString()};
    const QString key = QString(QChar(char16_t(u'A' + rng.bounded(4))));
    QStringList parts;
    parts << QStringLiteral("IDX:%1;").arg(n);
    const int kind = tidy ? 3 + 2 * rng.bounded(2) + rng.bounded(2) * 4 : rng.bounded(10);
    if (kind == 0)
        parts << QStringLiteral("TIP:xKEY:%1;").arg(QChar(char16_t(u'A' + rng.bounded(4))));
    if (kind == 1)
        parts << QStringLiteral("HOTKEY:%1;").arg(n);
    if (kind == 2)
        parts << QStringLiteral("CMD:a;KEY:z`");
    if (kind != 3)
        parts << QStringLiteral("KEY:") + key + QLatin1Char(';');
    if (rng.bounded(3))
        parts << QStringLiteral("BMP:B%1;").arg(n);
    if (rng.bounded(3))
        parts << QStringLiteral("BMPPATH:#p%1.bmp;").arg(n);
    if (rng.bounded(2))
        parts << QStringLiteral("DLL:%1;").arg(kDll.at(rng.bounded(int(kDll.size()))));
    if (rng.bounded(2))
        parts << QStringLiteral("MISSING:%1;").arg(rng.bounded(3));
    if (kind == 4)
        parts << QStringLiteral("POS:%1;").arg(n);
    if (kind == 5)
        parts << QStringLiteral("TIP:;CMD:`");
    if (kind == 6)
        parts << QStringLiteral("CMD:no end");
    for (int k = 0; k < 3; ++k) {
        const int a = rng.bounded(int(parts.size()));
        const int b = rng.bounded(int(parts.size()));
        if (kind != 6)
            parts.swapItemsAt(a, b);
    }
    return parts.join(QString());
}

}  // namespace

class TestImageViewModelCore : public QObject
{
    Q_OBJECT

private slots:
    void quickSortMakesTheRulesExchanges_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("alphabet");
        QTest::addColumn<bool>("descending");
        QTest::newRow("one") << "random" << 1 << 1 << false;
        QTest::newRow("2 of 1 key") << "random" << 2 << 1 << false;
        QTest::newRow("9 of 2 keys") << "random" << 9 << 2 << false;
        QTest::newRow("300 of 3 keys") << "random" << 300 << 3 << false;
        QTest::newRow("300 of 3 keys descending") << "random" << 300 << 3 << true;
        QTest::newRow("500 of 26 keys") << "random" << 500 << 26 << false;
        QTest::newRow("500 of 26 keys descending") << "random" << 500 << 26 << true;
        QTest::newRow("two in order") << "sorted" << 2 << 0 << false;
        QTest::newRow("two in order descending") << "sorted" << 2 << 0 << true;
        QTest::newRow("in order") << "sorted" << 400 << 0 << false;
        QTest::newRow("in order descending") << "sorted" << 400 << 0 << true;
        QTest::newRow("in order, runs") << "sorted" << 400 << 7 << false;
        QTest::newRow("in order, runs, descending") << "sorted" << 400 << 7 << true;
        QTest::newRow("reversed") << "reversed" << 400 << 0 << false;
        QTest::newRow("reversed, runs, descending") << "reversed" << 400 << 5 << true;
        QTest::newRow("in order but three") << "nearly" << 400 << 0 << false;
        QTest::newRow("far pairs") << "far pairs" << 600 << 0 << false;
        QTest::newRow("far pairs, runs, descending") << "far pairs" << 600 << 4 << true;
        QTest::newRow("in order but three, runs, descending") << "nearly" << 400 << 3 << true;
        QTest::newRow("keys sharing eight letters") << "prefixes" << 400 << 0 << false;
        QTest::newRow("keys sharing eight letters, descending") << "prefixes" << 400 << 0 << true;
    }
    void quickSortMakesTheRulesExchanges()
    {
        QFETCH(QString, shape);
        QFETCH(int, count);
        QFETCH(int, alphabet);
        QFETCH(bool, descending);
        const QStringList tags = poolTags(keysOf(shape, count, alphabet, descending, quint32(count * 7 + alphabet)));
        ImageViewModel m;
        fill(m, tags);
        m.quickSort(descending);
        Tags ref = refOf(tags);
        ivref::refQuicksort(ref, descending);
        QCOMPARE(tagsOf(m), ref);
        // Captions and pictures travel with their tags.
        const QList<int> moved = bmpNumbers(ref);
        QCOMPARE(captionsOf(m), moved);
        QCOMPARE(picturesOf(m), moved);
    }

    // A sort rewrites tags in their own storage where it can: a copy of a tag that a caller
    // holds (sGetImgTag hands out shared copies) must keep its text, and the tags must
    // still be what the exchanges make, whether the room sufficed or not.
    void sortLeavesTagsHeldElsewhere_data()
    {
        QTest::addColumn<int>("roomToSpare");
        QTest::addColumn<bool>("held");
        QTest::newRow("exact room, held") << 0 << true;
        QTest::newRow("exact room, not held") << 0 << false;
        QTest::newRow("room to spare, held") << 40 << true;
        QTest::newRow("room to spare, not held") << 40 << false;
    }
    void sortLeavesTagsHeldElsewhere()
    {
        QFETCH(int, roomToSpare);
        QFETCH(bool, held);
        const QStringList tags = poolTags(keysOf(QStringLiteral("random"), 300, 26, false, 5u));
        ImageViewModel m;
        fill(m, tags);
        for (qint32 i = 1; i <= m.count(); ++i) {
            QString t;
            t.reserve(tags.at(i - 1).size() + roomToSpare);
            t.append(tags.at(i - 1));
            m.setTag(i, t);
        }
        const Tags copies = held ? tagsOf(m) : Tags();
        m.quickSort(false);
        Tags ref = refOf(tags);
        ivref::refQuicksort(ref, false);
        QCOMPARE(tagsOf(m), ref);
        if (held)
            QCOMPARE(copies, refOf(tags));
    }

    // Tags whose fields confuse the KEY a tag shows (a tooltip reading "xKEY:", a host
    // field ending in KEY, a command holding a KEY field), fields missing or out of order.
    void quickSortOfOddTags_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tidy");
        // The tags in key order before the sort: every place is still exchanged, mostly
        // with itself, and must still be written as an exchange writes it.
        QTest::addColumn<bool>("inKeyOrder");
        for (quint32 seed = 1; seed <= 24; ++seed) {
            QTest::addRow("seed %u", seed) << seed << int(5 + seed * 7) << false << false;
            QTest::addRow("seed %u, well-formed", seed) << seed << int(5 + seed * 7) << true << false;
            QTest::addRow("seed %u, well-formed, in key order", seed) << seed << int(5 + seed * 7) << true << true;
        }
        // One odd tag among many well-formed ones.
        QTest::addRow("one odd tag") << 99u << 200 << true << false;
    }
    void quickSortOfOddTags()
    {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(bool, tidy);
        QFETCH(bool, inKeyOrder);
        QRandomGenerator rng(seed);
        QStringList tags;
        for (int n = 1; n <= count; ++n)
            tags << oddTag(rng, n, tidy);
        if (inKeyOrder)
            std::stable_sort(tags.begin(), tags.end(), [](const QString& a, const QString& b) {
                return sGetKeyValue(a, QStringLiteral("KEY")).toUpper()
                    < sGetKeyValue(b, QStringLiteral("KEY")).toUpper();
            });
        if (seed == 99u)
            tags[count / 2] = QStringLiteral("IDX:1;TIP:xKEY:A;KEY:Z;");
        for (bool descending : {false, true}) {
            ImageViewModel m;
            fill(m, tags);
            m.quickSort(descending);
            Tags ref = refOf(tags);
            ivref::refQuicksort(ref, descending);
            QCOMPARE(tagsOf(m), ref);

            // Where the tags are well formed, each caption sits with its picture's tag (an
            // odd tag can lose its BMP field to an exchange, as the rules do).
            if (tidy)
                QCOMPARE(captionsOf(m), bmpNumbersOf(m, tags));

            ImageViewModel b;
            fill(b, tags);
            b.bubbleSort(1, count, descending);
            Tags refB = refOf(tags);
            ivref::refBubble(refB, 1, count, descending);
            QCOMPARE(tagsOf(b), refB);
        }
    }

    void bubbleSortMakesTheRulesExchanges_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("descending");
        QTest::newRow("whole") << "random" << 1 << 60 << false;
        QTest::newRow("whole descending") << "random" << 1 << 60 << true;
        QTest::newRow("inner range") << "random" << 5 << 40 << false;
        QTest::newRow("range past the end") << "random" << 0 << 99 << true;
        QTest::newRow("one new key at the end") << "nearly" << 1 << 60 << false;
    }
    void bubbleSortMakesTheRulesExchanges()
    {
        QFETCH(QString, shape);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, descending);
        const QStringList tags = poolTags(keysOf(shape, 60, 6, false, 11));
        ImageViewModel m;
        fill(m, tags);
        m.bubbleSort(from, to, descending);
        Tags ref = refOf(tags);
        ivref::refBubble(ref, from, to, descending);
        QCOMPARE(tagsOf(m), ref);
        QCOMPARE(captionsOf(m), bmpNumbers(ref));
    }

    // The template is the scratch slot of every exchange: a sort that exchanged anything
    // leaves the template tag there and nothing else; one that exchanged nothing leaves it.
    void theScratchSlotIsTheTemplateAfterASort()
    {
        ImageViewModel m;
        fill(m, poolTags({QStringLiteral("B"), QStringLiteral("A")}));
        m.setTag(0, QStringLiteral("IDX:0;KEY:T;"));
        m.at(0).caption = QStringLiteral("t");
        m.quickSort(false);
        QCOMPARE(m.tag(0), ImageViewModel::kTemplateTag);
        QVERIFY(m.at(0).caption.isEmpty());
        QVERIFY(m.at(0).picture.isNull());
    }

    void reverseExchangesEndToEnd()
    {
        const QStringList tags = poolTags(
            {QStringLiteral("E"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D")});
        ImageViewModel m;
        fill(m, tags);
        m.reverse();
        Tags ref = refOf(tags);
        for (qint32 i = 1, j = 5; j > i; ++i, --j)
            ivref::refSwap(ref, i, j);
        QCOMPARE(tagsOf(m), ref);
        QCOMPARE(captionsOf(m), (QList<int>{5, 4, 3, 2, 1}));
    }

    // Reversal works out its exchanges at once where the tags allow it: it must write what
    // the exchanges one by one write, well-formed tags or not.
    void reverseOfOddTags_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("tidy");
        for (quint32 seed = 1; seed <= 12; ++seed) {
            QTest::addRow("seed %u", seed) << seed << int(seed * 5) << false;
            QTest::addRow("seed %u, well-formed", seed) << seed << int(seed * 5) << true;
        }
    }
    void reverseOfOddTags()
    {
        QFETCH(quint32, seed);
        QFETCH(int, count);
        QFETCH(bool, tidy);
        QRandomGenerator rng(seed);
        QStringList tags;
        for (int n = 1; n <= count; ++n)
            tags << oddTag(rng, n, tidy);
        ImageViewModel m;
        fill(m, tags);
        m.reverse();
        Tags ref = refOf(tags);
        for (qint32 i = 1, j = count; j > i; ++i, --j)
            ivref::refSwap(ref, i, j);
        QCOMPARE(tagsOf(m), ref);
        if (tidy) {
            QList<int> reversed;
            for (int n = count; n >= 1; --n)
                reversed << n;
            QCOMPARE(captionsOf(m), reversed);
            QCOMPARE(picturesOf(m), reversed);
        }
    }

    // Where each field stands is found when a tag is set and kept through every change
    // after: a sort after any run of changes makes the exchanges the rules make on the tags
    // as they then are, and an exchange writes what the rules' exchange writes.
    void fieldsFollowEveryChange_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 16; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    void fieldsFollowEveryChange()
    {
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        // Mostly pool tags, some odd or merely untidy ones.
        auto someTag = [&](int n) {
            switch (rng.bounded(12)) {
            case 0:
                return oddTag(rng, n);
            case 1:
            case 2:
                return oddTag(rng, n, true);
            default:
                return poolTag(n, QStringLiteral("K%1").arg(rng.bounded(40)), n / 4 + 1, n % 4 + 1);
            }
        };
        QStringList tags;
        for (int n = 1; n <= 60; ++n)
            tags << someTag(n);
        ImageViewModel m;
        fill(m, tags);
        for (int step = 0; step < 200; ++step) {
            const qint32 count = m.count();
            const qint32 a = 1 + qint32(rng.bounded(count));
            const qint32 b = 1 + qint32(rng.bounded(count));
            const bool descending = rng.bounded(2);
            Tags ref = tagsOf(m);
            switch (rng.bounded(8)) {
            case 0:
            case 1:
                m.swap(a, b);
                ivref::refSwap(ref, a, b);
                break;
            case 2:
                m.setRowCol(a, qint32(rng.bounded(1000)), qint32(rng.bounded(12)));
                continue;
            case 3:
                m.setTag(a, someTag(a));
                continue;
            case 4:
                if (count > 30)
                    m.remove(a, 4);
                continue;
            case 5:
                m.reverse();
                for (qint32 i = 1, j = count; j > i; ++i, --j)
                    ivref::refSwap(ref, i, j);
                break;
            case 6:
                m.bubbleSort(std::min(a, b), std::max(a, b), descending);
                ivref::refBubble(ref, std::min(a, b), std::max(a, b), descending);
                break;
            default:
                m.quickSort(descending);
                ivref::refQuicksort(ref, descending);
            }
            QCOMPARE(tagsOf(m), ref);
        }
    }

    // Two plain tags whose exchange makes one longer than a plain tag's positions can
    // hold: the exchange is still the rules' one, and so is every sort after it.
    void anExchangeMayMakeATagTooLongToBePlain()
    {
        const QString longText(40000, QLatin1Char('t'));
        QStringList tags = poolTags({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
        tags << QStringLiteral("IDX:4;POS:%1;KEY:Z;TIP:x;BMP:B4;").arg(longText)
             << QStringLiteral("IDX:5;POS:x;KEY:D;TIP:%1;BMP:B5;").arg(longText);
        ImageViewModel m;
        fill(m, tags);
        Tags ref = refOf(tags);
        m.swap(4, 5);
        ivref::refSwap(ref, 4, 5);
        QCOMPARE(tagsOf(m), ref);
        QVERIFY(m.tag(4).size() > 0xffff);
        for (bool descending : {false, true}) {
            m.quickSort(descending);
            ivref::refQuicksort(ref, descending);
            QCOMPARE(tagsOf(m), ref);
        }
    }

    // Only pictures in sight stay decoded; those the model lists are the ones it can drop
    // later, so a decoded picture that an exchange moved must be listed at its new place.
    void movedPicturesStayListed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("quick sort") << "quick";
        QTest::newRow("quick sort descending") << "quick descending";
        QTest::newRow("reverse") << "reverse";
        QTest::newRow("bubble sort") << "bubble";
        QTest::newRow("exchange") << "swap";
    }
    void movedPicturesStayListed()
    {
        QFETCH(QString, how);
        ImageViewModel m;
        QStringList keys;
        for (int k = 0; k < 40; ++k)
            keys << QStringLiteral("K%1").arg((k * 17) % 40, 2, 10, QLatin1Char('0'));
        fill(m, poolTags(keys));
        m.dropPicturesWhere([](qint32 i) { return i > 5; });
        QCOMPARE(m.decodedCount(), 5);
        if (how == QLatin1String("quick"))
            m.quickSort(false);
        else if (how == QLatin1String("quick descending"))
            m.quickSort(true);
        else if (how == QLatin1String("reverse"))
            m.reverse();
        else if (how == QLatin1String("bubble"))
            m.bubbleSort(1, 40, false);
        else
            m.swap(2, 30);
        qint32 decoded = 0;
        for (qint32 i = 1; i <= m.count(); ++i)
            decoded += m.at(i).picture.isNull() ? 0 : 1;
        QCOMPARE(decoded, 5);
        QCOMPARE(m.decodedCount(), 5);
        m.dropPicturesWhere([](qint32) { return true; });
        for (qint32 i = 1; i <= m.count(); ++i)
            QVERIFY2(m.at(i).picture.isNull(), qPrintable(QString::number(i)));
    }

    void removeClosesTheGap()
    {
        ImageViewModel m;
        fill(m,
            poolTags({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                         QStringLiteral("E")},
                2));
        m.remove(2, 2);
        QCOMPARE(m.count(), 4);
        QCOMPARE(captionsOf(m), (QList<int>{1, 3, 4, 5}));
        // Each place keeps its IDX, ROW and COL; the first column wraps to the row above.
        const QStringList want
            = {QStringLiteral("1/1/1"), QStringLiteral("2/1/2"), QStringLiteral("3/2/1"), QStringLiteral("4/2/2")};
        for (qint32 i = 1; i <= 4; ++i) {
            const QString t = m.tag(i);
            QCOMPARE(sGetKeyValue(t, QStringLiteral("IDX")) + QLatin1Char('/') + sGetKeyValue(t, QStringLiteral("ROW"))
                    + QLatin1Char('/') + sGetKeyValue(t, QStringLiteral("COL")),
                want.at(i - 1));
        }
        QCOMPARE(m.key(2), QStringLiteral("C"));
        QCOMPARE(m.decodedCount(), 4);
        m.remove(9, 2);  // out of range: nothing
        QCOMPARE(m.count(), 4);
    }

    void search_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("found");
        QTest::newRow("first letter from the start") << "b" << -1 << 1 << 2;
        QTest::newRow("first letter after the start") << "b" << -1 << 3 << 4;
        QTest::newRow("first letter wraps to the top") << "a" << -1 << 2 << 1;
        QTest::newRow("contains") << "ee" << 0 << 1 << 3;
        QTest::newRow("contains, a Like pattern") << "E?R" << 0 << 1 << 3;
        QTest::newRow("equal ignores case") << "beech" << 1 << 1 << 4;
        QTest::newRow("equal wraps up to the start") << "ash" << 1 << 5 << 1;
        QTest::newRow("start out of range means 1") << "ash" << 1 << 99 << 1;
        QTest::newRow("no match") << "oak" << 1 << 1 << -1;
        QTest::newRow("empty text") << "" << 1 << 1 << -1;
        QTest::newRow("unknown type") << "ash" << 2 << 1 << -1;
    }
    void search()
    {
        QFETCH(QString, s);
        QFETCH(int, type);
        QFETCH(int, start);
        QFETCH(int, found);
        ImageViewModel m;
        fill(m,
            poolTags({QStringLiteral("Ash"), QStringLiteral("Birch"), QStringLiteral("Deer"), QStringLiteral("beech"),
                QStringLiteral("Elm")}));
        QCOMPARE(m.search(s, type, start), found);
    }

    void searchOfAnEmptyModel()
    {
        ImageViewModel m;
        QCOMPARE(m.search(QStringLiteral("a"), 1, 1), -1);
    }

    // The walk that finds the first row in sight checks the first picture of each row;
    // halving must land where the walk from the top lands.
    void firstRowNotAboveAgreesWithTheWalk_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("aboveUpTo");  // pictures 1 to aboveUpTo are above
        QTest::newRow("none above") << 10 << 3 << 0;
        QTest::newRow("one row above") << 10 << 3 << 3;
        QTest::newRow("mid row") << 10 << 3 << 4;
        QTest::newRow("all above") << 10 << 3 << 10;
        QTest::newRow("last row partly above") << 10 << 3 << 9;
        QTest::newRow("no columns yet") << 5 << 0 << 2;
        QTest::newRow("empty") << 0 << 4 << 0;
        QTest::newRow("many") << 500000 << 7 << 349999;
    }
    void firstRowNotAboveAgreesWithTheWalk()
    {
        QFETCH(int, count);
        QFETCH(int, step);
        QFETCH(int, aboveUpTo);
        auto above = [&](qint32 b) { return b <= aboveUpTo; };
        qint32 walked = count + 1;
        const qint32 s = std::max(step, 1);
        for (qint32 b = 1; b <= count; b += s)
            if (!above(b)) {
                walked = b;
                break;
            }
        QCOMPARE(imagelayout::firstRowNotAbove(count, step, above), walked);
    }

    // Adding pictures one by one puts each where the full layout puts it.
    void nextPlaceAgreesWithTheFullLayout_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<int>("usable");
        QTest::newRow("labels, three columns") << true << 3 * 1770 + 100;
        QTest::newRow("no labels, seven columns") << false << 7 * 285 + 20;
        QTest::newRow("narrower than a cell") << true << 500;
    }
    void nextPlaceAgreesWithTheFullLayout()
    {
        QFETCH(bool, labels);
        QFETCH(int, usable);
        imagelayout::Grid g;
        g.imageWidth = 270;
        g.imageHeight = 270;
        g.spaceH = 15;
        g.spaceV = 15;
        g.labels = labels;
        ImageViewModel m;
        QStringList tags;
        qint32 columns = 0;
        qint32 lastRow = 0;
        qint32 lastCol = 0;
        qint32 lastLeft = 0;
        QList<QPoint> added;
        for (qint32 n = 1; n <= 20; ++n) {
            const imagelayout::NextPlace p = imagelayout::nextPlace(g, usable, lastLeft, lastRow, lastCol, columns);
            columns = p.columns;
            lastRow = p.row;
            lastCol = p.col;
            lastLeft = p.left;
            added << QPoint(p.left, p.row);
            tags << poolTag(n, QStringLiteral("K"), p.row, p.col);
        }
        fill(m, tags);
        const imagelayout::Extent x = imagelayout::layOut(m, g, usable, 15);
        QCOMPARE(x.columns, columns);
        QCOMPARE(x.rows, lastRow);
        for (qint32 n = 1; n <= 20; ++n) {
            QCOMPARE(QPoint(m.at(n).left, m.imageTop(n) / imagelayout::pitch(g) + 1), added.at(n - 1));
            QCOMPARE(m.tag(n), tags.at(n - 1));
        }
    }
};

QTEST_MAIN(TestImageViewModelCore)
#include "tst_imageviewmodel.moc"
