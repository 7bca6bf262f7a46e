#pragma once

#include "files/DirFrame.h"
#include "files/frmDir.h"

#include <QPushButton>
#include <QTest>

namespace qvtest {

// Answers the folder picker as a user does: goes to the folder of winPath, selects its file
// and presses OK; an empty path presses Cancel. False when the dialog is no picker.
inline bool answerPicker(QDialog& dialog, const QString& winPath)
{
    auto* picker = qobject_cast<frmDir*>(&dialog);
    if (!picker)
        return false;
    if (winPath.isEmpty()) {
        QTest::mouseClick(picker->cmdCancel, Qt::LeftButton);
        return true;
    }
    const qsizetype slash = winPath.lastIndexOf(u'\\');
    picker->SetDir(winPath.left(slash));
    picker->SelectFile(winPath.mid(slash + 1));
    QTest::mouseClick(picker->cmdOK, Qt::LeftButton);
    return true;
}

}  // namespace qvtest
