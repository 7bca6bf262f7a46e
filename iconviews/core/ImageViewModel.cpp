#include "iconviews/core/ImageViewModel.h"

#include "services/core/ButtonTag.h"
#include "services/core/modUtil_2.h"
#include "services/core/vbruntime.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace {

qint32 valOf(QStringView s) { return vb::toInt32(vb::val(s.toString())); }

// The picture fields an exchange moves, in the order an exchange writes them.
constexpr QStringView kPictureFields[] = {u"KEY", u"BMP", u"BMPPATH", u"DLL", u"TIP", u"CMD", u"MISSING"};
constexpr size_t kFieldCount = std::size(kPictureFields);
static_assert(kFieldCount == 7);
constexpr size_t kDll = 3;
constexpr size_t kMissing = 6;

// The picture field of that name, or -1.
int pictureField(QStringView name)
{
    for (size_t f = 0; f < kFieldCount; ++f)
        if (name == kPictureFields[f])
            return int(f);
    return -1;
}

// The text DLL gets when a picture moves: its value as a number.
QString dllNumber(QStringView value) { return QString::number(vb::val(value.toString()), 'g', 15); }

// The tag of one place with the fields that travel with a picture taken from another tag,
// written in this order: KEY, BMP, BMPPATH, DLL (as a number), TIP, CMD, MISSING ("1" or
// "0"). Each value moves as the tag stores it.
QString withPictureFields(QString tag, const QString& from)
{
    for (size_t f = 0; f < kFieldCount; ++f) {
        const QStringView name = kPictureFields[f];
        const QStringView value = ButtonTag::storedValueIn(from, name);
        if (f == kDll)
            ButtonTag::setStoredIn(tag, name, dllNumber(value));
        else if (f == kMissing)
            ButtonTag::setStoredIn(tag, name, value == u"1" ? QStringView(u"1") : QStringView(u"0"));
        else
            ButtonTag::setStoredIn(tag, name, value);
    }
    return tag;
}

}  // namespace

// The first eight letters of an ASCII key, upper-cased, one to a byte.
quint64 keyPrefixOf(QStringView key)
{
    quint64 prefix = 0;
    for (qsizetype c = 0; c < std::min<qsizetype>(key.size(), 8); ++c) {
        char16_t ch = key[c].unicode();
        if (ch >= u'a' && ch <= u'z')
            ch -= u'a' - u'A';
        prefix |= quint64(ch) << (56 - 8 * c);
    }
    return prefix;
}

// Whether an exchange treats this tag as plain fields, and where they are: the tag whole
// fields alone, each picture field at most once, and a DLL value that reads the same once
// written as a number. Exchanges between such tags move each picture's fields unchanged
// but for that number: a picture's key and fields after any number of exchanges are those
// it started with, and a place's tag after any number is the one a single exchange from
// its first tag would give.
bool ImageViewModel::parsePlainTag(QStringView t, PlainFields& out)
{
    out.plain = false;
    if (t.size() >= PlainFields::kAbsent)
        return false;
    std::fill(std::begin(out.start), std::end(out.start), PlainFields::kAbsent);
    std::fill(std::begin(out.len), std::end(out.len), quint16(0));
    bool twice = false;
    const bool whole = ButtonTag::forEachField(t, [&](QStringView name, QStringView value) {
        const int f = pictureField(name);
        if (f < 0)
            return;
        if (out.present(size_t(f)))
            twice = true;
        out.start[f] = quint16(value.data() - t.data());
        out.len[f] = quint16(value.size());
    });
    if (!whole || twice)
        return false;
    const QStringView key = out.value(t, 0);
    out.asciiKey = std::all_of(key.begin(), key.end(), [](QChar ch) { return ch.unicode() < 0x80; });
    out.keyPrefix = out.asciiKey ? keyPrefixOf(key) : 0;
    const QStringView missing = out.value(t, kMissing);
    out.written = std::all_of(std::begin(out.start), std::end(out.start), [](quint16 p) {
        return p != PlainFields::kAbsent;
    }) && (missing == u"0" || missing == u"1");
    const QStringView dll = out.value(t, kDll);
    if (out.present(kDll) && dll != u"0" && dll != u"1") {
        const QString once = dllNumber(dll);
        if (dllNumber(once) != once)
            return false;
        out.written = out.written && once == dll;
    }
    out.plain = true;
    return true;
}

// The tag place gets when the picture of tag from moves there: what withPictureFields
// gives, for plain tags, built in one pass into out, and where its fields stand in outAt.
// False, out and outAt untouched, when the place's tag stays as it is.
//
// The new tag is plain too: it is the place's whole fields with picture values that stood
// in whole fields of the same names, and the fields it lacked added at its end.
bool ImageViewModel::movedInto(QString& out, PlainFields& outAt, QStringView place, const PlainFields& at,
    QStringView from, const PlainFields& fromAt)
{
    QStringView value[kFieldCount];
    for (size_t f = 0; f < kFieldCount; ++f)
        value[f] = fromAt.value(from, f);
    QString dll;
    const QStringView dllFrom = value[kDll];
    if (dllFrom != u"0" && dllFrom != u"1") {
        dll = dllNumber(dllFrom);
        value[kDll] = dll;
    }
    value[kMissing] = value[kMissing] == u"1" ? QStringView(u"1") : QStringView(u"0");

    const QStringView t = place;
    bool same = true;
    qsizetype size = t.size();
    size_t order[kFieldCount];
    size_t present = 0;
    for (size_t f = 0; f < kFieldCount; ++f) {
        if (!at.present(f)) {
            same = false;
            size += kPictureFields[f].size() + value[f].size() + 2;
            continue;
        }
        if (same && at.value(t, f) != value[f])
            same = false;
        size += value[f].size() - at.len[f];
        // In the order the fields stand in the tag.
        size_t k = present++;
        for (; k > 0 && at.start[order[k - 1]] > at.start[f]; --k)
            order[k] = order[k - 1];
        order[k] = f;
    }
    if (same)
        return false;

    // Written in place: out's storage is reused from one tag to the next.
    out.resize(size);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* w = begin;
    auto put = [&w](QStringView text) { w = std::copy(text.utf16(), text.utf16() + text.size(), w); };
    // Past the 16 bits of a position the tag is not plain; the text is the same.
    const bool fits = size < PlainFields::kAbsent;
    auto putValue = [&](size_t f) {
        outAt.start[f] = fits ? quint16(w - begin) : PlainFields::kAbsent;
        outAt.len[f] = fits ? quint16(value[f].size()) : quint16(0);
        put(value[f]);
    };
    qsizetype copied = 0;
    for (size_t k = 0; k < present; ++k) {
        const size_t f = order[k];
        put(t.mid(copied, at.start[f] - copied));
        putValue(f);
        copied = at.start[f] + at.len[f];
    }
    put(t.mid(copied));
    // The fields the place lacked, at its end, in the order the exchange writes them.
    for (size_t f = 0; f < kFieldCount; ++f)
        if (!at.present(f)) {
            put(kPictureFields[f]);
            *w++ = ButtonTag::kSeparator.unicode();
            putValue(f);
            *w++ = ButtonTag::endOf(kPictureFields[f]).unicode();
        }
    Q_ASSERT(w == begin + size);
    // The key is the moved picture's; every field is there as an exchange writes it.
    outAt.keyPrefix = fromAt.keyPrefix;
    outAt.asciiKey = fromAt.asciiKey;
    outAt.written = true;
    outAt.plain = fits;
    return true;
}

ImageViewModel::ImageViewModel() { reset(); }

void ImageViewModel::reset()
{
    m_el.assign(1, ImageRecord());
    m_fields.resize(1);
    m_loaded.clear();
    m_scrollShift = 0;
    m_placesPending = false;
    m_sort = SortScratch();
    putTag(0, kTemplateTag);
}

void ImageViewModel::clear()
{
    m_el.resize(1);
    m_fields.resize(1);
    m_loaded.clear();
    m_scrollShift = 0;
    m_placesPending = false;
    // The sorts' room is kept for the next pool, which is mostly the same one again.
}

ImageRecord& ImageViewModel::appendFromTemplate()
{
    // Made in place: of the template, only its caption and sizes are taken.
    ImageRecord& e = m_el.emplace_back();
    const ImageRecord& t = m_el[0];
    e.caption = t.caption;
    e.left = t.left;
    e.top = t.top - qint32(m_scrollShift);
    e.width = t.width;
    e.height = t.height;
    e.labelLeft = t.labelLeft;
    e.labelTop = t.labelTop - qint32(m_scrollShift);
    e.labelWidth = t.labelWidth;
    e.labelHeight = t.labelHeight;
    parsePlainTag(QStringView(), m_fields.emplace_back());
    // A pool is filled a picture at a time, each costing a file look-up: the room of the
    // next record is fetched now, so writing it does not wait on memory then.
    if (m_el.size() < m_el.capacity()) {
        const char* next = reinterpret_cast<const char*>(m_el.data() + m_el.size());
        for (size_t k = 0; k < sizeof(ImageRecord); k += 64)
            __builtin_prefetch(next + k, 1);
    }
    if (m_fields.size() < m_fields.capacity())
        __builtin_prefetch(m_fields.data() + m_fields.size(), 1);
    return e;
}

void ImageViewModel::setTag(qint32 i, const QString& tag) { putTag(i, tag); }

void ImageViewModel::putTag(qint32 i, QString tag)
{
    ImageRecord& e = m_el[size_t(i)];
    e.m_tag = std::move(tag);
    e.m_placePending = false;
    parsePlainTag(e.m_tag, m_fields[size_t(i)]);
    e.m_keyCached = false;
}

const QString& ImageViewModel::key(qint32 i) const
{
    const size_t k = size_t(i);
    const ImageRecord& e = m_el[k];
    settlePlace(i);
    if (!e.m_keyCached) {
        e.m_key = ButtonTag::valueIn(e.m_tag, u"KEY").toUpper();
        e.m_keyCached = true;
    }
    return e.m_key;
}

void ImageViewModel::setRowCol(qint32 i, qint32 row, qint32 col)
{
    ImageRecord& e = m_el[size_t(i)];
    e.m_row = row;
    e.m_col = col;
    writePlace(i);
}

void ImageViewModel::writePlace(qint32 i) const
{
    const ImageRecord& e = m_el[size_t(i)];
    e.m_placePending = false;
    ButtonTag::setIn(e.m_tag, u"ROW", QString::number(e.m_row));
    ButtonTag::setIn(e.m_tag, u"COL", QString::number(e.m_col));
    parsePlainTag(e.m_tag, m_fields[size_t(i)]);
    e.m_keyCached = false;
}

void ImageViewModel::settleAllPlaces() const
{
    if (!m_placesPending)
        return;
    for (qint32 i = 1; i <= count(); ++i)
        settlePlace(i);
    m_placesPending = false;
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
    e.captionText.reset();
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
        QString t = tag(i + 1);
        ImageRecord& here = m_el[size_t(i)];
        ImageRecord& next = m_el[size_t(i + 1)];
        here.raised3D = false;
        next.raised3D = false;
        here.picture = next.picture;
        here.captionText = next.captionText;
        noteLoaded(i);
        here.caption = next.caption;

        const qint32 idx = valOf(ButtonTag::storedValueIn(t, u"IDX")) - 1;
        qint32 col = valOf(ButtonTag::storedValueIn(t, u"COL")) - 1;
        qint32 row = valOf(ButtonTag::storedValueIn(t, u"ROW"));
        if (col <= 0) {
            col = columns;
            row -= 1;
        }
        // Written back as they stand, which adds the ones the tag lacks.
        const QString key = ButtonTag::storedValueIn(t, u"KEY").toString();
        const QString bmp = ButtonTag::storedValueIn(t, u"BMP").toString();
        const QString path = ButtonTag::storedValueIn(t, u"BMPPATH").toString();
        ButtonTag::setIn(t, u"IDX", QString::number(idx));
        ButtonTag::setStoredIn(t, u"KEY", key);
        ButtonTag::setIn(t, u"ROW", QString::number(row));
        ButtonTag::setIn(t, u"COL", QString::number(col));
        ButtonTag::setStoredIn(t, u"BMP", bmp);
        ButtonTag::setStoredIn(t, u"BMPPATH", path);
        setTag(i, t);
    }
    dropPicture(n);
    m_loaded.erase(std::remove(m_loaded.begin(), m_loaded.end(), n), m_loaded.end());
    m_el.pop_back();
    m_fields.pop_back();
}

void ImageViewModel::clearScratch()
{
    ImageRecord& scratch = m_el[0];
    putTag(0, kTemplateTag);
    scratch.picture = QImage();
    scratch.captionText.reset();
    scratch.caption.clear();
}

void ImageViewModel::swap(qint32 n1, qint32 n2)
{
    const qint32 n = count();
    if (n1 == n2 || n1 < 1 || n2 < 1 || n1 > n || n2 > n)
        return;
    // The places' fields stay where they are: they are written first.
    settlePlace(n1);
    settlePlace(n2);
    ImageRecord& scratch = m_el[0];
    ImageRecord& a = m_el[size_t(n1)];
    ImageRecord& b = m_el[size_t(n2)];
    scratch.m_tag = a.m_tag;
    scratch.picture = a.picture;
    scratch.caption = a.caption;

    PlainFields& fa = m_fields[size_t(n1)];
    PlainFields& fb = m_fields[size_t(n2)];
    if (fa.plain && fb.plain) {
        // Between plain tags the exchange is written in one pass each way, and where the
        // fields stand comes with it.
        QString ta;
        QString tb;
        PlainFields na = fa;
        PlainFields nb = fb;
        const bool aChanged = movedInto(ta, na, a.m_tag, fa, b.m_tag, fb);
        const bool bChanged = movedInto(tb, nb, b.m_tag, fb, scratch.m_tag, fa);
        if (aChanged) {
            a.m_tag.swap(ta);
            fa = na;
        }
        if (bChanged) {
            b.m_tag.swap(tb);
            fb = nb;
        }
        // The keys moved with the pictures.
        a.m_key.swap(b.m_key);
        std::swap(a.m_keyCached, b.m_keyCached);
    } else {
        putTag(n1, withPictureFields(a.m_tag, b.m_tag));
        putTag(n2, withPictureFields(b.m_tag, scratch.m_tag));
    }
    a.picture = b.picture;
    a.caption = b.caption;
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
    settleAllPlaces();
    if (!plainTags()) {
        for (qint32 i = 1, j = n; j > i; ++i, --j)
            swap(i, j);
        return;
    }
    std::vector<qint32>& from = m_sort.from;
    std::vector<quint8>& touched = m_sort.touched;
    from.resize(size_t(n) + 1);
    touched.assign(size_t(n) + 1, 1);
    for (qint32 i = 1; i <= n; ++i)
        from[size_t(i)] = n + 1 - i;
    if (n % 2 == 1)
        touched[size_t(n / 2 + 1)] = 0;
    applyPermutation(from, touched);
}

bool ImageViewModel::plainTags() const
{
    return std::all_of(m_fields.begin() + 1, m_fields.end(), [](const PlainFields& f) { return f.plain; });
}

namespace {

// src's text put in dst's own storage when it has the room and nobody else reads it, else
// in storage of src's exact size: most tags keep their storage through a sort.
void storeText(QString& dst, const QString& src)
{
    QString::DataPointer& d = dst.data_ptr();
    if (dst.isDetached() && d.constAllocatedCapacity() - d.freeSpaceAtBegin() >= src.size()) {
        dst.resize(src.size());
        std::copy(src.utf16(), src.utf16() + src.size(), reinterpret_cast<char16_t*>(dst.data()));
    } else {
        dst = QString(src.constData(), src.size());
    }
}

}  // namespace

void ImageViewModel::applyPermutation(const std::vector<qint32>& from, const std::vector<quint8>& touched)
{
    const qint32 n = count();
    // Each cycle of the permutation is walked once: a place's new tag is made from its own
    // tag and its new picture's, which is the next place's tag, not yet rewritten, or for
    // the last place the first's as it was. A new tag is made in a scratch text and copied
    // into the storage of the tag it replaces, so that rewriting every tag allocates
    // nothing where the old tag had the room. The pictures, captions and keys go round the
    // cycle one exchange a step; a picture's key is unchanged by its travels.
    QString built;
    QString first;
    PlainFields builtAt;
    PlainFields firstAt;
    std::vector<quint8>& done = m_sort.done;
    done.assign(size_t(n) + 1, 0);
    bool any = false;
    for (qint32 i = 1; i <= n; ++i) {
        // The places a few steps on and their new pictures' records and tags are fetched
        // while this one is written: the tags are apart from the records, where no
        // hardware prefetch follows.
        if (i + 8 <= n)
            __builtin_prefetch(&m_el[size_t(from[size_t(i + 8)])]);
        if (i + 4 <= n) {
            const size_t p = size_t(i + 4);
            const size_t q = size_t(from[p]);
            for (const size_t r : {p, q}) {
                const char* text = reinterpret_cast<const char*>(m_el[r].m_tag.constData());
                for (int line = 0; line < 4; ++line)
                    __builtin_prefetch(text + 64 * line);
            }
            __builtin_prefetch(&m_fields[q]);
        }
        if (done[size_t(i)] || !touched[size_t(i)])
            continue;
        any = true;
        done[size_t(i)] = true;
        bool firstRewritten = false;
        for (qint32 j = i;; j = from[size_t(j)]) {
            const size_t a = size_t(j);
            const size_t b = size_t(from[a]);
            // A shuffled pool's cycles jump about the records: what the next steps read is
            // fetched while this one is written.
            {
                const size_t c = size_t(from[b]);
                __builtin_prefetch(&m_el[size_t(from[c])]);
                __builtin_prefetch(&m_fields[size_t(from[c])]);
                __builtin_prefetch(m_el[c].m_tag.constData());
                __builtin_prefetch(&m_fields[c]);
            }
            const bool last = b == size_t(i);
            const bool fromFirst = last && firstRewritten;
            const QStringView source = fromFirst ? QStringView(first) : QStringView(m_el[b].m_tag);
            const PlainFields& sourceAt = fromFirst ? firstAt : m_fields[b];
            const bool unchanged = a == b && m_fields[a].written;
            if (!unchanged && movedInto(built, builtAt, m_el[a].m_tag, m_fields[a], source, sourceAt)) {
                if (a == size_t(i) && !last) {
                    // The first place's old tag is the last place's source.
                    storeText(first, m_el[a].m_tag);
                    firstAt = m_fields[a];
                    firstRewritten = true;
                }
                storeText(m_el[a].m_tag, built);
                m_fields[a] = builtAt;
            }
            if (last) {
                // Its picture came round the whole cycle.
                noteLoaded(qint32(a));
                break;
            }
            done[b] = true;
            ImageRecord& x = m_el[a];
            ImageRecord& y = m_el[b];
            x.caption.swap(y.caption);
            x.picture.swap(y.picture);
            x.captionText.swap(y.captionText);
            x.m_key.swap(y.m_key);
            std::swap(x.m_keyCached, y.m_keyCached);
            // Place a has its picture for good: a decoded one is listed there.
            noteLoaded(qint32(a));
        }
    }
    if (any)
        clearScratch();
}
