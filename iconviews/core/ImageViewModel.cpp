#include "iconviews/core/ImageViewModel.h"

#include "services/core/ButtonTag.h"
#include "services/core/modUtil_2.h"
#include "services/core/vbruntime.h"

#include <algorithm>

namespace {

qint32 valOf(QStringView s) { return vb::toInt32(vb::val(s.toString())); }

// The tag of one place with the fields that travel with a picture taken from another tag,
// written in this order: KEY, BMP, BMPPATH, DLL (as a number), TIP, CMD, MISSING ("1" or "0").
QString withPictureFields(QString tag, const QString& from)
{
    const QString dll = QString::number(vb::val(ButtonTag::valueIn(from, u"DLL").toString()), 'g', 15);
    const bool missing = ButtonTag::valueIn(from, u"MISSING") == u"1";
    ButtonTag::setIn(tag, u"KEY", ButtonTag::valueIn(from, u"KEY"));
    ButtonTag::setIn(tag, u"BMP", ButtonTag::valueIn(from, u"BMP"));
    ButtonTag::setIn(tag, u"BMPPATH", ButtonTag::valueIn(from, u"BMPPATH"));
    ButtonTag::setIn(tag, u"DLL", dll);
    ButtonTag::setIn(tag, u"TIP", ButtonTag::valueIn(from, u"TIP"));
    ButtonTag::setIn(tag, u"CMD", ButtonTag::valueIn(from, u"CMD"));
    ButtonTag::setIn(tag, u"MISSING", missing ? QStringView(u"1") : QStringView(u"0"));
    return tag;
}

// The picture fields an exchange moves, with the mark that ends each value.
struct PictureField {
    QStringView name;
    QChar end;
};
constexpr PictureField kPictureFields[] = {{u"KEY:", u';'}, {u"BMP:", u';'}, {u"BMPPATH:", u';'}, {u"DLL:", u';'},
    {u"TIP:", u';'}, {u"CMD:", u'`'}, {u"MISSING:", u';'}};

qsizetype occurrences(QStringView text, QStringView name)
{
    qsizetype n = 0;
    for (qsizetype p = text.indexOf(name); p >= 0; p = text.indexOf(name, p + 1))
        ++n;
    return n;
}

// Whether an exchange treats this tag as plain fields: each picture field at most once,
// where a field starts and ended by its mark, its name nowhere else (not inside another
// value, not as the tail of a host field), the tag ending with a field's end, and a DLL
// value that reads the same once written as a number. Exchanges between such tags move
// each picture's fields unchanged but for that number: a picture's key and fields after
// any number of exchanges are those it started with, and a place's tag after any number
// is the one a single exchange from its first tag would give.
bool plainTag(const QString& tag)
{
    if (!tag.isEmpty() && tag.back() != u';' && tag.back() != u'`')
        return false;
    qsizetype at[std::size(kPictureFields)];
    std::fill(std::begin(at), std::end(at), qsizetype(-1));
    const QStringView t(tag);
    qsizetype pos = 0;
    while (pos < t.size()) {
        const QStringView rest = t.mid(pos);
        qsizetype end = -1;
        size_t f = 0;
        for (; f < std::size(kPictureFields); ++f)
            if (rest.startsWith(kPictureFields[f].name))
                break;
        if (f < std::size(kPictureFields)) {
            if (at[f] >= 0)
                return false;
            at[f] = pos;
            end = t.indexOf(kPictureFields[f].end, pos + kPictureFields[f].name.size());
            if (end < 0)
                return false;
        } else {
            end = t.indexOf(u';', pos);
            if (end < 0)
                return false;
        }
        pos = end + 1;
    }
    for (size_t f = 0; f < std::size(kPictureFields); ++f)
        if (occurrences(t, kPictureFields[f].name) != (at[f] >= 0 ? 1 : 0))
            return false;
    if (at[3] >= 0) {
        const QStringView dll = modUtil_2::fieldValue(t, u"DLL:", u';');
        if (dll != u"0" && dll != u"1") {
            const QString once = QString::number(vb::val(dll.toString()), 'g', 15);
            if (QString::number(vb::val(once), 'g', 15) != once)
                return false;
        }
    }
    return true;
}

}  // namespace

ImageViewModel::ImageViewModel() { reset(); }

void ImageViewModel::reset()
{
    m_el.assign(1, ImageRecord());
    m_keyCache.assign(1, QString());
    m_keyCached.assign(1, false);
    m_loaded.clear();
    m_scrollShift = 0;
    m_el[0].tag = kTemplateTag;
}

void ImageViewModel::clear()
{
    m_el.resize(1);
    m_keyCache.resize(1);
    m_keyCached.resize(1);
    m_loaded.clear();
    m_scrollShift = 0;
}

ImageRecord& ImageViewModel::appendFromTemplate()
{
    ImageRecord e = m_el[0];
    e.tag.clear();
    e.picture = QImage();
    e.captionText = QStaticText();
    e.imageVisible = false;
    e.labelVisible = false;
    e.inLoadedList = false;
    e.top = m_el[0].top - qint32(m_scrollShift);
    e.labelTop = m_el[0].labelTop - qint32(m_scrollShift);
    e.raised3D = false;
    e.look = ImageLabelLook::Plain;
    m_el.push_back(std::move(e));
    m_keyCache.emplace_back();
    m_keyCached.push_back(false);
    return m_el.back();
}

void ImageViewModel::setTag(qint32 i, const QString& tag)
{
    m_el[size_t(i)].tag = tag;
    m_keyCached[size_t(i)] = false;
}

const QString& ImageViewModel::key(qint32 i) const
{
    const size_t k = size_t(i);
    if (!m_keyCached[k]) {
        m_keyCache[k] = ButtonTag::valueIn(m_el[k].tag, u"KEY").toString().toUpper();
        m_keyCached[k] = true;
    }
    return m_keyCache[k];
}

void ImageViewModel::setRowCol(qint32 i, qint32 row, qint32 col)
{
    QString& t = m_el[size_t(i)].tag;
    ButtonTag::setIn(t, u"ROW", QString::number(row));
    ButtonTag::setIn(t, u"COL", QString::number(col));
    m_keyCached[size_t(i)] = false;
}

qint32 ImageViewModel::imageTop(qint32 i) const
{
    const ImageRecord& e = m_el[size_t(i)];
    return i == 0 ? e.top : qint32(e.top + m_scrollShift);
}

qint32 ImageViewModel::labelTop(qint32 i) const
{
    const ImageRecord& e = m_el[size_t(i)];
    return i == 0 ? e.labelTop : qint32(e.labelTop + m_scrollShift);
}

void ImageViewModel::setImagePos(qint32 i, qint32 left, qint32 top)
{
    ImageRecord& e = m_el[size_t(i)];
    e.left = left;
    e.top = i == 0 ? top : qint32(top - m_scrollShift);
}

void ImageViewModel::setLabelPos(qint32 i, qint32 left, qint32 top)
{
    ImageRecord& e = m_el[size_t(i)];
    e.labelLeft = left;
    e.labelTop = i == 0 ? top : qint32(top - m_scrollShift);
}

void ImageViewModel::noteLoaded(qint32 i)
{
    ImageRecord& e = m_el[size_t(i)];
    if (i >= 1 && !e.picture.isNull() && !e.inLoadedList) {
        e.inLoadedList = true;
        m_loaded.push_back(i);
    }
}

void ImageViewModel::setPicture(qint32 i, const QImage& picture)
{
    m_el[size_t(i)].picture = picture;
    noteLoaded(i);
}

void ImageViewModel::dropPicture(qint32 i)
{
    ImageRecord& e = m_el[size_t(i)];
    e.picture = QImage();
    e.captionText = QStaticText();
}

qint32 ImageViewModel::decodedCount() const
{
    qint32 n = 0;
    for (qint32 i : m_loaded)
        if (!m_el[size_t(i)].picture.isNull())
            ++n;
    return n;
}

// ---------------------------------------------------------------------------------------
// Removal and exchanges

void ImageViewModel::remove(qint32 a, qint32 columns)
{
    const qint32 n = count();
    if (n == 0 || a > n || a < 1)
        return;
    for (qint32 i = a; i <= n - 1; ++i) {
        QString t = m_el[size_t(i + 1)].tag;
        ImageRecord& here = m_el[size_t(i)];
        ImageRecord& next = m_el[size_t(i + 1)];
        here.raised3D = false;
        next.raised3D = false;
        here.picture = next.picture;
        here.captionText = next.captionText;
        noteLoaded(i);
        here.caption = next.caption;

        const qint32 idx = valOf(ButtonTag::valueIn(t, u"IDX")) - 1;
        qint32 col = valOf(ButtonTag::valueIn(t, u"COL")) - 1;
        qint32 row = valOf(ButtonTag::valueIn(t, u"ROW"));
        if (col <= 0) {
            col = columns;
            row -= 1;
        }
        const QString key = ButtonTag::valueIn(t, u"KEY").toString();
        const QString bmp = ButtonTag::valueIn(t, u"BMP").toString();
        const QString path = ButtonTag::valueIn(t, u"BMPPATH").toString();
        ButtonTag::setIn(t, u"IDX", QString::number(idx));
        ButtonTag::setIn(t, u"KEY", key);
        ButtonTag::setIn(t, u"ROW", QString::number(row));
        ButtonTag::setIn(t, u"COL", QString::number(col));
        ButtonTag::setIn(t, u"BMP", bmp);
        ButtonTag::setIn(t, u"BMPPATH", path);
        setTag(i, t);
    }
    dropPicture(n);
    m_loaded.erase(std::remove(m_loaded.begin(), m_loaded.end(), n), m_loaded.end());
    m_el.pop_back();
    m_keyCache.pop_back();
    m_keyCached.pop_back();
}

void ImageViewModel::clearScratch()
{
    ImageRecord& scratch = m_el[0];
    scratch.tag = kTemplateTag;
    scratch.picture = QImage();
    scratch.captionText = QStaticText();
    scratch.caption.clear();
    m_keyCached[0] = false;
}

void ImageViewModel::swap(qint32 n1, qint32 n2)
{
    const qint32 n = count();
    if (n1 == n2 || n1 < 1 || n2 < 1 || n1 > n || n2 > n)
        return;
    ImageRecord& scratch = m_el[0];
    ImageRecord& a = m_el[size_t(n1)];
    ImageRecord& b = m_el[size_t(n2)];
    scratch.tag = a.tag;
    scratch.picture = a.picture;
    scratch.caption = a.caption;

    setTag(n1, withPictureFields(a.tag, b.tag));
    a.picture = b.picture;
    a.caption = b.caption;
    setTag(n2, withPictureFields(b.tag, scratch.tag));
    b.picture = scratch.picture;
    b.caption = scratch.caption;
    std::swap(a.captionText, b.captionText);
    noteLoaded(n1);
    noteLoaded(n2);
    clearScratch();
}

void ImageViewModel::reverse()
{
    const qint32 n = count();
    if (n < 2)
        return;
    if (!plainTags()) {
        for (qint32 i = 1, j = n; j > i; ++i, --j)
            swap(i, j);
        return;
    }
    std::vector<qint32> from(size_t(n) + 1);
    std::vector<bool> touched(size_t(n) + 1, true);
    for (qint32 i = 1; i <= n; ++i)
        from[size_t(i)] = n + 1 - i;
    if (n % 2 == 1)
        touched[size_t(n / 2 + 1)] = false;
    applyPermutation(from, touched);
}

bool ImageViewModel::plainTags() const
{
    for (qint32 i = 1; i <= count(); ++i)
        if (!plainTag(m_el[size_t(i)].tag))
            return false;
    return true;
}

void ImageViewModel::applyPermutation(const std::vector<qint32>& from, const std::vector<bool>& touched)
{
    const qint32 n = count();
    std::vector<ImageRecord> old(size_t(n) + 1);
    std::vector<QString> oldKey(size_t(n) + 1);
    bool any = false;
    for (qint32 i = 1; i <= n; ++i)
        if (touched[size_t(i)]) {
            oldKey[size_t(i)] = key(i);
            old[size_t(i)].tag = m_el[size_t(i)].tag;
            old[size_t(i)].caption = std::move(m_el[size_t(i)].caption);
            old[size_t(i)].picture = std::move(m_el[size_t(i)].picture);
            old[size_t(i)].captionText = std::move(m_el[size_t(i)].captionText);
            any = true;
        }
    for (qint32 i = 1; i <= n; ++i) {
        if (!touched[size_t(i)])
            continue;
        const ImageRecord& src = old[size_t(from[size_t(i)])];
        ImageRecord& e = m_el[size_t(i)];
        e.tag = withPictureFields(std::move(e.tag), src.tag);
        e.caption = src.caption;
        e.picture = src.picture;
        e.captionText = src.captionText;
        // The key is the picture's, unchanged by its travels.
        m_keyCache[size_t(i)] = oldKey[size_t(from[size_t(i)])];
        m_keyCached[size_t(i)] = true;
        noteLoaded(i);
    }
    if (any)
        clearScratch();
}

// ---------------------------------------------------------------------------------------
// Sorting and searching

void ImageViewModel::quickSort(bool bDescending)
{
    const qint32 count = this->count();
    if (count < 2)
        return;
    // Between plain tags an exchange moves a picture's fields unchanged, so the exchanges
    // are worked out on ranks and picture numbers alone and the tags written once at the
    // end; an odd tag makes every exchange a real one, the keys read again after each.
    const bool deferred = plainTags();
    std::vector<qint32> from;
    std::vector<bool> touched;
    if (deferred) {
        from.resize(size_t(count) + 1);
        for (qint32 k = 0; k <= count; ++k)
            from[size_t(k)] = k;
        touched.assign(size_t(count) + 1, false);
    }

    // The keys compare as ranks (equal keys, equal ranks), which travel with the pictures
    // through every exchange. A pool read from a list already in key order makes this sort
    // scan its whole range at every step, so the comparisons have to be cheap. Should a
    // host tag ever hide or reveal a KEY field in an exchange, the ranks are dropped and
    // the keys themselves compared again.
    std::vector<qint32> rank(static_cast<size_t>(count) + 1);
    {
        std::vector<qint32> byKey(static_cast<size_t>(count));
        for (qint32 k = 0; k < count; ++k)
            byKey[size_t(k)] = k + 1;
        std::sort(byKey.begin(), byKey.end(), [this](qint32 a, qint32 b) { return key(a) < key(b); });
        qint32 r = 0;
        for (size_t k = 0; k < byKey.size(); ++k) {
            if (k > 0 && key(byKey[k]) != key(byKey[k - 1]))
                ++r;
            rank[size_t(byKey[k])] = r;
        }
    }
    bool ranked = true;
    auto exchange = [&](qint32 a, qint32 b) {
        if (a == b)
            return;
        if (deferred) {
            std::swap(from[size_t(a)], from[size_t(b)]);
            std::swap(rank[size_t(a)], rank[size_t(b)]);
            touched[size_t(a)] = true;
            touched[size_t(b)] = true;
            return;
        }
        const QString ka = key(a);
        const QString kb = key(b);
        swap(a, b);
        std::swap(rank[size_t(a)], rank[size_t(b)]);
        if (ranked && (key(a) != kb || key(b) != ka))
            ranked = false;
    };

    // A range whose ranks are already in the sort direction. There the first scan of a
    // partition stops where a binary search says it will, and a pivot that is the range's
    // last key leaves the rest of the range in order, so a pool read in key order costs
    // n log n comparisons instead of n squared. The exchanges themselves are all made.
    auto inOrder = [&](qint32 first, qint32 last) {
        for (qint32 x = first; x < last; ++x)
            if (bDescending ? rank[size_t(x)] < rank[size_t(x + 1)] : rank[size_t(x)] > rank[size_t(x + 1)])
                return false;
        return true;
    };
    bool ordered = false;  // lo..hi known to be in order
    bool keepOrdered = false;  // the range about to be popped is known to be in order

    // The larger part waits on the stack while the smaller is sorted, so the stack never
    // holds more than about log2(count) entries; 33 cover any 32-bit count.
    qint32 lower[33];
    qint32 upper[33];
    int p = 1;
    qint32 lo = 1;
    qint32 hi = count;
    lower[1] = 1;
    upper[1] = count;
    for (;;) {
        if (lo >= hi) {
            lo = lower[p];
            hi = upper[p];
            --p;
            if (p == 0)
                break;
            ordered = keepOrdered;
            keepOrdered = false;
            continue;
        }
        if (!ordered)
            ordered = ranked && inOrder(lo, hi);
        // Compared only once the ranks are dropped, which deferred exchanges never do; the
        // ranks can be dropped inside this partition, so it is read before its exchanges.
        const QString pivot = deferred ? QString() : key(hi);
        const qint32 pivotRank = rank[size_t(hi)];
        qint32 i = lo - 1;
        qint32 j = hi;
        bool firstScan = true;
        do {
            if (ranked) {
                const qint32* r = rank.data();
                if (firstScan && ordered) {
                    const qint32* stop = bDescending
                        ? std::partition_point(r + lo, r + hi + 1, [&](qint32 x) { return x > pivotRank; })
                        : std::partition_point(r + lo, r + hi + 1, [&](qint32 x) { return x < pivotRank; });
                    i = qint32(stop - r);
                } else if (!bDescending) {
                    do
                        ++i;
                    while (r[i] < pivotRank);
                } else {
                    do
                        ++i;
                    while (r[i] > pivotRank);
                }
                if (!bDescending) {
                    do
                        --j;
                    while (r[j] > pivotRank && j != lo);
                } else {
                    do
                        --j;
                    while (r[j] < pivotRank && j != lo);
                }
            } else if (!bDescending) {
                do
                    ++i;
                while (key(i) < pivot);
                do
                    --j;
                while (key(j) > pivot && j != lo);
            } else {
                do
                    ++i;
                while (key(i) > pivot);
                do
                    --j;
                while (key(j) < pivot && j != lo);
            }
            firstScan = false;
            exchange(i, j);
        } while (i < j);
        exchange(j, i);
        exchange(i, hi);
        // The pivot was the last of an ordered range: the two exchanges above undid each
        // other and lo..hi-1, pushed below and popped next, is still in order.
        keepOrdered = ordered && ranked && i == hi;
        ordered = false;
        ++p;
        Q_ASSERT(p <= 32);
        if (i - lo > hi - i) {
            lower[p] = lo;
            upper[p] = i - 1;
            lo = i + 1;
        } else {
            lower[p] = i + 1;
            upper[p] = hi;
            hi = i - 1;
        }
    }
    if (deferred)
        applyPermutation(from, touched);
}

void ImageViewModel::bubbleSort(qint32 nMin, qint32 nMax, bool bDescending)
{
    qint32 b = std::max(nMin, 1);
    qint32 e = std::min(nMax, count());
    auto outOfOrder = [&](qint32 first, qint32 second) {
        return bDescending ? key(first) < key(second) : key(first) > key(second);
    };
    while (b < e) {
        qint32 d = b;
        for (qint32 c = b; c <= e - 1; ++c) {
            if (outOfOrder(c, c + 1)) {
                swap(c, c + 1);
                d = c;
            }
        }
        qint32 f = d;
        for (qint32 c = d; c >= b + 1; --c) {
            if (outOfOrder(c - 1, c)) {
                swap(c, c - 1);
                f = c;
            }
        }
        b = f;
        e = d;
    }
}

qint32 ImageViewModel::search(const QString& s, qint32 eType, qint32 nStart) const
{
    const qint32 n = count();
    if (n == 0 || s.isEmpty() || eType < -1 || eType > 1)
        return -1;
    const QString S = s.toUpper();
    if (nStart > n || nStart < 1)
        nStart = 1;
    const QString pattern = QStringLiteral("*") + S + QStringLiteral("*");
    auto matches = [&](qint32 i) {
        const QString& K = key(i);
        switch (eType) {
        case -1:
            return K.left(1) == S.left(1);
        case 0:
            return vb::like(K, pattern);
        default:
            return K == S;
        }
    };
    for (qint32 i = nStart; i <= n; ++i)
        if (matches(i))
            return i;
    for (qint32 i = 1; i <= nStart; ++i)
        if (matches(i))
            return i;
    return -1;
}
