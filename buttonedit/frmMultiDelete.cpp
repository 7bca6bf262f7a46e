/*
 * Builds the multi-delete window at fixed design sizes given in twips and keeps a
 * multidelete::List model that the QListWidget only mirrors: every change goes to m_list first,
 * and showList then redraws the rows, the selection and the count. AddToList takes offered items
 * unless ignoreOffers is set, and FindItem shows a row's item either in the pool view or on its
 * bar. A commit runs in two phases: it gathers backup lines and appends them to the backup file,
 * and only when that write succeeds does it remove the items one at a time in nextToCommit order.
 * done reports the window's closing through the closed callback.
 */
#include "buttonedit/frmMultiDelete.h"

#include "buttonedit/RemoveWindow.h"
#include "buttonedit/core/globals.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "buttonedit/frmMainRemove.h"

#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "platform/fileops.h"
#include "platform/textfile.h"
#include "services/defaultbutton.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/modIniUtil.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// The window's design size and its button column, in twips.
constexpr double kWidth = 2715;
constexpr double kHeight = 2805;
constexpr double kButtonLeft = 1335;

// Creates one button of the right-hand column at the given twips position, always sized 1335 by
// 345 twips.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip, int left, int top)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    // The design sizes were made for the host's small dialog font.
    QFont small = b->font();
    small.setPointSizeF(7);
    b->setFont(small);
    services::placeTwips(b, left, top, 1335, 345);
    return b;
}

}  // namespace

frmMultiDelete::frmMultiDelete(RemoveWindow& window, frmMainRemove& remove, frmMainButtonInfo& panel, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_window(window), m_remove(remove),
      m_panel(panel)
{
    setObjectName(QStringLiteral("frmMultiDelete"));
    setWindowTitle(QStringLiteral("Multi-Delete"));
    // Modeless, so the main window stays usable while the list is open.
    setModal(false);
    setFixedSize(services::pixelsX(kWidth), services::pixelsY(kHeight));

    lbMultiDelete = new QListWidget(this);
    lbMultiDelete->setObjectName(QStringLiteral("lbMultiDelete"));
    services::placeTwips(lbMultiDelete, 60, 60, 1215, 2250);
    // With this filter, the Delete key in the list removes the selected row (see eventFilter).
    lbMultiDelete->installEventFilter(this);
    auto* labItems = new QLabel(QStringLiteral("Items"), this);
    labItems->setObjectName(QStringLiteral("labItems"));
    services::placeTwips(labItems, 60, 2385, 540, 255);
    // Shows the row count only; showList rewrites it after every change.
    txtItemCount = new QLineEdit(QStringLiteral("0"), this);
    txtItemCount->setObjectName(QStringLiteral("txtItemCount"));
    txtItemCount->setReadOnly(true);
    txtItemCount->setFrame(false);
    txtItemCount->setFocusPolicy(Qt::NoFocus);
    services::placeTwips(txtItemCount, 600, 2385, 795, 255);

    cmdClearList = button(
        this, "cmdClearList", QStringLiteral("Clear List"), QStringLiteral("Clear multi-delete list"), kButtonLeft, 60);
    cmdRemoveFromList = button(this, "cmdRemoveFromList", QStringLiteral("Remove From List"),
        QStringLiteral("Remove item from multi-delete list"), kButtonLeft, 465);
    cmdFind = button(
        this, "cmdFind", QStringLiteral("Find In Set"), QStringLiteral("Find Selected Icon"), kButtonLeft, 870);
    cmdCommit = button(
        this, "cmdCommit", QStringLiteral("Commit"), QStringLiteral("Remove items from IconBars"), kButtonLeft, 1275);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Close"), QString(), kButtonLeft, 1965);

    connect(cmdClearList, &QPushButton::clicked, this, [this] { cmdClearList_Click(); });
    connect(cmdRemoveFromList, &QPushButton::clicked, this, [this] { cmdRemoveFromList_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { FindItem(-1, -1); });
    connect(cmdCommit, &QPushButton::clicked, this, [this] { cmdCommit_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbMultiDelete, &QListWidget::itemDoubleClicked, this, [this] { FindItem(-1, -1); });
    // Keeps the model's selection in step with the user's choice; showList blocks this signal so
    // that its own redraw does not echo back.
    connect(lbMultiDelete, &QListWidget::currentRowChanged, this, [this](int row) { m_list.select(row); });
    // No default button: Return in the list clears, removes and commits nothing.
    services::setDefaultButton(*this);
}

frmMultiDelete::~frmMultiDelete() = default;

// QDialog::done runs first and hides the window; m_closed makes closed fire only once, even if
// done is called again.
void frmMultiDelete::done(int r)
{
    QDialog::done(r);
    if (m_closed)
        return;
    m_closed = true;
    if (closed)
        closed();
}

bool frmMultiDelete::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the list works like Remove From List and is consumed; every other event takes the
    // normal path.
    if (watched == lbMultiDelete && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        cmdRemoveFromList_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmMultiDelete::InitForm(bool bFromPool)
{
    // Replaces the model with a new List of the chosen mode, dropping any rows it had before.
    m_list = multidelete::List(bFromPool);
    showList();
    setWindowTitle(bFromPool ? QStringLiteral("Multi-Delete From Pool") : QStringLiteral("Multi-Delete From Set"));
    // The new title has a different length, so the width is fitted again before the window is
    // centred and shown.
    fitToTitle();
    cmdFind->setText(bFromPool ? QStringLiteral("Find In Pool") : QStringLiteral("Find In Set"));
    cmdCommit->setToolTip(
        bFromPool ? QStringLiteral("Remove items from Pool") : QStringLiteral("Remove items from IconBars"));
    if (QWidget* main = m_window.mainWindow())
        modUtilPos::CenterObjectInObject(*main, *this, bFromPool, false);
    // raise brings the modeless window in front of the main window.
    show();
    raise();
}

// The design is narrower than the title bar needs for the title; the window takes the width
// the title needs, the list what that adds, and the buttons keep to the right edge.
void frmMultiDelete::fitToTitle()
{
    const int design = services::pixelsX(kWidth);
    const int width = std::max(design, modUtilPos::titleBarWidth(*this));
    const int extra = width - design;
    setFixedSize(width, services::pixelsY(kHeight));
    // Resets the list to its design size first, so repeated calls do not add the extra width
    // twice.
    services::placeTwips(lbMultiDelete, 60, 60, 1215, 2250);
    lbMultiDelete->resize(lbMultiDelete->width() + extra, lbMultiDelete->height());
    // For example, a 180 px design width with a title that needs 220 px gives extra 40: the list
    // grows by 40 px and each button moves to pixelsX(1335)+40 at its own y.
    for (QPushButton* b : {cmdClearList, cmdRemoveFromList, cmdFind, cmdCommit, cmdCancel})
        b->move(services::pixelsX(kButtonLeft) + extra, b->y());
}

void frmMultiDelete::showList()
{
    // Without the blocker, clear and setCurrentRow would raise currentRowChanged and overwrite
    // m_list's selection through select.
    const QSignalBlocker quiet(lbMultiDelete);
    lbMultiDelete->clear();
    for (const multidelete::Row& r : m_list.rows())
        lbMultiDelete->addItem(r.text);
    lbMultiDelete->setCurrentRow(m_list.selected());
    txtItemCount->setText(QString::number(m_list.count()));
}

void frmMultiDelete::AddToList(const QString& sItem, qint32 nIdx)
{
    if (ignoreOffers)
        return;
    // The List decides where the offered row goes; the widget is redrawn in any case.
    m_list.offer(sItem, nIdx);
    showList();
}

void frmMultiDelete::cmdRemoveFromList_Click()
{
    // With no row selected nothing is removed, but the list is still redrawn; focus goes back to
    // the list so that Delete works again.
    if (m_list.selected() >= 0) {
        m_list.removeSelected();
        lbMultiDelete->setFocus();
    }
    showList();
}

void frmMultiDelete::cmdClearList_Click()
{
    m_list.clear();
    showList();
}

void frmMultiDelete::FindItem(int nBar, int nPos)
{
    if (m_list.count() == 0)
        return;
    // In pool mode the row's data is the picture index and nBar and nPos are ignored.
    if (m_list.fromPool()) {
        ImageView* view = m_window.poolImageView();
        if (view && m_list.selected() >= 0)
            view->setSelectedIndex(m_list.rows()[m_list.selected()].data);
        return;
    }
    if (nBar == -1 && nPos == -1) {
        if (m_list.selected() < 0)
            return;
        // With -1 and -1 the bar and place are parsed from the selected row's text.
        const multidelete::BarPlace p = multidelete::barPlaceOf(m_list.rows()[m_list.selected()].text);
        nBar = p.bar;
        nPos = p.place;
    }
    IconBar* bar = m_window.iconBar(nBar);
    // Places count from 1; a missing bar or a place beyond its button count does nothing.
    if (!bar || nPos < 1 || nPos > bar->ButtonCount())
        return;
    bar->setCurrentButton(qint16(nPos));
    // Selecting the button and then calling the panel's click handler makes the panel show that
    // button.
    m_panel.cc2IconBar_Click(nBar);
    const IconBarElement* e = bar->element(nPos);
    // An element whose tag has KEY Separator is focused as a separator.
    const bool separator = e && ButtonTag(e->tag).value(u"KEY") == QLatin1String("Separator");
    bar->focusElement(nPos, separator);
}

bool frmMultiDelete::writeBackup(const QStringList& lines, const char* location)
{
    // The folder comes from the program folder and the BackupDir setting of the MAIN section; the
    // file name depends on the mode and on the current pool or set file.
    const QString folder = multidelete::backupFolder(services::appInfo().programFolder,
        modIniUtil::sGetStringFromIni(QStringLiteral("BackupDir"), QString(), QStringLiteral("MAIN")));
    const QString file = folder + QLatin1Char('\\')
        + multidelete::backupFileName(
            m_list.fromPool(), m_list.fromPool() ? m_window.currentPoolFile() : m_window.currentSetFile());
    plat::Status st = plat::Status();
    if (!plat::isFolder(folder))
        st = plat::createFolderPath(folder);
    QByteArray bytes;
    // An existing backup is read in full so that the new lines follow the old ones; a failed read
    // stops the write.
    if (st.ok() && plat::pathExists(file)) {
        const plat::Result<QByteArray> old = plat::readFile(file);
        if (old)
            bytes = old.value();
        else
            st = plat::Status(old.error());
    }
    if (st.ok()) {
        // The earlier commits' lines stay; a last line without its line end gets one.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes.append("\r\n");
        for (const QString& line : lines)
            bytes.append(plat::toCp1252(line)).append("\r\n");
        st = plat::writeFileAtomic(file, bytes);
    }
    if (st.ok())
        return true;
    // A failure at any step (creating the folder, reading or writing) is reported under
    // "frmMultiDelete." plus the location, together with the file.
    msgHandler().ErrorHandler(
        st.error(), QStringLiteral("frmMultiDelete.") + QString::fromLatin1(location), file, false);
    return false;
}

void frmMultiDelete::cmdCommit_Click()
{
    // The flag is raised for the whole commit; the panel is only checked after it is lowered.
    gbMultiDeleteCommitRunning = true;
    if (m_list.fromPool())
        commitPool();
    else
        commitBar();
    // Redrawn even when the commit returned early.
    showList();
    gbMultiDeleteCommitRunning = false;
    // The commit's own selection raised no Click while it ran.
    m_panel.ClearIfItemGone();
}

void frmMultiDelete::commitBar()
{
    if (m_list.count() == 0)
        return;
    // Every backup line is written before anything is removed: a button that cannot be
    // backed up stays on its bar.
    QStringList lines;
    // Goes over the rows from last to first to collect the backup lines before anything is
    // removed.
    for (int r = m_list.count() - 1; r >= 0; --r) {
        const multidelete::BarPlace p = multidelete::barPlaceOf(m_list.rows()[r].text);
        IconBar* bar = m_window.iconBar(p.bar);
        const IconBarElement* e = bar ? bar->element(p.place) : nullptr;
        // A row whose bar or place no longer exists gives no backup line.
        if (e && p.place <= bar->ButtonCount()) {
            const QString line = multidelete::backupLine(e->tag);
            if (!line.isEmpty())
                lines << line;
        }
    }
    // When the backup cannot be written, the list and the bars are left unchanged.
    if (!writeBackup(lines, "SaveDeleteFromSetToBackup"))
        return;
    // Each pass removes the row that nextToCommit chooses, without asking, then drops that row and
    // redraws.
    while (m_list.count() > 0) {
        const int r = m_list.nextToCommit();
        m_list.select(r);
        const multidelete::BarPlace p = multidelete::barPlaceOf(m_list.rows()[r].text);
        m_remove.RemoveIconBarIcon(p.bar, p.place, true);
        m_list.removeRow(r);
        showList();
    }
    // Finally shows the place the list records as last.
    FindItem(m_list.lastBar(), m_list.lastIdx());
}

void frmMultiDelete::commitPool()
{
    ImageView* view = m_window.poolImageView();
    if (!view || m_list.count() == 0)
        return;
    // A copy is used, so the commit order can be worked out without touching m_list.
    multidelete::List order = m_list;
    QStringList lines;
    QList<qint32> indexes;
    while (order.count() > 0) {
        const int r = order.nextToCommit();
        indexes << order.rows()[r].data;
        order.removeRow(r);
    }
    for (qint32 idx : std::as_const(indexes)) {
        if (idx >= 1 && idx <= view->ImageCount())
            lines << multidelete::backupLine(view->sGetImgTag(idx));
    }
    lines.removeAll(QString());
    if (!writeBackup(lines, "SaveDeleteFromPoolToBackup"))
        return;
    while (m_list.count() > 0) {
        const int r = m_list.nextToCommit();
        m_list.select(r);
        const qint32 idx = m_list.rows()[r].data;
        // An index outside the view would stand for the selected picture.
        if (idx >= 1 && idx <= view->ImageCount()) {
            // The picture is selected before RemoveIcon is called for it.
            view->setSelectedIndex(idx);
            view->RemoveIcon(idx);
        }
        m_list.removeRow(r);
        showList();
    }
    // The pool is saved once, after all the removals.
    m_window.saveCurrentPool();
    view->setSelectedIndex(m_list.lastIdx());
}
