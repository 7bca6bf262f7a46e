/*
 * Shows a grid of picture records that scrolls vertically. A child viewport paints the records and
 * passes keys, mouse, focus and drag events to the view, and a vertical scroll bar laid over its
 * right edge shifts the records. The records live in m_model, with record 0 as the template whose
 * size and label size new layouts use. imagelayout::layOut sets the columns and rows, and only the
 * records in sight get pictures (loaded through m_shown), while scrolling drops the others. The
 * selection is mlSelected, 1-based with 0 meaning none, and it is shown by the raised3D flag and
 * the label look. Positions and sizes are kept in twips and converted from pixels with tppX and
 * tppY.
 */
#include "iconviews/ImageView.h"

#include "iconviews/ImageViewDrop.h"
#include "iconviews/dragprotocol.h"
#include "iconviews/modBitmap.h"
#include "iconviews/imageviewunits.h"
#include "iconviews/picturefile.h"
#include "iconviews/shownpictures.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modFrmMainPaths.h"
#include "services/modPrompt.h"
#include "services/modUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/ButtonTag.h"
#include "services/core/modUtil_2.h"
#include "services/core/mousepointer.h"
#include "services/sysmetrics.h"
#include "services/twipsgeometry.h"
#include "services/core/vbkeys.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/screen.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <memory>

using namespace imageviewunits;

// The viewport: paints the records and hands its input to the view.
class ImageViewPort : public QWidget
{
public:
    // Strong focus lets key presses reach controlKeyDown. WA_OpaquePaintEvent stops Qt clearing
    // the background before paintEvent, so whatever shows on the viewport comes from
    // paintViewport.
    explicit ImageViewPort(ImageView* view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("picPoolView"));
        setFocusPolicy(Qt::StrongFocus);
        setAcceptDrops(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The view's destructor cuts the viewport loose before the view's members go: the
    // viewport outlives them (~QWidget deletes the children later) and still receives
    // events then, the focus leaving it first.
    void detach() { m_view = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        // Only the damaged rectangle is handed on. A detached viewport paints nothing.
        if (m_view)
            m_view->paintViewport(p, event->rect());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int code = vbkeys::keyCode(*event);
        // A key that vbkeys gives no code (0) is ignored, so Qt passes it on to the parent
        // widgets.
        if (code == 0 || !m_view) {
            event->ignore();
            return;
        }
        m_view->controlKeyDown(code, vbkeys::shiftState(event->modifiers()));
    }
    // A popup menu borrows the focus without the view losing it.
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        if (m_view && event->reason() != Qt::PopupFocusReason)
            m_view->viewportGotFocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        if (m_view && event->reason() != Qt::PopupFocusReason)
            m_view->viewportLostFocus();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The position stays in viewport pixels; elementAt turns it into twips.
        if (m_view)
            m_view->viewportMouseDown(event->button(), event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_view)
            m_view->viewportMouseMove(event->buttons(), event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        // Forgets the left press that viewportMouseDown recorded (its index and position).
        if (m_view)
            m_view->m_pressIndex = 0;
    }
    // An entering drag gets the same accept or refuse decision as a moving one, so its first
    // position is judged like the rest.
    void dragEnterEvent(QDragEnterEvent* event) override { dragMoveEvent(event); }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (m_view)
            m_view->viewportDragOver(event);
        else
            event->ignore();
    }
    // Runs even once detached: dragprotocol is told the drag left this viewport whether or not a
    // view remains.
    void dragLeaveEvent(QDragLeaveEvent*) override { iconviews::dragprotocol::dragLeft(this); }
    void dropEvent(QDropEvent* event) override
    {
        if (m_view)
            m_view->viewportDrop(event);
        else
            event->ignore();
    }

private:
    ImageView* m_view;
};

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
    // The scroll bar starts hidden with a 0..100 range. With tracking off, valueChanged fires only
    // when the slider is released, so scbVert_Change does not reload pictures at every step of a
    // thumb drag. InitView runs last because it uses m_scbVert.
    m_picPoolView = new ImageViewPort(this);
    m_scbVert = new QScrollBar(Qt::Vertical, this);
    m_scbVert->setObjectName(QStringLiteral("scbVert"));
    m_scbVert->setRange(0, 100);
    m_scbVert->setPageStep(10);
    m_scbVert->setTracking(false);
    m_scbVert->hide();
    setFocusProxy(m_picPoolView);
    setAcceptDrops(true);
    connect(m_scbVert, &QScrollBar::valueChanged, this, &ImageView::scbVert_Change);
    // The scroll bar never keeps the focus; a click on it hands the focus to the viewport.
    auto focusViewport = [this] {
        if (!m_picPoolView->hasFocus())
            m_picPoolView->setFocus(Qt::MouseFocusReason);
    };
    connect(m_scbVert, &QScrollBar::sliderPressed, this, focusViewport);
    connect(m_scbVert, &QScrollBar::actionTriggered, this, focusViewport);
    InitView();
}

// The detach runs before the members go, because ~QWidget deletes the viewport only later.
ImageView::~ImageView() { static_cast<ImageViewPort*>(m_picPoolView)->detach(); }

// ---------------------------------------------------------------------------------------
// Model, tags and properties

void ImageView::InitView()
{
    // Puts the view back to its first state: nothing selected, no rows or columns, labels on, and
    // a 16 by 16 pixel picture size.
    mlSelected = 0;
    mlRows = 0;
    mlColumns = 0;
    mlLastScrollValue = 0;
    mbDescending = false;
    m_grid.labels = true;
    mbDragToAllowed = true;
    mbHasFocus = false;
    mbScrolling = false;
    mbScrollBarShown = false;
    mlVisible.clear();
    mlPicWidthPx = 16;
    mlPicHeightPx = 16;

    // After the reset, record 0 is the template. Its size is the picture plus a 2 px border: 16 +
    // 2 = 18 px, which is 270 twips at 15 twips per pixel. The grid copies that size, with 1 px
    // spacing each way.
    m_model.reset();
    ImageRecord& t = m_model.at(0);
    t.width = pxToTwX(mlPicWidthPx + 2);
    t.height = pxToTwY(mlPicHeightPx + 2);
    m_grid.imageWidth = t.width;
    m_grid.imageHeight = t.height;
    m_grid.spaceH = pxToTwX(1);
    m_grid.spaceV = pxToTwY(1);
    // The label template as designed: 1470 by 240 twips, its caption cleared.
    t.labelWidth = 1470;
    t.labelHeight = 240;
    t.caption.clear();
    m_grid.labelWidth = t.labelWidth;
    m_scbVert->setFocusPolicy(Qt::NoFocus);
    m_scbVert->setSingleStep(2);
}

void ImageView::ClearAllImages()
{
    // Drops every record and the cached pictures. The scroll bar goes to 0 with no maximum, and
    // selection 0 means nothing is chosen.
    m_model.clear();
    m_shown.clear();
    mlVisible.clear();
    mlSelected = 0;
    mlRows = 0;
    mlColumns = 0;
    mlLastScrollValue = 0;
    m_scbVert->setMaximum(0);
    m_scbVert->setValue(0);
    m_picPoolView->update();
}

void ImageView::VisibleScrollBar(bool bVisible)
{
    // mbScrollBarShown must follow the real visibility, since ShowLabels uses it to choose how
    // much width the layout may use.
    m_scbVert->setVisible(bVisible);
    mbScrollBarShown = bVisible;
    m_scbVert->setFocusPolicy(Qt::NoFocus);
}

void ImageView::KeepScrollBarHidden(bool bHidden)
{
    // SetMaxToViewableRows checks this flag, so later layouts keep the bar hidden. Clearing the
    // flag does not show the bar until the next SetMaxToViewableRows.
    mbScrollBarKeptHidden = bHidden;
    if (bHidden)
        VisibleScrollBar(false);
}

QWidget* ImageView::hWnd() const { return m_picPoolView; }

// Reads and writes the template's outer size in pixels, border included. setImageSizeH(34), for
// example, leaves a 32 px picture in mlPicWidthPx.
qint32 ImageView::ImageSizeH() const { return vb::toInt32(m_model.at(0).width / tppX()); }

void ImageView::setImageSizeH(qint32 n)
{
    m_model.at(0).width = pxToTwX(n);
    m_grid.imageWidth = m_model.at(0).width;
    mlPicWidthPx = n - 2;
}

qint32 ImageView::ImageSizeV() const { return vb::toInt32(m_model.at(0).height / tppY()); }

void ImageView::setImageSizeV(qint32 n)
{
    m_model.at(0).height = pxToTwY(n);
    m_grid.imageHeight = m_model.at(0).height;
    mlPicHeightPx = n - 2;
}

qint32 ImageView::SpaceV() const { return vb::toInt32(m_grid.spaceV / tppY()); }

void ImageView::setSpaceV(qint32 n) { m_grid.spaceV = pxToTwY(n); }

qint32 ImageView::SpaceH() const { return vb::toInt32(m_grid.spaceH / tppX()); }

void ImageView::setSpaceH(qint32 n) { m_grid.spaceH = pxToTwX(n); }

QString ImageView::CurrentImageTag() const
{
    // Selection 0 passes this test, so with nothing selected the template's tag is read. The
    // setter below accepts only a real record.
    if (mlSelected > m_model.count() || mlSelected < 0)
        return QString();
    return m_model.tag(mlSelected);
}

void ImageView::setCurrentImageTag(const QString& sTag)
{
    if (mlSelected >= 1 && mlSelected <= m_model.count())
        m_model.setTag(mlSelected, sTag);
}

void ImageView::setSelectedIndex(qint32 n) { SelectImage(n); }

// The bar's pixel width is given in twips, and it is 0 while the bar is hidden.
qint32 ImageView::ScrollBarWidth() const { return mbScrollBarShown ? vb::toInt16(m_scbVert->width() * tppX()) : 0; }

qint32 ImageView::accessorIndex(qint32 n) const
{
    // An n outside 1..count stands for the current selection. The result is -1 only when the
    // selection is out of range too. With nothing selected it is 0, so the getters then read the
    // template.
    if (n < 1 || n > m_model.count())
        n = mlSelected;
    return (n < 0 || n > m_model.count()) ? -1 : n;
}

QString ImageView::field(qint32 n, const QString& key) const
{
    const qint32 i = accessorIndex(n);
    // Reads one key of the record's tag, for example TIP or BMPPATH, through ButtonTag.
    return i < 0 ? QString() : ButtonTag(m_model.tag(i)).value(key);
}

QString ImageView::sGetImgTip(qint32 n) const { return field(n, QStringLiteral("TIP")); }

QString ImageView::sGetImgCmd(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QString() : ButtonTag(m_model.tag(i)).value(u"CMD");
}

QString ImageView::sGetImgKey(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QString() : m_model.key(i);
}

QString ImageView::sGetImgBmp(qint32 n) const { return field(n, QStringLiteral("BMP")); }
QString ImageView::sGetImgMissing(qint32 n) const { return field(n, QStringLiteral("MISSING")); }
QString ImageView::sGetImgPath(qint32 n) const { return field(n, QStringLiteral("BMPPATH")); }

QString ImageView::sGetImgTag(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QString() : m_model.tag(i);
}

QString ImageView::SetImgTag(const QString& sTag, qint32 n)
{
    const qint32 i = accessorIndex(n);
    // Only real records (1 and up) are written, never the template. The result is always empty.
    if (i >= 1)
        m_model.setTag(i, sTag);
    return QString();
}

QImage ImageView::pGetImgPic(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QImage() : m_model.at(i).picture;
}

qint32 ImageView::DecodedCount() const { return m_model.decodedCount(); }

ImageView::ElementState ImageView::element(qint32 i) const
{
    // Out of range gives a default state. Tops come from the model, measured from the viewport's
    // top, so a record above it has a negative top.
    ElementState s;
    if (i < 0 || i > m_model.count())
        return s;
    const ImageRecord& e = m_model.at(i);
    s.image = QRect(e.left, m_model.imageTop(i), e.width, e.height);
    s.label = QRect(e.labelLeft, m_model.labelTop(i), e.labelWidth, e.labelHeight);
    s.imageVisible = e.imageVisible;
    s.labelVisible = e.labelVisible;
    s.raised3D = e.raised3D;
    s.look = e.look;
    s.caption = e.caption;
    s.hasPicture = !e.picture.isNull();
    return s;
}

// ---------------------------------------------------------------------------------------
// Geometry

double ImageView::controlHeightTw() const { return height() * tppY(); }
double ImageView::viewportHeightTw() const { return m_picPoolView->height() * tppY(); }
double ImageView::viewportWidthTw() const { return m_picPoolView->width() * tppX(); }
qint32 ImageView::scrollBarLeftTw() const { return pxToTwX(m_scbVert->x()); }

void ImageView::forEachInSight(const std::function<bool(qint32)>& fn) const
{
    // Starts at the first row whose taller part (picture or label) reaches below the viewport's
    // top, since a bottom at or above 0 is out of sight. The walk stops at the first top past the
    // viewport's height, or when fn returns false. Records follow in row order, so nothing later
    // can be in sight.
    const double h = viewportHeightTw();
    const qint32 n = m_model.count();
    const qint32 first = imagelayout::firstRowNotAbove(n, mlColumns, [this](qint32 b) {
        const ImageRecord& e = m_model.at(b);
        return m_model.imageTop(b) + std::max(e.height, e.labelHeight) <= 0;
    });
    for (qint32 b = first; b <= n; ++b) {
        const qint32 top = m_model.imageTop(b);
        if (top > h)
            break;
        if (!fn(b))
            break;
    }
}

qint32 ImageView::elementAt(const QPoint& pos, QPoint* within) const
{
    // The picture rectangle is tried before the label. The walk stops at the first hit. 0 means
    // nothing was hit, and within receives the twips offset from the hit rectangle's top-left
    // corner.
    const QPoint tw(pxToTwX(pos.x()), pxToTwY(pos.y()));
    qint32 hit = 0;
    forEachInSight([&](qint32 i) {
        const ElementState s = element(i);
        if (s.imageVisible && s.image.contains(tw)) {
            hit = i;
            if (within)
                *within = tw - s.image.topLeft();
        } else if (s.labelVisible && s.label.contains(tw)) {
            hit = i;
            if (within)
                *within = tw - s.label.topLeft();
        }
        return hit == 0;
    });
    return hit;
}

// ---------------------------------------------------------------------------------------
// Layout, scrolling and loading

void ImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ResizeControl();
}

void ImageView::ResizeControl()
{
    // The scroll bar is placed first, because ShowLabels measures the usable width up to its left
    // edge. The selection is then brought back into sight.
    m_picPoolView->setGeometry(rect());
    InitScrollBar();
    ShowLabels(m_grid.labels);
    EnsureVisible(mlSelected);
}

void ImageView::InitScrollBar()
{
    // The bar is as wide as the system's scroll thumb and is set in by the frame width.
    // mlLastScrollValue is zeroed before setValue(0), so any valueChanged this sends adds no
    // shift.
    m_scbVert->hide();
    const int width = services::systemMetric(services::SM_CXHTHUMB);
    const int h = std::max(0, height() - services::systemMetric(services::SM_CYFRAME));
    m_scbVert->setGeometry(this->width() - width - services::systemMetric(services::SM_CXFRAME), 0, width, h);
    m_scbVert->raise();
    SetLargeChangeToViewableRows();
    mlLastScrollValue = 0;
    m_scbVert->setValue(0);
    m_scbVert->setFocusPolicy(Qt::NoFocus);
    m_scbVert->setTracking(false);
    m_scbVert->update();
}

void ImageView::SetLargeChangeToViewableRows()
{
    // One page is as many rows as imagelayout::largeChange fits into the viewport's height at the
    // row pitch.
    m_scbVert->setPageStep(imagelayout::largeChange(viewportHeightTw(), pitch()));
}

void ImageView::SetMaxToViewableRows()
{
    // The bar is shown only when there are more rows than fit (maximum above 0) and it is not kept
    // hidden.
    const qint32 max = imagelayout::scrollMaximum(mlRows, viewportHeightTw(), pitch());
    const bool shown = max != 0 && !mbScrollBarKeptHidden;
    // Called for every picture added: once the bar is as it should be, nothing changes.
    if (max == m_scbVert->maximum() && shown == mbScrollBarShown && m_scbVert->isHidden() == !shown
        && m_scbVert->focusPolicy() == Qt::NoFocus)
        return;
    m_scbVert->setMaximum(max);
    if (shown) {
        m_scbVert->setFocusPolicy(Qt::NoFocus);
        m_scbVert->show();
        mbScrollBarShown = true;
    } else {
        m_scbVert->hide();
        mbScrollBarShown = false;
    }
}

void ImageView::ShowLabels(bool b)
{
    // The bar's visibility is worked out first, so the usable width below knows whether the bar
    // takes room.
    SetMaxToViewableRows();
    m_grid.labels = b;
    SetImageHighlight(false, -1);
    if (m_model.count() > 0) {
        HideAllLabels();
        HideVisibleImages(true);
        // Setting the maximum to 0 pulls a scrolled bar back to 0. Its valueChanged runs
        // scbVert_Change, which moves the model's shift back by the rows scrolled, so the new
        // layout starts at the top.
        m_scbVert->setMaximum(0);
        // The usable width is the bar's left edge while the bar shows, otherwise the viewport's
        // width, and 1 px is kept free either way.
        const qint32 usable = vb::toInt32((mbScrollBarShown ? double(scrollBarLeftTw()) : viewportWidthTw()) - tppX());
        const imagelayout::Extent x = imagelayout::layOut(m_model, m_grid, usable, pxToTwX(1));
        mlColumns = x.columns;
        mlRows = x.rows;
        SetMaxToViewableRows();
        SetLargeChangeToViewableRows();
        LoadAndShowVisibleImages();
    }
    m_picPoolView->update();
}

void ImageView::scbVert_Change(int value)
{
    // The shift changes by the rows moved times the pitch. Moving from value 0 to 3 at a 300 twip
    // pitch adds -900, which lifts every record by 900 twips.
    services::setHourglass(true);
    m_model.setScrollShift(m_model.scrollShift() + qint64(mlLastScrollValue - value) * pitch());
    mlLastScrollValue = value;
    LoadAndShowVisibleImages();
    UnloadNonVisibleImages();
    m_picPoolView->update();

    // The focus goes back to the viewport only when this control holds it; a scroll that
    // a search box or the host started leaves the focus where it is.
    // No events run here: the view is painted when the scroll returns, and a scroll comes
    // from inside other work too (a re-layout during the window's show, whose walk over its
    // children must not see one deleted under it; a key; a drop).
    mbScrolling = true;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != m_picPoolView && isAncestorOf(focus))
        m_picPoolView->setFocus(Qt::OtherFocusReason);
    mbScrolling = false;
    services::restoreDefaultPointer();
}

void ImageView::EnsureVisible(qint32 a)
{
    // The ROW value of the record's tag gives its row. A record above the top scrolls to value row
    // - 1, so its row comes first.
    if (a < 0 || a > m_model.count())
        return;
    const qint32 row = valOf(ButtonTag(m_model.tag(a)).value(u"ROW"));
    const qint32 top = m_model.imageTop(a);
    if (top < 0) {
        m_scbVert->setValue(row - 1);
    } else if (top + m_model.at(a).height > controlHeightTw()) {
        // A record past the bottom scrolls so that it ends the visible rows. With a 3000 twip
        // height and a 300 twip pitch, 10 rows fit, so row 25 gives value 15. The max(…, 1) guards
        // against dividing by zero.
        const qint32 whole = vb::toInt32(controlHeightTw()) / std::max(pitch(), 1);
        if (row - whole <= m_scbVert->maximum())
            m_scbVert->setValue(row - whole);
    }
}

void ImageView::LoadAndShowVisibleImages()
{
    // Rebuilds mlVisible from the records whose top lies between 0 and the control's height,
    // loading a picture only where one is missing. The Pass keeps m_shown in one loading pass for
    // the whole walk.
    mlVisible.clear();
    SetImageHighlight(false, -1);
    const double h = controlHeightTw();
    const qint32 n = m_model.count();
    const ShownPictures::Pass pass(m_shown);
    const qint32 first
        = imagelayout::firstRowNotAbove(n, mlColumns, [this](qint32 b) { return m_model.imageTop(b) < 0; });
    for (qint32 b = first; b <= n; ++b) {
        const qint32 top = m_model.imageTop(b);
        if (top > h)
            break;
        if (m_model.at(b).picture.isNull())
            LoadImagePicture(b);
        mlVisible.push_back(b);
        ImageRecord& e = m_model.at(b);
        if (m_grid.labels)
            e.labelVisible = true;
        e.imageVisible = true;
    }
    // The records in sight lie next to each other.
    if (mlVisible.empty())
        m_shown.keepAround(1, 0, 0);
    else
        m_shown.keepAround(mlVisible.front(), mlVisible.back(), qsizetype(mlVisible.size()));
    SetImageHighlight(true, -1);
    m_picPoolView->update();
}

void ImageView::LoadImagePicture(qint32 iIdx)
{
    // Looks in this order: the library for a tag marked DLL=1, then the file. A missing file with
    // an unmarked name that could be a library name is tried in the library once more. Anything
    // still missing is tagged MISSING=1 and shown as Missing.gif.
    if (m_model.count() == 0 || iIdx < 1 || iIdx > m_model.count())
        return;
    const QString tag = m_model.tag(iIdx);
    const bool marked = ButtonTag::storedValueIn(tag, u"DLL") == u"1";
    // For a library picture BMPPATH holds the resource name.
    const QString bmpPath = ButtonTag::valueIn(tag, u"BMPPATH");
    if (marked && m_shown.library(iIdx, msBitmapDll, bmpPath, m_Picture1)) {
        m_model.setPicture(iIdx, m_Picture1);
        return;
    }
    const QString path = modFrmMain::sReplacePoundOrDollar(bmpPath);
    // One look at the file tells both that it is there and its stamp; a look that fails
    // is made again as every existence test makes it, which reports an odd failure.
    const plat::Result<plat::FileInfo> info = plat::fileInfo(path);
    const bool exists = info || modUtilFile::bFileExist(path);
    // Without its library mark (a tag the host rewrote) a library name is still looked up
    // in the library before the picture counts as missing.
    if (!exists && !marked && iconviews::mayBeLibraryName(bmpPath)
        && m_shown.library(iIdx, msBitmapDll, bmpPath, m_Picture1)) {
        m_model.setPicture(iIdx, m_Picture1);
        return;
    }
    if (!exists) {
        m_model.setTag(iIdx, ButtonTag(tag).set(u"MISSING", u"1").take());
        const QImage missing = iconviews::appPicture(QStringLiteral("Missing.gif"));
        if (!missing.isNull())
            m_model.setPicture(iIdx, missing);
    } else {
        const QImage pic = m_shown.file(iIdx, path, info ? &info.value() : nullptr);
        if (!pic.isNull())
            m_model.setPicture(iIdx, pic);
    }
    const ImageRecord& e = m_model.at(iIdx);
    // A record larger than the picture size plus its 2 px border (in twips) is shown as
    // BadIcon.gif instead.
    if (float(e.width) > float((mlPicWidthPx + 2) * tppX()) || float(e.height) > float((mlPicHeightPx + 2) * tppY())) {
        const QImage bad = iconviews::appPicture(QStringLiteral("BadIcon.gif"));
        if (!bad.isNull())
            m_model.setPicture(iIdx, bad);
    }
}

// These counters come from ShownPictures: picture file reads and library picture decodes.
quint64 ImageView::pictureFileReads() { return ShownPictures::fileReads(); }
quint64 ImageView::libraryPictureDecodes() { return ShownPictures::libraryDecodes(); }

void ImageView::UnloadNonVisibleImages()
{
    // Drops the picture of every record whose top is above the viewport or below the control's
    // height.
    mlVisible.clear();
    const double h = controlHeightTw();
    m_model.dropPicturesWhere([&](qint32 i) {
        const qint32 top = m_model.imageTop(i);
        return top < 0 || top > h;
    });
}

void ImageView::HideVisibleImages(bool bUnload)
{
    // Only the records listed in mlVisible are hidden, plus the template. The list is kept, so
    // ShowVisibleImages can bring the same records back.
    SetImageHighlight(false, -1);
    for (qint32 b : mlVisible) {
        if (b < 1 || b > m_model.count())
            continue;
        ImageRecord& e = m_model.at(b);
        e.imageVisible = false;
        e.labelVisible = false;
        if (bUnload)
            m_model.dropPicture(b);
    }
    m_model.at(0).imageVisible = false;
    m_model.at(0).labelVisible = false;
    m_picPoolView->update();
}

void ImageView::ShowVisibleImages()
{
    // Labels come back only while the grid shows them.
    for (qint32 b : mlVisible) {
        if (b < 1 || b > m_model.count())
            continue;
        ImageRecord& e = m_model.at(b);
        if (m_grid.labels)
            e.labelVisible = true;
        e.imageVisible = true;
    }
    m_picPoolView->update();
}

void ImageView::HideAllLabels()
{
    SetImageHighlight(false, -1);
    for (qint32 i = 1; i <= m_model.count(); ++i)
        m_model.at(i).labelVisible = false;
    m_picPoolView->update();
}

void ImageView::ResizeAllImages()
{
    // Gives every record the grid's size without laying them out again. The caller has to lay them
    // out (ShowLabels) for positions to follow.
    mlVisible.clear();
    for (qint32 i = 1; i <= m_model.count(); ++i) {
        m_model.at(i).width = m_grid.imageWidth;
        m_model.at(i).height = m_grid.imageHeight;
    }
    m_picPoolView->update();
}

// ---------------------------------------------------------------------------------------
// Selection, keys and search

void ImageView::SelectImage(qint32 a)
{
    // Both the target and the old selection are clamped to 1..count, so with 5 records a request
    // for 9 selects 5. When the first and last records are both raised, as after a select-all,
    // every highlight is cleared first. Click is emitted even when the selection stays the same.
    if (m_model.count() == 0)
        return;
    a = std::clamp(a, 1, m_model.count());
    mlSelected = std::clamp(mlSelected, 1, m_model.count());
    if (m_model.at(1).raised3D && m_model.at(m_model.count()).raised3D)
        UnSelectAll();
    SetImageHighlight(false, mlSelected);
    m_model.at(mlSelected).imageVisible = true;
    mlSelected = a;
    SetImageHighlight(true, -1);
    EnsureVisible(a);
    m_model.at(a).imageVisible = true;
    m_picPoolView->update();
    emit Click();
}

void ImageView::SetImageHighlight(bool on, qint32 index)
{
    // An index of -1 means the selection, an index past the end means the last record, and 0 or
    // less does nothing. Turning on calls SetLabelFocusLook, which styles the record at mlSelected
    // rather than the index given.
    if (m_model.count() == 0)
        return;
    if (index == -1)
        index = mlSelected;
    if (index > m_model.count())
        index = m_model.count();
    if (index <= 0)
        return;
    ImageRecord& e = m_model.at(index);
    if (!on) {
        if (e.raised3D) {
            e.raised3D = false;
            e.look = LabelLook::Plain;
        }
    } else if (!e.raised3D) {
        e.raised3D = true;
        SetLabelFocusLook(mbHasFocus);
    }
    m_picPoolView->update();
}

void ImageView::SetLabelFocusLook(bool bFocus)
{
    // Selection 0 styles the template. The focus flag is stored either way.
    if (mlSelected >= 0 && mlSelected <= m_model.count())
        m_model.at(mlSelected).look = bFocus ? LabelLook::SelectedFocus : LabelLook::SelectedNoFocus;
    mbHasFocus = bFocus;
    m_picPoolView->update();
}

void ImageView::UnSelectAll()
{
    // Includes the template (record 0).
    for (qint32 i = 0; i <= m_model.count(); ++i) {
        ImageRecord& e = m_model.at(i);
        e.raised3D = false;
        e.look = LabelLook::Plain;
    }
    m_picPoolView->update();
}

void ImageView::ResetFocus()
{
    // Gives the focus back to the viewport only when the view believes it holds it.
    if (mbHasFocus)
        m_picPoolView->setFocus(Qt::OtherFocusReason);
}

void ImageView::viewportGotFocus()
{
    // scbVert_Change sets mbScrolling while it hands the focus to the viewport, so that focus
    // change does not select the current record again or raise Click.
    if (mbScrolling)
        return;
    mbHasFocus = true;
    SetLabelFocusLook(true);
    // While multi-delete lists the pictures clicked, the focus coming back (with the press
    // on another picture, the window activated again) chooses none: its Click would list the
    // picture selected before.
    if (!gbMultiDeleteMode)
        SelectImage(mlSelected);
}

void ImageView::viewportLostFocus()
{
    mbHasFocus = false;
    SetLabelFocusLook(false);
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    // A press anywhere on the control puts the focus in the viewport, where the keys are handled.
    QWidget::mousePressEvent(event);
    m_picPoolView->setFocus(Qt::MouseFocusReason);
}

void ImageView::viewportMouseDown(Qt::MouseButton button, const QPoint& pos)
{
    // A left press records its record and position. A middle press only selects. A right press
    // selects and raises RightMouseDown with the offset in twips, but during multi-delete a right
    // press does nothing.
    QPoint within;
    const qint32 index = elementAt(pos, &within);
    m_pressIndex = 0;
    if (index == 0) {
        // A press beside the pictures chooses none; for multi-delete it lists none.
        if (!gbMultiDeleteMode)
            SelectImage(mlSelected);
        return;
    }
    mbHasFocus = true;
    if (button != Qt::RightButton) {
        if (button == Qt::LeftButton) {
            m_pressIndex = index;
            m_pressPos = pos;
        }
        SelectImage(index);
    } else if (!gbMultiDeleteMode) {
        SelectImage(index);
        emit RightMouseDown(index, float(within.x()), float(within.y()));
    }
}

qint32 ImageView::nSearch(const QString& s, qint32 eType, qint32 nStart)
{
    // -1 means not found, as well as an empty text or no records. eType must be -1, 0 or 1, and
    // anything else shows a message and returns -1. bFindImage searches with type 1 from record 1.
    if (m_model.count() == 0 || s.isEmpty())
        return -1;
    if (eType < -1 || eType > 1) {
        modPrompt::msgBox(QStringLiteral("Bad Sort Type"), modPrompt::vbCritical | modPrompt::vbOKOnly);
        return -1;
    }
    return m_model.search(s, eType, nStart);
}

bool ImageView::bFindImage(const QString& sKey) { return nSearch(sKey, 1, 1) != -1; }

void ImageView::RotavexScroll(qint16 iRotationAmount)
{
    // A negative amount moves down by its size and a positive one moves up. A step that would
    // reach or pass the end moves by one instead. For example, value 5, maximum 8 and amount -2
    // give 7, while amount -4 gives 6. Nothing happens at the end already.
    const int value = m_scbVert->value();
    const int amount = iRotationAmount;
    if (amount < 0) {
        if (value >= m_scbVert->maximum())
            return;
        m_scbVert->setValue(value - amount < m_scbVert->maximum() ? value - amount : value + 1);
    } else {
        if (value <= m_scbVert->minimum())
            return;
        m_scbVert->setValue(value - amount > m_scbVert->minimum() ? value - amount : value - 1);
    }
}

// ---------------------------------------------------------------------------------------
// Removal, swapping and sorting

void ImageView::RemoveIcon(qint32 nIdx)
{
    // An index out of range stands for the selection, and with nothing selected nothing is
    // removed. The hourglass is restored on both paths. The model gets mlColumns for the records
    // that follow, the selection is clamped to the new count, and Click is raised only while
    // records remain.
    services::setHourglass(true);
    if (nIdx < 1 || nIdx > m_model.count())
        nIdx = mlSelected;
    if (nIdx == 0 || nIdx > m_model.count()) {
        services::restoreDefaultPointer();
        return;
    }
    SetImageHighlight(false, -1);
    m_model.remove(nIdx, mlColumns);
    if (m_model.count() == 0) {
        mlSelected = 0;
    } else {
        mlSelected = std::min(mlSelected, m_model.count());
        LoadAndShowVisibleImages();
        emit Click();
    }
    m_picPoolView->update();
    services::restoreDefaultPointer();
}

void ImageView::ReverseImageList()
{
    // Pictures are hidden and dropped before the order changes. The same index is selected again
    // afterwards, which now holds a different record.
    SetImageHighlight(false, -1);
    HideVisibleImages(true);
    m_model.reverse();
    mbDescending = !mbDescending;
    LoadAndShowVisibleImages();
    SelectImage(mlSelected);
}

// Neither repaints nor lays out again.
void ImageView::SwapImages(qint32 n1, qint32 n2) { m_model.swap(n1, n2); }

void ImageView::Quicksort() { QuickSortImages(m_model.count(), mbDescending); }

void ImageView::QuickSortImages(qint32 count, bool bDescending)
{
    // count only decides whether to sort, and the model sorts all of its records. The direction is
    // kept for Quicksort and ReverseImageList.
    if (count < 2)
        return;
    SetImageHighlight(false, -1);
    m_model.quickSort(bDescending);
    mbDescending = bDescending;
}

void ImageView::BubbleSort(qint32 nMin, qint32 nMax, bool bDescending)
{
    // Sorts only nMin..nMax. The reselection raises Click even when there was nothing to sort.
    if (m_model.count() > 1) {
        m_model.bubbleSort(nMin, nMax, bDescending);
        mbDescending = bDescending;
    }
    SelectImage(mlSelected);
}
