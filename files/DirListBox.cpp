/*
 * Shows a folder's chain of parent folders and its visible sub folders in one list. Each row keeps
 * its full folder path under kPathRole, while its text is indented by depth. setPath passes
 * through fill, which checks the drive and lists the folder before it changes any state, so a
 * failure leaves the rows and m_path as they were. Change is raised only when the folder differs
 * apart from letter case, and m_lastOnDrive remembers the last folder shown on each drive letter.
 */
#include "files/DirListBox.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QKeyEvent>
#include <QStyle>

namespace {

constexpr int kPathRole = Qt::UserRole;

bool driveMapped(QChar letter)
{
    // The mapped drives are asked for again on each call, and the letter is compared in upper
    // case.
    const QList<plat::Drive> drives = plat::mappedDrives();
    for (const plat::Drive& d : drives)
        if (d.letter == letter.toUpper())
            return true;
    return false;
}

}  // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { emit Click(); });
}

QString DirListBox::List(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(kPathRole).toString() : QString();
}

plat::Status DirListBox::setPath(const QString& path)
{
    // Blanks before the drive letter are nobody's; a blank at the end belongs to the last
    // folder's name, which may end in one here.
    QString t = path;
    while (!t.isEmpty() && t.front().isSpace())
        t.remove(0, 1);
    if (t.size() == 2 && plat::hasDrive(t)) {
        const QChar letter = t.at(0).toUpper();
        // For example, "d:" becomes the last folder shown on D, or "D:\" when nothing was shown
        // there.
        t = m_lastOnDrive.value(letter, QString(letter) + QStringLiteral(":\\"));
    }
    const QString previous = m_path;
    const plat::Status s = fill(t);
    if (!s)
        return s;
    // Refresh and a folder that is the same apart from case raise no Change.
    if (QString::compare(previous, m_path, Qt::CaseInsensitive) != 0)
        emit Change();
    return {};
}

void DirListBox::Refresh()
{
    if (!m_path.isEmpty())
        fill(m_path);
}

plat::Status DirListBox::fill(const QString& path)
{
    QString norm = plat::normalizeWinPath(path);
    if (!plat::hasDrive(norm))
        return plat::VbError(plat::vbErrPathNotFound);
    const QChar letter = norm.at(0);
    if (!driveMapped(letter))
        return plat::VbError(plat::vbErrDeviceUnavailable);
    // Three characters or fewer, such as "C:\", count as a root; "C:\Data\" loses its trailing "\"
    // to become "C:\Data".
    const bool root = norm.size() <= 3;
    if (!root && norm.endsWith(QLatin1Char('\\')))
        norm.chop(1);
    const plat::Result<QList<plat::FileInfo>> r
        = plat::listFolder(norm, QStringLiteral("*.*"), plat::attrDirectory, plat::ListDetail::NamesOnly);
    if (!r)
        return root ? plat::VbError(plat::vbErrDeviceUnavailable) : r.error();

    // The state changes only once the listing has worked.
    m_path = norm;
    m_lastOnDrive.insert(letter, norm);

    const QSignalBlocker quiet(this);
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QString folder = norm.left(3);
    auto add = [this](const QString& text, const QString& target, const QIcon& icon, int depth) {
        auto* it = new QListWidgetItem(icon, QString(depth * 2, QLatin1Char(' ')) + text, this);
        it->setData(kPathRole, target);
        return it;
    };
    // For "C:\Data\Sets" the rows are "c:\", "  Data" and "    Sets", holding "C:\", "C:\Data" and
    // "C:\Data\Sets", and sub folders follow at depth 3 with the closed icon. The current row is
    // the shown folder.
    QListWidgetItem* current = add(folder.toLower(), folder, open, 0);
    const QStringList parts = norm.mid(3).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    int depth = 0;
    for (const QString& part : parts) {
        // A root already ends in "\", so no second separator is added.
        if (!folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('\\');
        folder += part;
        current = add(part, folder, open, ++depth);
    }
    const QString base = root ? norm : norm + QLatin1Char('\\');
    for (const plat::FileInfo& e : r.value()) {
        // Plain files and hidden folders get no row.
        if (!(e.attributes & plat::attrDirectory) || (e.attributes & plat::attrHidden))
            continue;
        add(e.name, base + e.name, closed, depth + 1);
    }
    setCurrentItem(current);
    return {};
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter opens the chosen folder; on the folder already shown there is nothing to
        // open, and the key goes on to the dialog (its OK).
        const int row = currentRow();
        if (row >= 0 && QString::compare(List(row), m_path, Qt::CaseInsensitive) != 0) {
            emit Click();
            return;
        }
        event->ignore();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::keyboardSearch(const QString& search) { m_search.choose(*this, search); }
