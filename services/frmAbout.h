#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The About box: the program's name, version and copyright from its version information,
// two pictures, links to the makers' and the host publisher's pages, and the buttons
// Thanks, Commands, Legal and Close. The same form is the splash window at start-up, with
// the four buttons hidden, its border removed and the form disabled.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The legal notice the Legal button shows.
    static QString LegalNotice();

    // What the Commands button shows: the running program's list of keys and mouse actions,
    // which its start-up installs (the About box serves more than one program). Without
    // one the button shows nothing.
    static void setCommandsList(std::function<void()> show);

    QLabel* txtTitle = nullptr;
    QLabel* txtVersion = nullptr;
    QLabel* txtCopyright = nullptr;
    QLabel* txtWebsiteZRT = nullptr;
    QLabel* txtEmailCaption = nullptr;
    QLabel* txtEmailZRT = nullptr;
    QWidget* picAbout = nullptr;
    QWidget* picMap = nullptr;
    QLabel* txtTagline = nullptr;
    QPushButton* cmdAcknowledgements = nullptr;
    QPushButton* cmdCommands = nullptr;
    QLabel* txtWebsitePF = nullptr;
    QPushButton* cmdLegal = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    bool Form_KeyDown(int KeyCode, int Shift);
    void cmdAcknowledgements_Click();
    void cmdCommands_Click();
    void cmdLegal_Click();
    void txtWebsiteZRT_Click();
    void txtEmailZRT_Click();
    void txtWebsitePF_Click();
};
