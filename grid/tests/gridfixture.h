#pragma once

#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"

#include <QStringList>

// A list of texts written as a list of literals.
inline QStringList L(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromUtf8(i);
    return l;
}

// A grid with the given header row and rows of cells, as the owners fill theirs.
inline void fillSpread(Spread& s, const QStringList& headers, const QList<QStringList>& rows)
{
    s.setMaxCols(int(headers.size()));
    for (int c = 0; c < headers.size(); ++c)
        s.SetText(c + 1, 0, headers.at(c));
    s.setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            s.SetText(c + 1, r + 1, rows.at(r).at(c));
}

// One column of rows, from row 1.
inline QStringList columnOf(const Spread& s, int col)
{
    QStringList out;
    for (int r = 1; r <= s.MaxRows(); ++r)
        out << s.GetText(col, r);
    return out;
}

inline QList<QStringList> oneColumn(const QStringList& cells)
{
    QList<QStringList> rows;
    for (const QString& c : cells)
        rows << QStringList{c};
    return rows;
}

struct TestOwner : FilterOptionsOwner {
    QString caption() const override { return QStringLiteral("Script Commands"); }
    bool refreshes = false;
    int refreshed = 0;
    bool RefreshForm() override
    {
        refreshed += refreshes ? 1 : 0;
        return refreshes;
    }
};
