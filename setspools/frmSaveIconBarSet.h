#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class DialogStrip;
class QBoxLayout;
class DirFrame;
class QFrame;
class QGroupBox;
class QPushButton;
class SetWriterHost;
class AppStrip;

// The save-set dialog "Save Icon Bar Set": the target is an application (its own menu file
// in the host folder, the picker locked to it) or a custom file in any folder (slot 52),
// chosen with the dialog's strip of application buttons. It also holds the set writer,
// which the quiet save uses without showing it. The writer keeps the base menu's header lines at the top and its
// menu lines at the bottom, with the bars' button lines between them.
//
// A save never leaves a torn file and never spends the backup for nothing: the whole new
// file is built in memory and written to a work copy; only then is the old target copied
// to the backup folder (a failed copy stops the save) and replaced in one atomic step. The header and menu lines still pass through the two work
// files name_TOP and name_BOT in the work folder.
class frmSaveIconBarSet : public QDialog
{
    Q_OBJECT
public:
    explicit frmSaveIconBarSet(SetWriterHost& host, QWidget* parent = nullptr);
    ~frmSaveIconBarSet() override;

    // The application slot the save is for; the written file becomes its current set.
    int giSaveIconBarSet = 52;
    QFrame* fraFindDir;
    DirFrame* oDir;
    // The strip frame "fraSelectToolbarSet" with its buttons.
    DialogStrip* m_setStrip = nullptr;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

    // Chooses the target: the slot, the picker unlocked for a custom file (51, 52) or locked
    // to the application's menu file, and the picker showing it.
    void optIconBarSet_Click(int Index);
    // The picker on the target's folder and file.
    void SetoDirPathEtc(int Index);

    // The strip of the target sets (frmSaveIconBarSetStrip.cpp): its buttons copied from the
    // main window's set strip, its layout and paging, and choosing one.
    void SetupValidApps();
    void SetupAppSets();
    void NextSetClick(int Index);
    void UnClickAllOptSet(int Index);
    // A press on the dialog's application button Index (a right press does nothing).
    void optIconBarSet_MouseDown(int Index, Qt::MouseButton Button);
    const AppStrip* setStrip() const;

    // Saves to the file named in the directory frame (the mask's extension added to a name
    // without one).
    bool bSaveToFile();
    // Saves the bars to sMnuFullPath (sMnuFile: its file name). A target other than the file
    // the bars' set came from is asked about first. bQuiet asks nothing about the set's own
    // file (nor about creating another) and, unless bSwapPullDownOnly, shows no chooser;
    // bSwapPullDownOnly takes the base menu from the chooser also for an existing target.
    bool bWriteToFile(const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet, bool bSwapPullDownOnly);
    // Splits the base menu sPath into the two work files of the target sMnuFile.
    bool bSaveFileTopAndBottom(const QString& sPath, const QString& sMnuFile);
    // Starts the new content of sPath with the header lines of the work file.
    bool bWriteFileTop(const QString& sPath, const QString& sMnuFile);
    // Ends the new content of sPath with the menu lines of the work file.
    bool bWriteFileBottom(const QString& sPath, const QString& sMnuFile);
    // The file picked as custom base menu, or "CANCEL".
    QString sGetCustomIconBarFile();

protected:
    // Esc is Cancel.
    void reject() override;

private:
    void Form_Load();
    void LoadoDir();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    QString workFolder() const;
    void buildSetStrip(QBoxLayout& layout);

    SetWriterHost& m_host;
    // The new file while it is being built, and the file it is for.
    QByteArray m_content;
    QString m_saving;
};
