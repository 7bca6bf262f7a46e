#pragma once

#include "iconviews/questiondialog.h"

#include <QImage>

class QLabel;
class QLineEdit;
namespace dialogparts {
class PictureBox;
}

// "Copy Icon Button Picture": a picture-only drop would replace the target's picture;
// shows the old and new picture names and pictures and asks Yes or No.
class frmReplaceIconPic : public QuestionDialog
{
    Q_OBJECT
public:
    explicit frmReplaceIconPic(QWidget* parent = nullptr);

    void setOldPicTxt(const QString& s);
    void setNewPicTxt(const QString& s);
    void setOldPic(const QImage& pic);
    void setNewPic(const QImage& pic);

    QLabel* Text1[4] = {};
    dialogparts::PictureBox* picOld = nullptr;
    dialogparts::PictureBox* picNew = nullptr;
    QLineEdit* txtOldPic = nullptr;
    QLineEdit* txtNewPic = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
};
