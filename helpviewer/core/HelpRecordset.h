#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One table read whole, as the viewer's readers use a recordset: named fields, every value
// as text (a null reads as the empty text), a cursor that moves forward, and a forward
// search on one field.
class HelpRecordset
{
public:
    HelpRecordset() = default;
    explicit HelpRecordset(QStringList fieldNames) : m_fields(std::move(fieldNames)) { }

    const QStringList& fieldNames() const { return m_fields; }
    // The column of a field, found without regard to case; -1 when there is none.
    int fieldIndex(const QString& name) const;

    void appendRow(QStringList values);
    const QList<QStringList>& rows() const { return m_rows; }

    // The real number of rows.
    int RecordCount() const { return int(m_rows.size()); }
    bool bEOF() const { return m_pos >= m_rows.size(); }
    bool bBOF() const { return m_rows.isEmpty() || m_pos < 0; }
    void MoveFirst() { m_pos = 0; }
    // Moves to the next row unless the cursor is past the last one.
    void MoveNext();
    // The current row's value of a field; empty past the end or for a field not there.
    QString Fields(const QString& name) const;

    // Searches forward from the current row, skipping none, for the first row whose field
    // equals the value (without regard to case, as the recordset's search compares
    // text); the cursor stays on it, or goes past the end when there is none.
    bool FindForward(const QString& field, const QString& value);
    // A search criterion "Field = 'value'" ("''" stands for a quote in the value).
    bool Find(const QString& criterion);

    // Orders the rows by one field: stable, without regard to case, empty values first.
    void sortBy(const QString& field, bool descending = false);

private:
    QStringList m_fields;
    QList<QStringList> m_rows;
    qsizetype m_pos = 0;
};
