#pragma once

#include <QElapsedTimer>
#include <QString>

class QListWidget;

// A list box's jump to the entry that starts with what is typed: the same letter again
// steps on to the next entry with it, letters typed in quick succession narrow the choice.
// Entries compare without their leading spaces (the folder list indents by them) and
// without regard to letter case; the search wraps past the last entry.
class TypedSearch
{
public:
    // The row to choose for the text just typed, or -1 when no entry starts with it.
    int next(const QListWidget& list, const QString& typed);
    // Makes that row the list's current one and brings it into view.
    void choose(QListWidget& list, const QString& typed);

private:
    QString m_typed;
    QElapsedTimer m_sinceTyped;
};
