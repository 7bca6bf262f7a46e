#pragma once

#include "iconviews/questiondialog.h"

#include <QImage>

class QLabel;
class QLineEdit;
namespace dialogparts {
class PictureBox;
}

// "Copy Icon Button Text": a text-only drop would copy the source's tooltip and command
// into the target; shows old and new with their pictures and asks Yes or No.
class frmReplaceIconText : public QuestionDialog
{
    Q_OBJECT
public:
    explicit frmReplaceIconText(QWidget* parent = nullptr);

    void setOldCmd(const QString& s);
    void setNewCmd(const QString& s);
    void setOldTip(const QString& s);
    void setNewTip(const QString& s);
    void setOldPic(const QImage& pic);
    void setNewPic(const QImage& pic);

    QLabel* Text1[5] = {};
    dialogparts::PictureBox* picOld[2] = {};
    dialogparts::PictureBox* picNew[2] = {};
    QLineEdit* txtOldTip = nullptr;
    QLineEdit* txtNewTip = nullptr;
    QLineEdit* txtOldCmd = nullptr;
    QLineEdit* txtNewCmd = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
};
