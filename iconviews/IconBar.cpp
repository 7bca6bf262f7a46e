/*
 * Draws and runs a bar of buttons and separator boxes whose data lives in an IconBarModel; the
 * widget paints them, hit-tests them, holds which one has the keyboard focus, turns keys, clicks
 * and drags into the bar's signals and model calls, and re-checks its focus and press state in
 * modelChanged. IconBarObject is a handle of bar, place and kind that looks its element up on
 * every call, so a handle to a removed or unloaded element reads as empty. Element boxes are kept
 * in twips inside the border and turned into pixels in elementRect, which painting, hit-testing,
 * tooltips and mouse tracking all share. Places count from 1; place 0 stands for the bar's surface
 * in hits and focus.
 */
#include "iconviews/IconBar.h"

#include "iconviews/dragprotocol.h"
#include "iconviews/focusmark.h"
#include "iconviews/winbevel.h"

#include "services/core/ButtonTag.h"
#include "services/core/focusmove.h"
#include "services/core/globals.h"
#include "services/core/vbkeys.h"
#include "services/twipsgeometry.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>
#include <qdrawutil.h>

#include <cmath>

namespace {

// The system's inactive title bar colour, which a separator box shows while it has the focus.
const QColor kInactiveTitleBar(191, 205, 219);

}  // namespace

// --- element objects --------------------------------------------------------------------

const IconBarElement* IconBarObject::element() const
{
    // Places count from 1, so index 0 or a handle without a bar has no element.
    if (!m_bar || m_index < 1)
        return nullptr;
    const IconBarElement* e = m_bar->element(m_index);
    // A separator handle at a place whose separator is not loaded counts as missing, even when the
    // button there exists; every getter below then returns an empty value.
    if (e && m_separator && !e->sepLoaded)
        return nullptr;
    return e;
}

bool IconBarObject::exists() const { return element() != nullptr; }

QString IconBarObject::Tag() const
{
    const IconBarElement* e = element();
    // The tag follows the handle's kind: the separator's own tag or the button's.
    return e ? (m_separator ? e->sepTag : e->tag) : QString();
}

QString IconBarObject::ToolTipText() const
{
    const IconBarElement* e = element();
    // Only buttons carry a tooltip and a picture; separator handles get empty ones.
    return e && !m_separator ? e->toolTip : QString();
}

QImage IconBarObject::Picture() const
{
    const IconBarElement* e = element();
    return e && !m_separator ? e->picture : QImage();
}

QColor IconBarObject::BackColor() const
{
    if (!element() || !m_bar)
        return QColor();
    // A separator counts as focused only while the bar holds the keyboard focus and its focus
    // place and kind match this handle, the same test paintEvent uses for the title bar colour.
    const bool focused
        = m_bar->hasFocus() && m_bar->focusedPlace() == m_index && m_bar->focusedSeparator() == m_separator;
    if (m_separator && focused)
        return kInactiveTitleBar;
    if (m_separator && element()->sepBackColor.isValid())
        return element()->sepBackColor;
    // Buttons, and separators without a colour of their own, report the palette's button face, not
    // the bar's BackColor.
    return m_bar->palette().color(QPalette::Button);
}

bool IconBarObject::Visible() const
{
    const IconBarElement* e = element();
    return e && (m_separator ? e->sepVisible : e->visible);
}

void IconBarObject::SetFocus() const
{
    // Goes through focusElement, which moves the focus to the separator box when the button is
    // hidden.
    if (exists())
        m_bar->focusElement(m_index, m_separator);
}

IconButtonData IconBarObject::data() const
{
    const IconBarElement* e = element();
    if (!e)
        return {};
    // Unlike ToolTipText and Picture, the tooltip and picture here are the button's even for a
    // separator handle; only the tag follows the handle's kind.
    return {e->toolTip, e->picture, m_separator ? e->sepTag : e->tag};
}

// --- the control ------------------------------------------------------------------------

IconBar::IconBar(QWidget* parent) : QWidget(parent), m_model(std::make_unique<IconBarModel>())
{
    // The model keeps a pointer back to this widget; the destructor clears it again.
    m_model->setView(this);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // paintEvent fills the whole dirty area itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The bar's index is its place in the host's array, which its name carries:
    // "cc2IconBar(3)".
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
        // Matches digits in parentheses at the very end: "cc2IconBar(3)" gives 3; a name without
        // them leaves the index as it was.
        static const QRegularExpression index(QStringLiteral("\\((\\d+)\\)$"));
        const QRegularExpressionMatch m = index.match(name);
        if (m.hasMatch())
            m_model->setBarIndex(m.captured(1).toInt());
    });
}

// Detached before the unique_ptr destroys the model, so it holds no pointer to a widget being torn
// down.
IconBar::~IconBar() { m_model->setView(nullptr); }

void IconBar::swapModel(IconBar& other)
{
    if (&other == this)
        return;
    // Both indexes are read before the models trade places, so each place keeps its own number
    // afterwards.
    const int mine = barIndex();
    const int theirs = other.barIndex();
    std::swap(m_model, other.m_model);
    // Each model is pointed at the widget that now holds it, so its change reports reach the right
    // view.
    m_model->setView(this);
    other.m_model->setView(&other);
    // Each place keeps its index; moving renumbers the buttons and lets both views repaint.
    m_model->moveToBar(mine);
    other.m_model->moveToBar(theirs);
}

void IconBar::setBorderStyle(qint32 nStyle)
{
    // Cut to 16 bits and sign-extended: 0x10001 becomes 1, 0xFFFF becomes -1; any nonzero style
    // draws a border.
    m_borderStyle = qint32(qint16(nStyle));
    update();
}

QColor IconBar::BackColor() const { return m_backColor.isValid() ? m_backColor : palette().color(QPalette::Button); }

void IconBar::setBackColor(const QColor& nColor)
{
    m_backColor = nColor;
    update();
}

void IconBar::setSeparatorBackColor(int place, const QColor& nColor)
{
    // Repaints only when the model reports that the colour changed.
    if (m_model->setSeparatorBackColor(place, nColor))
        update();
}

void IconBar::setAppearance(qint32 n)
{
    // Same 16-bit cut; 0 gives the flat one-pixel frame, anything else the two-pixel sunken panel.
    m_appearance = qint32(qint16(n));
    update();
}

void IconBar::modelChanged()
{
    // A place that lost its element or changed between button and separator drops the
    // focus back to the surface.
    if (m_focusPlace > 0) {
        const IconBarElement* e = element(m_focusPlace);
        // A separator focus needs its box still loaded and visible; a button focus needs the
        // button visible.
        const bool stillThere = e && (m_focusSeparator ? e->sepLoaded && e->sepVisible : e->visible);
        if (!stillThere) {
            m_focusPlace = 0;
            m_focusSeparator = false;
        }
    }
    // A press on a place that is gone is dropped, so painting and mouse moves do not track a
    // missing element.
    if (m_press.place > 0 && !element(m_press.place))
        m_press = Hit();
    // The size hint depends on the button count and sizes, so layouts are told it may have
    // changed.
    updateGeometry();
    update();
    emit contentsChanged();
}

// --- geometry ---------------------------------------------------------------------------

int IconBar::borderWidth() const
{
    if (m_borderStyle == 0)
        return 0;
    // Matches paintEvent: a flat frame is one pixel wide, a sunken panel two.
    return m_appearance == 0 ? 1 : 2;
}

QRect IconBar::elementRect(int place, bool separator) const
{
    const IconBarElement* e = element(place);
    if (!e)
        return QRect();
    using services::pixelsX;
    using services::pixelsY;
    const int b = borderWidth();
    if (separator)
        return QRect(b + pixelsX(e->sepLeft), b + pixelsY(e->sepTop), pixelsX(e->sepWidth), pixelsY(e->sepHeight));
    return QRect(b + pixelsX(e->left), b + pixelsY(e->top), pixelsX(e->width), pixelsY(e->height));
}

IconBar::Hit IconBar::hitTest(const QPoint& pos) const
{
    // Separator boxes lie in front of the buttons, later elements in front of earlier ones.
    for (int i = m_model->elementSlots() - 1; i >= 1; --i) {
        const IconBarElement* e = element(i);
        if (e && e->sepLoaded && e->sepVisible && elementRect(i, true).contains(pos))
            return {i, true};
    }
    for (int i = m_model->elementSlots() - 1; i >= 1; --i) {
        const IconBarElement* e = element(i);
        if (e && e->visible && elementRect(i, false).contains(pos))
            return {i, false};
    }
    // Place 0 means the pointer is on the bar's surface.
    return {};
}

QPointF IconBar::twipsIn(const QRect& rect, const QPoint& pos) const
{
    // The pointer's offset from the element's top-left corner in twips, as RightMouseDown reports
    // it.
    return QPointF(services::twipsX(pos.x() - rect.left()), services::twipsY(pos.y() - rect.top()));
}

QSize IconBar::sizeHint() const
{
    // An empty bar still gets one button's room; alignments 3 and 4 stack buttons in a column.
    // Three 360-twip buttons in a row give 3*360+60 = 1140 twips wide and ButtonHeight+60 high.
    const int n = qMax<int>(1, ButtonCount());
    const bool column = Alignment() == 3 || Alignment() == 4;
    const qint32 w = column ? ButtonWidth() + 60 : ButtonWidth() * n + 60;
    const qint32 h = column ? ButtonHeight() * n + 60 : ButtonHeight() + 60;
    return QSize(services::pixelsX(w), services::pixelsY(h));
}

void IconBar::applyResizeLayout()
{
    const QSize twips(services::wholeTwipsX(width()), services::wholeTwipsY(height()));
    // The model answers with the size it wants for the current whole-twips size; an equal answer
    // leaves the widget alone.
    const QSize wanted = m_model->ResizeLayout(twips);
    if (wanted == twips)
        return;
    const QSize pixels(services::pixelsX(wanted.width()), services::pixelsY(wanted.height()));
    // m_inResize keeps resizeEvent from calling back in for the resize made here; pixels are
    // compared too, since different twips can round to the same pixels.
    if (pixels != size()) {
        m_inResize = true;
        resize(pixels);
        m_inResize = false;
    }
}

void IconBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!m_inResize)
        applyResizeLayout();
}

// --- painting ---------------------------------------------------------------------------

void IconBar::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect dirty = e->rect();
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button);
    // Only the dirty area is filled, with the bar's own colour or the palette's button face.
    p.fillRect(dirty, BackColor());
    if (m_borderStyle != 0) {
        if (m_appearance == 0) {
            p.setPen(pal.color(QPalette::WindowText));
            // drawRect with a pen covers width+1 pixels, hence the rect shrunk by one.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        } else {
            qDrawWinPanel(&p, rect(), pal, true);
        }
    }
    const int b = borderWidth();
    // Elements are clipped to the inside of the border so none paints over it.
    p.setClipRect(rect().adjusted(b, b, -b, -b));

    const bool focused = hasFocus();
    for (int i = 1; i < m_model->elementSlots(); ++i) {
        const IconBarElement* el = element(i);
        if (!el || !el->visible)
            continue;
        const QRect r = elementRect(i, false);
        // Buttons outside the dirty area or with no size are skipped.
        if (!r.intersects(dirty) || r.isEmpty())
            continue;
        // Drawn down only while the left button pressed it and the pointer is still inside; moving
        // out pops it up (mouseMoveEvent).
        const bool down = m_press.place == i && !m_press.separator && m_pressInside && m_pressButton == Qt::LeftButton;
        iconviews::drawWinButton(p, r, pal, down);
        p.fillRect(r.adjusted(2, 2, -2, -2), face);
        // The down picture is used only when the button is down and has one.
        const QImage& pic = down && !el->downPicture.isNull() ? el->downPicture : el->picture;
        if (!pic.isNull()) {
            const QRect inner = r.adjusted(2, 2, -2, -2);
            // Centred on the button, and one pixel right and down when pressed so the picture
            // sinks with it.
            QPoint at(r.left() + (r.width() - pic.width()) / 2, r.top() + (r.height() - pic.height()) / 2);
            if (down)
                at += QPoint(1, 1);
            // A picture inside its button's face needs no clip of its own; setting and
            // dropping one for each button cost more than drawing the picture.
            if (inner.contains(QRect(at, pic.size()))) {
                p.drawImage(at, pic);
            } else {
                p.save();
                p.setClipRect(inner, Qt::IntersectClip);
                p.drawImage(at, pic);
                p.restore();
            }
        }
        // Between the button's edge and its picture, so the picture stays whole.
        if (focused && m_focusPlace == i && !m_focusSeparator)
            iconviews::paintFocusMark(p, r.adjusted(2, 2, -2, -2), pal);
    }
    // Separator boxes go in a second pass, after all buttons, so they lie in front of them as
    // hitTest expects.
    for (int i = 1; i < m_model->elementSlots(); ++i) {
        const IconBarElement* el = element(i);
        if (!el || !el->sepLoaded || !el->sepVisible)
            continue;
        const QRect r = elementRect(i, true);
        if (!r.intersects(dirty) || r.isEmpty())
            continue;
        const bool boxFocused = focused && m_focusPlace == i && m_focusSeparator;
        // Fill order: the focus colour, then the box's own colour, then the button face.
        const QBrush fill(boxFocused ? kInactiveTitleBar : el->sepBackColor.isValid() ? el->sepBackColor : face);
        qDrawShadePanel(&p, r, pal, true, 1, &fill);
    }
}

// --- focus ------------------------------------------------------------------------------

void IconBar::focusElement(int place, bool separator)
{
    const IconBarElement* e = element(place);
    // Place 0 is the surface and cannot take an element focus.
    if (place < 1 || !e)
        return;
    // A hidden button cannot hold the focus; its separator box takes it instead.
    if (!separator && !e->visible) {
        if (!(e->sepLoaded && e->sepVisible))
            return;
        separator = true;
    }
    // A separator asked for but not shown takes no focus.
    if (separator && !(e->sepLoaded && e->sepVisible))
        return;
    // m_settingFocus tells focusInEvent the element is chosen here, so it does not pick place 1
    // itself.
    const bool hadFocus = hasFocus();
    if (!hadFocus) {
        m_settingFocus = true;
        setFocus(Qt::OtherFocusReason);
        m_settingFocus = false;
    }
    // Focusing the element that already has it raises no Click again.
    if (m_focusPlace == place && m_focusSeparator == separator)
        return;
    // Records miPrevFocus when the previous focus was a separator, before the new one is set.
    leaveElement();
    m_focusPlace = place;
    m_focusSeparator = separator;
    update();
    if (separator)
        separatorGotFocus(place);
    else
        buttonGotFocus(place);
}

void IconBar::buttonGotFocus(int place)
{
    // A place the model marks as a separator hands the focus on to its box, which raises the Click
    // through separatorGotFocus instead.
    setCurrentButton(qint16(place));
    if (m_model->isSeparatorPlace(place)) {
        focusElement(place, true);
        return;
    }
    emit Click();
}

void IconBar::separatorGotFocus(int place)
{
    setCurrentButton(qint16(place));
    emit Click();
    miCurFocus = qint16(place);
    miPrevFocus = qint16(place);
    QCoreApplication::processEvents();
}

void IconBar::leaveElement()
{
    // Only a separator losing the focus is remembered as the previous one.
    if (m_focusPlace > 0 && m_focusSeparator)
        miPrevFocus = qint16(m_focusPlace);
    m_focusPlace = 0;
    m_focusSeparator = false;
    update();
}

void IconBar::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
    // focusElement is already placing the focus.
    if (m_settingFocus)
        return;
    switch (e->reason()) {
    case Qt::TabFocusReason:
        // Tab enters at the first place, Backtab at the last, each on a separator box where the
        // model marks one.
        focusElement(1, m_model->isSeparatorPlace(1));
        break;
    case Qt::BacktabFocusReason:
        focusElement(ButtonCount(), m_model->isSeparatorPlace(ButtonCount()));
        break;
    case Qt::OtherFocusReason:
    case Qt::ShortcutFocusReason:
        // Other reasons keep the element that had the focus and pick the first only when there is
        // none.
        if (m_focusPlace == 0)
            focusElement(1, m_model->isSeparatorPlace(1));
        break;
    default:
        // The mouse press places the focus itself; a window coming back to the front or a
        // closing popup menu finds the element that had it.
        break;
    }
}

void IconBar::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    // Only a loss the helper judges to leave the control clears the element; otherwise it stays
    // marked for when the focus comes back.
    if (focusmove::leavesTheControl(*e))
        leaveElement();
    update();
}

bool IconBar::focusNextPrevChild(bool next)
{
    // Every button and separator box is a tab stop of its own, in bar order.
    if (m_focusPlace > 0) {
        // With the focus at 2, Tab goes to 3; past the first or last place Qt's own chain takes
        // the focus out of the bar.
        const int to = m_focusPlace + (next ? 1 : -1);
        if (to >= 1 && to <= ButtonCount() && element(to)) {
            focusElement(to, m_model->isSeparatorPlace(to));
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// --- keys -------------------------------------------------------------------------------

void IconBar::HandleBarKey(qint16 index, qint16 keyCode, qint16 shift)
{
    // Arrows wrap: with 5 buttons, Down at 5 goes to 1, Up at 1 to 5; in multi-delete mode they
    // stop at the ends instead.
    const qint16 count = ButtonCount();
    int to = -1;
    if (keyCode == vbkeys::vbKeyDown || keyCode == vbkeys::vbKeyRight) {
        if (index < count)
            to = index + 1;
        else
            to = gbMultiDeleteMode ? count : 1;
    } else if (keyCode == vbkeys::vbKeyUp || keyCode == vbkeys::vbKeyLeft) {
        if (index > 1)
            to = index - 1;
        else
            to = gbMultiDeleteMode ? 1 : count;
    }
    if (to >= 0) {
        const IconBarElement* e = element(to);
        // Here a separator is recognised by the button tag's stored BMP value, not by the model's
        // isSeparatorPlace.
        const bool separator = e && ButtonTag::storedValueIn(e->tag, u"BMP") == u"Separator";
        focusElement(to, separator);
        return;
    }
    // Space and Return click the current element; every other key is passed on as KeyDown.
    if (keyCode == vbkeys::vbKeySpace || keyCode == vbkeys::vbKeyReturn) {
        emit Click();
        return;
    }
    emit KeyDown(keyCode, shift);
}

void IconBar::keyPressEvent(QKeyEvent* e)
{
    const int code = vbkeys::keyCode(*e);
    // With no element focused or a key outside the VB key codes (0), plain widget handling
    // applies.
    if (m_focusPlace < 1 || code == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    HandleBarKey(qint16(m_focusPlace), qint16(code), qint16(vbkeys::shiftState(e->modifiers())));
    const bool used = code == vbkeys::vbKeyDown || code == vbkeys::vbKeyRight || code == vbkeys::vbKeyUp
        || code == vbkeys::vbKeyLeft || code == vbkeys::vbKeySpace || code == vbkeys::vbKeyReturn;
    // Keys the bar does not use go on to the window's own key handling as well.
    if (used)
        e->accept();
    else
        e->ignore();
}

// --- mouse ------------------------------------------------------------------------------

void IconBar::separatorClick()
{
    emit Click();
    QCoreApplication::processEvents();
}

void IconBar::mousePressEvent(QMouseEvent* e)
{
    const Hit hit = hitTest(e->position().toPoint());
    // Cleared first; only a press on an element with a button other than the right one sets it
    // again below.
    m_press = Hit();
    m_pressButton = e->button();
    m_pressPos = e->position().toPoint();
    if (hit.place == 0) {
        // The surface itself takes the focus.
        leaveElement();
        return;
    }
    const QRect r = elementRect(hit.place, hit.separator);
    const QPointF at = twipsIn(r, e->position().toPoint());
    float x = float(at.x());
    float y = float(at.y());
    // A right press makes the place current, clicks a separator, takes the focus and reports the
    // pointer in twips inside the element; in multi-delete mode it only runs pending events.
    if (e->button() == Qt::RightButton) {
        if (gbMultiDeleteMode) {
            QCoreApplication::processEvents();
            return;
        }
        setCurrentButton(qint16(hit.place));
        if (hit.separator)
            separatorClick();
        focusElement(hit.place, hit.separator);
        emit RightMouseDown(x, y);
        return;
    }
    // A button clicks at the press; a separator box waits for a release inside it
    // (mouseReleaseEvent).
    m_press = hit;
    m_pressInside = true;
    focusElement(hit.place, hit.separator);
    if (!hit.separator)
        emit Click();
    update();
}

void IconBar::mouseMoveEvent(QMouseEvent* e)
{
    if (m_press.place == 0)
        return;
    const bool inside = elementRect(m_press.place, m_press.separator).contains(e->position().toPoint());
    if (inside != m_pressInside) {
        m_pressInside = inside;
        update();
    }
    // Dragging needs the left button alone; the Ctrl state is taken on each move, so the latest
    // one decides the drag's effects.
    if (gbMultiDeleteMode || e->buttons() != Qt::LeftButton)
        return;
    mbCtrlDrag = vbkeys::shiftState(e->modifiers()) == vbkeys::vbCtrlMask;
    // Movement below the platform's drag distance stays a click.
    if ((e->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    const Hit from = m_press;
    // The press is dropped before the drag, so the button pops up and the release clicks nothing.
    m_press = Hit();
    update();
    startBarDrag(from.place, from.separator);
}

void IconBar::mouseReleaseEvent(QMouseEvent* e)
{
    const Hit pressed = m_press;
    const bool inside
        = pressed.place > 0 && elementRect(pressed.place, pressed.separator).contains(e->position().toPoint());
    m_press = Hit();
    update();
    // A separator clicks only when the left button is let go inside the box it was pressed on.
    if (pressed.separator && inside && e->button() == Qt::LeftButton)
        separatorClick();
}

bool IconBar::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const Hit hit = hitTest(help->pos());
        QString text;
        // The surface shows the bar's tooltip, a button its own, a separator none; empty text
        // hides any shown tip.
        if (hit.place == 0)
            text = m_toolTipText;
        else if (!hit.separator)
            text = element(hit.place)->toolTip;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this, elementRect(hit.place, hit.separator));
        // The element's rect hides the tip once the pointer leaves it; the event is taken so Qt
        // shows nothing else.
        return true;
    }
    return QWidget::event(e);
}

// --- drag and drop ----------------------------------------------------------------------

void IconBar::startBarDrag(int place, bool separator)
{
    if (gbMultiDeleteMode || !element(place))
        return;
    const int allowed = BarDragEffects(mbCtrlDrag);
    auto* drag = new QDrag(this);
    drag->setMimeData(iconviews::dragprotocol::mimeData(BarDragText(), allowed));
    const QImage pic = separator ? QImage() : element(place)->picture;
    if (!pic.isNull())
        drag->setPixmap(QPixmap::fromImage(pic));
    // exec runs a nested event loop in which the bar may be deleted; the QPointer shows that, and
    // the drag is then not completed.
    const QPointer<IconBar> self(this);
    iconviews::dragprotocol::beginDrag();
    drag->exec(iconviews::dragprotocol::qtActions(allowed));
    // The effect comes from the protocol's hand-back, not from exec's return value.
    const int effect = iconviews::dragprotocol::takeHandedBack();
    if (!self)
        return;
    CompleteBarDrag(qint16(place), effect);
}

bool IconBar::takesDrag(QDropEvent* e)
{
    bool hasText = false;
    const QString text = iconviews::dragprotocol::dragText(e->mimeData(), &hasText);
    return iconviews::dragprotocol::takeOnTheWay(*e, this, IconBarModel::AcceptsBarDrag(text, hasText));
}

void IconBar::dragEnterEvent(QDragEnterEvent* e) { takesDrag(e); }

void IconBar::dragLeaveEvent(QDragLeaveEvent*) { iconviews::dragprotocol::dragLeft(this); }

void IconBar::dragMoveEvent(QDragMoveEvent* e)
{
    // A drag the bar refuses changes nothing on it: no button it passes becomes current.
    if (!takesDrag(e))
        return;
    // Only an accepted drag moves the focus to the element under the pointer, making it current.
    const Hit hit = hitTest(e->position().toPoint());
    if (hit.place > 0)
        focusElement(hit.place, hit.separator);
}

// Questions the drop raises are owned by the bar's top-level window.
QWidget* IconBar::questionOwner() const { return window(); }

void IconBar::dropEvent(QDropEvent* e)
{
    iconviews::dragprotocol::dropArrived();
    bool hasText = false;
    const QString text = iconviews::dragprotocol::dragText(e->mimeData(), &hasText);
    const Hit hit = hitTest(e->position().toPoint());
    const bool onSurface = hit.place == 0;
    // A drop on the surface goes after the last button: with 4 buttons, place 5.
    const qint16 place = onSurface ? qint16(ButtonCount() + 1) : qint16(hit.place);
    const int offered = iconviews::dragprotocol::offeredEffect(*e);
    // A drop the protocol cannot answer is refused before the model sees it.
    if (!iconviews::dragprotocol::answerable(*e)) {
        iconviews::dragprotocol::refuseDrop(*e);
        return;
    }
    const BarDropResult r = m_model->DropOnBar(place, text, hasText, offered, vbkeys::shiftState(e->modifiers()),
        onSurface, iconviews::dragprotocol::fromOutside(*e));
    // Refused: nothing is handed back, and a program that dragged the text keeps it.
    if (r.refused) {
        iconviews::dragprotocol::refuseDrop(*e);
        return;
    }
    // A completed drop focuses the place the model names, then clicks it.
    if (r.completed) {
        focusElement(r.focusPlace, r.focusSeparator);
        emit Click();
    }
    // The effect goes to the protocol's hand-back, which startBarDrag reads when a bar is the
    // source, and to the event itself.
    iconviews::dragprotocol::handBack(r.effect);
    iconviews::dragprotocol::acceptDrop(*e, r.effect);
}
