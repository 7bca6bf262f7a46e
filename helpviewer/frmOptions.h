#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// The viewer's Options: whether topic windows open centred, and the text window's colours,
// kept in Lexovia.ini. The colours are stored at once; the two check boxes when it closes.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    void InitData();
    void cmdBackColor_Click();
    void cmdForeColor_Click();

    void done(int result) override;

private:
    void chooseColor(const QString& title, const QString& key, qint32 def);

    QCheckBox* chkAlwaysCenter[2] = {nullptr, nullptr};
    QPushButton* cmdBackColor = nullptr;
    QPushButton* cmdForeColor = nullptr;
    QPushButton* cmdClose = nullptr;
};
