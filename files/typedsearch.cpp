/*
 * Finds the row whose trimmed text starts with what was typed, ignoring case and wrapping around;
 * next keeps the typed text and its timer between calls.
 */
#include "files/typedsearch.h"

#include <QApplication>
#include <QListWidget>

int TypedSearch::next(const QListWidget& list, const QString& typed)
{
    if (typed.isEmpty() || list.count() == 0)
        return -1;
    // Keys within the keyboard input interval add to the text; a later key starts afresh.
    const bool goesOn = m_sinceTyped.isValid() && m_sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
    m_typed = goesOn ? m_typed + typed : typed;
    m_sinceTyped.start();

    QString wanted = m_typed;
    int start = qMax(0, list.currentRow());
    // One repeated letter such as "ss" searches for "s" from the row after the current one, so
    // each press steps on.
    if (wanted.count(wanted.at(0)) == wanted.size()) {
        wanted = wanted.left(1);
        start = list.currentRow() + 1;
    }
    for (int i = 0; i < list.count(); ++i) {
        const int row = (start + i) % list.count();
        if (list.item(row)->text().trimmed().startsWith(wanted, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

void TypedSearch::choose(QListWidget& list, const QString& typed)
{
    const int row = next(list, typed);
    if (row < 0)
        return;
    list.setCurrentRow(row);
    list.scrollToItem(list.item(row));
}
