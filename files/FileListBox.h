#pragma once

#include "files/typedsearch.h"

#include "platform/vberror.h"

#include <QListWidget>

// The file list: the files of one folder that match the pattern (several patterns joined
// by ";"), hidden and system files included, in name order.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Path() const { return m_path; }
    // Lists the folder; error 76 when it is not there (the list stays as it was).
    plat::Status setPath(const QString& path);
    QString Pattern() const { return m_pattern; }
    // Error 380 (invalid property value) for a pattern holding a character no file name
    // can hold; the list keeps its pattern.
    plat::Status setPattern(const QString& pattern);
    // Lists the folder again; what cannot be read leaves the list empty.
    void Refresh();

    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    // Selects the row (raising Click); -1 clears the selection.
    void setListIndex(int row);
    QString List(int row) const;
    bool Selected(int row) const;
    // The selected file's name, "" when none.
    QString FileName() const;

    // Typing chooses the next file whose name starts with the letters typed, as list
    // boxes do.
    void keyboardSearch(const QString& search) override;

signals:
    void Click();
    void DblClick();
    // The host's key code and shift state of a key pressed in the list.
    void KeyDown(int keyCode, int shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    plat::Status fill(const QString& path, const QStringList& patterns);

    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
    QStringList m_patterns{QStringLiteral("*.*")};
    TypedSearch m_search;
};
