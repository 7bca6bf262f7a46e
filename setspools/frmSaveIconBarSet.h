#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class DialogStrip;
class QBoxLayout;
class DirFrame;
class SetWriterHost;
class AppStrip;

// The save-set dialog, as small as the set writer needs it: a directory frame for the
// target and the writer. The writer keeps the base menu's header lines at the top and its
// menu lines at the bottom, with the bars' button lines between them.
//
// A save never leaves a torn file: the old target is copied to the backup folder first (a
// failed copy stops the save), then the whole new file is built in memory and replaces the
// target in one atomic step. The header and menu lines still pass through the two work
// files name_TOP and name_BOT in the work folder.
class frmSaveIconBarSet : public QDialog
{
    Q_OBJECT
public:
    explicit frmSaveIconBarSet(SetWriterHost& host, QWidget* parent = nullptr);
    ~frmSaveIconBarSet() override;

    // The application slot the save is for; the written file becomes its current set.
    int giSaveIconBarSet = 52;
    DirFrame* oDir;
    DialogStrip* m_setStrip = nullptr;

    // The strip of the target sets (frmSaveIconBarSetStrip.cpp): its buttons copied from the
    // main window's set strip, its layout and paging, and choosing one.
    void SetupValidApps();
    void SetupAppSets();
    void NextSetClick(int Index);
    void UnClickAllOptSet(int Index);
    void optIconBarSet_MouseDown(int Index, Qt::MouseButton Button);
    const AppStrip* setStrip() const;

    // Saves to the file named in the directory frame (the mask's extension added to a name
    // without one).
    bool bSaveToFile();
    // Saves the bars to sMnuFullPath (sMnuFile: its file name). bQuiet asks nothing and,
    // unless bSwapPullDownOnly, shows no chooser; bSwapPullDownOnly takes the base menu from
    // the chooser also for an existing target.
    bool bWriteToFile(const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet, bool bSwapPullDownOnly);
    // Splits the base menu sPath into the two work files of the target sMnuFile.
    bool bSaveFileTopAndBottom(const QString& sPath, const QString& sMnuFile);
    // Starts the new content of sPath with the header lines of the work file.
    bool bWriteFileTop(const QString& sPath, const QString& sMnuFile);
    // Ends the new content of sPath with the menu lines of the work file.
    bool bWriteFileBottom(const QString& sPath, const QString& sMnuFile);
    // The file picked as custom base menu, or "CANCEL".
    QString sGetCustomIconBarFile();

private:
    QString workFolder() const;
    void buildSetStrip(QBoxLayout& layout);

    SetWriterHost& m_host;
    // The new file while it is being built.
    QByteArray m_content;
};
