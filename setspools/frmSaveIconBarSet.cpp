#include "setspools/frmSaveIconBarSet.h"

#include "setspools/SetWriterHost.h"
#include "setspools/DialogStrip.h"
#include "setspools/frmChooseMenu.h"

#include "files/DirFrame.h"
#include "files/filesglobals.h"
#include "files/frmDir.h"
#include "iconviews/modBitmap.h"
#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/modUtil_2.h"
#include "services/core/pathtext.h"
#include "services/core/savereport.h"
#include "services/core/msgbox.h"
#include "services/drawnart.h"
#include "services/modFrmMainPaths.h"
#include "services/modHelp.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"
#include "services/modPrompt.h"
#include "setspools/core/MenuFile.h"

#include "platform/fileops.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace {

const QString kCancel = QStringLiteral("CANCEL");
const QString kNone = QStringLiteral("NONE");
const QString kMask = QStringLiteral("*.mnu");
const QString kWriteLocation = QStringLiteral("frmSaveIconBarSet.bWriteToFile");
constexpr int kSlotNone = 51;
constexpr int kSlotCustom = 52;

// A folder setting under the program folder; an empty setting is the program folder itself.
QString programSubFolder(const QString& key)
{
    const QString sub = modIniUtil::sGetStringFromIni(key, QString(), QStringLiteral("MAIN"));
    const QString program = services::appInfo().programFolder;
    return sub.isEmpty() ? program : QString(program + u'\\' + sub);
}

QPushButton* boldButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace

frmSaveIconBarSet::frmSaveIconBarSet(SetWriterHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(host)
{
    setObjectName(QStringLiteral("frmSaveIconBarSet"));
    setWindowTitle(QStringLiteral("Save Icon Bar Set"));

    // The picker keeps its design size; the strip's frame and the buttons go below it, and
    // the dialog grows to whatever they need, so nothing is cut off.
    fraFindDir = new QFrame(this);
    fraFindDir->setObjectName(QStringLiteral("fraFindDir"));
    fraFindDir->setFixedSize(services::pixelsX(5790), services::pixelsY(4785));
    oDir = new DirFrame(fraFindDir);
    oDir->setObjectName(QStringLiteral("oDir"));
    services::placeTwips(oDir, 75, 0, 5640, 4785);

    cmdOK = boldButton(this, "cmdOK", QStringLiteral("Save"));
    cmdCancel = boldButton(this, "cmdCancel", QStringLiteral("Cancel"));
    cmdHelp = new QPushButton(this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(QIcon(art::helpBadge()));
    cmdHelp->setToolTip(QStringLiteral("Save IconBar Set Help"));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(fraFindDir, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons);
    buildSetStrip(*layout);
    // The strip's frame stands between the picker and the buttons.
    layout->removeWidget(m_setStrip->fraSelectToolbarSet);
    layout->insertWidget(1, m_setStrip->fraSelectToolbarSet, 0, Qt::AlignHCenter);

    connect(cmdOK, &QPushButton::clicked, this, &frmSaveIconBarSet::cmdOK_Click);
    connect(oDir, &DirFrame::DoubleClick, this, &frmSaveIconBarSet::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSaveIconBarSet::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSaveIconBarSet::cmdHelp_Click);
    // Save is the default button: Return from the strip or the path box saves.
    services::setDefaultButton(*this, cmdOK);
    Form_Load();
}

void frmSaveIconBarSet::Form_Load()
{
    fraFindDir->setProperty("Tag", QStringLiteral("Exit"));
    giSaveIconBarSet = giCurSet == kSlotNone ? kSlotCustom : giCurSet;
    modUtilPos::CenterFormInWorkArea(*this);
    LoadoDir();
    UnClickAllOptSet(giSaveIconBarSet);
}

void frmSaveIconBarSet::LoadoDir()
{
    oDir->SetCustom();
    oDir->SetFraDirVisible(true);
    if (const plat::Status s = oDir->SetMask(kMask); !s)
        msgHandler().ErrorHandler(s.error(), QStringLiteral("frmSaveIconBarSet.LoadoDir"));
    optIconBarSet_Click(giSaveIconBarSet);
}

void frmSaveIconBarSet::optIconBarSet_Click(int Index)
{
    giSaveIconBarSet = Index;
    if (Index == kSlotNone || Index == kSlotCustom) {
        oDir->EnableControls();
        oDir->LockPathText(false);
    } else {
        oDir->LockPathText(true);
        oDir->DisableControls();
    }
    SetoDirPathEtc(Index);
}

void frmSaveIconBarSet::SetoDirPathEtc(int Index)
{
    const bool custom = Index == kSlotNone || Index == kSlotCustom;
    QString folder;
    QString file;
    if (custom) {
        folder = modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDir"), QString(), QStringLiteral("SETS"));
        if (folder.indexOf(u':', 1) < 0)
            folder = services::appInfo().programFolder + u'\\' + folder;
    } else {
        folder = gsCC2Path;
        const QString name = Index >= 0 && Index < kSetSlots ? gsSetName[size_t(Index)] : QString();
        const QString value
            = modIniUtil::sGetStringFromIni(QStringLiteral("IconPool") + name, QString(), QStringLiteral("APPS"));
        file = value.section(u';', 0, 0);
        if (file.isEmpty())
            file = value;
    }
    oDir->SetParentOkButton(cmdOK);
    oDir->SetDrive(folder.left(1));
    oDir->SetDir(folder);
    if (const plat::Status s = oDir->SetMask(kMask); !s)
        msgHandler().ErrorHandler(s.error(), QStringLiteral("frmSaveIconBarSet.SetoDirPathEtc"));
    if (custom) {
        const QString customFile = m_host.setButtonFile(kSlotCustom);
        oDir->SelectFile(customFile.mid(customFile.lastIndexOf(u'\\') + 1));
        oDir->SetTxtPath();
    } else {
        oDir->SetTxtPath(false);
        oDir->SelectFile(file);
        oDir->SetTxtPath();
    }
}

void frmSaveIconBarSet::cmdOK_Click()
{
    if (!bSaveToFile())
        return;
    m_host.unsetChanged();
    accept();
}

void frmSaveIconBarSet::cmdCancel_Click() { QDialog::reject(); }

void frmSaveIconBarSet::reject() { cmdCancel_Click(); }

void frmSaveIconBarSet::cmdHelp_Click()
{
    modHelp::RunHelp(QStringLiteral("Set;Save"), QStringLiteral("Save IconBar Set"));
}

frmSaveIconBarSet::~frmSaveIconBarSet() = default;

QString frmSaveIconBarSet::workFolder() const { return programSubFolder(QStringLiteral("WorkDir")); }

bool frmSaveIconBarSet::bSaveToFile()
{
    QString file = oDir->PathText();
    if (file.isEmpty() || file.startsWith(u'.')) {
        msgHandler().Message(QStringLiteral("Please choose a file"), modPrompt::vbInformation);
        return false;
    }
    if (!file.contains(u'.'))
        file += u'.' + modUtil_2::sGetTextAfterDelimiterFromLeft(oDir->FileMask(), QStringLiteral("."));
    const QString path = modUtilFile::joinPath(oDir->FilePath(), file);
    // The set's path is kept for the next start, as a value of the settings; a name the
    // system cannot hold could be neither looked for nor written, and the save writes the
    // set's header and menu lines into work files named after it, and its backup.
    const QStringList alsoWritten{modUtilFile::joinPath(workFolder(), setwriter::workTopName(file)),
        modUtilFile::joinPath(workFolder(), setwriter::workBottomName(file)),
        modUtilFile::joinPath(programSubFolder(QStringLiteral("BackupDir")), file)};
    // A refusal names the file as the user sees it: the folder as the folder list shows it,
    // the name as typed.
    if (!pathtext::heldOrRefused(
            modUtilFile::joinPath(oDir->FolderPath(), file), pathtext::Kind::File, modIniUtil::valueForm())
        || !modUtilFile::bNameFitsOrRefused(path, alsoWritten))
        return false;
    return bWriteToFile(path, file, false, false);
}

bool frmSaveIconBarSet::bWriteToFile(
    const QString& sMnuFullPath, const QString& sMnuFile, bool bQuiet, bool bSwapPullDownOnly)
{
    const bool bNew = !modUtilFile::bFileExist(sMnuFullPath);
    const QString backupFolder = programSubFolder(QStringLiteral("BackupDir"));
    m_saving = sMnuFullPath;

    // A file other than the one the bars' set came from is asked about first. The quiet save
    // writes the file the set's button names, which is the set's own unless Add Application
    // has pointed the button at another since: that file is someone's set, and is replaced
    // only when the user says so. The user chose neither file then, so the question names
    // both, and No is its default.
    const QString setFile = m_host.currentSetFile();
    const bool setsOwnFile = sMnuFullPath.compare(setFile, Qt::CaseInsensitive) == 0;
    const bool buttonMoved = !setsOwnFile && !setFile.isEmpty() && giCurSet >= 0 && giCurSet < kSetSlots
        && sMnuFullPath.compare(m_host.setButtonFile(giCurSet), Qt::CaseInsensitive) == 0;
    QString question = QStringLiteral("FILE: ") + sMnuFullPath + QStringLiteral("\r\n\r\n");
    if (buttonMoved)
        question += QStringLiteral("The IconBar Set shown was loaded from ") + setFile
            + QStringLiteral(", not from this file; its button names this file now.\r\n\r\n");
    if (!bNew)
        question += QStringLiteral("A backup will be created in ") + backupFolder + QStringLiteral("\r\n\r\n");
    question += bNew ? QStringLiteral("File Is New - ") : QStringLiteral("File Exists - ");
    if (buttonMoved)
        question += (bNew ? QStringLiteral("Write the set loaded from %1 into it?")
                          : QStringLiteral("Replace it with the set loaded from %1?"))
                        .arg(setFile);
    else
        question += bNew ? QStringLiteral("Create this file?") : QStringLiteral("Overwrite this file?");
    const bool asked = !setsOwnFile && (!bQuiet || !bNew);
    const int style = modPrompt::vbYesNo | modPrompt::vbQuestion | (buttonMoved ? modPrompt::vbDefaultButton2 : 0);
    if (asked && modPrompt::msgBox(question, style) != modPrompt::vbYes)
        return false;

    // Another program's changes to the set's own file are replaced only when the user says
    // so; a file the user has just agreed to overwrite whole is not asked about twice.
    if (!bNew && !asked && !savereport::bMayReplace(sMnuFullPath))
        return false;

    QString base = sMnuFullPath;
    if (bSwapPullDownOnly || (bNew && !bQuiet)) {
        frmChooseMenu chooser(this);
        modPrompt::showModal(chooser);
        if (chooser.mbCancel)
            return false;
        if (chooser.giIconBarSet == kSlotCustom) {
            base = sGetCustomIconBarFile();
            if (base.toUpper() == kCancel)
                return false;
        } else if (chooser.giIconBarSet == kSlotNone) {
            base = kNone;
        } else if (chooser.giIconBarSet >= 0 && chooser.giIconBarSet < kPoolSlots) {
            base = gsPoolFile[size_t(chooser.giIconBarSet)];
        } else {
            return false;
        }
    }

    m_content.clear();
    if (base != kNone) {
        if (!bSaveFileTopAndBottom(base, sMnuFile) || !bWriteFileTop(sMnuFullPath, sMnuFile))
            return false;
    }

    {
        // A library that cannot be read is told once for the whole save.
        modBitmap::CDllPicRead operation;
        setwriter::WriterEnv env;
        env.libraryHolds
            = [&operation](const QString& bmp) { return modBitmap::bFindBmpInDll(gsPicDll, bmp, operation); };
        env.putPound = [](const QString& path) { return modFrmMain::sPutPound(path); };
        env.iconsFolder = modIniUtil::sGetStringFromIni(
            QStringLiteral("CC2Icons"), QStringLiteral("Icons"), QStringLiteral("PICS"));
        m_content += menufile::linesToBytes(setwriter::buttonLines(m_host, env));
    }

    if (base != kNone && !bWriteFileBottom(sMnuFullPath, sMnuFile))
        return false;

    // The file as it was becomes the backup only once the new file is written whole and
    // can replace it: restoring a set relies on the backup, and a save refused must not
    // spend it.
    const QString backup = modUtilFile::joinPath(backupFolder, sMnuFile);
    plat::SaveStep failed = plat::SaveStep::None;
    const plat::Status written = plat::writeFileKeepingBackup(sMnuFullPath, m_content, backup, &failed);
    m_content.clear();
    if (!written) {
        savereport::SaveFailed(written.error(),
            failed == plat::SaveStep::Backup ? savereport::Failed::Backup : savereport::Failed::Target, sMnuFullPath,
            backup, kWriteLocation);
        return false;
    }

    m_host.makeCurrentSet(giSaveIconBarSet, sMnuFullPath);
    return true;
}

bool frmSaveIconBarSet::bSaveFileTopAndBottom(const QString& sPath, const QString& sMnuFile)
{
    const QString location = QStringLiteral("frmSaveIconBarSet.bSaveFileTopAndBottom");
    const QString folder = workFolder();
    plat::Status s = plat::createFolderPath(folder);
    const plat::Result<menufile::MenuFile> menu
        = s ? menufile::readMenuFile(sPath) : plat::Result<menufile::MenuFile>(s.error());
    if (!menu) {
        savereport::SaveFailed(menu.error(), s ? savereport::Failed::Read : savereport::Failed::WorkFile, m_saving,
            s ? sPath : folder, location);
        return false;
    }
    const QString top = modUtilFile::joinPath(folder, setwriter::workTopName(sMnuFile));
    const QString bottom = modUtilFile::joinPath(folder, setwriter::workBottomName(sMnuFile));
    s = plat::writeWorkFile(top, menufile::linesToBytes(menu.value().topLines));
    const bool topWritten = s.ok();
    if (s)
        s = plat::writeWorkFile(bottom, menufile::linesToBytes(menu.value().bottomLines));
    if (!s) {
        savereport::SaveFailed(s.error(), savereport::Failed::WorkFile, m_saving, topWritten ? bottom : top, location);
        return false;
    }
    return true;
}

bool frmSaveIconBarSet::bWriteFileTop(const QString& /*sPath*/, const QString& sMnuFile)
{
    const plat::Result<QByteArray> top = plat::readRegularFile(
        modUtilFile::joinPath(workFolder(), setwriter::workTopName(sMnuFile)), plat::kMaxTextFileBytes);
    if (!top) {
        savereport::SaveFailed(top.error(), savereport::Failed::Read, m_saving,
            modUtilFile::joinPath(workFolder(), setwriter::workTopName(sMnuFile)),
            QStringLiteral("frmSaveIconBarSet.bWriteFileTop"));
        return false;
    }
    m_content = top.value();
    return true;
}

bool frmSaveIconBarSet::bWriteFileBottom(const QString& /*sPath*/, const QString& sMnuFile)
{
    const plat::Result<QByteArray> bottom = plat::readRegularFile(
        modUtilFile::joinPath(workFolder(), setwriter::workBottomName(sMnuFile)), plat::kMaxTextFileBytes);
    if (!bottom) {
        savereport::SaveFailed(bottom.error(), savereport::Failed::Read, m_saving,
            modUtilFile::joinPath(workFolder(), setwriter::workBottomName(sMnuFile)),
            QStringLiteral("frmSaveIconBarSet.bWriteFileBottom"));
        return false;
    }
    m_content += bottom.value();
    return true;
}

QString frmSaveIconBarSet::sGetCustomIconBarFile()
{
    QString folder = modIniUtil::sGetStringFromIni(QStringLiteral("CustomSetDir"), QString(), QStringLiteral("SETS"));
    if (folder.indexOf(u':', 1) < 0)
        folder = services::appInfo().programFolder + u'\\' + folder;
    if (folder.endsWith(u'\\'))
        folder.chop(1);

    {
        frmDir picker(this);
        picker.SetDrive(folder.left(2));
        picker.SetDir(folder);
        picker.setWindowTitle(QStringLiteral("Choose Base Menu File"));
        modPrompt::showModal(picker);
    }
    // A picker closed without OK or Cancel leaves no folder: no choice either.
    if (gsDirResult.isEmpty() || gsDirResult.toUpper() == kCancel)
        return kCancel;
    return modUtilFile::joinPath(gsDirResult, gsDirFile);
}
