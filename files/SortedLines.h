#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A list of text lines kept in alphabetical order, ignoring case: the scans' work list
// from which they rewrite a list file sorted. Lines compare by their case-folded text,
// code point by code point; a line added beside equal ones goes after them.
//
// A line can be replaced where it stands, without new sorting (the command merge puts a
// menu's line in the place of the same command found earlier as a button). Lines keep an
// identifier (their id) from their addition to the next Clear, whatever their position.
//
// Callers that look lines up by a part of them (a picture name, a label) ask through a
// key function; the list builds that index on first use and keeps it up to date, so a
// scan of many thousand lines never walks the whole list per line.
class SortedLines
{
public:
    // A key function gives the part of a line it looks up by, already case-folded where
    // the lookup ignores case.
    using KeyOf = QString (*)(const QString& line);

    // The sort key of a text: how the list compares two lines.
    static QString sortKey(const QString& text);
    // Where a text goes among sorted texts: after every text whose key is not greater.
    static qsizetype insertPosition(const QStringList& sorted, const QString& text);

    void Clear();
    // Adds the line at its sorted place; returns its id.
    qsizetype AddItem(const QString& line);
    // The same, for a caller that has just worked out the line's key of one key function.
    qsizetype AddItem(const QString& line, KeyOf knownKeyOf, const QString& knownKey);
    // The line of that id takes the text, in the same place.
    void replace(qsizetype id, const QString& line);

    qsizetype ListCount() const { return qsizetype(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    // The line at a place in list order (0 first).
    QString List(qsizetype index) const;
    // Every line, in list order.
    QStringList lines() const;
    // The text of a line by its id.
    const QString& text(qsizetype id) const { return m_entries[size_t(id)].text; }

    // The ids of the lines whose key is key, in list order (valid until the list changes).
    const QList<qsizetype>& idsWithKey(KeyOf keyOf, const QString& key) const;
    bool hasKey(KeyOf keyOf, const QString& key) const;

private:
    struct Entry {
        QString text;
        QString sortKey;  // the key the line had when it was added; it keeps its place
    };
    using Index = QHash<QString, QList<qsizetype>>;

    bool before(qsizetype a, qsizetype b) const;
    // Adds an id to a key's list, which stays in list order.
    void insertId(QList<qsizetype>& ids, qsizetype id) const;
    const std::vector<qsizetype>& order() const;
    Index& index(KeyOf keyOf) const;

    std::vector<Entry> m_entries;  // by id
    mutable std::vector<qsizetype> m_order;  // ids in list order
    mutable bool m_orderValid = true;
    mutable std::vector<std::pair<KeyOf, Index>> m_indexes;
};

// The main window's two hidden sorted work lists, lbCommands(0) and lbCommands(1). Each
// user fills and clears them itself.
namespace modFrmMain {
SortedLines& lbCommands(int index);
}
