#pragma once

#include "platform/vberror.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class DirListBox;
class DriveListBox;
class FileListBox;
class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace files {
// Grows a placed widget of the picker to the height its text needs, about the same middle.
// A height in twips chosen for the host's fonts cuts off the foot of the letters in a
// taller font.
void fitTextHeight(QWidget* widget);
}  // namespace files

// The folder and file picker control: a drive list, a folder list and a file list with a
// file mask, an optional path box for a typed file name, and buttons that jump to the host
// folder and the default set and pool folders. Owners drive it through the public members
// below; it also holds the program's one guarded file delete.
//
// Setting a drive, a folder, a list index or a pattern runs the matching handler before the
// setter returns, so a drive change moves the folder list, which moves the file list.
class DirFrame : public QWidget
{
    Q_OBJECT
public:
    explicit DirFrame(QWidget* parent = nullptr);
    ~DirFrame() override;

    // Its controls stand where its design puts them, so a layout that holds it gives it
    // the whole design size and no less.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The drive last shown successfully (lower case), put back when a drive cannot be read.
    QString msOldDrive;
    // The owner's OK button; kept, never used.
    QPointer<QAbstractButton> mbtnParentOK;
    // True while a go-to button works; SetTxtPath then leaves the path box alone.
    bool mbGotoCC2 = false;
    bool mbGotoDefault = false;
    // Whether a double-click on a file raises DoubleClick.
    bool mbDblClick = true;

    int FileListCount() const;
    QString PathText() const;
    void SetPathText(const QString& sFile);
    // The file list's folder: lower case from the first folder change on.
    QString FilePath() const;
    // The file list's folder as the folder list shows it, the case of its letters kept: for
    // naming it to the user.
    QString FolderPath() const;
    // The selected file's name, "" when none.
    QString FileName() const;
    QString FileMask() const;
    void LockPathText(bool bLock);
    void EnableFileMask(bool bEnabled);
    void SetParentOkButton(QAbstractButton* btnOK);
    void SetFraDirVisible(bool bVisible);
    void EnableGotoDirBtns(bool bVal);
    // The path box becomes visible and editable, for a typed file name.
    void SetCustom();
    // Error 380 for a pattern no file name can match; the file list keeps its pattern.
    plat::Status SetMask(const QString& sMask);
    // A drive that cannot be shown falls back to the first mapped drive's root.
    void SetDrive(const QString& sDrive);
    // A folder that is not there is logged and falls back to the first mapped drive's root.
    void SetDir(const QString& sPath);
    void DisableControls();
    void EnableControls();
    // Selects the file of that name (any letter case), else the first file.
    void SelectFile(const QString& sFile);
    void SetTxtPath(bool bSelected = false);
    // Deletes the file after asking; refuses the host menu files of the registered host
    // applications and the program's generated picture lists, in any spelling.
    bool bDeleteFile(const QString& sFilePath);

signals:
    void DoubleClick();

private:
    void lbDrive_Change();
    void lbDir_Change();
    void lbDir_Click();
    void txtFileMask_Change();
    void lbFileName_Click();
    void lbFileName_DblClick();
    void lbFileName_KeyDown(int keyCode, int shift);
    void cmdGotoCC2_Click();
    void cmdGotoDefaultSets_Click();
    void cmdGotoDefaultPools_Click();

    // The shared steps of the go-to buttons: show the target and select its first file
    // only when that file's name is what the path box holds.
    void gotoFolder(const QString& target, const QString& location, bool withPathInput);
    void setGrey(bool grey);

    QFrame* fraDir;
    DriveListBox* lbDrive;
    DirListBox* lbDir;
    QLabel* lblFileMask;
    QLineEdit* txtFileMask;
    FileListBox* lbFileName;
    QLineEdit* txtPath;
    QPushButton* cmdGotoCC2;
    QPushButton* cmdGotoDefaultSets;
    QPushButton* cmdGotoDefaultPools;
    bool m_restoringDrive = false;
};
