#pragma once

// The image view's sorts and exchange as the rules state them, over plain tag strings
// (1-based, element 0 unused) and with the text helpers, one exchange at a time: a view or
// model that sorts faster must end with exactly the same tags. With equal keys the order of
// equal pictures depends on every exchange, and every exchange leaves its mark in the tags
// it touched.

#include "services/core/modUtil_2.h"
#include "services/core/vbruntime.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace ivref {

using modUtil_2::sGetKeyValue;

using Tags = std::vector<QString>;

inline QString refKey(const Tags& t, qint32 i) { return sGetKeyValue(t[size_t(i)], QStringLiteral("KEY")).toUpper(); }

inline QString refMoved(QString tag, const QString& from)
{
    using modUtil_2::sResetKeyValue;
    for (const char* k : {"KEY", "BMP", "BMPPATH"})
        tag = sResetKeyValue(tag, QString::fromLatin1(k), sGetKeyValue(from, QString::fromLatin1(k)));
    tag = sResetKeyValue(
        tag, QStringLiteral("DLL"), QString::number(vb::val(sGetKeyValue(from, QStringLiteral("DLL"))), 'g', 15));
    tag = sResetKeyValue(tag, QStringLiteral("TIP"), sGetKeyValue(from, QStringLiteral("TIP")));
    tag = sResetKeyValue(tag, QStringLiteral("CMD"),
        sGetKeyValue(from, QStringLiteral("CMD"), QStringLiteral(":"), QStringLiteral("`")), QStringLiteral(":"),
        QStringLiteral("`"));
    const bool missing = sGetKeyValue(from, QStringLiteral("MISSING")) == QLatin1String("1");
    return sResetKeyValue(tag, QStringLiteral("MISSING"), missing ? QStringLiteral("1") : QStringLiteral("0"));
}

inline void refSwap(Tags& t, qint32 a, qint32 b)
{
    if (a == b)
        return;
    const QString old = t[size_t(a)];
    t[size_t(a)] = refMoved(t[size_t(a)], t[size_t(b)]);
    t[size_t(b)] = refMoved(t[size_t(b)], old);
}

inline void refQuicksort(Tags& t, bool desc)
{
    const qint32 count = qint32(t.size()) - 1;
    if (count < 2)
        return;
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
            if (--p == 0)
                break;
            continue;
        }
        const QString pivot = refKey(t, hi);
        qint32 i = lo - 1;
        qint32 j = hi;
        do {
            do
                ++i;
            while (desc ? refKey(t, i) > pivot : refKey(t, i) < pivot);
            do
                --j;
            while ((desc ? refKey(t, j) < pivot : refKey(t, j) > pivot) && j != lo);
            refSwap(t, i, j);
        } while (i < j);
        refSwap(t, j, i);
        refSwap(t, i, hi);
        ++p;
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
}

inline void refBubble(Tags& t, qint32 nMin, qint32 nMax, bool desc)
{
    const qint32 count = qint32(t.size()) - 1;
    if (count < 2)
        return;
    auto out = [&](qint32 a, qint32 b) { return desc ? refKey(t, a) < refKey(t, b) : refKey(t, a) > refKey(t, b); };
    qint32 b = std::max(nMin, 1);
    qint32 e = std::min(nMax, count);
    while (b < e) {
        qint32 d = b;
        for (qint32 c = b; c <= e - 1; ++c)
            if (out(c, c + 1)) {
                refSwap(t, c, c + 1);
                d = c;
            }
        qint32 f = d;
        for (qint32 c = d; c >= b + 1; --c)
            if (out(c - 1, c)) {
                refSwap(t, c, c - 1);
                f = c;
            }
        b = f;
        e = d;
    }
}

}  // namespace ivref
