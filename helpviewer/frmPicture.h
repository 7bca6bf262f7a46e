#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The picture topic window: a "PIC" topic's picture file under the topic's caption, the
// window fitted to the picture with its four buttons in one row, two rows or one centred
// column. One for the whole run; closing it ends the viewer.
class frmPicture : public QWidget
{
    Q_OBJECT
public:
    explicit frmPicture(QWidget* parent = nullptr);

    QString ms_HelpContentKey;
    bool m_bErr = false;
    QString Tag;

    // True when the key was found in the content table. A key not found, an unreadable
    // table or a missing picture file show "Missing.Bmp" and log the reason.
    bool bLoadFromPicture();
    void ResizeForm();
    void MoveControlsForNarrowForm();
    void MoveControlsForVeryNarrowForm();

    void cmdAllTopics_Click();
    void cmdRelatedTopics_Click();
    void cmdBack_Click();

    QLabel* picture() const { return picContainer; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void backToList(int which);
    bool Form_KeyDown(int keyCode, int shift);
    QPushButton* button(const char* name, const QString& caption, const QString& tip, double width);

    QLabel* picContainer = nullptr;
    QPushButton* cmdAllTopics = nullptr;
    QPushButton* cmdRelatedTopics = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdClose = nullptr;
    int m_extraHeight = 0;
    bool m_bLoading = false;
};
