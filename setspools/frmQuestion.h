#pragma once

#include "iconviews/questiondialog.h"

class QLabel;
class QRadioButton;

// The set load mode question: clear the bars for the new set, or load the new set at the
// top or the bottom of the one shown. The caller shows it modally and reads mbCancel (True
// until OK) and miReturn (0 clear, 1 top, 2 bottom).
class frmQuestion : public QuestionDialog
{
    Q_OBJECT
public:
    explicit frmQuestion(QWidget* parent = nullptr);

    qint16 miReturn = 0;

    QRadioButton* optQuestion[3] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Form_Load();
    void cmdOK_Click();
};
