#pragma once

#include "platform/vberror.h"

#include <QComboBox>

// The drive list: the drives the path layer maps, shown as "c:", "z:".
class DriveListBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    // The shown drive's text, "c:".
    QString Drive() const;
    // Takes the first character of the text as the drive letter; error 68 (device
    // unavailable) when the path layer maps no such drive. Change follows when the shown
    // drive moves.
    plat::Status setDrive(const QString& drive);
    // Lists the mapped drives again, keeping the shown one where it is still there.
    void Refresh();

signals:
    void Change();
};
