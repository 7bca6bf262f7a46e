/*
 * Lines are stored in addition order, and an id is a position in m_entries. List order is worked
 * out lazily: AddItem appends and marks the order stale, and order() rebuilds it by sorting ids
 * with before(). Key indexes map a key function's result to the ids having that key, each id list
 * kept in list order. An index is built on its first lookup and then kept current by AddItem and
 * replace.
 */
#include "files/SortedLines.h"

#include "platform/casefold.h"

#include <algorithm>
#include <array>
#include <numeric>

QString SortedLines::sortKey(const QString& text) { return plat::foldCase(text); }

qsizetype SortedLines::insertPosition(const QStringList& sorted, const QString& text)
{
    const QString key = sortKey(text);
    // upper_bound places the text after every equal key. For example, with folded keys
    // "a","b","b","c", the text "B" gets position 3.
    const auto at = std::upper_bound(
        sorted.cbegin(), sorted.cend(), key, [](const QString& k, const QString& item) { return k < sortKey(item); });
    return at - sorted.cbegin();
}

void SortedLines::Clear()
{
    m_entries.clear();
    m_order.clear();
    m_orderValid = true;
    m_indexes.clear();
}

qsizetype SortedLines::AddItem(const QString& line) { return AddItem(line, nullptr, QString()); }

qsizetype SortedLines::AddItem(const QString& line, KeyOf knownKeyOf, const QString& knownKey)
{
    const auto id = qsizetype(m_entries.size());
    m_entries.push_back(Entry{line, sortKey(line)});
    // Sorting waits until the order is asked for: a scan adds thousands of lines and reads
    // the order once.
    m_orderValid = false;
    for (auto& [keyOf, idx] : m_indexes)
        insertId(idx[keyOf == knownKeyOf ? knownKey : keyOf(line)], id);
    return id;
}

void SortedLines::replace(qsizetype id, const QString& line)
{
    // The stored sortKey is left as it was, so the line keeps its place in list order even when
    // the new text would sort elsewhere; only its index keys move.
    Entry& e = m_entries[size_t(id)];
    for (auto& [keyOf, idx] : m_indexes) {
        const QString oldKey = keyOf(e.text);
        const QString newKey = keyOf(line);
        if (oldKey == newKey)
            continue;
        QList<qsizetype>& old = idx[oldKey];
        old.removeOne(id);
        if (old.isEmpty())
            idx.remove(oldKey);
        insertId(idx[newKey], id);
    }
    e.text = line;
}

bool SortedLines::before(qsizetype a, qsizetype b) const
{
    const int c = m_entries[size_t(a)].sortKey.compare(m_entries[size_t(b)].sortKey);
    // Equal sort keys fall back to the id, which gives a strict total order in which the
    // earlier-added line comes first.
    return c < 0 || (c == 0 && a < b);
}

void SortedLines::insertId(QList<qsizetype>& ids, qsizetype id) const
{
    const auto at
        = std::upper_bound(ids.begin(), ids.end(), id, [this](qsizetype a, qsizetype b) { return before(a, b); });
    ids.insert(at, id);
}

const std::vector<qsizetype>& SortedLines::order() const
{
    if (!m_orderValid) {
        // Every id is sorted afresh, so a run of AddItem calls costs a single sort when the order
        // is next read.
        m_order.resize(m_entries.size());
        std::iota(m_order.begin(), m_order.end(), qsizetype(0));
        std::sort(m_order.begin(), m_order.end(), [this](qsizetype a, qsizetype b) { return before(a, b); });
        m_orderValid = true;
    }
    return m_order;
}

QString SortedLines::List(qsizetype index) const
{
    if (index < 0 || index >= ListCount())
        return QString();
    return m_entries[size_t(order()[size_t(index)])].text;
}

QStringList SortedLines::lines() const
{
    QStringList out;
    out.reserve(ListCount());
    for (const qsizetype id : order())
        out.append(m_entries[size_t(id)].text);
    return out;
}

SortedLines::Index& SortedLines::index(KeyOf keyOf) const
{
    for (auto& [k, idx] : m_indexes)
        if (k == keyOf)
            return idx;
    // A new index is filled from every entry, and each key's ids are sorted by before(), the same
    // order insertId keeps from then on.
    Index idx;
    for (qsizetype id = 0; id < ListCount(); ++id)
        idx[keyOf(m_entries[size_t(id)].text)].append(id);
    for (QList<qsizetype>& ids : idx)
        std::sort(ids.begin(), ids.end(), [this](qsizetype a, qsizetype b) { return before(a, b); });
    m_indexes.emplace_back(keyOf, std::move(idx));
    return m_indexes.back().second;
}

const QList<qsizetype>& SortedLines::idsWithKey(KeyOf keyOf, const QString& key) const
{
    // A missing key yields this static empty list, so the returned reference stays valid.
    static const QList<qsizetype> none;
    const Index& idx = index(keyOf);
    const auto found = idx.constFind(key);
    return found == idx.cend() ? none : *found;
}

bool SortedLines::hasKey(KeyOf keyOf, const QString& key) const { return index(keyOf).contains(key); }

namespace modFrmMain {

SortedLines& lbCommands(int index)
{
    static std::array<SortedLines, 2> lists;
    // Any index other than 1, negative ones included, gives the first list.
    return lists.at(size_t(index == 1 ? 1 : 0));
}

}  // namespace modFrmMain
