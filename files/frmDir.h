#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class DirFrame;
class QCheckBox;
class QPushButton;

// The modal folder picker: a picker control with OK, Cancel, a help button and an
// optional "Don't show this again" box. It hands its result back in gsDirResult and
// gsDirFile (filesglobals.h). With the Tag "DELETE" its OK deletes the selected file
// instead, through the picker's guarded delete.
//
// Callers make a fresh dialog, set it up through the members below (and oDir's own),
// run it with modPrompt::showModal, then read the two globals.
class frmDir : public QDialog
{
    Q_OBJECT
public:
    explicit frmDir(QWidget* parent = nullptr);
    ~frmDir() override;

    DirFrame* oDir;
    QPushButton* cmdOK;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCancel;
    QCheckBox* chkDontShowDirForm;

    // "DELETE" (exactly) selects delete mode; any other text is normal mode.
    QString Tag() const { return m_tag; }
    void setTag(const QString& tag);
    bool exitOnDblClickFile() const { return mbExitOnDblClickFile; }

    // Kept for the callers; a double-click on a file always acts as OK.
    void SetExitOnDblClickFile(bool bVal);
    void SetCustom();
    void SetMask(const QString& sMask);
    void SetDrive(const QString& sDrive);
    void SetDir(const QString& sPath);
    void DisableGotoDirBtns();
    void SelectFile(const QString& sFile);

    // What of the choice the caller writes into a file (the settings, a menu or pool file).
    // OK refuses a choice whose path those files cannot hold, with one box, and the dialog
    // stays open as it is; a choice that is only read is never refused.
    enum class Kept { Nothing, Folder, FolderAndFile };
    void SetKept(Kept kept) { m_kept = kept; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool deleteMode() const;
    // The help button's tooltip names the help of the dialog's use.
    void showHelpName();
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void chkDontShowDirForm_Click();

    // Whether the folder and file chosen can be kept as the caller keeps them.
    bool bChoiceHeld() const;

    QString m_tag;
    bool mbExitOnDblClickFile = true;
    Kept m_kept = Kept::Nothing;
};
