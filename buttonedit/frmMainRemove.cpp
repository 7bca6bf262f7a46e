/*
 * Handles the removal of bar buttons and pool pictures: the two right-click menus, the Delete key
 * on a bar, and the trash widgets. Removing a bar button asks first unless the call is quiet, then
 * clears the button from the bar's model. When the bar holds the focus, synthetic arrow keys move
 * that focus. The Button Info panel then shows the new current button, or empties itself. Pool
 * removal is handed to the window. The trash can be dragged itself: dropped on a bar, it offers to
 * clear the whole bar. Buttons or pictures dragged onto the trash are dealt with as
 * removerules::trashDrop decides.
 */
#include "buttonedit/frmMainRemove.h"

#include "buttonedit/RemoveWindow.h"
#include "buttonedit/core/globals.h"
#include "buttonedit/core/removerules.h"
#include "buttonedit/frmMainButtonInfo.h"

#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/dragprotocol.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/msgbox.h"
#include "services/core/vbkeys.h"
#include "services/modCC2Reg.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

// The location reported with each error that RemoveIconBarIcon logs.
const QString kRemoveLocation = QStringLiteral("frmMain.RemoveIconBarIcon");

// Each action gets the given object name, so it can be looked up with findChild.
QAction* popItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// True for a place whose button's tag has KEY equal to Separator; a missing element counts as not
// a separator.
bool isSeparatorKey(const IconBar& bar, int place)
{
    const IconBarElement* e = bar.element(place);
    return e && ButtonTag(e->tag).value(u"KEY") == QLatin1String("Separator");
}

bool isTrashDrag(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(removerules::kTrashMimeType));
}

// Whether the drag's text names a button or picture of this run. Another run of the program
// drags the same kind of record, with its own bar and place numbers: the trash would take
// this run's button or picture at those numbers for it.
bool iconDragOfThisRun(const QDropEvent& event)
{
    return iconviews::dragprotocol::isIconDrag(event.mimeData()) && !iconviews::dragprotocol::fromOutside(event);
}

}  // namespace

frmMainRemove::frmMainRemove(RemoveWindow& window, frmMainButtonInfo& panel, QObject* parent)
    : QObject(parent), m_window(window), m_panel(panel)
{
    QWidget* owner = m_window.mainWindow();
    mnuRightClickIconBarMenu = new QMenu(owner);
    mnuRightClickIconBarMenu->setObjectName(QStringLiteral("mnuRightClickIconBarMenu"));
    popmnuIconBarIconProperties
        = popItem(mnuRightClickIconBarMenu, "popmnuIconBarIconProperties", QStringLiteral("Icon Properties"));
    popmnuRemoveIconFromIconBar
        = popItem(mnuRightClickIconBarMenu, "popmnuRemoveIconFromIconBar", QStringLiteral("Remove Icon From IconBar"));
    // Cancel is connected to nothing: choosing it only closes the menu.
    popmnuIconBarIconExit = popItem(mnuRightClickIconBarMenu, "popmnuIconBarIconExit", QStringLiteral("Cancel"));
    mnuRightClickPoolIconMenu = new QMenu(owner);
    mnuRightClickPoolIconMenu->setObjectName(QStringLiteral("mnuRightClickPoolIconMenu"));
    popmnuIconProperties
        = popItem(mnuRightClickPoolIconMenu, "popmnuIconProperties", QStringLiteral("Icon Properties"));
    popmnuRemoveIconFromPool
        = popItem(mnuRightClickPoolIconMenu, "popmnuRemoveIconFromPool", QStringLiteral("Remove Icon From Pool"));
    popmnuPoolIconExit = popItem(mnuRightClickPoolIconMenu, "popmnuPoolIconExit", QStringLiteral("Cancel"));

    connect(popmnuIconBarIconProperties, &QAction::triggered, this, [this] { m_window.showIconProperties(); });
    // From the menu, the current bar (giCurIconBar) loses its current button (-1) after a
    // question.
    connect(
        popmnuRemoveIconFromIconBar, &QAction::triggered, this, [this] { RemoveIconBarIcon(giCurIconBar, -1, false); });
    connect(popmnuIconProperties, &QAction::triggered, this, [this] { m_window.showIconProperties(); });
    connect(popmnuRemoveIconFromPool, &QAction::triggered, this, [this] { RemovePoolIcon(-1, false); });

    // Up to two trash widgets and up to eight bars are watched; any the window does not have are
    // skipped.
    for (int i = 0; i < 2; ++i) {
        if (QWidget* t = m_window.trash(i)) {
            t->setToolTip(QStringLiteral("Drag icons here"));
            t->setAcceptDrops(true);
            t->installEventFilter(this);
            m_trashes.append(t);
        }
    }
    for (int i = 0; i < 8; ++i) {
        IconBar* bar = m_window.iconBar(i);
        if (!bar)
            continue;
        bar->installEventFilter(this);
        // Padding with nullptr keeps each bar at the index of its number, which eventFilter relies
        // on: with bar 2 missing, bar 3 still sits at index 3.
        while (m_bars.size() < i)
            m_bars.append(nullptr);
        m_bars.append(bar);
        connect(bar, &IconBar::KeyDown, this, [this, i](qint16& KeyCode, qint16&) {
            // Delete on a bar removes its current button after a question, except during
            // multi-delete.
            if (!gbMultiDeleteMode && KeyCode == vbkeys::vbKeyDelete)
                RemoveIconBarIcon(i, -1, false);
        });
        connect(bar, &IconBar::RightMouseDown, this, [this, i](float&, float&) { cc2IconBar_RightMouseDown(i); });
    }
    if (ImageView* pool = m_window.poolImageView())
        connect(pool, &ImageView::RightMouseDown, this, [this] { PoolImageView_RightMouseDown(); });
    if (ImageView* holder = m_window.imageViewHolder())
        connect(holder, &ImageView::RightMouseDown, this, [this] { ImageViewHolder_RightMouseDown(); });
}

frmMainRemove::~frmMainRemove() = default;

QColor frmMainRemove::trashOverColour() { return QApplication::palette().color(QPalette::HighlightedText); }

// --- removing -----------------------------------------------------------------------------

void frmMainRemove::RemoveIconBarIcon(int nBar, int nBtn, bool bQuiet)
{
    IconBar* bar = m_window.iconBar(nBar);
    if (!bar) {
        msgHandler().ErrorHandlerLog(plat::VbError(340), kRemoveLocation);
        return;
    }
    if (bar->ButtonCount() == 0)
        return;
    // nBtn -1 removes the current button. Any other value must be a 1-based place within the bar
    // and is made current first; 0 or 6 on a five-button bar is logged and nothing is removed.
    if (nBtn != -1) {
        if (nBtn < 1 || nBtn > bar->ButtonCount()) {
            msgHandler().ErrorHandlerLog(plat::VbError(340), kRemoveLocation);
            return;
        }
        bar->setCurrentButton(qint16(nBtn));
    }
    int cur = bar->CurrentButton();
    if (cur < 1 || cur > bar->ButtonCount() || !bar->element(cur)) {
        msgHandler().ErrorHandlerLog(plat::VbError(340), kRemoveLocation);
        return;
    }
    const QString key = ButtonTag(bar->element(cur)->tag).value(u"KEY");
    if (!bQuiet
        && modPrompt::msgBox(QStringLiteral("Remove ") + key + QStringLiteral("?"),
               modPrompt::vbYesNo + modPrompt::vbQuestion + modPrompt::vbSystemModal, QStringLiteral("Remove Icon"))
            != modPrompt::vbYes)
        return;
    // Read before the clear, while the key still names the removed button.
    const bool removedSeparator = key == QLatin1String("Separator");
    bar->model().ClearButton(qint16(cur));
    // The current place is kept, or pulled back to the new last place: removing button 5 of 5
    // leaves 4 buttons with place 4 current.
    if (bar->ButtonCount() < cur)
        cur = bar->ButtonCount();
    // An emptied bar has nothing to show, so the panel is emptied and no focus is moved.
    if (bar->ButtonCount() == 0) {
        m_panel.SetButtonInfoEditable(false, QString(), QString());
        return;
    }
    bar->setCurrentButton(qint16(cur));
    const removerules::FocusMoves moves
        = removerules::focusMovesAfterRemoval(isSeparatorKey(*bar, cur), removedSeparator, cur);
    // The presses move the focus place by place inside the bar, counted from its first
    // place, where the focus of a removed button goes; sent anywhere else they would change
    // whatever control holds the focus (the multi-delete list, a box).
    QWidget* focus = QApplication::focusWidget();
    if (moves.count > 0 && focus == bar) {
        // The focus starts at place 1, flagged as a separator place when it is one, and the arrow
        // presses count from there.
        bar->focusElement(1, bar->model().isSeparatorPlace(1));
        const Qt::Key arrow = moves.key == vbkeys::vbKeyUp ? Qt::Key_Up : Qt::Key_Down;
        // Each sent key runs the bar's handlers at once, and these may destroy the bar; the
        // guarded pointer then stops the loop and skips the panel update.
        const QPointer<IconBar> alive(bar);
        for (int i = 0; i < moves.count && alive; ++i) {
            QKeyEvent press(QEvent::KeyPress, arrow, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &press);
            QKeyEvent release(QEvent::KeyRelease, arrow, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &release);
        }
        if (!alive)
            return;
    }
    // The panel shows whichever button is now current in bar nBar.
    m_panel.cc2IconBar_Click(nBar);
}

// Pool removal belongs to the window; nIdx and bQuiet are passed on unchanged.
void frmMainRemove::RemovePoolIcon(qint32 nIdx, bool bQuiet) { m_window.removePoolIcon(nIdx, bQuiet); }

void frmMainRemove::HighlightIconBar(int nBar, const QColor& nColor)
{
    IconBar* bar = m_window.iconBar(nBar);
    if (!bar)
        return;
    // Callers pass an invalid QColor to end the highlight, as barEvent does on leave and on drop.
    bar->setBackColor(nColor);
    // The separator boxes lie on the surface and take its colour; the buttons keep theirs.
    // The walk reads tags only, so the bar's current button stays the one the panel shows.
    for (int i = 1; i <= bar->ButtonCount(); ++i) {
        const QString tag = bar->GetButtonObject(qint16(i)).Tag();
        // Separator buttons are told apart here by their BMP value; an empty tag is skipped.
        if (!tag.isEmpty() && ButtonTag(tag).value(u"BMP") == QLatin1String("Separator"))
            bar->setSeparatorBackColor(i, nColor);
    }
}

// --- popups -------------------------------------------------------------------------------

void frmMainRemove::showPopup(QMenu* menu) { menu->popup(QCursor::pos()); }

void frmMainRemove::cc2IconBar_RightMouseDown(int Index)
{
    IconBar* bar = m_window.iconBar(Index);
    if (!bar || gbMultiDeleteMode)
        return;
    // A current button past the end is pulled back to the last one before its tooltip names the
    // menu items.
    if (bar->CurrentButton() > bar->ButtonCount())
        bar->setCurrentButton(bar->ButtonCount());
    const QString tip = bar->GetButtonObject(bar->CurrentButton()).ToolTipText();
    popmnuIconBarIconProperties->setText(removerules::barPropertiesCaption(tip));
    popmnuRemoveIconFromIconBar->setText(removerules::barRemoveCaption(tip));
    popmnuRemoveIconFromIconBar->setEnabled(true);
    showPopup(mnuRightClickIconBarMenu);
}

void frmMainRemove::PoolImageView_RightMouseDown()
{
    ImageView* view = m_window.poolImageView();
    if (!view || gbMultiDeleteMode)
        return;
    const QString key = view->sGetImgKey();
    // Removing is offered only in the same two pools that multi-delete accepts. The menu is shared
    // with the holder, so its state is set anew each time it is shown.
    popmnuRemoveIconFromPool->setEnabled(giCurPool == 51 || giCurPool == 52);
    popmnuIconProperties->setText(removerules::poolPropertiesCaption(key));
    popmnuRemoveIconFromPool->setText(removerules::poolRemoveCaption(key));
    showPopup(mnuRightClickPoolIconMenu);
}

void frmMainRemove::ImageViewHolder_RightMouseDown()
{
    ImageView* view = m_window.imageViewHolder();
    if (!view || gbMultiDeleteMode)
        return;
    // The holder's pictures are never removed from here; the remove item is disabled and keeps the
    // caption of the last pool popup.
    popmnuRemoveIconFromPool->setEnabled(false);
    popmnuIconProperties->setText(view->sGetImgKey() + QStringLiteral(" Properties"));
    showPopup(mnuRightClickPoolIconMenu);
}

// --- the trash ----------------------------------------------------------------------------

bool frmMainRemove::eventFilter(QObject* watched, QEvent* event)
{
    // The trashes are checked before the bars; a handler returning false lets the event go on to
    // the default handling.
    if (m_trashes.contains(watched))
        return trashEvent(watched, event) || QObject::eventFilter(watched, event);
    const qsizetype bar = m_bars.indexOf(watched);
    if (bar >= 0)
        return barEvent(int(bar), event) || QObject::eventFilter(watched, event);
    return QObject::eventFilter(watched, event);
}

bool frmMainRemove::trashEvent(QObject* trash, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        const QMimeData* data = e->mimeData();
        bool hasText = false;
        const QString text = iconviews::dragprotocol::dragText(data, &hasText);
        // A drag without text, or one that removerules refuses, is ignored, so the pointer shows
        // no drop.
        if (!hasText || removerules::trashRefusesDrag(text, iconDragOfThisRun(*e)))
            e->ignore();
        else
            e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QMimeData* data = e->mimeData();
        bool hasText = false;
        const QString text = iconviews::dragprotocol::dragText(data, &hasText);
        if (hasText)
            picTrash_OLEDragDrop(text, iconDragOfThisRun(*e));
        // Handed back as nothing done, so the source removes nothing of its own.
        iconviews::dragprotocol::handBack(0);
        e->setDropAction(iconviews::dragprotocol::dropActionFor(0));
        // Accepted even when the drop removed nothing.
        e->accept();
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            m_pressedTrash = trash;
            m_trashPress = e->position().toPoint();
        }
        // The press is recorded but not consumed, so the trash widget still receives it.
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A drag starts once the pointer has moved the platform's drag distance with the left
        // button held. m_pressedTrash is cleared first, so one press starts at most one drag.
        if (m_pressedTrash == trash && (e->buttons() & Qt::LeftButton)
            && (e->position().toPoint() - m_trashPress).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressedTrash = nullptr;
            startTrashDrag(static_cast<QWidget*>(trash));
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        m_pressedTrash = nullptr;
        return false;
    default:
        return false;
    }
}

void frmMainRemove::startTrashDrag(QWidget* trash)
{
    auto* drag = new QDrag(trash);
    auto* data = new QMimeData;
    // The payload is only the trash format with no bytes; the bars and the command boxes recognise
    // the trash by that format alone.
    data->setData(QString::fromLatin1(removerules::kTrashMimeType), QByteArray());
    drag->setMimeData(data);
    if (auto* label = qobject_cast<QLabel*>(trash); label && !label->pixmap().isNull())
        drag->setPixmap(label->pixmap());
    // exec blocks until the drag ends.
    drag->exec(Qt::MoveAction);
}

void frmMainRemove::picTrash_OLEDragDrop(const QString& text, bool fromProgram)
{
    ImageView* pool = m_window.poolImageView();
    // Without a pool view, the picture count is passed as 0.
    const removerules::TrashDrop d
        = removerules::trashDrop(text, fromProgram, gbMultiDeleteMode, pool ? pool->ImageCount() : 0, giCurPool);
    switch (d.kind) {
    case removerules::TrashKind::Nothing:
        return;
    case removerules::TrashKind::SelectPicture:
    case removerules::TrashKind::RemovePicture:
        // The picture is selected before the quiet removal, which then acts on that index.
        pool->setSelectedIndex(d.index);
        if (d.kind == removerules::TrashKind::RemovePicture)
            RemovePoolIcon(d.index, true);
        return;
    case removerules::TrashKind::RemoveButton: {
        RemoveIconBarIcon(d.bar, d.index, true);
        IconBar* bar = m_window.iconBar(d.bar);
        // After the quiet removal the panel shows the bar again, or is emptied once the bar has no
        // buttons left.
        if (bar && bar->ButtonCount() > 0)
            m_panel.cc2IconBar_Click(d.bar);
        else
            m_panel.SetButtonInfoEditable(false, QString(), QString());
        return;
    }
    }
}

// The trash dragged over and onto a bar; icon drags go on to the bar itself.
bool frmMainRemove::barEvent(int bar, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // Other drags return false and reach the bar, which handles icon drags itself.
        if (!isTrashDrag(e->mimeData()))
            return false;
        if (gbMultiDeleteMode) {
            e->ignore();
            return true;
        }
        if (event->type() == QEvent::DragEnter) {
            // The lit bar is remembered, so DragLeave clears only the bar this drag highlighted.
            m_trashOverBar = bar;
            HighlightIconBar(bar, trashOverColour());
        }
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        if (m_trashOverBar == bar) {
            m_trashOverBar = -1;
            HighlightIconBar(bar, QColor());
            return true;
        }
        return false;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!isTrashDrag(e->mimeData()))
            return false;
        m_trashOverBar = -1;
        // During multi-delete nothing is cleared, though the drop is still accepted and the
        // highlight removed.
        if (!gbMultiDeleteMode)
            cc2IconBar_DragDrop(bar);
        HighlightIconBar(bar, QColor());
        e->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

void frmMainRemove::cc2IconBar_DragDrop(int Index)
{
    IconBar* bar = m_window.iconBar(Index);
    if (!bar || bar->ButtonCount() < 1)
        return;
    // The bar's number goes through modCC2Reg::nSwapBar67 before it indexes gsBarName for the name
    // in the question.
    const QString name = gsBarName[std::size_t(modCC2Reg::nSwapBar67(qint16(Index)))];
    // Yes clears every button of the bar through its model; any other answer leaves the bar as it
    // was.
    if (modPrompt::msgBox(
            removerules::clearBarQuestion(name), modPrompt::vbYesNo + modPrompt::vbQuestion, services::appInfo().title)
        == modPrompt::vbYes)
        bar->model().Clear();
}
