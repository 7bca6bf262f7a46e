#pragma once

#include "iconviews/questiondialog.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QRadioButton;
namespace dialogparts {
class PictureBox;
}

// A picture dropped on the pool has a key the pool already holds: shows the key and the
// existing picture and offers two ways to overwrite it, or Cancel.
class frmAddIcon : public QuestionDialog
{
    Q_OBJECT
public:
    explicit frmAddIcon(QWidget* parent = nullptr);

    // 0 from loading; after OK 0 (keep the command text) or 1 (new command text); -1
    // after Cancel.
    qint16 miReturn = 0;

    void setOldPic(const QImage& pic);
    void setIconName(const QString& s);

    dialogparts::PictureBox* picOld = nullptr;
    QLineEdit* txtIconName = nullptr;
    QLabel* Text1[2] = {};
    QRadioButton* optQuestion[2] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
};
