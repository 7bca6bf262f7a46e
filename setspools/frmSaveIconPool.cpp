/*
 * Shows the dialog that saves the custom icon pool to a .pool file: a directory picker opened on
 * the custom pool folder from the settings, with the pool's own file name offered. The constructor
 * lays out the picker and buttons, then Form_Load sets the mask and calls SetFrmDirPathEtc to
 * point the picker. Save, or a double click in the picker, runs bSaveToFile. That builds the full
 * path from the picker's folder, the typed name and the mask's extension, checks the name, and
 * hands the write to poolwriter. The dialog closes only when that succeeds.
 */
#include "setspools/frmSaveIconPool.h"

#include "setspools/PoolsWindow.h"
#include "setspools/poolwriter.h"

#include "files/DirFrame.h"
#include "iconviews/dialogparts.h"
#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/modUtil_2.h"
#include "services/core/pathtext.h"
#include "services/core/msgbox.h"
#include "services/drawnart.h"
#include "services/modHelp.h"
#include "services/modUtilPos.h"

#include "platform/fileops.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pool slot whose button file names the pool being saved.
constexpr qint16 kCustomPool = 52;

}  // namespace

frmSaveIconPool::frmSaveIconPool(PoolsWindow& window, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_window(window)
{
    setObjectName(QStringLiteral("frmSaveIconPool"));
    setWindowTitle(QStringLiteral("Save Custom Icon Pool"));

    fraFindDir = new QFrame(this);
    fraFindDir->setObjectName(QStringLiteral("fraFindDir"));
    oDir = new DirFrame(fraFindDir);
    oDir->setObjectName(QStringLiteral("oDir"));
    auto* frameLayout = new QVBoxLayout(fraFindDir);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(oDir);

    cmdOK = dialogparts::button(this, "cmdOK", QStringLiteral("Save"));
    cmdCancel = dialogparts::button(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdHelp = dialogparts::button(this, "cmdHelp", QString());
    cmdHelp->setToolTip(QStringLiteral("Save Icon Pool Help"));
    cmdHelp->setIcon(QIcon(art::helpBadge()));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFindDir);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmSaveIconPool::cmdOK_Click);
    // Esc reaches the dialog's reject as well, which is what Cancel does.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
        [] { modHelp::RunHelp(QStringLiteral("Pool;Save"), QStringLiteral("Save IconBar Pool")); });
    connect(oDir, &DirFrame::DoubleClick, this, &frmSaveIconPool::cmdOK_Click);
    // No default button: Return typed with the file name saves nothing, and the picker's
    // go-to buttons take it only while they have the keyboard.
    services::setDefaultButton(*this);

    Form_Load();
}

frmSaveIconPool::~frmSaveIconPool() = default;

void frmSaveIconPool::Form_Load()
{
    fraFindDir->setProperty("Tag", QStringLiteral("Exit"));
    modUtilPos::CenterFormInWorkArea(*this);
    oDir->SetCustom();
    oDir->setVisible(true);
    // A mask that cannot be set is reported, and loading goes on.
    if (const plat::Status s = oDir->SetMask(QStringLiteral("*.pool")); !s)
        msgHandler().ErrorHandler(s.error(), QStringLiteral("frmSaveIconPool.LoadDirFrame"));
    oDir->EnableControls();
    oDir->LockPathText(false);
    SetFrmDirPathEtc();
}

void frmSaveIconPool::SetFrmDirPathEtc()
{
    QString folder = modIniUtil::sGetStringFromIni(QStringLiteral("CustomPoolDir"), QString(), QStringLiteral("POOLS"));
    // A value with no colon after its first character has no drive, so it is taken below the
    // program folder: "POOLS" becomes programFolder\POOLS, while "D:\Pools" stays as it is.
    if (folder.indexOf(u':', 1) < 0)
        folder = services::appInfo().programFolder + u'\\' + folder;
    // A folder that cannot be created is reported, and the picker is still pointed at it.
    if (!plat::pathExists(folder)) {
        if (const plat::Status s = plat::createFolderPath(folder); !s)
            msgHandler().ErrorHandler(s.error(), QStringLiteral("frmSaveIconPool.SetFrmDirPathEtc"),
                QStringLiteral("CustomPoolDir=") + folder);
    }

    oDir->EnableFileMask(false);
    oDir->SetParentOkButton(cmdOK);
    oDir->SetDrive(folder.left(1));
    oDir->SetDir(folder);

    // "Blank" and "Combined Pool" name no file: the box then starts as ".pool", which Save
    // refuses until a name is typed.
    const QString name = modUtilFile::sReplaceExtension(
        modUtil_2::sGetTextAfterDelimiterFromRight(m_window.poolButtonFile(kCustomPool), QStringLiteral("\\")),
        QStringLiteral("pool"));
    oDir->mbDblClick = true;
    oDir->SelectFile(name);
    oDir->SetPathText(name);
}

bool frmSaveIconPool::bSaveToFile()
{
    const QString text = oDir->PathText();
    // Empty text, or text whose part before the first dot is empty (such as ".pool"), names no
    // file.
    if (text.isEmpty() || modUtil_2::sGetTextBeforeDelimiterFromLeft(text, QStringLiteral(".")).isEmpty()) {
        msgHandler().Message(QStringLiteral("Please choose a file"), modPrompt::vbInformation);
        return false;
    }
    QString folder = oDir->FilePath();
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    // The extension comes from the mask: "*.pool" gives "pool", so "mine" typed while the picker
    // shows C:\Prog\POOLS becomes C:\Prog\POOLS\mine.pool.
    const QString extension = modUtil_2::sGetTextAfterDelimiterFromLeft(oDir->FileMask(), QStringLiteral("."));
    const QString path = modUtilFile::sReplaceExtension(folder + text, extension);
    // The file name is the text after the last backslash, or the whole path when there is none.
    const qsizetype slash = path.lastIndexOf(u'\\');
    const QString file = slash < 0 ? path : path.mid(slash + 1);
    // The pool's path is kept for the next start; a name the system cannot hold could be
    // neither looked for nor written, nor could its backup.
    if (!pathtext::heldOrRefused(path, pathtext::Kind::File)
        || !modUtilFile::bNameFitsOrRefused(path, {modUtilFile::joinPath(poolwriter::backupFolder(), file)}))
        return false;
    return bWriteToFile(path, file, false);
}

bool frmSaveIconPool::bWriteToFile(const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet)
{
    return poolwriter::bWriteToFile(m_window, sMnuFullPath, sMnuFile, bQuiet);
}

void frmSaveIconPool::cmdOK_Click()
{
    // A failed save keeps the dialog open so that another name can be tried.
    if (bSaveToFile())
        accept();
}
