#include "grid/GridView.h"

#include "grid/core/Spread.h"

#include "services/core/vbkeys.h"
#include "services/twipsgeometry.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

GridView::GridView(Spread& spr, QWidget* parent) : QTableView(parent), m_spr(spr)
{
    setModel(&spr.model());
    QItemSelectionModel* own = selectionModel();
    setSelectionModel(&spr.selectionModel());
    delete own;
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The grid's users count the top row in rows: the view scrolls row by row on every
    // style, so how far it goes follows from its height and the row height alone.
    setVerticalScrollMode(ScrollPerItem);
    applyRowHeight();
    applyColumns();
    applyMode(spr.OperationMode());

    // The corner cell shows the grid's corner text (the row count, in the command grids).
    m_corner = findChild<QAbstractButton*>();
    if (m_corner)
        m_corner->installEventFilter(this);

    GridModel& model = spr.model();
    connect(&model, &GridModel::columnHiddenChanged, this,
        [this](int col, bool hidden) { setColumnHidden(col - 1, hidden); });
    connect(&model, &GridModel::columnWidthChanged, this,
        [this](int col, double units) { setColumnWidth(col - 1, unitsToPixels(units)); });
    connect(&model, &QAbstractItemModel::modelReset, this, &GridView::applyColumns);
    connect(&model, &GridModel::cornerTextChanged, this, [this] {
        if (m_corner)
            m_corner->update();
    });
    connect(&model, &GridModel::operationModeChanged, this, &GridView::applyMode);
    connect(&spr, &Spread::topRowChanged, this, &GridView::scrollToTopRow);
    connect(&spr, &Spread::reDrawChanged, this, [this](bool on) {
        viewport()->setUpdatesEnabled(on);
        if (on)
            viewport()->update();
    });
    // A view not on screen has no height of its own yet: what its scroll bar does then
    // says nothing of where the user is.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!isVisible())
            return;
        const int top = rowAt(0);
        m_spr.noteTopRow(top < 0 ? 1 : top + 1);
    });
    connect(
        horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { emit Click(section + 1, 0); });
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
        [this](int section) { emit DblClick(section + 1, 0); });
    horizontalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        emit RightClick(horizontalHeader()->logicalIndexAt(pos) + 1, 0, horizontalHeader()->mapToGlobal(pos));
    });
}

int GridView::unitsToPixels(double units) const
{
    return int(std::lround(units * fontMetrics().horizontalAdvance(QLatin1Char('0'))));
}

double GridView::pixelsToUnits(int pixels) const
{
    const int digit = std::max(fontMetrics().horizontalAdvance(QLatin1Char('0')), 1);
    return double(pixels) / digit;
}

double GridView::colWidthToTwips(double units) const { return services::twipsX(unitsToPixels(units)); }

double GridView::twipsToColWidth(double twips) const { return pixelsToUnits(services::pixelsX(twips)); }

QChar GridView::typedLetter(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.size() != 1 || !text.at(0).isLetter())
        return QChar();
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier))
        return QChar();
    return text.at(0);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    emit KeyDown(vbkeys::keyCode(*event), vbkeys::shiftState(event->modifiers()));
    const QChar letter = typedLetter(*event);
    if (!letter.isNull())
        emit LetterTyped(letter);
    QTableView::keyPressEvent(event);
}

void GridView::keyboardSearch(const QString&)
{
    // Jumps by letter belong to the owner (LetterTyped), which knows the column to search.
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (!i.isValid())
        return;
    if (event->button() == Qt::LeftButton)
        emit Click(i.column() + 1, i.row() + 1);
    else if (event->button() == Qt::RightButton)
        emit RightClick(i.column() + 1, i.row() + 1, event->globalPosition().toPoint());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt turns the second of two quick presses into a double-click; for the right button it
    // is a click of its own, which the owner hears like the first.
    if (event->button() == Qt::RightButton) {
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
            event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
        mousePressEvent(&press);
        event->setAccepted(press.isAccepted());
        return;
    }
    const QModelIndex i = indexAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (i.isValid() && event->button() == Qt::LeftButton)
        emit DblClick(i.column() + 1, i.row() + 1);
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_corner && event->type() == QEvent::Paint) {
        QPainter painter(m_corner);
        QStyleOptionHeader option;
        option.initFrom(m_corner);
        option.rect = m_corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = m_spr.GetText(0, 0);
        option.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
        return true;
    }
    // Qt turns the second of two quick presses into a double-click, whatever the button. On
    // the header a right press already reached the owner as a context-menu request (the
    // window sends one for every right press, the second of a double-click too), so only a
    // left double-click may sort the column or size it to its contents.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return true;
    return QTableView::eventFilter(watched, event);
}

void GridView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyRowHeight();
        applyColumns();
    }
}

void GridView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // A top row set while the grid was off screen is shown now, as far as it can be.
    tellRowsInView();
    fitWholeRows();
    scrollToTopRow(m_spr.TopRow());
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    if (isVisible())
        tellRowsInView();
    fitWholeRows();
}

void GridView::showWholeRowsWithin(int maxHeight)
{
    m_wholeRowsWithin = std::max(maxHeight, 0);
    fitWholeRows();
}

// Runs again as the grid is shown, as the scroll bars come and go (they change the rows'
// height) and as the row height changes with the font. A grid off screen has laid out
// nothing of its own size yet.
void GridView::fitWholeRows()
{
    if (m_wholeRowsWithin == 0 || !isVisible())
        return;
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    // The frame, the header and a scroll bar across the bottom.
    const int around = std::max(height() - viewport()->height(), 0);
    const int rows = std::max((m_wholeRowsWithin - around) / rowHeight, 1);
    const int wanted = around + rows * rowHeight;
    if (wanted != height())
        resize(width(), wanted);
}

void GridView::applyMode(int mode)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    switch (mode) {
    case GridModel::Normal:
        setSelectionBehavior(SelectItems);
        setSelectionMode(ContiguousSelection);
        setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
        break;
    case GridModel::ReadOnly:
        setSelectionMode(NoSelection);
        break;
    case GridModel::RowMode:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
        break;
    case GridModel::Single:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case GridModel::Multi:
        setSelectionBehavior(SelectRows);
        setSelectionMode(MultiSelection);
        break;
    default:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ExtendedSelection);
        break;
    }
}

void GridView::applyColumns()
{
    for (int c = 1; c <= m_spr.MaxCols(); ++c) {
        setColumnHidden(c - 1, m_spr.ColHidden(c));
        setColumnWidth(c - 1, unitsToPixels(m_spr.ColWidth(c)));
    }
}

void GridView::applyRowHeight() { verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4); }

void GridView::scrollToTopRow(int row)
{
    if (row < 1 || row > m_spr.MaxRows() || !isVisible())
        return;
    // Rows loaded or filtered a moment ago are laid out first, or the scroll bar would stop
    // at the old list's end.
    executeDelayedItemsLayout();
    // At its end the view shows the last row whole at the bottom, the first one perhaps in
    // part: that first one is the last top row.
    if (row >= m_spr.lastTopRow()) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else {
        // The top row moves the rows alone: bringing the row's first cell into sight would
        // also scroll the columns back to the first.
        const int across = horizontalScrollBar()->value();
        scrollTo(model()->index(row - 1, 0), PositionAtTop);
        horizontalScrollBar()->setValue(across);
    }
    const int top = rowAt(0);
    m_spr.noteTopRow(top < 0 ? 1 : top + 1);
}

// Rows are all one height, so how many the view shows, whole or in part, depends on its
// height alone, not on how many rows the grid holds now.
void GridView::tellRowsInView()
{
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    const int height = std::max(viewport()->height(), 1);
    m_spr.setRowsInView((height + rowHeight - 1) / rowHeight);
}
