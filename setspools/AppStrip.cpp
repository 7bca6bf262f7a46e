/*
 * Builds and lays out a row of application buttons, for the icon sets or for the icon pool, with
 * two side boxes that each hold two paging arrows. StripButton chooses on the mouse press or on a
 * choosing key and reports it through mouseDown. StripArrow draws its picture, or a fallback glyph
 * when it has none, and reports clicks. AppStrip creates buttons per slot as they are needed,
 * takes every position in twips from the stripgeometry functions and places widgets with
 * placeTwips. The Setup functions place the strip, NextClick pages it, and SetNextPics gives the
 * arrows their hollow or opaque look.
 */
#include "setspools/AppStrip.h"

#include "iconviews/focusmark.h"
#include "iconviews/picturefile.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/twipsgeometry.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <utility>

namespace {

// Design sizes in twips; at 15 twips per pixel a set button of 420 is 28 pixels square and a pool
// button 32 by 38 pixels.
constexpr int kSetButton = 420;
constexpr int kPoolButtonWidth = 480;
constexpr int kPoolButtonHeight = 570;
constexpr int kSetWindowHeight = 420;
constexpr int kSetBoxHeight = 405;
constexpr int kPoolWindowHeight = 570;
constexpr int kPoolBoxHeight = 555;
constexpr int kUpperArrowTop = 15;
constexpr int kLowerArrowHeight = 195;

// Read anew at each call, so each layout uses the current values.
stripgeometry::Pixels pixels() { return {TPPx1, TPPx2, TPPx3, TPPx4, TPPx5}; }

// One cache shared by every strip and kept until clearPictureCache; its keys are lower-cased
// paths, so paths that differ only in case share one entry.
QHash<QString, QImage>& pictureCache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

}  // namespace

StripButton::StripButton(int index, QWidget* parent) : QToolButton(parent), m_index(index)
{
    // Checkable so the pressed look can mark the chosen slot; nextCheckState keeps a click from
    // toggling it.
    setCheckable(true);
    setAutoExclusive(false);
    // No tab stop unless its strip makes it one (AppStrip::setTabStops).
    setFocusPolicy(Qt::ClickFocus);
}

void StripButton::setPicture(const QImage& picture)
{
    m_picture = picture;
    // The icon size follows the picture; a null picture keeps the previous icon size.
    setIcon(QIcon(QPixmap::fromImage(picture)));
    if (!picture.isNull())
        setIconSize(picture.size());
}

void StripButton::mousePressEvent(QMouseEvent* event)
{
    // A handler of mouseDown may delete this button, so the guard is checked before the button is
    // touched again.
    QPointer<StripButton> self(this);
    emit mouseDown(m_index, event->button());
    if (!self)
        return;
    // The press has chosen, and the pressed look is the choice's. The button does not sink
    // as well: a question or picker the choice opens takes the release, and a sunk button
    // would stay down beside the current one after a Cancel.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QToolButton::mousePressEvent(event);
}

bool StripButton::choosingKey(int key) const
{
    // Space chooses, even in a dialog.
    if (key == Qt::Key_Space)
        return true;
    // In a dialog Return and Enter belong to its default button, as from any other control.
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && !qobject_cast<const QDialog*>(window());
}

void StripButton::keyPressEvent(QKeyEvent* event)
{
    // KeypadModifier is ignored so that keypad Enter chooses; any other modifier stops the choice,
    // so Shift+Space goes to QToolButton.
    const bool chooses = choosingKey(event->key()) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // A choosing key held with a modifier chooses nothing; its release then goes to the
    // button's own handling, which lifts a button that key sank (Space).
    if (choosingKey(event->key()) && !event->isAutoRepeat())
        m_choosingKey = chooses ? event->key() : 0;
    if (!chooses) {
        QToolButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // An auto-repeat of a held key is swallowed without choosing again.
    if (!event->isAutoRepeat())
        emit mouseDown(m_index, Qt::LeftButton);
}

void StripButton::keyReleaseEvent(QKeyEvent* event)
{
    // The press chose already; the button's own click on the release would come second.
    // Whatever modifiers the release carries: one may come up before the key.
    if (m_choosingKey != 0 && event->key() == m_choosingKey) {
        // An auto-repeated release keeps the key remembered, because the real release still
        // follows.
        if (!event->isAutoRepeat())
            m_choosingKey = 0;
        event->accept();
        return;
    }
    QToolButton::keyReleaseEvent(event);
}

void StripButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    // The focus mark is drawn over the button's own painting, inset by a pixel.
    if (!hasFocus())
        return;
    QPainter p(this);
    iconviews::paintFocusMark(p, rect().adjusted(1, 1, -1, -1), palette());
}

// The choosing code sets the pressed state; a click alone never changes it.
void StripButton::nextCheckState() { }

StripArrow::StripArrow(int index, QWidget* parent) : QWidget(parent), m_index(index) { }

void StripArrow::setLook(Look look, const QString& name, const QImage& picture)
{
    m_look = look;
    m_name = name;
    m_picture = picture;
    // Repaints with the new look; the name is kept beside the picture.
    update();
}

void StripArrow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.drawImage(0, 0, m_picture);
        return;
    }
    // The glyph of a 5 x 12 pixel arrow: a triangle in the upper nine rows pointing left,
    // or in the lower nine rows pointing right.
    const int w = qMin(width(), 5) - 1;
    QPolygon t;
    if (pointsLeft())
        t << QPoint(w, 0) << QPoint(w, 8) << QPoint(0, 4);
    else
        t << QPoint(0, 3) << QPoint(0, 11) << QPoint(w, 7);
    p.setPen(palette().color(QPalette::WindowText));
    // Hollow draws only the outline; Opaque fills it with the text colour.
    p.setBrush(m_look == Look::Hollow ? QBrush(Qt::NoBrush) : palette().brush(QPalette::WindowText));
    p.drawPolygon(t);
}

void StripArrow::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a double-click is swallowed, so a double-click emits clicked twice:
    // once on the first release and once on the double-click.
    if (std::exchange(m_releaseEndsDoubleClick, false))
        return;
    // Only a left release inside the arrow counts, so pressing and then moving off the arrow emits
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

void StripArrow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_releaseEndsDoubleClick = true;
    emit clicked(m_index);
}

AppStrip::AppStrip(Kind kind, QWidget* container, const QString& formName)
    : QObject(container), m_kind(kind), m_container(container), m_formName(formName)
{
    const bool pool = kind == Kind::Pool;
    m_row.buttonWidth = pool ? kPoolButtonWidth : kSetButton;
    m_buttonHeight = pool ? kPoolButtonHeight : kSetButton;
    m_window = new QWidget(container);
    m_window->setObjectName(pool ? QStringLiteral("picIconPoolButtons") : QStringLiteral("picIconSetButtons"));
    const QString boxName = pool ? QStringLiteral("picIconPoolAdvance(%1)") : QStringLiteral("picIconSetAdvance(%1)");
    const QString arrowName = pool ? QStringLiteral("picNextPool(%1)") : QStringLiteral("picNextSet(%1)");
    const int upperHeight = pool ? 240 : 135;
    const int lowerTop = pool ? 345 : 225;
    for (int b = 0; b < 2; ++b) {
        m_boxes[std::size_t(b)] = new QWidget(container);
        m_boxes[std::size_t(b)]->setObjectName(boxName.arg(b));
    }
    for (int a = 0; a < 4; ++a) {
        // Arrows 0 and 2 stand in box 0, 1 and 3 in box 1; 0 and 1 above.
        auto* arrow = new StripArrow(a, m_boxes[std::size_t(a % 2)]);
        arrow->setObjectName(arrowName.arg(a));
        // Upper arrows start 15 twips down; lower ones start at 225 (set) or 345 (pool), with pool
        // height min(195, 555-345=210) = 195 and set height min(195, 405-225=180) = 180.
        if (a < 2)
            services::placeTwips(arrow, 0, kUpperArrowTop, stripgeometry::kArrowWidth, upperHeight);
        else
            // The set strip's box ends a pixel above the lower arrow's design height; the
            // arrow's glyph ends above that row, so the arrow ends with the box.
            services::placeTwips(arrow, 0, lowerTop, stripgeometry::kArrowWidth,
                std::min(kLowerArrowHeight, (pool ? kPoolBoxHeight : kSetBoxHeight) - lowerTop));
        // Each arrow reports its own index, which NextClick hands to stripgeometry::page.
        connect(arrow, &StripArrow::clicked, this, &AppStrip::NextClick);
        m_arrows[std::size_t(a)] = arrow;
    }
    // Places the window and boxes at top 0 with their starting lefts and widths until a Setup call
    // gives the real place.
    setTopTwips(0);
}

AppStrip::~AppStrip() = default;

QString AppStrip::arrayName() const
{
    return m_kind == Kind::Pool ? QStringLiteral("optIconPool") : QStringLiteral("optIconBarSet");
}

// Null for a slot that was never loaded; only loadButton creates buttons.
StripButton* AppStrip::button(int slot) const { return m_buttons.value(slot, nullptr); }

StripButton* AppStrip::loadButton(int slot)
{
    if (StripButton* b = button(slot))
        return b;
    // Slots outside 0 to kPoolSlots-1 get no button.
    if (slot < 0 || slot >= kPoolSlots)
        return nullptr;
    // Slots below kMaxApps go in the strip's window; higher slots are placed directly on the
    // container.
    const bool application = slot < kMaxApps;
    auto* b = new StripButton(slot, application ? m_window : m_container.data());
    b->setObjectName(QStringLiteral("%1(%2)").arg(arrayName()).arg(slot));
    // A button created after setTabStops(true) still gets the tab stop.
    if (application && m_tabStops)
        b->setFocusPolicy(Qt::StrongFocus);
    if (m_kind == Kind::Pool)
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    services::placeTwips(b, 0, 0, m_row.buttonWidth, m_buttonHeight);
    // Hidden until placeButtons or showApplications shows it.
    b->hide();
    connect(b, &StripButton::mouseDown, this, &AppStrip::buttonMouseDown);
    m_buttons.insert(slot, b);
    return b;
}

QList<StripButton*> AppStrip::elements() const
{
    // QHash keys come in no set order, so they are sorted into slot order.
    QList<int> appSlots = m_buttons.keys();
    std::sort(appSlots.begin(), appSlots.end());
    QList<StripButton*> out;
    for (int s : appSlots)
        out << m_buttons.value(s);
    return out;
}

// A count above kMaxApps is cut to kMaxApps, and a negative one to 0.
void AppStrip::setCount(int count) { m_row.count = qBound(0, count, kMaxApps); }

int AppStrip::buttonLeftTwips(int i) const { return stripgeometry::buttonLeft(m_row, i, pixels()); }

void AppStrip::setTopTwips(int top)
{
    m_top = top;
    placeFrames();
}

void AppStrip::placeFrames()
{
    const bool pool = m_kind == Kind::Pool;
    const int windowHeight = pool ? kPoolWindowHeight : kSetWindowHeight;
    const int boxHeight = pool ? kPoolBoxHeight : kSetBoxHeight;
    services::placeTwips(m_window, m_windowLeft, m_top, m_row.windowWidth, windowHeight);
    // Boxes are centred vertically in the window: (420-405)/2 for the set strip and (570-555)/2
    // for the pool, both 7 twips after integer division.
    for (std::size_t b = 0; b < m_boxes.size(); ++b)
        services::placeTwips(
            m_boxes[b], m_boxLeft[b], m_top + (windowHeight - boxHeight) / 2, stripgeometry::kBoxWidth, boxHeight);
}

void AppStrip::placeButtons()
{
    const stripgeometry::Pixels px = pixels();
    for (int i = 0; i < m_row.count; ++i) {
        // Creates any button missing for a counted slot.
        StripButton* b = loadButton(i);
        services::placeTwips(b, stripgeometry::buttonLeft(m_row, i, px), 0, m_row.buttonWidth, m_buttonHeight);
        // Left and visibility both come from stripgeometry, from the row's current shift.
        b->setVisible(stripgeometry::buttonVisible(m_row, i, px));
    }
}

void AppStrip::applyPlace(const stripgeometry::StripPlace& place)
{
    m_row.windowWidth = place.windowWidth;
    m_windowLeft = place.windowLeft;
    m_boxLeft = {place.box0Left, place.box1Left};
    placeFrames();
    m_window->setVisible(place.windowVisible);
    for (QWidget* box : m_boxes) {
        box->setVisible(place.boxesVisible);
        // Raising keeps boxes and arrows above the widgets on the container, such as buttons
        // placed there directly.
        box->raise();
    }
    for (StripArrow* a : m_arrows) {
        a->show();
        a->raise();
    }
}

void AppStrip::SetupAppSets(int labelRight, int customLeft)
{
    stripgeometry::SetStripInput in;
    in.count = m_row.count;
    in.buttonWidth = m_row.buttonWidth;
    in.labelRight = labelRight;
    in.customLeft = customLeft;
    in.windowLeft = m_windowLeft;
    const stripgeometry::StripPlace place = stripgeometry::setStripHome(in, pixels());
    // When stripgeometry does not apply the place, nothing moves, not even the shift.
    if (!place.applied)
        return;
    // Shift goes back to zero before the buttons are placed.
    m_row.shift = 0;
    placeButtons();
    applyPlace(place);
    // Arrow pictures are set only when the place asks for them.
    if (place.setPictures)
        SetNextPics();
}

stripgeometry::PoolHeader AppStrip::SetupAppPools(
    int dllLeft, int fraSearchDesignWidth, const stripgeometry::PoolHeader& header)
{
    stripgeometry::PoolStripInput in;
    in.count = m_row.count;
    in.buttonWidth = m_row.buttonWidth;
    in.dllLeft = dllLeft;
    in.windowLeft = m_windowLeft;
    in.fraSearchDesignWidth = fraSearchDesignWidth;
    in.header = header;
    const stripgeometry::PoolPlace place = stripgeometry::poolStripHome(in, pixels());
    if (!place.strip.applied)
        return header;
    m_row.shift = 0;
    placeButtons();
    applyPlace(place.strip);
    if (place.strip.setPictures)
        SetNextPics();
    return place.header;
}

void AppStrip::SetupDialogStrip(int customLeft)
{
    const stripgeometry::StripPlace place = stripgeometry::dialogStrip({m_row.count, customLeft}, pixels());
    if (!place.applied)
        return;
    m_row.shift = 0;
    const stripgeometry::Pixels px = pixels();
    // Unlike placeButtons, this only moves buttons that exist and creates, shows and hides none;
    // copyButtonsFrom has already loaded and shown them.
    for (int i = 0; i < m_row.count; ++i)
        if (StripButton* b = button(i))
            services::placeTwips(b, stripgeometry::buttonLeft(m_row, i, px), 0, m_row.buttonWidth, m_buttonHeight);
    applyPlace(place);
}

void AppStrip::NextClick(int Index)
{
    // An empty strip has nothing to page, and its arrows keep their look.
    if (m_row.count <= 0)
        return;
    // Buttons are placed again only when page reports a change; the arrows are refreshed either
    // way.
    if (stripgeometry::page(m_row, Index, pixels()))
        placeButtons();
    SetNextPics();
}

void AppStrip::SetNextPics()
{
    if (m_row.count <= 0)
        return;
    const stripgeometry::ArrowPictures a = stripgeometry::arrowPictures(m_row, pixels());
    // Both previous arrows (0 and 1) share one look, and both next arrows (2 and 3) share another.
    setArrowPicture(0, a.prevHollow);
    setArrowPicture(1, a.prevHollow);
    setArrowPicture(2, a.nextHollow);
    setArrowPicture(3, a.nextHollow);
}

void AppStrip::setArrowPicture(int arrow, bool hollow)
{
    // For example, arrow 2 hollow reads NextHollow.gif, and arrow 0 opaque reads PrevOpaque.gif.
    const QString name
        = QString::fromLatin1(arrow < 2 ? "Prev" : "Next") + QString::fromLatin1(hollow ? "Hollow.gif" : "Opaque.gif");
    m_arrows[std::size_t(arrow)]->setLook(
        hollow ? StripArrow::Look::Hollow : StripArrow::Look::Opaque, name, arrowFile(name));
}

QString AppStrip::location(const char* routine) const
{
    return m_formName + QLatin1Char('.') + QString::fromLatin1(routine);
}

QImage AppStrip::arrowFile(const QString& name)
{
    // An empty name gives the folder itself, and a backslash is added when missing.
    QString folder = iconviews::appPicsFolder(QString());
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    const QString path = folder + name;
    const QString key = path.toLower();
    const auto it = pictureCache().constFind(key);
    // Only successful reads are cached, so a missing file is tried again at every layout.
    if (it != pictureCache().constEnd())
        return *it;
    const plat::Result<QImage> img = iconviews::readPictureFile(path);
    if (img) {
        pictureCache().insert(key, img.value());
        return img.value();
    }
    // Told once per strip: the layout runs at every resize, and a box each time would make
    // the window unusable.
    if (!m_loggedMissing.contains(key)) {
        m_loggedMissing.insert(key);
        // The routine named in the log follows the form and kind: any form other than frmMain logs
        // NextSetClick.
        const char* routine = m_formName != QLatin1String("frmMain") ? "NextSetClick"
            : m_kind == Kind::Pool                                   ? "SetNextPoolPics"
                                                                     : "SetNextSetPics";
        msgHandler().ErrorHandlerLog(img.error(), location(routine), path);
    }
    // A null image makes the arrow draw its own glyph.
    return QImage();
}

// Clears the pictures for every strip, since the cache is shared.
void AppStrip::clearPictureCache() { pictureCache().clear(); }

void AppStrip::copyButtonsFrom(const AppStrip& source, int count, int customLeft)
{
    setCount(count);
    for (int i = 0; i < m_row.count; ++i) {
        StripButton* b = loadButton(i);
        const StripButton* from = source.button(i);
        // The tool tip comes from gsPoolFile for the slot, not from the source button.
        b->setToolTip(gsPoolFile[std::size_t(i)]);
        // A slot the source lacks gets no picture and stays disabled.
        b->setPicture(from ? from->picture() : QImage());
        b->setEnabled(from ? from->isEnabled() : false);
        b->show();
    }
    // Placed after loading, so the dialog layout finds every button.
    SetupDialogStrip(customLeft);
}

void AppStrip::selectOne(int Index)
{
    // One button ends up checked and focused when Index matches a loaded slot; none is checked
    // when it matches none, and focus stays where it was.
    for (StripButton* b : elements()) {
        const bool chosen = b->index() == Index;
        b->setChecked(chosen);
        if (chosen)
            b->setFocus();
    }
}

void AppStrip::setTabStops(bool on)
{
    m_tabStops = on;
    for (StripButton* b : elements())
        if (b->index() < kMaxApps)
            b->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void AppStrip::showApplications(const QList<appregistry::AppSlot>& appSlots)
{
    // Pool button before set button, as the registry hides them; each strip hides its own.
    for (int i = 0; i < m_row.count; ++i)
        if (StripButton* b = button(i))
            b->hide();
    // At most kMaxApps entries are shown, and further registry entries are dropped.
    const int n = int(qMin<qsizetype>(appSlots.size(), kMaxApps));
    for (int k = 0; k < n; ++k) {
        const appregistry::AppSlot& s = appSlots.at(k);
        StripButton* b = loadButton(k);
        if (m_kind == Kind::Pool)
            b->setText(s.entry.name);
        b->setToolTip(s.entry.fullPath);
        // The host's own entry has a null picture and gets the drawn host picture.
        b->setPicture(s.picture.isNull() ? appregistry::hostAppPicture() : s.picture);
        b->show();
        // A missing menu file leaves the button shown but disabled.
        b->setEnabled(s.enabled);
        b->raise();
    }
    // The count is set last, so the hiding loop above used the old count and covered every button
    // of a longer earlier list.
    setCount(n);
}
