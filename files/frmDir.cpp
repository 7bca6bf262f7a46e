/*
 * Builds the picker dialog in code at twip-based positions and wires OK, Cancel, Help, the check
 * box and the frame's double-click. Form_Load then empties both result globals and centres the
 * dialog. In delete mode OK deletes the selected file. Otherwise, once bChoiceHeld allows it, OK
 * writes the frame's folder and file into gsDirResult and gsDirFile. Cancel and a plain Esc write
 * "CANCEL". The help tooltip follows the Tag and the window title.
 */
#include "files/frmDir.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "services/defaultbutton.h"
#include "services/twipsgeometry.h"

#include "services/core/CMessageHandler.h"
#include "services/drawnart.h"
#include "services/modHelp.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/pathtext.h"
#include "services/modUtilPos.h"

#include "platform/screen.h"

#include <QCheckBox>
#include <QIcon>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text, bool bold)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    return b;
}

}  // namespace

frmDir::frmDir(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDir"));
    setWindowTitle(QStringLiteral("Find CC2 Directory"));
    setFixedSize(QSize(services::pixelsX(5640), services::pixelsY(5205)));

    oDir = new DirFrame(this);
    oDir->setObjectName(QStringLiteral("oDir"));
    services::placeTwips(oDir, -30, -15, 5640, 4800);

    cmdOK = button(this, "cmdOK", QStringLiteral("OK"), true);
    services::placeTwips(cmdOK, 3150, 4785, 885, 375);

    cmdHelp = button(this, "cmdHelp", QString(), false);
    cmdHelp->setIcon(QIcon(art::helpBadge()));
    services::placeTwips(cmdHelp, 4080, 4785, 420, 375);

    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"), true);
    services::placeTwips(cmdCancel, 4545, 4785, 1050, 375);

    chkDontShowDirForm = new QCheckBox(QStringLiteral("Don't show this again"), this);
    chkDontShowDirForm->setObjectName(QStringLiteral("chkDontShowDirForm"));
    services::placeTwips(chkDontShowDirForm, 675, 4980, 2490, 195);
    // As tall as its text needs, level with the buttons so that it stays inside the form.
    files::fitTextHeight(chkDontShowDirForm);
    chkDontShowDirForm->move(
        chkDontShowDirForm->x(), cmdOK->y() + (cmdOK->height() - chkDontShowDirForm->height()) / 2);
    // The check box starts hidden, and nothing in this class shows it.
    chkDontShowDirForm->hide();

    // The title was set while cmdHelp was still null, so the tooltip is set here, now that the
    // button exists.
    showHelpName();

    // A double-click in the frame runs the same handler as OK, in either mode.
    connect(oDir, &DirFrame::DoubleClick, this, &frmDir::cmdOK_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmDir::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDir::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDir::cmdHelp_Click);
    connect(chkDontShowDirForm, &QCheckBox::toggled, this, &frmDir::chkDontShowDirForm_Click);
    // Return presses the button that has the focus, else OK.
    services::setDefaultButton(*this, cmdOK);

    // Because this runs from the constructor, each new dialog starts with both result globals
    // empty.
    Form_Load();
}

frmDir::~frmDir() = default;

void frmDir::Form_Load()
{
    mbExitOnDblClickFile = true;
    gsDirResult.clear();
    gsDirFile.clear();
    modUtilPos::CenterFormInWorkArea(*this);
}

void frmDir::SetExitOnDblClickFile(bool bVal) { mbExitOnDblClickFile = bVal; }
void frmDir::SetCustom() { oDir->SetCustom(); }
void frmDir::SetMask(const QString& sMask) { oDir->SetMask(sMask); }
void frmDir::SetDrive(const QString& sDrive) { oDir->SetDrive(sDrive); }
void frmDir::SetDir(const QString& sPath) { oDir->SetDir(sPath); }
void frmDir::DisableGotoDirBtns() { oDir->EnableGotoDirBtns(false); }
void frmDir::SelectFile(const QString& sFile) { oDir->SelectFile(sFile); }

void frmDir::cmdOK_Click()
{
    if (deleteMode()) {
        // The path to delete is joined from FilePath() and PathText(), and the result globals are
        // left unchanged.
        const QString file = modUtilFile::joinPath(oDir->FilePath(), oDir->PathText());
        // The dialog stays open when the user says No, the file is protected or the delete fails.
        if (oDir->bDeleteFile(file))
            done(QDialog::Accepted);
        return;
    }
    // A refused choice returns without closing, after bChoiceHeld has shown its box.
    if (!bChoiceHeld())
        return;
    gsDirResult = oDir->FilePath();
    gsDirFile = oDir->FileName();
    done(QDialog::Accepted);
}

bool frmDir::bChoiceHeld() const
{
    // With Folder, or with FolderAndFile when no file is chosen, only the folder is checked as a
    // folder. With FolderAndFile and a file chosen, the joined path is checked as a file.
    if (m_kept == Kept::Nothing)
        return true;
    const QString chosen = oDir->FilePath();
    const QString file = oDir->FileName();
    if (m_kept == Kept::FolderAndFile && !file.isEmpty())
        return pathtext::heldOrRefused(modUtilFile::joinPath(chosen, file), pathtext::Kind::File);
    return pathtext::heldOrRefused(chosen, pathtext::Kind::Folder);
}

void frmDir::cmdCancel_Click()
{
    // gsDirFile is not touched.
    gsDirResult = QStringLiteral("CANCEL");
    done(QDialog::Rejected);
}

void frmDir::setTag(const QString& tag)
{
    m_tag = tag;
    showHelpName();
}

bool frmDir::deleteMode() const { return m_tag == QLatin1String("DELETE"); }

// The help of delete mode is the delete help; any other use is named by the caption its
// caller gave the dialog ("Find CC2 Directory", "Choose Custom IconBar Set", ...).
void frmDir::showHelpName()
{
    if (!cmdHelp)  // the caption is set before the button is made
        return;
    // For example, the title "Find CC2 Directory" gives the tooltip "Find CC2 Directory Help".
    cmdHelp->setToolTip(deleteMode() ? QStringLiteral("Delete File Help ") : windowTitle() + QStringLiteral(" Help"));
}

void frmDir::changeEvent(QEvent* event)
{
    // A title change made later by a caller refreshes the tooltip.
    if (event->type() == QEvent::WindowTitleChange)
        showHelpName();
    QDialog::changeEvent(event);
}

void frmDir::cmdHelp_Click()
{
    if (deleteMode())
        modHelp::RunHelp(QStringLiteral("Deleting;Delete;File"), QStringLiteral("Delete File"));
    else
        modHelp::RunHelp(QStringLiteral("Folder;Directory;File"), windowTitle());
}

void frmDir::chkDontShowDirForm_Click()
{
    // Each toggle writes "1" or "0" to the DontShowDirForm setting in MAIN at once, whether or not
    // the dialog is then accepted.
    modIniUtil::WriteToIni(QStringLiteral("DontShowDirForm"),
        chkDontShowDirForm->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("MAIN"));
}

void frmDir::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Cancel button's key; any other way of closing leaves no choice behind.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
