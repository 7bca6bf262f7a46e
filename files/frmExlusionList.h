#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QPushButton;

// The modal "Scan File Exclusion List": the host menu files the scans leave out
// ([SCAN] ScanExclusionList), with Add (a typed name, or one picked with "..."), Remove
// and Close. Every change is written at once; there is no OK or Cancel. Esc and F8 close
// it. Callers make one and run it with modPrompt::showModal.
class frmExlusionList : public QDialog
{
    Q_OBJECT
public:
    explicit frmExlusionList(QWidget* parent = nullptr);
    ~frmExlusionList() override;

    QListWidget* lbFiles;
    QPushButton* cmdAddFile;
    QLineEdit* txtAddFile;
    QPushButton* cmdGetExternalBmp;
    QPushButton* cmdRemoveFile;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    // Esc and F8 unload the form, wherever the focus is.
    bool Form_KeyDown(const QKeyEvent& event);
    void LoadExclusionList();
    void ShowExternalFileDlg(const QString& sStartDir);
    void cmdAddFile_Click();
    void cmdRemoveFile_Click();
    void ResetIniExclusionList();
    // Adds the name at its sorted place; its row.
    int addSorted(const QString& name);

    QString m_browseFolder;  // where the browse dialog opened last
};
