/*
 * Lets the user add, replace or remove an application entry in the APPS settings section, one
 * IconPool key per name whose value is a menu file plus an optional icon. Form_Load fills three
 * lists: registered applications, host menu files not yet registered, and library icon names. Each
 * list's Click handler proposes a name or a picture for the next step. Handlers run either from
 * Qt's currentRowChanged signal or from select(), and the shared m_selecting flag keeps them from
 * running twice or while a list is being rebuilt. After each write, ResetUI has the host rebuild
 * its slots and reloads the lists.
 */
#include "mainwindow/frmAddApp.h"

#include "files/CFiles.h"
#include "iconviews/modBitmap.h"
#include "platform/textfile.h"
#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/pathtext.h"
#include "services/core/mousepointer.h"
#include "services/core/vbruntime.h"
#include "services/filetextbox.h"
#include "services/modFrmMainPaths.h"
#include "services/modHelp.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "setspools/AppRegistry.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Settings section that holds every application entry read and written here.
const QString kApps = QStringLiteral("APPS");

// The object name carries the index, so each caption label has a distinct name (for example
// "Label2(1)").
QLabel* label(QWidget* parent, int index, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label2(%1)").arg(index));
    return l;
}

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// An application's name: 1 to 3 letters A-Z or digits. It becomes part of a settings key
// and of the name of the application's own files, so nothing else is allowed in it.
bool validAppName(const QString& name)
{
    // Upper case is required: "ab" fails and "AB" passes, which is why callers uppercase the text
    // before checking.
    if (name.isEmpty() || name.size() > 3)
        return false;
    for (const QChar c : name)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    return true;
}

// Turns the busy pointer off when the scope ends, on every return path of the method that holds
// it.
struct PointerReset {
    ~PointerReset() { services::setHourglass(false); }
};

}  // namespace

frmAddApp::frmAddApp(AddAppHost host, QWidget* parent) : QDialog(parent), m_host(std::move(host))
{
    setObjectName(QStringLiteral("frmAddApp"));
    setWindowTitle(QStringLiteral("Add Application"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    fraKnownApplications = named(new QGroupBox(QStringLiteral("Known Applications"), this), "fraKnownApplications");
    lbKnownMnuFiles = named(new QListWidget(fraKnownApplications), "lbKnownMnuFiles");
    picAppKnown = named(new QLabel(fraKnownApplications), "picAppKnown");
    cmdRemove = named(new QPushButton(QStringLiteral("Remove"), fraKnownApplications), "cmdRemove");
    auto* known = new QVBoxLayout(fraKnownApplications);
    known->addWidget(lbKnownMnuFiles);
    auto* knownRow = new QHBoxLayout;
    knownRow->addWidget(picAppKnown);
    knownRow->addStretch();
    knownRow->addWidget(cmdRemove);
    known->addLayout(knownRow);

    fraNewApplication = named(new QGroupBox(QStringLiteral("New Application"), this), "fraNewApplication");
    lbUnknownMnuFiles = named(new QListWidget(fraNewApplication), "lbUnknownMnuFiles");
    txtAppName = named(new QLineEdit(fraNewApplication), "txtAppName");
    // Matches the three-character bound that validAppName enforces when the entry is added.
    txtAppName->setMaxLength(3);
    txtAppName->setAlignment(Qt::AlignCenter);
    filetext::guard(*txtAppName);
    picApp = named(new QLabel(fraNewApplication), "picApp");
    fraIcon = named(new QGroupBox(QStringLiteral("Icon"), fraNewApplication), "fraIcon");
    txtIconName = named(new QLineEdit(fraIcon), "txtIconName");
    txtIconName->setReadOnly(true);
    lbIconName = named(new QListWidget(fraIcon), "lbIconName");
    cmdGetExternalBmp = named(new QPushButton(QStringLiteral("Get External Bitmap"), fraIcon), "cmdGetExternalBmp");
    auto* icon = new QVBoxLayout(fraIcon);
    icon->addWidget(txtIconName);
    icon->addWidget(label(fraIcon, 0, QStringLiteral("CC2 Icons")));
    icon->addWidget(lbIconName);
    icon->addWidget(cmdGetExternalBmp);
    auto* fresh = new QGridLayout(fraNewApplication);
    fresh->addWidget(label(fraNewApplication, 1, QStringLiteral("MNU File")), 0, 0);
    fresh->addWidget(lbUnknownMnuFiles, 1, 0);
    fresh->addWidget(label(fraNewApplication, 2, QStringLiteral("App Name")), 2, 0);
    fresh->addWidget(txtAppName, 3, 0);
    fresh->addWidget(picApp, 4, 0);
    fresh->addWidget(fraIcon, 0, 1, 5, 1);

    cmdAdd = named(new QPushButton(QStringLiteral("Add"), this), "cmdAdd");
    cmdClose = named(new QPushButton(QStringLiteral("Close"), this), "cmdClose");
    cmdHelp = named(new QPushButton(QStringLiteral("?"), this), "cmdHelp");
    cmdHelp->setToolTip(QStringLiteral("Add Application Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdClose);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraKnownApplications);
    frames->addWidget(fraNewApplication);
    auto* all = new QVBoxLayout(this);
    all->addLayout(frames);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);

    mnuRightClickExternalBmpMenu = named(new QMenu(this), "mnuRightClickExternalBmpMenu");
    popmnuExternalBmpGotoCC2
        = named(mnuRightClickExternalBmpMenu->addAction(QStringLiteral("CC2 Icons")), "popmnuExternalBmpGotoCC2");
    popmnuExternalBmpGotoQVN
        = named(mnuRightClickExternalBmpMenu->addAction(QStringLiteral("QVN Icons")), "popmnuExternalBmpGotoQVN");
    popmnuExternalBmpExit
        = named(mnuRightClickExternalBmpMenu->addAction(QStringLiteral("Exit")), "popmnuExternalBmpExit");

    // During clear() or select(), m_selecting is set, so the row change caused by code does not
    // run the handler here.
    connect(lbKnownMnuFiles, &QListWidget::currentRowChanged, this, [this] {
        if (!m_selecting)
            lbKnownMnuFiles_Click();
    });
    connect(lbUnknownMnuFiles, &QListWidget::currentRowChanged, this, [this] {
        if (!m_selecting)
            lbUnknownMnuFiles_Click();
    });
    // A click on a menu file the entry cannot hold is refused before the list takes it.
    lbUnknownMnuFiles->viewport()->installEventFilter(this);
    connect(lbIconName, &QListWidget::currentRowChanged, this, [this] {
        if (!m_selecting)
            lbIconName_Click();
    });
    // Runs for text set by code as well as typed text, so each proposed name also refreshes the
    // picture.
    connect(txtAppName, &QLineEdit::textChanged, this, [this] { txtAppName_Change(); });
    connect(
        txtAppName, &QLineEdit::editingFinished, this, [this] { txtAppName->setText(txtAppName->text().toUpper()); });
    txtAppName->installEventFilter(this);
    txtIconName->installEventFilter(this);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
        [] { modHelp::RunHelp(QStringLiteral("Set;Pool"), QStringLiteral("Adding Apps")); });
    connect(cmdGetExternalBmp, &QPushButton::clicked, this, [this] { ShowExternalBmpDlg(QString()); });
    // A right-click opens the folder menu instead of the dialog, and each menu choice opens the
    // dialog in that folder.
    cmdGetExternalBmp->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmdGetExternalBmp, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { mnuRightClickExternalBmpMenu->popup(cmdGetExternalBmp->mapToGlobal(at)); });
    connect(popmnuExternalBmpGotoCC2, &QAction::triggered, this, [this] { ShowExternalBmpDlg(gsCC2IconDir); });
    connect(popmnuExternalBmpGotoQVN, &QAction::triggered, this, [this] { ShowExternalBmpDlg(gsIconDir); });
    // No default button: Return typed with a name adds or removes nothing.
    services::setDefaultButton(*this);

    // Runs last, so every signal connection already exists when the lists are filled.
    Form_Load();
}

void frmAddApp::Form_Load()
{
    modUtilPos::CenterFormInWorkArea(*this);
    // Keeps input off while the lists load and their handlers cascade.
    setEnabled(false);
    LoadKnownApps();
    LoadIconNames();
    // LoadKnownApps picked a menu file while the icon list was still empty, so no icon could
    // match. This repeats the proposal now that icon names are loaded.
    lbUnknownMnuFiles_Click();
    setEnabled(true);
}

// setCurrentRow emits no signal when the row is already current, and the guard suppresses the
// signal otherwise. The handler is then called directly, so it runs exactly once either way.
void frmAddApp::select(QListWidget* list, int row)
{
    m_selecting = true;
    list->setCurrentRow(row);
    m_selecting = false;
    if (list == lbKnownMnuFiles)
        lbKnownMnuFiles_Click();
    else if (list == lbUnknownMnuFiles)
        lbUnknownMnuFiles_Click();
    else
        lbIconName_Click();
}

void frmAddApp::showPicture(QLabel* box, const QImage& picture)
{
    box->setPixmap(QPixmap::fromImage(picture));
    box->adjustSize();
}

void frmAddApp::LoadKnownApps()
{
    // clear() changes the current row, and the guard keeps the handlers from acting on
    // half-emptied lists.
    m_selecting = true;
    lbKnownMnuFiles->clear();
    lbUnknownMnuFiles->clear();
    m_selecting = false;
    CFiles lister;
    lister.AddParseExclusionList(
        modIniUtil::sGetStringFromIni(QStringLiteral("ScanExclusionList"), QString(), QStringLiteral("SCAN")));
    for (int k = 0; k < giNumApps && k < kMaxApps; ++k) {
        const QString& path = gsPoolFile[std::size_t(k)];
        // Keeps only the text after the last backslash. With no backslash, lastIndexOf gives -1
        // and the whole path is kept: "C:\\x\\Foo.mnu" becomes "Foo.mnu".
        const QString f = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
        lbKnownMnuFiles->addItem(gsPoolName[std::size_t(k)] + QLatin1Char('\t') + f);
        // Registered menu files are excluded, so the scan below lists only unregistered ones.
        lister.AddToExclusionList(f);
    }
    if (lbKnownMnuFiles->count() > 0)
        select(lbKnownMnuFiles, 0);
    // Scans only the host folder itself for *.mnu files, not its subfolders.
    lister.setSearchType(0);
    lister.setRecurse(false);
    lister.setSearchDir(gsCC2Path);
    lister.setSearchSpec(QStringLiteral("*.mnu"));
    lister.Refresh();
    m_selecting = true;
    for (qint32 i = 0; i < lister.Count(); ++i) {
        auto* item = new QListWidgetItem(lister.File(i), lbUnknownMnuFiles);
        // A menu file an entry cannot hold as it is named is shown greyed: no key moves onto
        // it, and a click on it says why (eventFilter).
        if (!pathtext::firstUnheld(item->text(), appregistry::menuFileForm()).isEmpty())
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    m_selecting = false;
    // Picks the first enabled file. If every file is greyed, nothing is selected and the name
    // stays empty.
    for (int i = 0; i < lbUnknownMnuFiles->count(); ++i) {
        if (lbUnknownMnuFiles->item(i)->flags().testFlag(Qt::ItemIsEnabled)) {
            select(lbUnknownMnuFiles, i);
            break;
        }
    }
}

void frmAddApp::LoadIconNames()
{
    // An empty folder setting (the default) leaves the list in the program folder itself.
    const QString dir
        = modIniUtil::sGetStringFromIni(QStringLiteral("CustomPoolDirDefault"), QString(), QStringLiteral("POOLS"));
    // With the defaults, the file is <program folder>\\Lang.Lst. A folder setting such as "Pools"
    // makes it <program folder>\\Pools\\Lang.Lst.
    const QString file = services::appInfo().programFolder + QLatin1Char('\\')
        + (dir.isEmpty() ? QString() : dir + QLatin1Char('\\'))
        + modIniUtil::sGetStringFromIni(QStringLiteral("FcwPics"), QStringLiteral("Lang.Lst"), QStringLiteral("PICS"));
    const plat::Result<QStringList> lines = plat::readTextLines(file);
    if (!lines) {
        // The error is reported and the list is left as it was; it is not cleared.
        msgHandler().ErrorHandler(lines.error(), QStringLiteral("frmAddApp.LoadIconNames"), file, false);
        return;
    }
    m_selecting = true;
    lbIconName->clear();
    for (const QString& raw : lines.value()) {
        const QString line = raw.trimmed();
        // Only lines starting with "_" name icons; every other line is skipped.
        if (!line.startsWith(QLatin1Char('_')))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'), 1);
        // The name runs from after the "_" to the first ":", or to the end if there is none:
        // "_Walls:x" gives "Walls", "_Walls" gives "Walls".
        lbIconName->addItem(colon < 0 ? line.mid(1) : line.mid(1, colon - 1));
    }
    m_selecting = false;
    if (lbIconName->count() > 0)
        select(lbIconName, 0);
}

void frmAddApp::lbKnownMnuFiles_Click()
{
    QListWidgetItem* it = lbKnownMnuFiles->currentItem();
    if (!it)
        return;
    const QString text = it->text();
    const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
    showPicture(picAppKnown, modFrmMain::LoadAppPicture(tab < 0 ? text : text.left(tab)));
}

bool frmAddApp::menuFileTakenOrRefused(int row)
{
    // The listing shows every menu file of the host folder; the entry holds the name, and
    // its reader cuts the name at a ";" or "=" and drops a blank at its start or end.
    const QListWidgetItem* it = lbUnknownMnuFiles->item(row);
    // A row with no item counts as acceptable; for a real row the result comes from the registry's
    // menu-file rules.
    return !it || pathtext::heldOrRefused(it->text(), pathtext::Kind::File, appregistry::menuFileForm());
}

void frmAddApp::lbUnknownMnuFiles_Click()
{
    // Cleared first, so every early return below leaves no proposed name.
    txtAppName->clear();
    QListWidgetItem* it = lbUnknownMnuFiles->currentItem();
    if (!it)
        return;
    const QString file = it->text();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // A file with no dot gives an empty stem. Since every text contains "", the first icon is then
    // selected and the name stays empty.
    QString b = dot < 0 ? QString() : file.left(dot);
    // "CC2DUN.mnu" gives "DUN". Plain "CC2.mnu", or "CC2CC2.mnu" whose next three letters are
    // again "CC2", proposes nothing.
    if (b.left(3).toUpper() == QLatin1String("CC2")) {
        if (b.size() <= 3)
            return;
        b = b.mid(3, 3);
        if (b.toUpper() == QLatin1String("CC2"))
            return;
    }
    if (lbIconName->count() > 0) {
        for (int i = 0; i < lbIconName->count(); ++i) {
            // Selects the first icon whose name contains the stem, ignoring case: stem "Shapes"
            // matches "Shapes" or "MyShapes".
            if (lbIconName->item(i)->text().contains(b, Qt::CaseInsensitive)) {
                select(lbIconName, i);
                break;
            }
        }
    }
    // Setting the text runs txtAppName_Change. If "SHA" is itself a library picture, that picture
    // replaces the icon just selected.
    txtAppName->setText(b.left(3).toUpper());
}

void frmAddApp::lbIconName_Click()
{
    QListWidgetItem* it = lbIconName->currentItem();
    if (!it)
        return;
    QImage pic;
    // On failure the picture is hidden, but txtIconName keeps whatever it held before.
    if (modBitmap::bLoadDllPic(gsPicDll, it->text(), pic)) {
        showPicture(picApp, pic);
        picApp->show();
        txtIconName->setText(it->text());
    } else {
        picApp->hide();
    }
}

void frmAddApp::txtAppName_Change()
{
    const QString name = txtAppName->text();
    QImage pic;
    const bool found = !name.isEmpty() && modBitmap::bLoadDllPic(gsPicDll, name, pic);
    if (found) {
        showPicture(picApp, pic);
        picApp->show();
        txtIconName->setText(name);
        // Moves the icon list without running lbIconName_Click, so the picture and icon name just
        // set stay in place.
        m_selecting = true;
        for (int i = 0; i < lbIconName->count(); ++i) {
            if (lbIconName->item(i)->text().contains(name, Qt::CaseInsensitive)) {
                lbIconName->setCurrentRow(i);
                break;
            }
        }
        m_selecting = false;
    } else {
        picApp->hide();
    }
    // A name that is itself a library picture is the application's picture.
    lbIconName->setEnabled(!found);
    cmdGetExternalBmp->setEnabled(!found);
}

bool frmAddApp::bVerifyData()
{
    const PointerReset pointer;
    // Uppercasing first makes a typed "dun" pass validAppName as "DUN".
    txtAppName->setText(txtAppName->text().toUpper());
    // Reports the first failed check, puts focus on the widget to correct, and returns false. The
    // checks below run in order and stop at the first failure.
    const auto fail = [](const QString& text, QWidget* focus) {
        msgHandler().Message(text, modPrompt::vbInformation);
        focus->setFocus();
        return false;
    };
    if (lbUnknownMnuFiles->count() == 0)
        return fail(QStringLiteral("There are no mnu files to choose"), lbUnknownMnuFiles);
    if (!lbUnknownMnuFiles->currentItem())
        return fail(QStringLiteral("Choose a mnu file"), lbUnknownMnuFiles);
    if (txtIconName->text().isEmpty())
        return fail(QStringLiteral("Choose an icon name for this app"), txtIconName);
    if (txtAppName->text().isEmpty())
        return fail(QStringLiteral("Choose an icon name for this app"), txtAppName);
    if (!validAppName(txtAppName->text()))
        return fail(QStringLiteral("The app name must be 1 to 3 letters (A-Z) or digits (0-9)"), txtAppName);
    return true;
}

void frmAddApp::cmdAdd_Click()
{
    const PointerReset pointer;
    if (!bVerifyData())
        return;
    const QString name = txtAppName->text();
    // A name "DUN" gives the key "IconPoolDUN" in the APPS section.
    const QString key = QStringLiteral("IconPool") + name;
    const QString mnu = lbUnknownMnuFiles->currentItem()->text();
    // Stops before any prompt if the chosen menu file cannot be held; the check has already shown
    // why.
    if (!menuFileTakenOrRefused(lbUnknownMnuFiles->currentRow()))
        return;
    // A non-empty value means the name is registered, so the write replaces it. A replacement is
    // allowed even when the registry is full.
    const bool exists = !modIniUtil::sGetStringFromIni(key, QString(), kApps).isEmpty();
    // The registry holds 51 applications; a further one would have no slot.
    if (!exists && giNumApps >= kMaxApps) {
        msgHandler().Message(QStringLiteral("There is no room for another application: ") + QString::number(kMaxApps)
                + QStringLiteral(" is the most"),
            modPrompt::vbInformation);
        return;
    }
    QString value = mnu;
    // When the name itself is a library picture, the value is just the menu file. Otherwise the
    // icon follows a ";": "Foo.mnu;Walls".
    if (!modBitmap::bFindBmpInDll(gsPicDll, name))
        value += QLatin1Char(';') + txtIconName->text();
    const QString details = vb::vbCrLf + vb::vbCrLf + QStringLiteral("NAME:\t") + name + vb::vbCrLf
        + QStringLiteral("ICON:\t") + txtIconName->text() + vb::vbCrLf + QStringLiteral("MNU:\t") + mnu;
    const int answer = exists ? msgHandler().Message(QStringLiteral("REPLACE Existing Application?") + details, 52)
                              : msgHandler().Message(QStringLiteral("Add New Application?") + details, 36);
    // Nothing is written unless the user answers Yes.
    if (answer != modPrompt::vbYes)
        return;
    modIniUtil::WriteToIni(key, value, kApps);
    ResetUI();
    // Re-selects the first registered row whose text contains the name, ignoring case, so its
    // picture shows.
    for (int i = 0; i < lbKnownMnuFiles->count(); ++i) {
        if (lbKnownMnuFiles->item(i)->text().contains(name, Qt::CaseInsensitive)) {
            select(lbKnownMnuFiles, i);
            break;
        }
    }
}

void frmAddApp::cmdRemove_Click()
{
    const PointerReset pointer;
    QListWidgetItem* it = lbKnownMnuFiles->currentItem();
    if (!it)
        return;
    QString s = it->text();
    s.replace(QLatin1Char('\t'), QStringLiteral(" - "));
    // Entries whose name starts with "CC2" cannot be removed here.
    if (s.left(3).toUpper() == QLatin1String("CC2")) {
        msgHandler().Message(QStringLiteral("Can't remove ") + s, modPrompt::vbExclamation);
        return;
    }
    if (msgHandler().Message(QStringLiteral("Remove ") + s + QStringLiteral("?"), 292) != modPrompt::vbYes)
        return;
    // After the tab becomes " - ", the name is the text before the first "-": "DUN - Foo.mnu"
    // gives "DUN".
    const QString name = s.left(s.indexOf(QLatin1Char('-'))).trimmed();
    modIniUtil::DeleteFromIni(QStringLiteral("IconPool") + name, kApps);
    // The text is read before ResetUI, because LoadKnownApps deletes this item.
    const QString text = it->text();
    const QString n = text.left(text.indexOf(QLatin1Char('\t')));
    ResetUI();
    // Selects the first unregistered menu file whose text contains the removed name,
    // case-sensitively.
    for (int i = 0; i < lbUnknownMnuFiles->count(); ++i) {
        if (lbUnknownMnuFiles->item(i)->text().contains(n)) {
            select(lbUnknownMnuFiles, i);
            break;
        }
    }
}

void frmAddApp::ResetUI()
{
    const PointerReset pointer;
    // The host's slots are rebuilt before the lists reload from giNumApps, gsPoolFile and
    // gsPoolName. An empty callback is skipped.
    if (m_host.SetupValidApps)
        m_host.SetupValidApps();
    LoadKnownApps();
    if (m_host.pressCurrentButtons)
        m_host.pressCurrentButtons();
}

void frmAddApp::ShowExternalBmpDlg(const QString& sStartDir)
{
    setEnabled(false);
    modPrompt::FileDialogCall call;
    call.caption = QStringLiteral("External Bitmap File");
    call.filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    call.defaultExt = QStringLiteral("bmp");
    // A start folder from the menu also becomes the remembered folder for later plain clicks.
    if (!sStartDir.isEmpty())
        msLastBmpDir = sStartDir;
    // Folder order: the remembered folder, then the ExternalBmpDir setting, then <program
    // folder>\\Icons.
    call.folder = !msLastBmpDir.isEmpty()
        ? msLastBmpDir
        : modIniUtil::sGetStringFromIni(QStringLiteral("ExternalBmpDir"),
            services::appInfo().programFolder + QStringLiteral("\\Icons"), QStringLiteral("POOLS"));
    const QString file = modPrompt::fileDialog(call, nullptr, this);
    // Its folder goes into the settings and its path into the application's entry, whose
    // reader cuts it at a "=".
    if (!file.isEmpty() && pathtext::heldOrRefused(file, pathtext::Kind::File, appregistry::pictureForm())) {
        // Remembers the folder: "C:\\Bmp\\a.bmp" gives "C:\\Bmp".
        msLastBmpDir = file.left(file.lastIndexOf(QLatin1Char('\\')));
        modIniUtil::WriteToIni(
            QStringLiteral("ExternalBmpDir"), modIniUtil::folderValue(msLastBmpDir), QStringLiteral("POOLS"));
        // The icon name is set before the picture loads, so it stays even when loading fails.
        txtIconName->setText(modFrmMain::sPutPound(file));
        QImage img;
        if (modBitmap::bLoadFilePicToImage(QString(), file, img)) {
            showPicture(picApp, img);
            picApp->show();
        } else {
            msgHandler().Message(QStringLiteral("Can't load ") + file, modPrompt::vbExclamation);
        }
    }
    setEnabled(true);
}

void frmAddApp::keyPressEvent(QKeyEvent* event)
{
    // Escape and F9 both close the dialog, the same way Close does.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F9) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmAddApp::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && watched == lbUnknownMnuFiles->viewport()) {
        const int row = lbUnknownMnuFiles->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).row();
        // Eats a press or double-click on a row whose menu file cannot be held, so that row never
        // becomes current. The check itself shows the reason. Presses outside any row give -1 and
        // pass through.
        if (row >= 0 && !menuFileTakenOrRefused(row))
            return true;
    }
    // Selecting all text on focus lets typing replace the whole name or icon.
    if (event->type() == QEvent::FocusIn && (watched == txtAppName || watched == txtIconName))
        static_cast<QLineEdit*>(watched)->selectAll();
    return QDialog::eventFilter(watched, event);
}
