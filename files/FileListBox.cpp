/*
 * Lists the files of one folder that match any of the ";"-separated patterns, keeping the folder
 * and the patterns apart so that either can change and fill lists again with both. fill and the
 * out-of-range branch of setListIndex block signals, and Click is raised whenever a row becomes
 * selected. The row order follows the listing.
 */
#include "files/FileListBox.h"

#include "services/vbkeys.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QKeyEvent>

namespace {

// The attribute set passed to the listing, so read-only, hidden, system and archive files are
// listed as well.
constexpr int kFileEntries = plat::attrReadOnly | plat::attrHidden | plat::attrSystem | plat::attrArchive;

QStringList splitPatterns(const QString& pattern)
{
    QStringList out;
    // For example, "*.set; *.txt;;" gives "*.set" and "*.txt", and a blank pattern gives "*.*".
    const QStringList items = pattern.split(QLatin1Char(';'));
    for (const QString& p : items)
        if (!p.trimmed().isEmpty())
            out.append(p.trimmed());
    if (out.isEmpty())
        out.append(QStringLiteral("*.*"));
    return out;
}

}  // namespace

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A file counts as clicked once it is selected (the current row moves first, then the
    // selection), by mouse, keys or setListIndex.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (Selected(currentRow()))
            emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { emit DblClick(); });
}

plat::Status FileListBox::setPath(const QString& path)
{
    const plat::Status s = fill(path, m_patterns);
    // The folder is kept only after a listing that worked; on failure the list and the old folder
    // stay.
    if (s)
        m_path = path;
    return s;
}

plat::Status FileListBox::setPattern(const QString& pattern)
{
    static const QString kNotInNames = QStringLiteral("\\/:\"<>|");
    // Characters that cannot appear in a name, and control characters, give error 380 before
    // anything changes; "*", "?" and ";" are accepted.
    for (const QChar c : pattern)
        if (kNotInNames.contains(c) || c.unicode() < 32)
            return plat::VbError(plat::vbErrInvalidPropertyValue);
    m_pattern = pattern;
    m_patterns = splitPatterns(pattern);
    // A failed listing empties the list, yet the pattern is still taken and the call reports
    // success.
    if (!m_path.isEmpty() && !fill(m_path, m_patterns))
        clear();
    return {};
}

void FileListBox::Refresh()
{
    // A failed listing empties the list.
    if (!fill(m_path, m_patterns))
        clear();
}

plat::Status FileListBox::fill(const QString& path, const QStringList& patterns)
{
    const plat::Result<QList<plat::FileInfo>> r
        = plat::listFolder(path, QStringLiteral("*.*"), kFileEntries, plat::ListDetail::NamesOnly);
    if (!r)
        return r.error();
    const QSignalBlocker quiet(this);
    clear();
    for (const plat::FileInfo& e : r.value()) {
        // Entries whose details could not be read are left out.
        if (!e.statOk)
            continue;
        for (const QString& p : patterns) {
            // The first matching pattern adds the file, so each file appears only once.
            if (plat::wildcardMatch(p, e.name)) {
                addItem(e.name);
                break;
            }
        }
    }
    // No row is current after a fill, so FileName is "" until something is chosen.
    setCurrentRow(-1);
    return {};
}

void FileListBox::setListIndex(int row)
{
    // An index out of range clears the choice silently, with no Click.
    if (row < 0 || row >= count()) {
        const QSignalBlocker quiet(this);
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    // The current row raises no selection change, so it is selected again and Click is raised
    // here.
    if (row == currentRow()) {
        item(row)->setSelected(true);
        emit Click();
        return;
    }
    setCurrentRow(row);
}

QString FileListBox::List(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

bool FileListBox::Selected(int row) const
{
    const QListWidgetItem* it = item(row);
    return it && it->isSelected();
}

QString FileListBox::FileName() const
{
    const int row = currentRow();
    return row >= 0 && Selected(row) ? List(row) : QString();
}

void FileListBox::keyPressEvent(QKeyEvent* event)
{
    const int code = vbkeys::keyCode(*event);
    // Keys that vbkeys maps to 0 raise no KeyDown; every key still reaches the list for its own
    // navigation.
    if (code != 0)
        emit KeyDown(code, vbkeys::shiftState(event->modifiers()));
    QListWidget::keyPressEvent(event);
}

void FileListBox::keyboardSearch(const QString& search) { m_search.choose(*this, search); }
