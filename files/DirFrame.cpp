/*
 * Builds the folder and file picker from a drive combo, a folder list, a file list, a mask box, a
 * hidden path box and three go-to buttons, all placed in twips inside one frame, and wires their
 * signals to private handlers. Control runs down a chain: a drive change sets the folder list's
 * path, whose Change sets the file list's path, and each handler ends in SetTxtPath, which copies
 * the selected file name into the path box. The mbGotoCC2 and mbGotoDefault flags are set only
 * around gotoFolder, so a jump leaves the path box as it was. Failures go through msgHandler,
 * either shown in a box or only logged.
 */
#include "files/DirFrame.h"

#include "files/DirListBox.h"
#include "files/DriveListBox.h"
#include "files/FileListBox.h"
#include "files/filesglobals.h"
#include "files/modMainFiles.h"
#include "services/filetextbox.h"
#include "services/twipsgeometry.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"
#include "services/modUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/vbkeys.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Base colour that setGrey gives the boxes while DisableControls has them off.
const QColor kGrey(0xE0, 0xE0, 0xE0);
// The control's design size in twips.
constexpr double kFrameWidth = 5715;
constexpr double kFrameHeight = 4800;

// An Arial font at a fractional point size: 9.75 for the frame, 8.25 for the mask box and 9 for
// the buttons.
QFont arial(qreal points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    return f;
}

// Reads a key from the named ini section with an empty default; the go-to buttons build their
// targets from it.
QString setting(const char* key, const char* section)
{
    return modIniUtil::sGetStringFromIni(QLatin1String(key), QString(), QLatin1String(section));
}

// The input text of a go-to report: the target, for the errors that concern a path.
QString pathInput(const plat::VbError& error, const QString& target)
{
    const int n = error.number();
    // For example, a path-not-found error with target "c:\sets" gives "Path = c:\sets", while a
    // device error gives "".
    return n == plat::vbErrPathFileAccess || n == plat::vbErrPathNotFound ? QStringLiteral("Path = ") + target
                                                                          : QString();
}

// Reports the first failure of one operation in a box and only logs the ones after it.
class OneBox
{
public:
    void report(const plat::VbError& error, const QString& location, const QString& input = QString())
    {
        // Each gotoFolder call makes its own OneBox, so a failed drive followed by a failed folder
        // shows one box and only logs the second.
        if (m_shown)
            msgHandler().ErrorHandlerLog(error, location, input);
        else
            msgHandler().ErrorHandler(error, location, input);
        m_shown = true;
    }

private:
    bool m_shown = false;
};

}  // namespace

void files::fitTextHeight(QWidget* widget)
{
    const int needed = widget->minimumSizeHint().height();
    const QRect r = widget->geometry();
    // The widget only grows, and the growth is split above and below: a 20 px box that needs 24
    // moves up 2 and becomes 24 tall; with an odd growth of 5, integer division puts 2 above and 3
    // below.
    if (needed > r.height())
        widget->setGeometry(r.x(), r.y() - (needed - r.height()) / 2, r.width(), needed);
}

DirFrame::DirFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DirFrame"));
    setFont(arial(9.75));
    // The size hint is the fixed design size, so the widget has its full size before any child is
    // placed.
    resize(sizeHint());

    fraDir = new QFrame(this);
    fraDir->setObjectName(QStringLiteral("fraDir"));
    fraDir->setFrameShape(QFrame::NoFrame);
    // The frame starts 15 twips left of and 90 twips above the widget's origin, and every child
    // below is placed in the frame's coordinates.
    services::placeTwips(fraDir, -15, -90, 5730, 4905);

    lbDrive = new DriveListBox(fraDir);
    lbDrive->setObjectName(QStringLiteral("lbDrive"));
    services::placeTwips(lbDrive, 75, 540, 2745, 360);

    lbDir = new DirListBox(fraDir);
    lbDir->setObjectName(QStringLiteral("lbDir"));
    services::placeTwips(lbDir, 75, 930, 2745, 3870);

    lblFileMask = new QLabel(QStringLiteral("File Mask:"), fraDir);
    lblFileMask->setObjectName(QStringLiteral("lblFileMask"));
    services::placeTwips(lblFileMask, 2880, 585, 975, 225);

    txtFileMask = new QLineEdit(QStringLiteral("*.*"), fraDir);
    txtFileMask->setObjectName(QStringLiteral("txtFileMask"));
    txtFileMask->setFont(arial(8.25));
    services::placeTwips(txtFileMask, 3810, 540, 1845, 330);

    lbFileName = new FileListBox(fraDir);
    lbFileName->setObjectName(QStringLiteral("lbFileName"));
    services::placeTwips(lbFileName, 2865, 900, 2790, 3930);

    txtPath = new QLineEdit(fraDir);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    // A name typed here is a file's name and is remembered in the settings.
    filetext::guard(*txtPath);
    services::placeTwips(txtPath, 75, 150, 3735, 360);
    // The path box stays hidden until SetCustom shows it.
    txtPath->hide();

    // This runs after placement because the twip heights may cut off text in the chosen fonts.
    for (QWidget* text : {static_cast<QWidget*>(lbDrive), static_cast<QWidget*>(lblFileMask),
             static_cast<QWidget*>(txtFileMask), static_cast<QWidget*>(txtPath)})
        files::fitTextHeight(text);

    // Every go-to button sits on the top row at 150 twips and is 360 twips high; CC2 passes no
    // tooltip.
    auto gotoButton = [this](const char* name, const char* text, const char* tip, int left, int width) {
        auto* b = new QPushButton(QLatin1String(text), fraDir);
        b->setObjectName(QLatin1String(name));
        b->setFont(arial(9));
        if (tip)
            b->setToolTip(QLatin1String(tip));
        services::placeTwips(b, left, 150, width, 360);
        return b;
    };
    cmdGotoCC2 = gotoButton("cmdGotoCC2", "CC2", nullptr, 3840, 585);
    cmdGotoDefaultSets = gotoButton("cmdGotoDefaultSets", "Sets", "Default Sets", 4440, 570);
    // It ends where the owners' frames end, not a pixel past them.
    cmdGotoDefaultPools = gotoButton("cmdGotoDefaultPools", "Pools", "Default Pools", 5025, 630);

    // Both lists start in the current folder as the system gives it.
    const QString current = plat::currentFolder();
    {
        // The blockers keep the lists' own signals quiet, so this setup raises no Change or Click.
        // The file list gets the folder as the system gives it and is not lower-cased, so FilePath
        // keeps that case until the first folder change.
        const QSignalBlocker a(lbDrive);
        const QSignalBlocker b(lbDir);
        lbDrive->setDrive(current);
        lbDir->setPath(current);
        lbFileName->setPath(current);
    }
    // The shared results gsDirResult and gsDirFile start empty each time a frame is built.
    gsDirResult.clear();
    gsDirFile.clear();

    // The handlers are connected only after the initial fill, so building the frame runs none of
    // them.
    connect(lbDrive, &DriveListBox::Change, this, &DirFrame::lbDrive_Change);
    connect(lbDir, &DirListBox::Change, this, &DirFrame::lbDir_Change);
    connect(lbDir, &DirListBox::Click, this, &DirFrame::lbDir_Click);
    connect(txtFileMask, &QLineEdit::textChanged, this, &DirFrame::txtFileMask_Change);
    connect(lbFileName, &FileListBox::Click, this, &DirFrame::lbFileName_Click);
    connect(lbFileName, &FileListBox::DblClick, this, &DirFrame::lbFileName_DblClick);
    connect(lbFileName, &FileListBox::KeyDown, this, &DirFrame::lbFileName_KeyDown);
    connect(cmdGotoCC2, &QPushButton::clicked, this, &DirFrame::cmdGotoCC2_Click);
    connect(cmdGotoDefaultSets, &QPushButton::clicked, this, &DirFrame::cmdGotoDefaultSets_Click);
    connect(cmdGotoDefaultPools, &QPushButton::clicked, this, &DirFrame::cmdGotoDefaultPools_Click);
}

DirFrame::~DirFrame() { mbtnParentOK = nullptr; }

// Converts the design size in twips to pixels.
QSize DirFrame::sizeHint() const { return QSize(services::pixelsX(kFrameWidth), services::pixelsY(kFrameHeight)); }

QSize DirFrame::minimumSizeHint() const { return sizeHint(); }

int DirFrame::FileListCount() const { return lbFileName->ListCount(); }
QString DirFrame::PathText() const { return txtPath->text(); }
void DirFrame::SetPathText(const QString& sFile) { txtPath->setText(sFile); }
QString DirFrame::FilePath() const { return lbFileName->Path(); }

QString DirFrame::FolderPath() const
{
    // When both lists name the same folder apart from letter case, the folder list's spelling is
    // returned: "C:\Data\Sets" against "c:\data\sets" gives "C:\Data\Sets". Otherwise the file
    // list's folder is returned.
    const QString shown = lbDir->Path();
    return shown.compare(FilePath(), Qt::CaseInsensitive) == 0 ? shown : FilePath();
}
QString DirFrame::FileName() const { return lbFileName->FileName(); }
QString DirFrame::FileMask() const { return txtFileMask->text(); }
void DirFrame::LockPathText(bool bLock) { txtPath->setReadOnly(bLock); }
void DirFrame::EnableFileMask(bool bEnabled) { txtFileMask->setEnabled(bEnabled); }
void DirFrame::SetParentOkButton(QAbstractButton* btnOK) { mbtnParentOK = btnOK; }

void DirFrame::SetFraDirVisible(bool bVisible)
{
    fraDir->setVisible(bVisible);
    // The frame is raised so that, once shown, it sits above its siblings.
    fraDir->raise();
}

void DirFrame::EnableGotoDirBtns(bool bVal)
{
    cmdGotoCC2->setEnabled(bVal);
    cmdGotoDefaultSets->setEnabled(bVal);
    cmdGotoDefaultPools->setEnabled(bVal);
}

void DirFrame::SetCustom()
{
    txtPath->setReadOnly(false);
    txtPath->setEnabled(true);
    txtPath->setVisible(true);
}

plat::Status DirFrame::SetMask(const QString& sMask)
{
    // Setting the text already fires textChanged, so txtFileMask_Change tries the pattern and
    // drops error 380 silently. The second call below returns that same status to the caller.
    txtFileMask->setText(sMask);
    return lbFileName->setPattern(txtFileMask->text());
}

void DirFrame::SetDrive(const QString& sDrive)
{
    // On success, setDrive moves the combo, and its Change runs lbDrive_Change before the call
    // returns. An empty or unknown drive gives error 68.
    const plat::Status s = lbDrive->setDrive(sDrive);
    if (!s) {
        if (s.error().number() == plat::vbErrDeviceUnavailable) {
            // The folder list is set to the root first, then the combo, whose Change moves the
            // folder list to that same root.
            const QString root = plat::firstDriveRoot();
            lbDir->setPath(root);
            lbDrive->setDrive(root);
        } else {
            msgHandler().ErrorHandler(s.error(), QStringLiteral("DirFrame.SetDrive"));
        }
    }
    // This runs after success and after the fallback, so the path box always follows the file
    // list's selection.
    SetTxtPath(true);
}

void DirFrame::SetDir(const QString& sPath)
{
    const plat::Status s = lbDir->setPath(sPath);
    // On success, lbDir_Change has already run SetTxtPath through Change, unless the folder was
    // the same apart from letter case.
    if (s)
        return;
    msgHandler().ErrorHandlerLog(s.error(), QStringLiteral("DirFrame.SetDir"), QStringLiteral("sPath = ") + sPath);
    // Only a folder that is not there falls back to the root; error 68 and listing errors leave
    // both lists as they were.
    if (s.error().number() == plat::vbErrPathNotFound) {
        const QString root = plat::firstDriveRoot();
        lbDir->setPath(root);
        lbDrive->setDrive(root);
    }
}

void DirFrame::setGrey(bool grey)
{
    const QList<QWidget*> boxes{lbDir, lbFileName, txtFileMask, lbDrive, txtPath};
    for (QWidget* w : boxes) {
        QPalette p = w->palette();
        // Going back to normal uses the application palette's base colour for that widget type,
        // not a colour stored earlier.
        p.setColor(QPalette::Base, grey ? kGrey : QApplication::palette(w).color(QPalette::Base));
        w->setPalette(p);
    }
}

void DirFrame::DisableControls()
{
    EnableGotoDirBtns(false);
    lbDir->setEnabled(false);
    lbFileName->setEnabled(false);
    txtFileMask->setEnabled(false);
    lbDrive->setEnabled(false);
    // The path box is made read-only here, not disabled. EnableControls enables it and leaves its
    // read-only state to LockPathText and SetCustom.
    txtPath->setReadOnly(true);
    setGrey(true);
}

void DirFrame::EnableControls()
{
    EnableGotoDirBtns(true);
    lbDir->setEnabled(true);
    lbFileName->setEnabled(true);
    txtFileMask->setEnabled(true);
    lbDrive->setEnabled(true);
    txtPath->setEnabled(true);
    setGrey(false);
}

void DirFrame::SelectFile(const QString& sFile)
{
    if (modUtil::bFindAndSetInFileBox(lbFileName, sFile, QString())) {
        // Selecting the file that is selected already raises no click: show it all the same.
        SetTxtPath(true);
        return;
    }
    // Going through setListIndex raises Click, so lbFileName_Click fills the path box from row 0.
    if (lbFileName->ListCount() > 0)
        lbFileName->setListIndex(0);
}

void DirFrame::SetTxtPath(bool bSelected)
{
    // During a go-to jump the path box keeps whatever it holds.
    if (mbGotoCC2 || mbGotoDefault)
        return;
    if (lbFileName->ListCount() == 0) {
        txtPath->clear();
        return;
    }
    // Without bSelected the text is FileName, which is "" when no row is selected, so the box is
    // cleared.
    if (!bSelected) {
        txtPath->setText(FileName());
        return;
    }
    const int i = lbFileName->ListIndex();
    // With bSelected the box changes only when a row is current and selected; otherwise a typed
    // name stays.
    if (i != -1 && lbFileName->Selected(i))
        txtPath->setText(lbFileName->List(i));
}

void DirFrame::lbDrive_Change()
{
    const QString drive = lbDrive->Drive();
    // A drive "d:" is passed lower-cased, and DirListBox turns a bare drive into the last folder
    // it showed there, else the root.
    const plat::Status s = lbDir->setPath(drive.toLower());
    if (!s) {
        if (s.error().number() == plat::vbErrDeviceUnavailable) {
            modPrompt::msgBox(
                QStringLiteral("Drive [") + drive + QStringLiteral("] may be empty"), modPrompt::vbInformation);
            // Show the drive that worked last; never loop when that one fails as well.
            if (!m_restoringDrive) {
                m_restoringDrive = true;
                lbDrive->setDrive(msOldDrive.isEmpty() ? lbDir->Path() : msOldDrive);
                m_restoringDrive = false;
            }
            return;
        }
        // After any other error the box is shown, and the drive is still recorded as the last one
        // shown.
        msgHandler().ErrorHandler(s.error(), QStringLiteral("DirFrame.lbDrive_Change"));
    }
    msOldDrive = drive.toLower();
    SetTxtPath(true);
}

void DirFrame::lbDir_Change()
{
    // The file list always gets the lower-cased folder here, which is why FilePath is lower case
    // from then on.
    const plat::Status s = lbFileName->setPath(lbDir->Path().toLower());
    if (!s)
        msgHandler().ErrorHandler(
            s.error(), QStringLiteral("DirFrame.lbDir_Change"), QStringLiteral("Path = ") + lbDir->Path());
    SetTxtPath(true);
}

void DirFrame::lbDir_Click()
{
    // The row holds a full folder path; with no current row List gives "", and the handler does
    // nothing.
    const QString target = lbDir->List(lbDir->ListIndex());
    if (target.isEmpty())
        return;
    // A folder that differs from the one shown raises Change, which refreshes the file list
    // through lbDir_Change.
    const plat::Status s = lbDir->setPath(target);
    if (!s) {
        msgHandler().ErrorHandler(
            s.error(), QStringLiteral("DirFrame.lbDir_Click"), QStringLiteral("Path = ") + target);
        // Listing the shown folder again redraws the rows after a target that could not be opened.
        lbDir->Refresh();
    }
    SetTxtPath(true);
}

void DirFrame::txtFileMask_Change()
{
    const plat::Status s = lbFileName->setPattern(txtFileMask->text());
    // A pattern no name can match is simply not taken while it is being typed.
    if (!s && s.error().number() != plat::vbErrInvalidPropertyValue)
        msgHandler().ErrorHandler(s.error(), QStringLiteral("DirFrame.txtFileMask_Change"));
}

void DirFrame::lbFileName_Click() { SetTxtPath(true); }

void DirFrame::lbFileName_DblClick()
{
    // Owners turn mbDblClick off to stop DoubleClick from being raised.
    if (mbDblClick)
        emit DoubleClick();
}

void DirFrame::lbFileName_KeyDown(int keyCode, int shift)
{
    Q_UNUSED(shift);
    // Shift is ignored, so Delete with any modifiers starts a delete.
    if (keyCode != vbkeys::vbKeyDelete)
        return;
    lbFileName->setFocus();
    // The path joins the file list's folder and the selected name; bDeleteFile asks before it
    // deletes anything.
    bDeleteFile(modUtilFile::joinPath(lbFileName->Path(), lbFileName->FileName()));
}

void DirFrame::gotoFolder(const QString& target, const QString& location, bool withPathInput)
{
    OneBox box;
    auto report = [&](const plat::Status& s) {
        if (!s)
            box.report(s.error(), location, withPathInput ? pathInput(s.error(), target) : QString());
    };
    // The first character of the target is taken as its drive; setting it runs lbDrive_Change,
    // which may move the folder list before the next line sets the exact folder.
    report(lbDrive->setDrive(target.left(1)));
    report(lbDir->setPath(target));
    // Selecting row 0 raises Click, but SetTxtPath returns early while the go-to flag is set. The
    // selection is dropped unless the first file's name equals the path box: "a.set" in both keeps
    // it, while "b.set" against "a.set" clears it silently.
    if (lbFileName->ListCount() > 0) {
        lbFileName->setListIndex(0);
        if (lbFileName->List(lbFileName->ListIndex()) != txtPath->text())
            lbFileName->setListIndex(-1);
    }
}

void DirFrame::cmdGotoCC2_Click()
{
    // The buttons do nothing while DisableControls has the folder list off.
    if (!lbDir->isEnabled())
        return;
    mbGotoCC2 = true;
    // An empty CC2Dir gives an empty drive letter, so setDrive fails with error 68 and the box
    // reports it.
    gotoFolder(setting("CC2Dir", "MAIN"), QStringLiteral("DirFrame.cmdGotoCC2_Click"), false);
    mbGotoCC2 = false;
}

void DirFrame::cmdGotoDefaultSets_Click()
{
    if (!lbDir->isEnabled())
        return;
    mbGotoDefault = true;
    const QString target
        = services::appInfo().programFolder + QLatin1Char('\\') + setting("CustomSetDirDefault", "SETS");
    const QString location = QStringLiteral("DirFrame.cmdGotoDefaultSets_Click");
    // A default sets folder that is missing is created first. A failed create shows its own box,
    // and gotoFolder's OneBox may show another.
    if (!modUtilFile::bFileExist(target)) {
        const plat::Status made = plat::createFolder(target);
        if (!made)
            msgHandler().ErrorHandler(made.error(), location, pathInput(made.error(), target));
    }
    gotoFolder(target, location, true);
    mbGotoDefault = false;
}

void DirFrame::cmdGotoDefaultPools_Click()
{
    if (!lbDir->isEnabled())
        return;
    mbGotoDefault = true;
    // Unlike the sets folder, the pools folder is not created, and its errors carry no path input.
    const QString target
        = services::appInfo().programFolder + QLatin1Char('\\') + setting("CustomPoolDirDefault", "POOLS");
    gotoFolder(target, QStringLiteral("DirFrame.cmdGotoDefaultPools_Click"), false);
    mbGotoDefault = false;
}

bool DirFrame::bDeleteFile(const QString& sFilePath)
{
    // The host menu files and the protected lists are refused before the user is asked.
    if (modMain::bIsCC2MnuFile(sFilePath) || modMain::isProtectedList(sFilePath)) {
        modPrompt::msgBox(QStringLiteral("Can't delete ") + sFilePath, modPrompt::vbInformation);
        return false;
    }
    const int answer
        = modPrompt::msgBox(QStringLiteral("Are your sure you want to delete ") + sFilePath + QLatin1Char('?'),
            modPrompt::vbYesNo + modPrompt::vbQuestion);
    if (answer != modPrompt::vbYes)
        return false;
    const plat::Status s = plat::deleteFile(sFilePath);
    // The list is read again whether or not the delete worked, so it matches the disk before any
    // error box appears.
    lbFileName->Refresh();
    if (!s) {
        msgHandler().ErrorHandler(
            s.error(), QStringLiteral("DirFrame.bDeleteFile"), QStringLiteral("File = ") + sFilePath);
        return false;
    }
    return true;
}
