/*
 * Keeps a table of text rows with one shared cursor, m_pos, that runs from 0 to one past the last
 * row. Every lookup by field name goes through fieldIndex, so names match without regard to case.
 * Fields reads at the cursor, while FindForward, Find and sortBy move the cursor as well as
 * reading or reordering.
 */
#include "helpviewer/core/HelpRecordset.h"

#include <algorithm>

int HelpRecordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void HelpRecordset::appendRow(QStringList values)
{
    // Pads or cuts the row to the number of fields, so at(col) stays in range for any column
    // fieldIndex returns. With 3 fields, a row of 2 values gets an empty third.
    values.resize(m_fields.size());
    m_rows.append(std::move(values));
}

void HelpRecordset::MoveNext()
{
    // The cursor stops at rows.size(), one past the last row, where bEOF is true.
    if (m_pos < m_rows.size())
        ++m_pos;
}

QString HelpRecordset::Fields(const QString& name) const
{
    const int col = fieldIndex(name);
    if (col < 0 || bEOF() || m_pos < 0)
        return QString();
    return m_rows.at(m_pos).at(col);
}

bool HelpRecordset::FindForward(const QString& field, const QString& value)
{
    const int col = fieldIndex(field);
    if (m_pos < 0)
        m_pos = 0;
    if (col >= 0) {
        // The search starts at the current row itself, so repeating it without MoveNext finds the
        // same row again.
        for (; m_pos < m_rows.size(); ++m_pos)
            if (m_rows.at(m_pos).at(col).compare(value, Qt::CaseInsensitive) == 0)
                return true;
    }
    // No match, or an unknown field, leaves the cursor past the end, so bEOF holds.
    m_pos = m_rows.size();
    return false;
}

bool HelpRecordset::Find(const QString& criterion)
{
    const qsizetype eq = criterion.indexOf(QLatin1Char('='));
    if (eq < 0) {
        m_pos = m_rows.size();
        return false;
    }
    const QString field = criterion.left(eq).trimmed();
    QString value = criterion.mid(eq + 1).trimmed();
    // "Topic = 'It''s'" gives the field "Topic" and the value "It's". An unquoted value is
    // compared as it stands after trimming.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return FindForward(field, value);
}

void HelpRecordset::sortBy(const QString& field, bool descending)
{
    const int col = fieldIndex(field);
    if (col < 0)
        return;
    std::stable_sort(m_rows.begin(), m_rows.end(), [col, descending](const QStringList& a, const QStringList& b) {
        const int c = a.at(col).compare(b.at(col), Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    // The cursor goes back to the first row of the new order.
    m_pos = 0;
}
