#pragma once

#include <QDialog>
#include <QString>

class DirFrame;
class PoolsWindow;
class QFrame;
class QPushButton;

// The save-pool dialog "Save Custom Icon Pool": a file in the custom pool folder, named
// like the custom pool's file, with the extension "pool".
class frmSaveIconPool : public QDialog
{
    Q_OBJECT
public:
    explicit frmSaveIconPool(PoolsWindow& window, QWidget* parent = nullptr);
    ~frmSaveIconPool() override;

    QFrame* fraFindDir;
    DirFrame* oDir;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    // Saves to the file named in the path box, in the folder the file list shows, with the
    // mask's extension; "Please choose a file" while the box names none.
    bool bSaveToFile();
    // The pool writer (poolwriter::bWriteToFile).
    bool bWriteToFile(const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet);

private:
    void Form_Load();
    void SetFrmDirPathEtc();
    void cmdOK_Click();

    PoolsWindow& m_window;
};
