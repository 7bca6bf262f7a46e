/*
 * Keeps the mapped drive letters as lower-case "x:" entries in a combo and turns index changes
 * into Change. setDrive matches on the first character alone, so "C:\Data" selects "c:".
 */
#include "files/DriveListBox.h"

#include "platform/winpath.h"

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    Refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index -1 that clearing produces raises no Change.
        if (index >= 0)
            emit Change();
    });
}

QString DriveListBox::Drive() const { return currentText(); }

plat::Status DriveListBox::setDrive(const QString& drive)
{
    const QString t = drive.trimmed();
    if (t.isEmpty())
        return plat::VbError(plat::vbErrDeviceUnavailable);
    const int index = findText(QString(t.at(0).toLower()) + QLatin1Char(':'));
    if (index < 0)
        return plat::VbError(plat::vbErrDeviceUnavailable);
    setCurrentIndex(index);
    return {};
}

void DriveListBox::Refresh()
{
    const QString shown = currentText();
    // Refresh runs with signals blocked, so listing the drives again raises no Change, even when
    // it falls back to the first entry.
    const QSignalBlocker quiet(this);
    clear();
    const QList<plat::Drive> drives = plat::mappedDrives();
    for (const plat::Drive& d : drives)
        addItem(QString(d.letter.toLower()) + QLatin1Char(':'));
    const int index = findText(shown);
    setCurrentIndex(index >= 0 ? index : (count() > 0 ? 0 : -1));
}
