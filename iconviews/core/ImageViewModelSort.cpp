#include "iconviews/core/ImageViewModel.h"

#include "services/core/ButtonTag.h"
#include "services/core/modUtil_2.h"
#include "grid/core/likepattern.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

// The pool's sorts and its search, beside the records and exchanges they work on
// (ImageViewModel.cpp).

namespace {

// Whether a is before b once both are in upper case, for ASCII texts.
bool asciiUpperLess(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype k = 0; k < n; ++k) {
        char16_t x = a[k].unicode();
        char16_t y = b[k].unicode();
        if (x >= u'a' && x <= u'z')
            x -= u'a' - u'A';
        if (y >= u'a' && y <= u'z')
            y -= u'a' - u'A';
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// The ranks of the places with the largest and the smallest of every aligned power-of-two
// run of them, so that a scan for the next rank on the far side of a pivot jumps over whole
// runs holding none: a pool nearly in key order, or with a few pictures far from their
// places, has the sort's scans cross most of its range at every step, n squared steps in
// all were they walked one by one.
class RankTree
{
public:
    // Built in the storage given, which it keeps.
    RankTree(const std::vector<qint32>& rank, std::vector<qint32>& max, std::vector<qint32>& min)
        : m_max(max), m_min(min)
    {
        while (m_leaves < rank.size())
            m_leaves *= 2;
        m_max.resize(2 * m_leaves);
        m_min.resize(2 * m_leaves);
        std::copy(rank.begin(), rank.end(), m_max.begin() + qsizetype(m_leaves));
        std::copy(rank.begin(), rank.end(), m_min.begin() + qsizetype(m_leaves));
        std::fill(m_max.begin() + qsizetype(m_leaves + rank.size()), m_max.end(), std::numeric_limits<qint32>::min());
        std::fill(m_min.begin() + qsizetype(m_leaves + rank.size()), m_min.end(), std::numeric_limits<qint32>::max());
        for (size_t k = m_leaves - 1; k >= 1; --k) {
            m_max[k] = std::max(m_max[2 * k], m_max[2 * k + 1]);
            m_min[k] = std::min(m_min[2 * k], m_min[2 * k + 1]);
        }
    }

    void set(qint32 place, qint32 rank)
    {
        size_t k = m_leaves + size_t(place);
        m_max[k] = m_min[k] = rank;
        for (k /= 2; k >= 1; k /= 2) {
            const qint32 hi = std::max(m_max[2 * k], m_max[2 * k + 1]);
            const qint32 lo = std::min(m_min[2 * k], m_min[2 * k + 1]);
            if (hi == m_max[k] && lo == m_min[k])
                break;
            m_max[k] = hi;
            m_min[k] = lo;
        }
    }

    // The first place from `from` on whose rank is at least (atLeast) or at most the pivot;
    // -1 when none is.
    qint32 firstFrom(qint32 from, qint32 pivot, bool atLeast) const
    {
        auto hit = [&](size_t k) { return atLeast ? m_max[k] >= pivot : m_min[k] <= pivot; };
        size_t k = m_leaves + size_t(from);
        if (hit(k))
            return from;
        for (;;) {
            while (k > 1 && (k & 1))
                k /= 2;
            if (k == 1)
                return -1;
            ++k;
            if (hit(k))
                break;
        }
        while (k < m_leaves) {
            k *= 2;
            if (!hit(k))
                ++k;
        }
        return qint32(k - m_leaves);
    }

    // The last place up to `from` whose rank is at least (atLeast) or at most the pivot;
    // -1 when none is.
    qint32 lastFrom(qint32 from, qint32 pivot, bool atLeast) const
    {
        auto hit = [&](size_t k) { return atLeast ? m_max[k] >= pivot : m_min[k] <= pivot; };
        size_t k = m_leaves + size_t(from);
        if (hit(k))
            return from;
        for (;;) {
            while (k > 1 && !(k & 1))
                k /= 2;
            if (k == 1)
                return -1;
            --k;
            if (hit(k))
                break;
        }
        while (k < m_leaves) {
            k = 2 * k + 1;
            if (!hit(k))
                --k;
        }
        return qint32(k - m_leaves);
    }

private:
    size_t m_leaves = 1;
    std::vector<qint32>& m_max;
    std::vector<qint32>& m_min;
};

}  // namespace

void ImageViewModel::quickSort(bool bDescending)
{
    const qint32 count = this->count();
    if (count < 2)
        return;
    settleAllPlaces();
    // Between plain tags an exchange moves a picture's fields unchanged, so the exchanges
    // are worked out on ranks and picture numbers alone and the tags written once at the
    // end; an odd tag makes every exchange a real one, the keys read again after each.
    const bool deferred = plainTags();
    std::vector<qint32>& from = m_sort.from;
    std::vector<quint8>& touched = m_sort.touched;
    if (deferred) {
        from.resize(size_t(count) + 1);
        std::iota(from.begin(), from.end(), 0);
        touched.assign(size_t(count) + 1, 0);
    }

    // The keys compare as ranks (equal keys, equal ranks), which travel with the pictures
    // through every exchange. Should a host tag ever hide or reveal a KEY field in an
    // exchange, the ranks are dropped and the keys themselves compared again.
    std::vector<qint32>& rank = m_sort.rank;
    rank.resize(size_t(count) + 1);
    {
        // The sort compares upper-case keys. Where the tags are plain and every key is
        // ASCII, a key is read where it stands in its tag, and its first eight letters,
        // upper-cased, are packed in one number that decides most comparisons.
        bool ascii = deferred;
        for (qint32 k = 1; k <= count && ascii; ++k)
            ascii = m_fields[size_t(k)].asciiKey;
        auto keyView = [&](qint32 k) { return m_fields[size_t(k)].value(m_el[size_t(k)].m_tag, 0); };
        std::vector<Ranked>& byKey = m_sort.byKey;
        byKey.resize(size_t(count));
        for (qint32 k = 1; k <= count; ++k) {
            const PlainFields& f = m_fields[size_t(k)];
            byKey[size_t(k - 1)] = ascii ? Ranked{f.keyPrefix, k, f.len[0]} : Ranked{0, k, 0};
        }
        auto less = [&](const Ranked& a, const Ranked& b) {
            if (!ascii)
                return key(a.place) < key(b.place);
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            // Keys of up to eight letters that agree in all of them differ in length alone.
            if (a.length <= 8 && b.length <= 8)
                return a.length < b.length;
            return asciiUpperLess(keyView(a.place), keyView(b.place));
        };
        // A pool read from a list in key order needs no sorting to be ranked.
        if (!std::is_sorted(byKey.begin(), byKey.end(), less)) {
            std::reverse(byKey.begin(), byKey.end());
            if (!std::is_sorted(byKey.begin(), byKey.end(), less))
                std::sort(byKey.begin(), byKey.end(), less);
        }
        qint32 r = 0;
        for (size_t k = 0; k < byKey.size(); ++k) {
            if (k > 0 && less(byKey[k - 1], byKey[k]))
                ++r;
            rank[size_t(byKey[k].place)] = r;
        }
    }
    if (deferred) {
        // Keys already strictly in the sort's order (distinct, rising; falling for a
        // descending sort): each partition's pivot, its last place, is the greatest (least)
        // of its range, the scans cross at once beside it, and the host exchanges that pair
        // and back before taking the range one shorter. No picture moves, and every place
        // ends written as an exchange writes it.
        bool strict = true;
        for (qint32 k = 1; k < count && strict; ++k)
            strict = bDescending ? rank[size_t(k)] > rank[size_t(k + 1)] : rank[size_t(k)] < rank[size_t(k + 1)];
        if (strict) {
            touched.assign(size_t(count) + 1, 1);
            touched[0] = 0;
            applyPermutation(from, touched);
            return;
        }
    }
    // Made when a scan first runs long, kept up to date by every exchange from then on.
    std::optional<RankTree> tree;
    bool ranked = true;
    auto exchange = [&](qint32 a, qint32 b) {
        if (a == b)
            return;
        std::swap(rank[size_t(a)], rank[size_t(b)]);
        if (tree) {
            tree->set(a, rank[size_t(a)]);
            tree->set(b, rank[size_t(b)]);
        }
        if (deferred) {
            std::swap(from[size_t(a)], from[size_t(b)]);
            touched[size_t(a)] = 1;
            touched[size_t(b)] = 1;
            return;
        }
        const QString ka = key(a);
        const QString kb = key(b);
        swap(a, b);
        if (ranked && (key(a) != kb || key(b) != ka))
            ranked = false;
    };

    // The scans on ranks: a few steps one by one, where most scans end, then by the tree.
    // They stop where stepping one by one would: the pivot's own place bounds the upward
    // scan, the range's first place the downward one.
    constexpr int kSteps = 16;
    auto scanUp = [&](qint32 i, qint32 pivotRank) {
        const qint32* r = rank.data();
        for (int step = 0; step < kSteps; ++step) {
            ++i;
            if (bDescending ? r[i] <= pivotRank : r[i] >= pivotRank)
                return i;
        }
        if (!tree)
            tree.emplace(rank, m_sort.treeMax, m_sort.treeMin);
        return tree->firstFrom(i + 1, pivotRank, !bDescending);
    };
    auto scanDown = [&](qint32 j, qint32 pivotRank, qint32 lo) {
        const qint32* r = rank.data();
        for (int step = 0; step < kSteps; ++step) {
            --j;
            if ((bDescending ? r[j] >= pivotRank : r[j] <= pivotRank) || j == lo)
                return j;
        }
        if (!tree)
            tree.emplace(rank, m_sort.treeMax, m_sort.treeMin);
        return std::max(tree->lastFrom(j - 1, pivotRank, bDescending), lo);
    };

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
            continue;
        }
        // Compared only once the ranks are dropped, which deferred exchanges never do; the
        // ranks can be dropped inside this partition, so it is read before its exchanges.
        const QString pivot = deferred ? QString() : key(hi);
        const qint32 pivotRank = rank[size_t(hi)];
        qint32 i = lo - 1;
        qint32 j = hi;
        for (;;) {
            if (ranked) {
                i = scanUp(i, pivotRank);
                j = scanDown(j, pivotRank, lo);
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
            if (deferred && i >= j) {
                // The scans crossed: the host exchanges the two places and at once
                // exchanges them back. Between plain tags that only leaves both places
                // written as an exchange writes them, so the ranks and the tree stay.
                if (i != j) {
                    touched[size_t(i)] = 1;
                    touched[size_t(j)] = 1;
                }
                break;
            }
            exchange(i, j);
            if (i >= j) {
                exchange(j, i);
                break;
            }
        }
        exchange(i, hi);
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
    // The grid's Like matcher, compiled once for the whole walk: "*" + S + "*", so "?", "#",
    // "*" and bracketed lists in the text act as they do in the grids' find.
    const grid::LikePattern pattern
        = eType == 0 ? grid::LikePattern::contains(S, grid::LikePattern::Case::Sensitive) : grid::LikePattern();
    auto matches = [&](qint32 i) {
        const QString& K = key(i);
        switch (eType) {
        case -1:
            return K.left(1) == S.left(1);
        case 0:
            return pattern.matches(K);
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
