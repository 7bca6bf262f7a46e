#pragma once

#include "files/typedsearch.h"

#include "platform/vberror.h"

#include <QHash>
#include <QListWidget>

// The folder list: the folders from the drive root down to the shown folder, then the
// shown folder's sub folders. Setting the path lists it at once and raises Change before
// the setter returns; a click on an entry raises Click.
class DirListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    // The shown folder: drive letter in upper case, no trailing "\" except at a root.
    QString Path() const { return m_path; }
    // A drive alone ("c:") shows the folder this list last showed on that drive, else its
    // root. Error 68 for a drive that is not mapped or cannot be read, 76 for a folder
    // that is not there, the listing's error for one that cannot be read; the list then
    // stays as it was.
    plat::Status setPath(const QString& path);

    // The row of the chosen entry (-1 for none) and the folder of a row.
    int ListIndex() const { return currentRow(); }
    QString List(int row) const;
    // Lists the shown folder again.
    void Refresh();

    // Typing chooses the next folder whose name starts with the letters typed, as list
    // boxes do; the indentation of the entries does not count.
    void keyboardSearch(const QString& search) override;

signals:
    void Change();
    void Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    plat::Status fill(const QString& path);

    QString m_path;
    QHash<QChar, QString> m_lastOnDrive;
    TypedSearch m_search;
};
