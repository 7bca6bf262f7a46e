#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

// What the dialog asks of the main window after each change of the registry: rebuild the
// application slots and strips and lay the window out again (SetupValidApps, ResizeForm),
// and press the current pool and set buttons again without reloading anything.
struct AddAppHost {
    std::function<void()> SetupValidApps;
    std::function<void()> pressCurrentButtons;
};

// "Add Application": the editor of the application registry ([APPS] IconPool<name>). Lists
// the registered applications and the host menu files not registered yet, proposes a name
// and a picture for a new one, adds, replaces or removes an entry. A name is 1 to 3
// letters A-Z or digits; no application is added beyond the registry's 51.
class frmAddApp : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddApp(AddAppHost host, QWidget* parent = nullptr);

    QGroupBox* fraKnownApplications = nullptr;
    QListWidget* lbKnownMnuFiles = nullptr;
    QLabel* picAppKnown = nullptr;
    QPushButton* cmdRemove = nullptr;
    QGroupBox* fraNewApplication = nullptr;
    QListWidget* lbUnknownMnuFiles = nullptr;
    QLineEdit* txtAppName = nullptr;
    QLabel* picApp = nullptr;
    QGroupBox* fraIcon = nullptr;
    QLineEdit* txtIconName = nullptr;
    QListWidget* lbIconName = nullptr;
    QPushButton* cmdGetExternalBmp = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QMenu* mnuRightClickExternalBmpMenu = nullptr;
    QAction* popmnuExternalBmpGotoCC2 = nullptr;
    QAction* popmnuExternalBmpGotoQVN = nullptr;
    QAction* popmnuExternalBmpExit = nullptr;

    void lbKnownMnuFiles_Click();
    void lbUnknownMnuFiles_Click();
    void lbIconName_Click();
    void txtAppName_Change();
    bool bVerifyData();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void ShowExternalBmpDlg(const QString& sStartDir);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void LoadKnownApps();
    void LoadIconNames();
    void ResetUI();
    // Selects a row as a click would, running the list's Click handler.
    void select(QListWidget* list, int row);
    void showPicture(QLabel* box, const QImage& picture);
    // Whether the menu file of a row of lbUnknownMnuFiles can be an application's entry as
    // its name is; else its one box has said why.
    bool menuFileTakenOrRefused(int row);

    AddAppHost m_host;
    QString msLastBmpDir;
    // The lists' Click handlers run from code as well; Qt's own selection signal must not
    // run them a second time.
    bool m_selecting = false;
};
