#include "iconviews/ImageView.h"

#include "iconviews/ImageViewDrop.h"
#include "iconviews/dragprotocol.h"
#include "iconviews/imageviewunits.h"

#include "services/core/globals.h"
#include "services/modUtil.h"
#include "services/core/vbkeys.h"

#include "platform/screen.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

#include <memory>

// The view's keyboard and drag and drop: keys move the selection or search the keys, a
// drag carries a picture's drag text, a drop goes to the host.

using namespace imageviewunits;

namespace {

int vbButtons(Qt::MouseButtons b)
{
    int n = 0;
    if (b.testFlag(Qt::LeftButton))
        n |= 1;
    if (b.testFlag(Qt::RightButton))
        n |= 2;
    if (b.testFlag(Qt::MiddleButton))
        n |= 4;
    return n;
}

ImageView::DragRunner& dragRunner()
{
    static ImageView::DragRunner runner;
    return runner;
}

}  // namespace

void ImageView::setDragRunnerForTests(DragRunner runner) { dragRunner() = std::move(runner); }

void ImageView::controlKeyDown(int KeyCode, int Shift)
{
    const qint32 s = mlSelected;
    const qint32 c = mlColumns;
    const bool ctrl = (Shift & vbkeys::vbCtrlMask) != 0;
    const int step = ctrl ? m_scbVert->pageStep() : 2 * m_scbVert->singleStep();
    bool moves = true;
    qint32 target = s;
    switch (KeyCode) {
    case vbkeys::vbKeyLeft:
        target = s - 1;
        break;
    case vbkeys::vbKeyRight:
        target = s + 1;
        break;
    case vbkeys::vbKeyUp:
        target = s - c;
        break;
    case vbkeys::vbKeyDown:
        target = s + c;
        break;
    case vbkeys::vbKeyHome:
        if (ctrl) {
            target = 1;
            m_scbVert->setValue(m_scbVert->minimum());
        } else if (m_model.count() > 0 && c > 0) {
            target = s % c == 0 ? s - c + 1 : s - (s % c) + 1;
        } else {
            moves = false;
        }
        break;
    case vbkeys::vbKeyEnd:
        if (ctrl) {
            target = m_model.count();
            m_scbVert->setValue(m_scbVert->maximum());
        } else if (m_model.count() > 0 && c > 0) {
            target = s % c > 0 ? std::min(s + c - (s % c), m_model.count()) : s;
        } else {
            moves = false;
        }
        break;
    case vbkeys::vbKeyPageUp: {
        target = s - step * c;
        const int v = m_scbVert->value() - step;
        m_scbVert->setValue(v < m_scbVert->minimum() ? m_scbVert->minimum() : v);
        break;
    }
    case vbkeys::vbKeyPageDown: {
        target = s + step * c;
        const int v = m_scbVert->value() + step;
        m_scbVert->setValue(v > m_scbVert->maximum() ? m_scbVert->maximum() : v);
        break;
    }
    default:
        moves = false;
        break;
    }
    const bool navigation = KeyCode == vbkeys::vbKeyLeft || KeyCode == vbkeys::vbKeyRight || KeyCode == vbkeys::vbKeyUp
        || KeyCode == vbkeys::vbKeyDown || KeyCode == vbkeys::vbKeyHome || KeyCode == vbkeys::vbKeyEnd
        || KeyCode == vbkeys::vbKeyPageUp || KeyCode == vbkeys::vbKeyPageDown;
    if (navigation) {
        if (moves) {
            target = std::max(1, std::min(target, m_model.count()));
            if (target != mlSelected)
                SelectImage(target);
        }
        m_picPoolView->update();
        return;
    }

    // The host's window answers Ctrl+Alt+I, C and L itself.
    if ((KeyCode == vbkeys::vbKeyA + ('I' - 'A') || KeyCode == vbkeys::vbKeyA + ('C' - 'A')
            || KeyCode == vbkeys::vbKeyA + ('L' - 'A'))
        && Shift == (vbkeys::vbCtrlMask | vbkeys::vbAltMask))
        return;
    if (KeyCode >= vbkeys::vbKeyF1 && KeyCode <= vbkeys::vbKeyF1 + 15)
        return;
    const QChar ch = QChar(char16_t(KeyCode));
    // Key codes that read as lower-case letters are the keypad's; they go to the host.
    const bool lower = ch >= QLatin1Char('a') && ch <= QLatin1Char('z');
    if (!lower && modUtil::bIsValidNameChar(QString(ch))) {
        const qint32 r = nSearch(QString(ch), -1, SelectedIndex() + 1);
        if (r > 0)
            setSelectedIndex(r);
    } else {
        emit KeyDown(KeyCode, Shift);
    }
    // No events run here: the view is painted when the key returns, and what the key started
    // (a search, the host's answer to a passed key) must not see other work run inside it.
    m_picPoolView->update();
}

bool ImageView::StartImageDrag(qint32 Index, QMimeData& Data, int& AllowedEffects) const
{
    if (gbMultiDeleteMode)
        return false;
    AllowedEffects = ImageViewDrop::kAllowedEffects;
    const QString text = ImageViewDrop::sDragText(sGetImgKey(Index), Index, sGetImgTag(Index), objectName());
    const std::unique_ptr<QMimeData> made(iconviews::dragprotocol::mimeData(text, AllowedEffects));
    Data.clear();
    for (const QString& format : made->formats())
        Data.setData(format, made->data(format));
    return true;
}

void ImageView::viewportMouseMove(Qt::MouseButtons buttons, const QPoint& pos)
{
    if (m_pressIndex == 0 || buttons != Qt::LeftButton || gbMultiDeleteMode)
        return;
    if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    const qint32 index = m_pressIndex;
    m_pressIndex = 0;
    if (index > m_model.count())
        return;
    auto* mime = new QMimeData;
    int allowed = 0;
    if (!StartImageDrag(index, *mime, allowed)) {
        delete mime;
        return;
    }
    if (dragRunner()) {
        dragRunner()(mime, allowed);
        delete mime;
        return;
    }
    // Qt deletes the drag when the platform is done with it, which on some platforms is
    // after exec has returned; a drag on the stack would be gone by then.
    auto* drag = new QDrag(m_picPoolView);
    drag->setMimeData(mime);
    const QImage pic = m_model.at(index).picture;
    if (!pic.isNull())
        drag->setPixmap(QPixmap::fromImage(pic));
    // Nothing leaves the view when its drag ends, whatever the target did.
    iconviews::dragprotocol::beginDrag();
    drag->exec(iconviews::dragprotocol::qtActions(allowed));
    iconviews::dragprotocol::takeHandedBack();
}

bool ImageView::takesDragOver(QDragMoveEvent* event, QWidget* target)
{
    int effect = iconviews::dragprotocol::offeredEffect(*event);
    return iconviews::dragprotocol::takeOnTheWay(
        *event, target, ImageViewDrop::CanAcceptDrop(gbMultiDeleteMode, mbDragToAllowed, event->mimeData(), effect));
}

void ImageView::viewportDragOver(QDragMoveEvent* event)
{
    const qint32 index = elementAt(event->position().toPoint());
    // A drag the view refuses changes nothing in it: it selects no picture on its way.
    if (!takesDragOver(event, m_picPoolView))
        return;
    // Once per picture entered: the selection follows the pointer without a Click for
    // every pixel it moves.
    if (index > 0 && index != mlSelected)
        setSelectedIndex(index);
}

void ImageView::viewportDrop(QDropEvent* event)
{
    iconviews::dragprotocol::dropArrived();
    int effect = iconviews::dragprotocol::offeredEffect(*event);
    if (!ImageViewDrop::bRaisesDrop(gbMultiDeleteMode, mbDragToAllowed, event->mimeData(), effect)
        || !iconviews::dragprotocol::answerable(*event)) {
        iconviews::dragprotocol::refuseDrop(*event);
        return;
    }
    const QPointF at = event->position();
    const float x = float(at.x() * tppX());
    const float y = float(at.y() * tppY());
    bool refused = false;
    emit OleDragDrop(event->mimeData(), &effect, vbButtons(event->buttons()), vbkeys::shiftState(event->modifiers()),
        x, y, iconviews::dragprotocol::fromOutside(*event), &refused);
    if (refused) {
        iconviews::dragprotocol::refuseDrop(*event);
        return;
    }
    // Taken whether or not the host changed anything, so the drop does not travel on to the
    // control's surface and reach the host twice. What the view received goes back
    // unchanged: never a move, so a bar that started the drag keeps its button.
    iconviews::dragprotocol::handBack(effect);
    iconviews::dragprotocol::acceptDrop(*event, effect);
}

void ImageView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void ImageView::dragMoveEvent(QDragMoveEvent* event) { takesDragOver(event, this); }

void ImageView::dragLeaveEvent(QDragLeaveEvent*) { iconviews::dragprotocol::dragLeft(this); }

void ImageView::dropEvent(QDropEvent* event) { viewportDrop(event); }
