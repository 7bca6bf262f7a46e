/*
 * Keeps the multi-delete rows sorted without regard to letter case, with one selected row, and
 * records the item last offered. offer finds or inserts the item and selects it, the removal calls
 * keep the selection inside the list, and nextToCommit picks the row Commit takes out next. Free
 * helpers decode a bar row and build the backup file's name, folder and lines.
 */
#include "buttonedit/core/multideletelist.h"

#include "services/core/ButtonTag.h"

namespace multidelete {

namespace {

// The list's sort: letter case ignored, code point order.
int compareRows(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

qint32 digits(const QString& s, qsizetype from, qsizetype n)
{
    bool ok = false;
    const int v = s.mid(from, n).toInt(&ok);
    // A place that is not a number reads as 0, so "1X2-A" stands for place 1.
    return ok ? v : 0;
}

}  // namespace

void List::offer(const QString& item, qint32 data)
{
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        if (compareRows(m_rows[i].text, item) == 0) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        found = count();
        for (int i = 0; i < count(); ++i) {
            // Only a row sorting strictly after the item stops the search, so an item lands after
            // any rows that compare equal.
            if (compareRows(item, m_rows[i].text) < 0) {
                found = i;
                break;
            }
        }
        m_rows.insert(found, Row{item, data});
    }
    m_selected = found;
    if (m_fromPool) {
        m_lastIdx = data;
    } else {
        const BarPlace p = barPlaceOf(item);
        // A row that does not start with a digit gives bar -1, which is stored as bar 0.
        m_lastBar = p.bar < 0 ? 0 : p.bar;
        m_lastIdx = p.place;
    }
}

void List::removeSelected()
{
    if (m_selected < 0 || m_selected >= count())
        return;
    m_rows.removeAt(m_selected);
    // Removing the last row selects the new last row; emptying the list leaves -1.
    if (m_selected >= count())
        m_selected = count() - 1;
}

void List::clear()
{
    m_rows.clear();
    m_selected = -1;
}

void List::removeRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_rows.removeAt(row);
    if (m_selected >= count())
        m_selected = count() - 1;
}

int List::nextToCommit() const
{
    if (m_rows.isEmpty())
        return -1;
    if (!m_fromPool)
        return count() - 1;
    int best = 0;
    for (int i = 1; i < count(); ++i) {
        // A strict comparison keeps the first of several rows with the same index.
        if (m_rows[i].data > m_rows[best].data)
            best = i;
    }
    return best;
}

BarPlace barPlaceOf(const QString& row)
{
    if (row.size() < 3 || !row[0].isDigit())
        return {};
    // "102-SELECT" gives bar 1 and place 02 + 1 = 3.
    return {row[0].digitValue(), digits(row, 1, 2) + 1};
}

QString backupFileName(bool fromPool, const QString& buttonFile)
{
    QString name = buttonFile;
    const qsizetype slash = name.lastIndexOf(QLatin1Char('\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    // The first dot ends the name, so "a.b.mnu" gives "a".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    return (fromPool ? QStringLiteral("DeleteFromPool ") : QStringLiteral("DeleteFromSet ")) + name
        + QStringLiteral(".pool");
}

QString backupFolder(const QString& programFolder, const QString& backupDir)
{
    if (backupDir.isEmpty())
        return programFolder;
    return programFolder + QLatin1Char('\\') + backupDir;
}

QString backupLine(const QString& tag)
{
    const ButtonTag t(tag);
    if (t.value(u"KEY").toUpper() == QLatin1String("SEPARATOR"))
        return QString();
    return QLatin1Char('_') + t.value(u"BMPPATH") + QStringLiteral(":[") + t.value(u"TIP") + QLatin1Char(']')
        + t.value(u"CMD") + QLatin1Char(';');
}

}  // namespace multidelete
