/*
 * Runs the dialog that edits the scans' exclusion list of file names. The constructor lays out the
 * list, the name box and the buttons in twips, connects them, and then loads the stored names. The
 * list box is the working copy, and each Add or Remove rewrites the whole stored setting from the
 * box's rows in row order. A name enters either by typing or through the browse button, which only
 * fills the name box; Add then checks it and inserts it at its sorted row. Key presses on every
 * child pass through the dialog first, so Esc and F8 close it wherever the focus is.
 */
#include "files/frmExlusionList.h"

#include "files/SortedLines.h"
#include "files/scanexclusion.h"

#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/drawnart.h"
#include "services/filetextbox.h"
#include "iconviews/dialogparts.h"
#include "services/core/globals.h"
#include "services/modHelp.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"
#include "services/modUtil.h"
#include "services/modUtilPos.h"
#include "services/core/modUtil_2.h"
#include "services/core/pathtext.h"
#include "services/twipsgeometry.h"
#include "services/core/vbkeys.h"
#include "services/core/vbruntime.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using dialogparts::arial;

// Wraps dialogparts::button with a tooltip, so each button below is made in one call; an empty tip
// leaves the button without one.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    QPushButton* b = dialogparts::button(parent, name, text);
    b->setToolTip(tip);
    return b;
}

// A name cannot hold the list's separator: it would be stored as two names.
filetext::Refusal separatorRule(const QString& name)
{
    // An empty Refusal, one whose message is empty, accepts the name; ShowExternalFileDlg tests
    // exactly that message.
    if (!scanexclusion::holdsSeparator(name))
        return filetext::Refusal();
    return filetext::Refusal{scanexclusion::separatorRefusal(), scanexclusion::separatorRefusalTitle()};
}

}  // namespace

frmExlusionList::frmExlusionList(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmExlusionList"));
    setWindowTitle(QStringLiteral("Scan File Exclusion List"));
    setFont(arial(9));
    // All sizes here are in twips, which the services helpers turn into pixels; a twip is 1/1440
    // inch, so at 96 pixels per inch the 3585-twip width comes to 239 pixels.
    setFixedSize(QSize(services::pixelsX(3585), services::pixelsY(4005)));

    lbFiles = new QListWidget(this);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->setFont(arial(9.75));
    // At most one row can be selected, which Remove relies on when it takes the first selected
    // item.
    lbFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    services::placeTwips(lbFiles, 105, 135, 3375, 2940);

    cmdAddFile = button(this, "cmdAddFile", QStringLiteral("Add"), QStringLiteral("Add to Exclusion List"));
    services::placeTwips(cmdAddFile, 105, 3135, 555, 315);

    txtAddFile = new QLineEdit(this);
    txtAddFile->setObjectName(QStringLiteral("txtAddFile"));
    // An entry holding the list's separator is refused whole as it comes, as one holding a
    // character the files cannot hold is: the box keeps its text, its cursor and its undo.
    filetext::guard(*txtAddFile, separatorRule);
    services::placeTwips(txtAddFile, 675, 3135, 2460, 330);

    cmdGetExternalBmp = button(this, "cmdGetExternalBmp", QStringLiteral("..."), QString());
    QFont bold = arial(9.75);
    bold.setBold(true);
    cmdGetExternalBmp->setFont(bold);
    services::placeTwips(cmdGetExternalBmp, 3150, 3135, 330, 330);

    cmdRemoveFile = button(this, "cmdRemoveFile", QStringLiteral("Remove"), QStringLiteral("Remove Selected File"));
    services::placeTwips(cmdRemoveFile, 105, 3600, 825, 315);

    cmdHelp = button(this, "cmdHelp", QString(), QStringLiteral("Exclusion List Help"));
    cmdHelp->setIcon(QIcon(art::helpBadge()));
    services::placeTwips(cmdHelp, 1665, 3585, 390, 360);

    cmdClose = button(this, "cmdClose", QStringLiteral("Close"), QString());
    services::placeTwips(cmdClose, 2745, 3600, 735, 315);

    // The form sees every key first, as its keys are previewed.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    connect(cmdAddFile, &QPushButton::clicked, this, &frmExlusionList::cmdAddFile_Click);
    connect(cmdRemoveFile, &QPushButton::clicked, this, &frmExlusionList::cmdRemoveFile_Click);
    // gsCC2Path is passed as the start folder on every press; when it is not empty it replaces the
    // remembered folder before the file dialog opens.
    connect(cmdGetExternalBmp, &QPushButton::clicked, this, [this] { ShowExternalFileDlg(gsCC2Path); });
    connect(cmdHelp, &QPushButton::clicked, this,
        [] { modHelp::RunHelp(QStringLiteral("Command;Scan"), QStringLiteral("Scan Exclusion List")); });
    // Close only rejects: each change has already been written, so the dialog's result carries
    // nothing.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // No default button: Return typed with a name adds nothing until Add is pressed.
    services::setDefaultButton(*this);

    // Loading runs last, once the widgets exist, so centering uses the fixed size set above and
    // the list box is there to fill.
    Form_Load();
}

frmExlusionList::~frmExlusionList() = default;

void frmExlusionList::Form_Load()
{
    modUtilPos::CenterFormInWorkArea(*this);
    LoadExclusionList();
}

bool frmExlusionList::Form_KeyDown(const QKeyEvent& event)
{
    // Reports whether the key was taken, so the filter and keyPressEvent stop only Esc and F8 and
    // pass every other key on to Qt.
    const int key = vbkeys::keyCode(event);
    if (key != vbkeys::vbKeyEscape && key != vbkeys::vbKeyF8)
        return false;
    reject();
    return true;
}

bool frmExlusionList::eventFilter(QObject* watched, QEvent* event)
{
    // Every key press on a child is offered to Form_KeyDown first; other events, and keys it does
    // not take, go to the base filter.
    if (event->type() == QEvent::KeyPress && Form_KeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmExlusionList::keyPressEvent(QKeyEvent* event)
{
    // Keys sent to the dialog itself, which the children's filters never see, get the same test.
    if (!Form_KeyDown(*event))
        QDialog::keyPressEvent(event);
}

int frmExlusionList::addSorted(const QString& name)
{
    // Copies the rows' texts so that SortedLines::insertPosition can choose the row. The box is
    // already in that order because every insertion goes through here. For example, with rows
    // a.mnu and c.mnu, a b.mnu placed between them returns row 1. Each call copies the whole list,
    // so loading n names copies about n²/2 texts.
    QStringList items;
    items.reserve(lbFiles->count());
    for (int i = 0; i < lbFiles->count(); ++i)
        items.append(lbFiles->item(i)->text());
    const int row = int(SortedLines::insertPosition(items, name));
    lbFiles->insertItem(row, name);
    return row;
}

void frmExlusionList::LoadExclusionList()
{
    // Clears first so that a reload never doubles the rows; the names are inserted one by one, so
    // the box ends up sorted whatever order they were stored in.
    lbFiles->clear();
    const QStringList names = scanexclusion::parse(scanexclusion::readSetting());
    for (const QString& name : names)
        addSorted(name);
}

void frmExlusionList::ShowExternalFileDlg(const QString& sStartDir)
{
    // The dialog stays disabled while the file dialog is up and is enabled again at the end;
    // nothing returns early in between.
    setEnabled(false);
    if (!sStartDir.isEmpty())
        m_browseFolder = sStartDir;
    modPrompt::FileDialogCall call;
    call.caption = QStringLiteral("External Bitmap File");
    // With no remembered folder, the LastDir value of the SCAN section is used, with gsCC2Path as
    // its default.
    call.folder = m_browseFolder.isEmpty()
        ? modIniUtil::sGetStringFromIni(QStringLiteral("LastDir"), gsCC2Path, QStringLiteral("SCAN"))
        : m_browseFolder;
    // The filter is given as description|pattern pairs: menu files first, then all files.
    call.filter = QStringLiteral("mnu (*.mnu)|*.mnu|All Files (*.*)|*.*");
    call.defaultExt = QStringLiteral("mnu");
    const QString picked = modPrompt::fileDialog(call, nullptr, this);
    // Keeps the text after the last backslash; with no backslash, lastIndexOf gives -1 and the
    // whole text is kept. For example, dir\sub\a.mnu gives a.mnu.
    const QString name = picked.mid(picked.lastIndexOf(QLatin1Char('\\')) + 1);
    // The folder goes into the settings as well as the name: a picked file is taken only
    // when both can be stored as they are.
    if (!picked.isEmpty() && pathtext::heldOrRefused(picked, pathtext::Kind::File)) {
        const filetext::Refusal refusal = separatorRule(name);
        if (refusal.message.isEmpty()) {
            // Remembers the text before the last backslash and stores it as LastDir, so a later
            // browse opens there.
            m_browseFolder = modUtil_2::sGetTextBeforeDelimiterFromRight(picked, QStringLiteral("\\"));
            modIniUtil::WriteToIni(
                QStringLiteral("LastDir"), modIniUtil::folderValue(m_browseFolder), QStringLiteral("SCAN"));
            // Only fills the box: the name is added when Add is pressed, after trimming and the
            // duplicate check.
            txtAddFile->setText(name);
        } else {
            msgHandler().Message(refusal.message, modPrompt::vbInformation, refusal.title);
        }
    }
    setEnabled(true);
}

void frmExlusionList::cmdAddFile_Click()
{
    // Leading and trailing blanks are dropped, and a blank entry does nothing.
    const QString name = vb::trim(txtAddFile->text());
    if (name.isEmpty())
        return;
    // The same name in another letter case is another entry.
    if (modUtil::bFindInList(lbFiles, name, false)) {
        // For a name already listed, that row is selected so the user sees it, and nothing is
        // written.
        modUtil::bFindAndSelectInListBox(lbFiles, name, QString());
        msgHandler().Message(name + QStringLiteral(" is already in the Exclusion List"), modPrompt::vbInformation);
        return;
    }
    // The new row becomes current, and the whole list is written at once.
    lbFiles->setCurrentRow(addSorted(name));
    ResetIniExclusionList();
}

void frmExlusionList::cmdRemoveFile_Click()
{
    // The selected item, not the current one: the list makes its first item current when it
    // takes the focus, before the user has chosen anything.
    const QList<QListWidgetItem*> chosen = lbFiles->selectedItems();
    QListWidgetItem* selected = chosen.isEmpty() ? nullptr : chosen.first();
    const QString text = selected ? selected->text() : QString();
    if (msgHandler().Message(
            QStringLiteral("Remove ") + text + QStringLiteral("?"), modPrompt::vbYesNo + modPrompt::vbQuestion)
        != modPrompt::vbYes)
        return;
    if (!selected)
        return;
    // takeItem detaches the row and hands it to the caller, so it is deleted here; clearing the
    // selection means a later Remove needs a new choice.
    delete lbFiles->takeItem(lbFiles->row(selected));
    lbFiles->clearSelection();
    ResetIniExclusionList();
}

void frmExlusionList::ResetIniExclusionList()
{
    // Rebuilds the whole setting from the box in row order, so the stored names keep the box's
    // sorted order.
    QStringList names;
    for (int i = 0; i < lbFiles->count(); ++i)
        names.append(lbFiles->item(i)->text());
    scanexclusion::writeSetting(names);
}
