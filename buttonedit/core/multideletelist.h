#pragma once

#include <QList>
#include <QString>

// The multi-delete list without its window: the sorted rows the user collected, the row
// selected, the item last offered, the order in which Commit removes the rows, and the
// backup file the removed items go to.
//
// A row of icon-bar mode reads "102-SELECT": the bar (first character), the 0-based place
// on it (the next two) and the key; its data is the bar. A row of pool mode reads
// "0012-TREE": the picture's index and key; its data is the index.
namespace multidelete {

struct Row {
    QString text;
    qint32 data = 0;
};

class List
{
public:
    explicit List(bool fromPool = false) : m_fromPool(fromPool) { }

    bool fromPool() const { return m_fromPool; }
    const QList<Row>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // The selected row, -1 when none.
    int selected() const { return m_selected; }
    void select(int row) { m_selected = row >= 0 && row < count() ? row : -1; }

    // The item last offered: pool mode its index; icon-bar mode its bar and 1-based place.
    qint32 lastIdx() const { return m_lastIdx; }
    qint32 lastBar() const { return m_lastBar; }

    // AddToList: a row equal to the item in any letter case is selected; any other item is
    // inserted at its sorted place (letter case ignored, after equal rows) and selected.
    void offer(const QString& item, qint32 data);
    // Remove From List: the selected row goes; the row now at its place (the last row when
    // it was the last) is selected.
    void removeSelected();
    void clear();
    // Takes the row out (Commit, one row at a time).
    void removeRow(int row);

    // The row Commit removes next: icon-bar mode the last row (the rows are sorted by bar
    // and place, so no listed place moves); pool mode the row with the highest index.
    int nextToCommit() const;

private:
    bool m_fromPool;
    QList<Row> m_rows;
    int m_selected = -1;
    qint32 m_lastIdx = 1;
    qint32 m_lastBar = 0;
};

// The bar and 1-based place a row of icon-bar mode stands for ("102-SELECT": bar 1, place 3).
struct BarPlace {
    int bar = -1;
    int place = 0;
};
BarPlace barPlaceOf(const QString& row);

// The backup file's name for the file the current set or pool button stands for (its
// tooltip): "DeleteFromSet fcw32.pool" for "C:\CC2\fcw32.mnu", "DeleteFromPool <name>.pool"
// in pool mode.
QString backupFileName(bool fromPool, const QString& buttonFile);

// The backup folder: the program folder, "\" and [MAIN] BackupDir (the program folder
// itself when that is empty).
QString backupFolder(const QString& programFolder, const QString& backupDir);

// The backup line of a removed item from its tag: "_" + BMPPATH + ":[" + TIP + "]" + CMD +
// ";"; empty for a separator (KEY "SEPARATOR" in any case), which leaves no line.
QString backupLine(const QString& tag);

}  // namespace multidelete
