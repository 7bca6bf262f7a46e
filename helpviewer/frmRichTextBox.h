#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The text topic window: a "TXT" topic's rich text from the help database or an "RTF"
// topic's file, under a header with the topic's title, with a find bar and the buttons back
// to the topic list. One for the whole run; closing it ends the viewer. Its design caption
// is "Quorvane Help Text".
class frmRichTextBox : public QWidget
{
    Q_OBJECT
public:
    explicit frmRichTextBox(QWidget* parent = nullptr);

    QString ms_HelpContentKey;
    bool m_bErr = false;
    QString m_sFullPathToFile;
    // The shown topic's related list, for the list's related view.
    QString Tag;

    void SetHeaderText(const QString& sHeader);
    // True when the content table was read (also when the key was missing).
    bool bLoadFromDB();
    // As bLoadFromDB; a file that fails to load gives False.
    bool bLoadFromRtf();
    void SetForeColor();
    void SetDimensions();

    void cmdFind_Click();
    void chkFromTop_Click();
    void cmdAllTopics_Click();
    void cmdRelatedTopics_Click();
    void cmdBack_Click();
    void cmdOptions_Click();
    void rtbText_SelChange();

    QTextEdit* text() const { return rtbText; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A window manager activates a window it shows; the colours follow at once either way.
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_LoadComboBoxes();
    void Form_Activate();
    bool bOpenContent(const QString& sReader);
    void backToList(int which);
    QPushButton* button(const char* name, const QString& caption, const QString& tip, double width);

    QLineEdit* txtHeader = nullptr;
    QFrame* pnlRTB = nullptr;
    QFrame* pnlToolbar = nullptr;
    QPushButton* chkFromTop = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QTextEdit* rtbText = nullptr;
    QComboBox* cmbFontName = nullptr;
    QComboBox* cmbFontSize = nullptr;
    QComboBox* cmbFontColor = nullptr;
    QPushButton* cmdAllTopics = nullptr;
    QPushButton* cmdRelatedTopics = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdClose = nullptr;
    bool m_bLoading = false;
};
