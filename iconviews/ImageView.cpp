#include "iconviews/ImageView.h"

#include "iconviews/ImageViewDrop.h"
#include "iconviews/dragprotocol.h"
#include "iconviews/modBitmap.h"
#include "iconviews/picturefile.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/modFrmMainPaths.h"
#include "services/modPrompt.h"
#include "services/modUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/modUtil_2.h"
#include "services/core/mousepointer.h"
#include "services/sysmetrics.h"
#include "services/twipsgeometry.h"
#include "services/core/vbkeys.h"
#include "services/core/vbruntime.h"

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

using modUtil_2::fieldValue;
using modUtil_2::setFieldValue;
using modUtil_2::sGetKeyValue;
using modUtil_2::sResetKeyValue;

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

double tppX() { return double(plat::twipsPerPixelX()); }
double tppY() { return double(plat::twipsPerPixelY()); }

// Pixels to twips, halves to even, as the host's conversions to whole numbers round.
qint32 pxToTwX(double px) { return vb::toInt32(px * tppX()); }
qint32 pxToTwY(double px) { return vb::toInt32(px * tppY()); }

qint32 valOf(const QString& s) { return vb::toInt32(vb::val(s)); }

// Whether a picture path can name a picture of the host picture library: no folder, drive
// or wildcard, and a "#" only where it starts a numeric identifier ("#101"), the name the
// library update gives a picture that has no text name. Anything else with a "#" is a
// path in the host folder.
bool mayBeLibraryName(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':'))
        || path.contains(QLatin1Char('?')))
        return false;
    if (!path.contains(QLatin1Char('#')))
        return true;
    if (path.size() < 2 || path.front() != QLatin1Char('#'))
        return false;
    return std::all_of(path.cbegin() + 1, path.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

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

// The viewport: paints the records and hands its input to the view.
class ImageViewPort : public QWidget
{
public:
    explicit ImageViewPort(ImageView* view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("picPoolView"));
        setFocusPolicy(Qt::StrongFocus);
        setAcceptDrops(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        m_view->paintViewport(p, event->rect());
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int code = vbkeys::keyCode(*event);
        if (code == 0) {
            event->ignore();
            return;
        }
        m_view->controlKeyDown(code, vbkeys::shiftState(event->modifiers()));
    }
    // A popup menu borrows the focus without the view losing it.
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        if (event->reason() != Qt::PopupFocusReason)
            m_view->viewportGotFocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason)
            m_view->viewportLostFocus();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_view->viewportMouseDown(event->button(), event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        m_view->viewportMouseMove(event->buttons(), event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_view->m_pressIndex = 0; }
    void dragEnterEvent(QDragEnterEvent* event) override { m_view->viewportDragOver(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { m_view->viewportDragOver(event); }
    void dropEvent(QDropEvent* event) override { m_view->viewportDrop(event); }

private:
    ImageView* m_view;
};

ImageView::ImageView(QWidget* parent) : QWidget(parent)
{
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

ImageView::~ImageView() = default;

void ImageView::setDragRunnerForTests(DragRunner runner) { dragRunner() = std::move(runner); }

// ---------------------------------------------------------------------------------------
// Model, tags and properties

void ImageView::InitView()
{
    mlImageCount = 0;
    mlSelected = 0;
    mlRows = 0;
    mlColumns = 0;
    mlLastScrollValue = 0;
    mbDescending = false;
    mbShowLabels = true;
    mbDragToAllowed = true;
    mbHasFocus = false;
    mbScrolling = false;
    mbScrollBarShown = false;
    mlVisible.clear();
    mlPicWidthPx = 16;
    mlPicHeightPx = 16;

    m_el.assign(1, Element());
    m_keyCache.assign(1, QString());
    m_keyCached.assign(1, false);
    Element& t = m_el[0];
    t.tag = kTemplateTag;
    t.picture = QImage();
    t.width = pxToTwX(mlPicWidthPx + 2);
    t.height = pxToTwY(mlPicHeightPx + 2);
    mlImageWidth = t.width;
    mlImageHeight = t.height;
    mlSpaceH = pxToTwX(1);
    mlSpaceV = pxToTwY(1);
    // The label template as designed: 1470 by 240 twips, its caption cleared.
    t.labelWidth = 1470;
    t.labelHeight = 240;
    t.caption.clear();
    mlLabelWidth = t.labelWidth;
    mlCellWidthLabels = mlImageWidth + mlSpaceH + mlLabelWidth + mlSpaceH;
    mlCellWidth = mlImageWidth + mlSpaceH;
    m_scbVert->setFocusPolicy(Qt::NoFocus);
    m_scbVert->setSingleStep(2);
}

void ImageView::ClearAllImages()
{
    m_el.resize(1);
    m_keyCache.resize(1);
    m_keyCached.resize(1);
    m_loaded.clear();
    mlVisible.clear();
    mlImageCount = 0;
    mlSelected = 0;
    mlRows = 0;
    mlColumns = 0;
    mlLastScrollValue = 0;
    m_scbVert->setMaximum(0);
    m_scbVert->setValue(0);
    m_scrollShift = 0;
    m_picPoolView->update();
}

void ImageView::VisibleScrollBar(bool bVisible)
{
    m_scbVert->setVisible(bVisible);
    mbScrollBarShown = bVisible;
    m_scbVert->setFocusPolicy(Qt::NoFocus);
}

QWidget* ImageView::hWnd() const { return m_picPoolView; }

qint32 ImageView::ImageSizeH() const { return vb::toInt32(m_el[0].width / tppX()); }

void ImageView::setImageSizeH(qint32 n)
{
    m_el[0].width = pxToTwX(n);
    mlImageWidth = m_el[0].width;
    mlPicWidthPx = n - 2;
    mlCellWidthLabels = mlImageWidth + mlSpaceH + mlLabelWidth + mlSpaceH;
    mlCellWidth = mlImageWidth + mlSpaceH;
}

qint32 ImageView::ImageSizeV() const { return vb::toInt32(m_el[0].height / tppY()); }

void ImageView::setImageSizeV(qint32 n)
{
    m_el[0].height = pxToTwY(n);
    mlImageHeight = m_el[0].height;
    mlPicHeightPx = n - 2;
}

qint32 ImageView::SpaceV() const { return vb::toInt32(mlSpaceV / tppY()); }

void ImageView::setSpaceV(qint32 n) { mlSpaceV = pxToTwY(n); }

qint32 ImageView::SpaceH() const { return vb::toInt32(mlSpaceH / tppX()); }

void ImageView::setSpaceH(qint32 n)
{
    mlSpaceH = pxToTwX(n);
    mlCellWidthLabels = mlImageWidth + mlSpaceH + mlLabelWidth + mlSpaceH;
    mlCellWidth = mlImageWidth + mlSpaceH;
}

QString ImageView::CurrentImageTag() const
{
    if (mlSelected > mlImageCount || mlSelected < 0)
        return QString();
    return m_el[size_t(mlSelected)].tag;
}

void ImageView::setCurrentImageTag(const QString& sTag)
{
    if (mlSelected >= 1 && mlSelected <= mlImageCount)
        setTag(mlSelected, sTag);
}

void ImageView::setSelectedIndex(qint32 n) { SelectImage(n); }

qint32 ImageView::ScrollBarWidth() const { return mbScrollBarShown ? vb::toInt16(m_scbVert->width() * tppX()) : 0; }

qint32 ImageView::accessorIndex(qint32 n) const
{
    if (n < 1 || n > mlImageCount)
        n = mlSelected;
    return (n < 0 || n > mlImageCount) ? -1 : n;
}

QString ImageView::field(qint32 n, const QString& key) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QString() : sGetKeyValue(m_el[size_t(i)].tag, key);
}

QString ImageView::sGetImgTip(qint32 n) const { return field(n, QStringLiteral("TIP")); }

QString ImageView::sGetImgCmd(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QString()
                 : sGetKeyValue(m_el[size_t(i)].tag, QStringLiteral("CMD"), QStringLiteral(":"), QStringLiteral("`"));
}

QString ImageView::sGetImgKey(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QString() : keyOf(i);
}

QString ImageView::sGetImgBmp(qint32 n) const { return field(n, QStringLiteral("BMP")); }
QString ImageView::sGetImgMissing(qint32 n) const { return field(n, QStringLiteral("MISSING")); }
QString ImageView::sGetImgPath(qint32 n) const { return field(n, QStringLiteral("BMPPATH")); }

QString ImageView::sGetImgTag(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QString() : m_el[size_t(i)].tag;
}

QString ImageView::SetImgTag(const QString& sTag, qint32 n)
{
    const qint32 i = accessorIndex(n);
    if (i >= 1)
        setTag(i, sTag);
    return QString();
}

QImage ImageView::pGetImgPic(qint32 n) const
{
    const qint32 i = accessorIndex(n);
    return i < 0 ? QImage() : m_el[size_t(i)].picture;
}

const QString& ImageView::keyOf(qint32 i) const
{
    const size_t k = size_t(i);
    if (!m_keyCached[k]) {
        m_keyCache[k] = fieldValue(m_el[k].tag, u"KEY:", u';').toString().toUpper();
        m_keyCached[k] = true;
    }
    return m_keyCache[k];
}

void ImageView::setTag(qint32 i, const QString& tag)
{
    m_el[size_t(i)].tag = tag;
    m_keyCached[size_t(i)] = false;
}

void ImageView::noteLoaded(qint32 i)
{
    Element& e = m_el[size_t(i)];
    if (i >= 1 && !e.picture.isNull() && !e.inLoadedList) {
        e.inLoadedList = true;
        m_loaded.push_back(i);
    }
}

void ImageView::setPicture(qint32 i, const QImage& picture)
{
    m_el[size_t(i)].picture = picture;
    noteLoaded(i);
}

qint32 ImageView::DecodedCount() const
{
    qint32 n = 0;
    for (qint32 i : m_loaded)
        if (!m_el[size_t(i)].picture.isNull())
            ++n;
    return n;
}

ImageView::ElementState ImageView::element(qint32 i) const
{
    ElementState s;
    if (i < 0 || i > mlImageCount)
        return s;
    const Element& e = m_el[size_t(i)];
    s.image = QRect(e.left, imageTop(i), e.width, e.height);
    s.label = QRect(e.labelLeft, labelTop(i), e.labelWidth, e.labelHeight);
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

qint32 ImageView::imageTop(qint32 i) const
{
    const Element& e = m_el[size_t(i)];
    return i == 0 ? e.top : qint32(e.top + m_scrollShift);
}

qint32 ImageView::labelTop(qint32 i) const
{
    const Element& e = m_el[size_t(i)];
    return i == 0 ? e.labelTop : qint32(e.labelTop + m_scrollShift);
}

void ImageView::setImagePos(qint32 i, qint32 left, qint32 top)
{
    Element& e = m_el[size_t(i)];
    e.left = left;
    e.top = i == 0 ? top : qint32(top - m_scrollShift);
}

void ImageView::setLabelPos(qint32 i, qint32 left, qint32 top)
{
    Element& e = m_el[size_t(i)];
    e.labelLeft = left;
    e.labelTop = i == 0 ? top : qint32(top - m_scrollShift);
}

double ImageView::controlHeightTw() const { return height() * tppY(); }
double ImageView::viewportHeightTw() const { return m_picPoolView->height() * tppY(); }
double ImageView::viewportWidthTw() const { return m_picPoolView->width() * tppX(); }
qint32 ImageView::scrollBarLeftTw() const { return pxToTwX(m_scbVert->x()); }

void ImageView::forEachInSight(const std::function<bool(qint32)>& fn) const
{
    const double h = viewportHeightTw();
    const qint32 step = std::max(mlColumns, 1);
    for (qint32 b = 1; b <= mlImageCount; ++b) {
        const qint32 top = imageTop(b);
        if (top + std::max(m_el[size_t(b)].height, m_el[size_t(b)].labelHeight) <= 0) {
            b += step - 1;
            continue;
        }
        if (top > h)
            break;
        if (!fn(b))
            break;
    }
}

qint32 ImageView::elementAt(const QPoint& pos, QPoint* within) const
{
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
    m_picPoolView->setGeometry(rect());
    InitScrollBar();
    ShowLabels(mbShowLabels);
    EnsureVisible(mlSelected);
}

void ImageView::InitScrollBar()
{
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
    const qint32 lc = vb::toInt32(viewportHeightTw() / std::max(pitch(), 1));
    m_scbVert->setPageStep(std::max(lc, 1));
}

void ImageView::SetMaxToViewableRows()
{
    const qint32 whole = vb::toInt32(viewportHeightTw()) / std::max(pitch(), 1);
    const qint32 max = std::max(mlRows - whole, 0);
    m_scbVert->setMaximum(max);
    if (max != 0) {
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
    SetMaxToViewableRows();
    mbShowLabels = b;
    SetImageHighlight(false, -1);
    if (mlImageCount > 0) {
        HideAllLabels();
        HideVisibleImages(true);
        m_scbVert->setMaximum(0);
        mlColumns = 0;
        const qint32 cell = mbShowLabels ? mlCellWidthLabels : mlCellWidth;
        const qint32 usable = vb::toInt32((mbScrollBarShown ? double(scrollBarLeftTw()) : viewportWidthTw()) - tppX());
        const qint32 onePx = pxToTwX(1);
        qint32 row = 1;
        qint32 k = 0;
        for (qint32 j = 1; j <= mlImageCount; ++j) {
            const qint32 prevLeft = m_el[size_t(j - 1)].left;
            const double rest = mbShowLabels
                ? double(usable) - (double(prevLeft) + mlImageWidth + mlLabelWidth + mlSpaceH)
                : double(usable) - (double(prevLeft) + mlImageWidth);
            if (vb::toInt32(rest) < cell && j > 1) {
                if (row == 1)
                    mlColumns = k;
                k = 0;
                ++row;
            }
            const qint32 left = cell * k;
            const qint32 top = pitch() * (row - 1);
            setImagePos(j, left, top);
            Element& e = m_el[size_t(j)];
            setFieldValue(e.tag, u"ROW:", QString::number(row), u';');
            ++k;
            setFieldValue(e.tag, u"COL:", QString::number(k), u';');
            m_keyCached[size_t(j)] = false;
            if (mbShowLabels) {
                setLabelPos(j, left + mlImageWidth + onePx, top);
                e.labelWidth = mlLabelWidth;
                e.labelHeight = m_el[0].height;
            }
            if (row == 1)
                mlColumns = k;
        }
        mlRows = row;
        SetMaxToViewableRows();
        SetLargeChangeToViewableRows();
        LoadAndShowVisibleImages();
    }
    m_picPoolView->update();
}

bool ImageView::bAddIcon(const QString& sBmpPath, const QString& sTip, const QString& sCmd, const QString& sKey,
    const QString& sBmp, bool bSelect, bool bSorted)
{
    const QString expanded = modFrmMain::sReplacePoundOrDollar(sBmpPath);
    const qint64 size = modUtilFile::nFileSize(expanded);
    if (size > glMaxFileSize) {
        const QString pool = (giCurPool >= 0 && giCurPool < kPoolSlots) ? gsPoolName[size_t(giCurPool)] : QString();
        msgHandler().Message(expanded + kCrLf2 + QStringLiteral("at ")
                + QLocale(QLocale::English, QLocale::UnitedStates).toString(size)
                + QStringLiteral(" bytes this file is too large,") + kCrLf2
                + QStringLiteral("and will not be added to the pool.") + kCrLf2 + QStringLiteral("Manually Remove:")
                + kCrLf2 + QStringLiteral("Right-click the ") + pool + QStringLiteral(" icon,") + kCrLf2
                + QStringLiteral("Choose 'Open mnu File'."),
            modPrompt::vbExclamation, QStringLiteral("File Is Too Large"));
        SetImageHighlight(true, -1);
        return false;
    }

    SetImageHighlight(false, -1);
    const qint32 last = mlImageCount;
    // Measured from the scroll bar whether it shows or not, so a growing pool keeps room
    // for the bar it is about to need.
    const qint32 usable = vb::toInt32(double(scrollBarLeftTw()) - tppX());
    const QString& lastTag = m_el[size_t(last)].tag;
    qint32 row = valOf(sGetKeyValue(lastTag, QStringLiteral("ROW")));
    if (row == 0)
        row = 1;
    qint32 k = valOf(sGetKeyValue(lastTag, QStringLiteral("COL")));

    const qint32 n = last + 1;
    {
        Element e = m_el[0];
        e.tag.clear();
        e.picture = QImage();
        e.imageVisible = false;
        e.labelVisible = false;
        e.inLoadedList = false;
        e.top = m_el[0].top - qint32(m_scrollShift);
        e.labelTop = m_el[0].labelTop - qint32(m_scrollShift);
        e.raised3D = false;
        e.look = LabelLook::Plain;
        m_el.push_back(std::move(e));
        m_keyCache.emplace_back();
        m_keyCached.push_back(false);
    }
    mlImageCount = n;

    const qint32 cell = mbShowLabels ? mlCellWidthLabels : mlCellWidth;
    const qint32 lastLeft = m_el[size_t(last)].left;
    const double rest = mbShowLabels ? double(usable) - (double(lastLeft) + mlImageWidth + mlLabelWidth + mlSpaceH)
                                     : double(usable) - (double(lastLeft) + mlImageWidth);
    if (vb::toInt32(rest) < cell && k != 0) {
        if (row == 1)
            mlColumns = k;
        k = 0;
        ++row;
    }
    qint32 top = 0;
    if (row != 1) {
        const qint32 above = std::max(n - mlColumns, 0);
        top = vb::toInt32(double(imageTop(above)) + mlImageHeight + mlSpaceV);
    }
    setImagePos(n, cell * k, top);

    QString bmp = sBmp;
    if (bmp.isEmpty()) {
        bmp = sBmpPath.contains(QLatin1Char('\\'))
            ? modUtil_2::sGetTextAfterDelimiterFromRight(sBmpPath, QStringLiteral("\\"))
            : sBmpPath;
        if (sBmpPath.contains(QLatin1Char('.')))
            bmp = modUtil_2::sGetTextBeforeDelimiterFromRight(bmp, QStringLiteral("."));
    }
    const QString key = sKey.isEmpty() ? bmp : sKey;
    const QString tip = sTip.isEmpty() ? bmp : sTip;

    QString flag = QStringLiteral("0");
    if (mayBeLibraryName(sBmpPath) && modBitmap::bFindBmpInDll(msBitmapDll, bmp))
        flag = QStringLiteral("1");

    setTag(n,
        QStringLiteral("IDX:") + QString::number(n) + QStringLiteral(";KEY:") + key + QStringLiteral(";TIP:") + tip
            + QStringLiteral(";CMD:") + sCmd + QStringLiteral("`ROW:") + QString::number(row) + QStringLiteral(";COL:")
            + QString::number(k + 1) + QStringLiteral(";BMP:") + bmp + QStringLiteral(";BMPPATH:") + sBmpPath
            + QStringLiteral(";DLL:") + flag + QLatin1Char(';'));

    Element& e = m_el[size_t(n)];
    if (mbShowLabels) {
        // No gap after the image here, unlike the full layout's one pixel.
        setLabelPos(n, e.left + mlImageWidth, imageTop(n));
        e.labelWidth = mlLabelWidth;
        e.labelHeight = m_el[0].height;
    }
    e.caption = bmp;

    if (row == 1)
        mlColumns = k + 1;
    mlRows = row;
    SetMaxToViewableRows();

    if (bSelect)
        SelectImage(n);
    if (bSorted)
        BubbleSort(1, n, mbDescending);
    SetImageHighlight(true, -1);
    return true;
}

void ImageView::scbVert_Change(int value)
{
    services::setHourglass(true);
    m_scrollShift += qint64(mlLastScrollValue - value) * pitch();
    mlLastScrollValue = value;
    LoadAndShowVisibleImages();
    UnloadNonVisibleImages();
    m_picPoolView->update();

    // The focus goes back to the viewport only when this control holds it; a scroll that
    // a search box or the host started leaves the focus where it is.
    mbScrolling = true;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != m_picPoolView && isAncestorOf(focus))
        m_picPoolView->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    mbScrolling = false;
    services::restoreDefaultPointer();
}

void ImageView::EnsureVisible(qint32 a)
{
    if (a < 0 || a > mlImageCount)
        return;
    const qint32 row = valOf(sGetKeyValue(m_el[size_t(a)].tag, QStringLiteral("ROW")));
    const qint32 top = imageTop(a);
    if (top < 0) {
        m_scbVert->setValue(row - 1);
    } else if (top + m_el[size_t(a)].height > controlHeightTw()) {
        const qint32 whole = vb::toInt32(controlHeightTw()) / std::max(pitch(), 1);
        if (row - whole <= m_scbVert->maximum())
            m_scbVert->setValue(row - whole);
    }
}

void ImageView::LoadAndShowVisibleImages()
{
    mlVisible.clear();
    SetImageHighlight(false, -1);
    const double h = controlHeightTw();
    const qint32 step = std::max(mlColumns, 1);
    for (qint32 b = 1; b <= mlImageCount; ++b) {
        const qint32 top = imageTop(b);
        if (top < 0) {
            b += step - 1;
            continue;
        }
        if (top > h)
            break;
        if (m_el[size_t(b)].picture.isNull())
            LoadImagePicture(b);
        mlVisible.push_back(b);
        Element& e = m_el[size_t(b)];
        if (mbShowLabels)
            e.labelVisible = true;
        e.imageVisible = true;
    }
    SetImageHighlight(true, -1);
    m_picPoolView->update();
}

void ImageView::LoadImagePicture(qint32 iIdx)
{
    if (mlImageCount == 0 || iIdx < 1 || iIdx > mlImageCount)
        return;
    const QString tag = m_el[size_t(iIdx)].tag;
    const bool marked = fieldValue(tag, u"DLL:", u';') == u"1";
    if (marked) {
        // "PATH" finds the BMPPATH field: for a library picture it holds the resource name.
        if (modBitmap::bLoadDllPic(msBitmapDll, fieldValue(tag, u"PATH:", u';').toString(), m_Picture1)) {
            setPicture(iIdx, m_Picture1);
            return;
        }
    }
    const QString bmpPath = fieldValue(tag, u"BMPPATH:", u';').toString();
    const QString path = modFrmMain::sReplacePoundOrDollar(bmpPath);
    const bool exists = modUtilFile::bFileExist(path);
    // Without its library mark (a tag the host rewrote) a library name is still looked up
    // in the library before the picture counts as missing.
    if (!exists && !marked && mayBeLibraryName(bmpPath) && modBitmap::bLoadDllPic(msBitmapDll, bmpPath, m_Picture1)) {
        setPicture(iIdx, m_Picture1);
        return;
    }
    if (!exists) {
        setTag(iIdx, sResetKeyValue(tag, QStringLiteral("MISSING"), QStringLiteral("1")));
        const QImage missing = iconviews::appPicture(QStringLiteral("Missing.gif"));
        if (!missing.isNull())
            setPicture(iIdx, missing);
    } else {
        const plat::Result<QImage> pic = iconviews::readPictureFile(path);
        if (pic)
            setPicture(iIdx, pic.value());
    }
    const Element& e = m_el[size_t(iIdx)];
    if (float(e.width) > float((mlPicWidthPx + 2) * tppX()) || float(e.height) > float((mlPicHeightPx + 2) * tppY())) {
        const QImage bad = iconviews::appPicture(QStringLiteral("BadIcon.gif"));
        if (!bad.isNull())
            setPicture(iIdx, bad);
    }
}

void ImageView::UnloadNonVisibleImages()
{
    mlVisible.clear();
    const double h = controlHeightTw();
    std::vector<qint32> still;
    for (qint32 i : m_loaded) {
        if (i < 1 || i > mlImageCount)
            continue;
        Element& e = m_el[size_t(i)];
        if (!e.inLoadedList)
            continue;  // listed twice
        e.inLoadedList = false;
        if (e.picture.isNull())
            continue;
        const qint32 top = imageTop(i);
        if (top < 0 || top > h) {
            e.picture = QImage();
            continue;
        }
        still.push_back(i);
    }
    for (qint32 i : still)
        m_el[size_t(i)].inLoadedList = true;
    m_loaded = std::move(still);
}

void ImageView::HideVisibleImages(bool bUnload)
{
    SetImageHighlight(false, -1);
    for (qint32 b : mlVisible) {
        if (b < 1 || b > mlImageCount)
            continue;
        Element& e = m_el[size_t(b)];
        e.imageVisible = false;
        e.labelVisible = false;
        if (bUnload)
            e.picture = QImage();
    }
    m_el[0].imageVisible = false;
    m_el[0].labelVisible = false;
    m_picPoolView->update();
}

void ImageView::ShowVisibleImages()
{
    for (qint32 b : mlVisible) {
        if (b < 1 || b > mlImageCount)
            continue;
        Element& e = m_el[size_t(b)];
        if (mbShowLabels)
            e.labelVisible = true;
        e.imageVisible = true;
    }
    m_picPoolView->update();
}

void ImageView::HideAllLabels()
{
    SetImageHighlight(false, -1);
    for (qint32 i = 1; i <= mlImageCount; ++i)
        m_el[size_t(i)].labelVisible = false;
    m_picPoolView->update();
}

void ImageView::ResizeAllImages()
{
    mlVisible.clear();
    for (qint32 i = 1; i <= mlImageCount; ++i) {
        m_el[size_t(i)].width = mlImageWidth;
        m_el[size_t(i)].height = mlImageHeight;
    }
    m_picPoolView->update();
}

// ---------------------------------------------------------------------------------------
// Selection, keys and search

void ImageView::SelectImage(qint32 a)
{
    if (mlImageCount == 0)
        return;
    a = std::clamp(a, 1, mlImageCount);
    mlSelected = std::clamp(mlSelected, 1, mlImageCount);
    if (m_el[1].raised3D && m_el[size_t(mlImageCount)].raised3D)
        UnSelectAll();
    SetImageHighlight(false, mlSelected);
    m_el[size_t(mlSelected)].imageVisible = true;
    mlSelected = a;
    SetImageHighlight(true, -1);
    EnsureVisible(a);
    m_el[size_t(a)].imageVisible = true;
    m_picPoolView->update();
    emit Click();
}

void ImageView::SetImageHighlight(bool on, qint32 index)
{
    if (mlImageCount == 0)
        return;
    if (index == -1)
        index = mlSelected;
    if (index > mlImageCount)
        index = mlImageCount;
    if (index <= 0)
        return;
    Element& e = m_el[size_t(index)];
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
    if (mlSelected >= 0 && mlSelected <= mlImageCount)
        m_el[size_t(mlSelected)].look = bFocus ? LabelLook::SelectedFocus : LabelLook::SelectedNoFocus;
    mbHasFocus = bFocus;
    m_picPoolView->update();
}

void ImageView::UnSelectAll()
{
    for (Element& e : m_el) {
        e.raised3D = false;
        e.look = LabelLook::Plain;
    }
    m_picPoolView->update();
}

void ImageView::ResetFocus()
{
    if (mbHasFocus)
        m_picPoolView->setFocus(Qt::OtherFocusReason);
}

void ImageView::viewportGotFocus()
{
    if (mbScrolling)
        return;
    mbHasFocus = true;
    SetLabelFocusLook(true);
    SelectImage(mlSelected);
}

void ImageView::viewportLostFocus()
{
    mbHasFocus = false;
    SetLabelFocusLook(false);
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    m_picPoolView->setFocus(Qt::MouseFocusReason);
}

void ImageView::viewportMouseDown(Qt::MouseButton button, const QPoint& pos)
{
    QPoint within;
    const qint32 index = elementAt(pos, &within);
    m_pressIndex = 0;
    if (index == 0) {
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
        } else if (mlImageCount > 0 && c > 0) {
            target = s % c == 0 ? s - c + 1 : s - (s % c) + 1;
        } else {
            moves = false;
        }
        break;
    case vbkeys::vbKeyEnd:
        if (ctrl) {
            target = mlImageCount;
            m_scbVert->setValue(m_scbVert->maximum());
        } else if (mlImageCount > 0 && c > 0) {
            target = s % c > 0 ? std::min(s + c - (s % c), mlImageCount) : s;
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
            target = std::max(1, std::min(target, mlImageCount));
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
    m_picPoolView->update();
    QCoreApplication::processEvents();
}

qint32 ImageView::nSearch(const QString& s, qint32 eType, qint32 nStart)
{
    if (mlImageCount == 0 || s.isEmpty())
        return -1;
    const QString S = s.toUpper();
    if (eType < -1 || eType > 1) {
        modPrompt::msgBox(QStringLiteral("Bad Sort Type"), modPrompt::vbCritical | modPrompt::vbOKOnly);
        return -1;
    }
    if (nStart > mlImageCount || nStart < 1)
        nStart = 1;
    const QString pattern = QStringLiteral("*") + S + QStringLiteral("*");
    auto matches = [&](qint32 i) {
        const QString& K = keyOf(i);
        switch (eType) {
        case -1:
            return K.left(1) == S.left(1);
        case 0:
            return vb::like(K, pattern);
        default:
            return K == S;
        }
    };
    for (qint32 i = nStart; i <= mlImageCount; ++i)
        if (matches(i))
            return i;
    for (qint32 i = 1; i <= nStart; ++i)
        if (matches(i))
            return i;
    return -1;
}

bool ImageView::bFindImage(const QString& sKey) { return nSearch(sKey, 1, 1) != -1; }

void ImageView::RotavexScroll(qint16 iRotationAmount)
{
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
    services::setHourglass(true);
    if (nIdx < 1 || nIdx > mlImageCount)
        nIdx = mlSelected;
    if (nIdx == 0 || nIdx > mlImageCount) {
        services::restoreDefaultPointer();
        return;
    }
    SetImageHighlight(false, -1);
    CloseGapAt(nIdx);
    m_loaded.erase(std::remove(m_loaded.begin(), m_loaded.end(), mlImageCount), m_loaded.end());
    m_el.pop_back();
    m_keyCache.pop_back();
    m_keyCached.pop_back();
    --mlImageCount;
    if (mlImageCount == 0) {
        mlSelected = 0;
    } else {
        mlSelected = std::min(mlSelected, mlImageCount);
        LoadAndShowVisibleImages();
        emit Click();
    }
    m_picPoolView->update();
    services::restoreDefaultPointer();
}

void ImageView::CloseGapAt(qint32 a)
{
    if (mlImageCount == 0 || a > mlImageCount || a < 1)
        return;
    for (qint32 i = a; i <= mlImageCount - 1; ++i) {
        QString t = m_el[size_t(i + 1)].tag;
        Element& here = m_el[size_t(i)];
        Element& next = m_el[size_t(i + 1)];
        here.raised3D = false;
        next.raised3D = false;
        here.picture = next.picture;
        noteLoaded(i);
        here.caption = next.caption;

        const QChar semi(u';');
        const qint32 idx = valOf(fieldValue(t, u"IDX:", semi).toString()) - 1;
        qint32 col = valOf(fieldValue(t, u"COL:", semi).toString()) - 1;
        qint32 row = valOf(fieldValue(t, u"ROW:", semi).toString());
        if (col <= 0) {
            col = mlColumns;
            row -= 1;
        }
        const QString key = fieldValue(t, u"KEY:", semi).toString();
        const QString bmp = fieldValue(t, u"BMP:", semi).toString();
        const QString path = fieldValue(t, u"BMPPATH:", semi).toString();
        setFieldValue(t, u"IDX:", QString::number(idx), semi);
        setFieldValue(t, u"KEY:", key, semi);
        setFieldValue(t, u"ROW:", QString::number(row), semi);
        setFieldValue(t, u"COL:", QString::number(col), semi);
        setFieldValue(t, u"BMP:", bmp, semi);
        setFieldValue(t, u"BMPPATH:", path, semi);
        setTag(i, t);
    }
    m_el[size_t(mlImageCount)].picture = QImage();
}

namespace {

// The tag of one place with the fields that travel with a picture taken from another tag,
// written in this order: KEY, BMP, BMPPATH, DLL (as a number), TIP, CMD, MISSING ("1" or "0").
QString withPictureFields(QString tag, const QString& from)
{
    const QChar semi(u';');
    const QChar tick(u'`');
    const QString dll = QString::number(vb::val(fieldValue(from, u"DLL:", semi).toString()), 'g', 15);
    const bool missing = fieldValue(from, u"MISSING:", semi) == u"1";
    setFieldValue(tag, u"KEY:", fieldValue(from, u"KEY:", semi), semi);
    setFieldValue(tag, u"BMP:", fieldValue(from, u"BMP:", semi), semi);
    setFieldValue(tag, u"BMPPATH:", fieldValue(from, u"BMPPATH:", semi), semi);
    setFieldValue(tag, u"DLL:", dll, semi);
    setFieldValue(tag, u"TIP:", fieldValue(from, u"TIP:", semi), semi);
    setFieldValue(tag, u"CMD:", fieldValue(from, u"CMD:", tick), tick);
    setFieldValue(tag, u"MISSING:", missing ? QStringView(u"1") : QStringView(u"0"), semi);
    return tag;
}

}  // namespace

void ImageView::SwapImages(qint32 n1, qint32 n2)
{
    if (n1 == n2 || n1 < 1 || n2 < 1 || n1 > mlImageCount || n2 > mlImageCount)
        return;
    Element& scratch = m_el[0];
    Element& a = m_el[size_t(n1)];
    Element& b = m_el[size_t(n2)];
    scratch.tag = a.tag;
    scratch.picture = a.picture;
    scratch.caption = a.caption;

    setTag(n1, withPictureFields(a.tag, b.tag));
    a.picture = b.picture;
    a.caption = b.caption;
    setTag(n2, withPictureFields(b.tag, scratch.tag));
    b.picture = scratch.picture;
    b.caption = scratch.caption;
    noteLoaded(n1);
    noteLoaded(n2);

    scratch.tag = kTemplateTag;
    scratch.picture = QImage();
    scratch.caption.clear();
    m_keyCached[0] = false;
}

void ImageView::ReverseImageList()
{
    SetImageHighlight(false, -1);
    HideVisibleImages(true);
    for (qint32 i = 1, j = mlImageCount; j > i; ++i, --j)
        SwapImages(i, j);
    mbDescending = !mbDescending;
    LoadAndShowVisibleImages();
    SelectImage(mlSelected);
}

void ImageView::Quicksort() { QuickSortImages(mlImageCount, mbDescending); }

void ImageView::QuickSortImages(qint32 count, bool bDescending)
{
    if (count < 2)
        return;
    SetImageHighlight(false, -1);

    // The keys compare as ranks (equal keys, equal ranks), which travel with the pictures
    // through every exchange. A pool read from a list already in key order makes this sort
    // scan its whole range at every step, so the comparisons have to be cheap. Should a
    // host tag ever hide or reveal a KEY field in an exchange, the ranks are dropped and
    // the keys themselves compared again.
    std::vector<qint32> rank(static_cast<size_t>(count) + 1);
    {
        std::vector<qint32> byKey(static_cast<size_t>(count));
        for (qint32 k = 0; k < count; ++k)
            byKey[size_t(k)] = k + 1;
        std::sort(byKey.begin(), byKey.end(), [this](qint32 a, qint32 b) { return keyOf(a) < keyOf(b); });
        qint32 r = 0;
        for (size_t k = 0; k < byKey.size(); ++k) {
            if (k > 0 && keyOf(byKey[k]) != keyOf(byKey[k - 1]))
                ++r;
            rank[size_t(byKey[k])] = r;
        }
    }
    bool ranked = true;
    auto exchange = [&](qint32 a, qint32 b) {
        if (a == b)
            return;
        const QString ka = keyOf(a);
        const QString kb = keyOf(b);
        SwapImages(a, b);
        std::swap(rank[size_t(a)], rank[size_t(b)]);
        if (ranked && (keyOf(a) != kb || keyOf(b) != ka))
            ranked = false;
    };

    // A range whose ranks are already in the sort direction. There the first scan of a
    // partition stops where a binary search says it will, and a pivot that is the range's
    // last key leaves the rest of the range in order, so a pool read in key order costs
    // n log n comparisons instead of n squared. The exchanges themselves are all made.
    auto inOrder = [&](qint32 from, qint32 to) {
        for (qint32 x = from; x < to; ++x)
            if (bDescending ? rank[size_t(x)] < rank[size_t(x + 1)] : rank[size_t(x)] > rank[size_t(x + 1)])
                return false;
        return true;
    };
    bool ordered = false;  // lo..hi known to be in order
    bool keepOrdered = false;  // the range about to be popped is known to be in order

    // The larger part waits on the stack while the smaller is sorted, so the stack never
    // holds more than about log2(count) entries; 33 cover any 32-bit count.
    qint32 lower[33];
    qint32 upper[33];
    int p = 1;
    qint32 lo = 1;
    qint32 hi = count;
    lower[1] = 1;
    upper[1] = count;
    for (;;) {
        if (lo >= hi) {
            lo = lower[p];
            hi = upper[p];
            --p;
            if (p == 0)
                break;
            ordered = keepOrdered;
            keepOrdered = false;
            continue;
        }
        if (!ordered)
            ordered = ranked && inOrder(lo, hi);
        const QString pivot = keyOf(hi);
        const qint32 pivotRank = rank[size_t(hi)];
        qint32 i = lo - 1;
        qint32 j = hi;
        bool firstScan = true;
        do {
            if (ranked) {
                const qint32* r = rank.data();
                if (firstScan && ordered) {
                    const qint32* stop = bDescending
                        ? std::partition_point(r + lo, r + hi + 1, [&](qint32 x) { return x > pivotRank; })
                        : std::partition_point(r + lo, r + hi + 1, [&](qint32 x) { return x < pivotRank; });
                    i = qint32(stop - r);
                } else if (!bDescending) {
                    do
                        ++i;
                    while (r[i] < pivotRank);
                } else {
                    do
                        ++i;
                    while (r[i] > pivotRank);
                }
                if (!bDescending) {
                    do
                        --j;
                    while (r[j] > pivotRank && j != lo);
                } else {
                    do
                        --j;
                    while (r[j] < pivotRank && j != lo);
                }
            } else if (!bDescending) {
                do
                    ++i;
                while (keyOf(i) < pivot);
                do
                    --j;
                while (keyOf(j) > pivot && j != lo);
            } else {
                do
                    ++i;
                while (keyOf(i) > pivot);
                do
                    --j;
                while (keyOf(j) < pivot && j != lo);
            }
            firstScan = false;
            exchange(i, j);
        } while (i < j);
        exchange(j, i);
        exchange(i, hi);
        // The pivot was the last of an ordered range: the two exchanges above undid each
        // other and lo..hi-1, pushed below and popped next, is still in order.
        keepOrdered = ordered && ranked && i == hi;
        ordered = false;
        ++p;
        Q_ASSERT(p <= 32);
        if (i - lo > hi - i) {
            lower[p] = lo;
            upper[p] = i - 1;
            lo = i + 1;
        } else {
            lower[p] = i + 1;
            upper[p] = hi;
            hi = i - 1;
        }
    }
    mbDescending = bDescending;
}

void ImageView::BubbleSort(qint32 nMin, qint32 nMax, bool bDescending)
{
    if (mlImageCount > 1) {
        qint32 b = std::max(nMin, 1);
        qint32 e = std::min(nMax, mlImageCount);
        auto outOfOrder = [&](qint32 first, qint32 second) {
            return bDescending ? keyOf(first) < keyOf(second) : keyOf(first) > keyOf(second);
        };
        while (b < e) {
            qint32 d = b;
            for (qint32 c = b; c <= e - 1; ++c) {
                if (outOfOrder(c, c + 1)) {
                    SwapImages(c, c + 1);
                    d = c;
                }
            }
            qint32 f = d;
            for (qint32 c = d; c >= b + 1; --c) {
                if (outOfOrder(c - 1, c)) {
                    SwapImages(c, c - 1);
                    f = c;
                }
            }
            b = f;
            e = d;
        }
        mbDescending = bDescending;
    }
    SelectImage(mlSelected);
}

// ---------------------------------------------------------------------------------------
// Drag and drop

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
    if (index > mlImageCount)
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
    const QImage pic = m_el[size_t(index)].picture;
    if (!pic.isNull())
        drag->setPixmap(QPixmap::fromImage(pic));
    // Nothing leaves the view when its drag ends, whatever the target did.
    drag->exec(iconviews::dragprotocol::qtActions(allowed));
}

void ImageView::viewportDragOver(QDragMoveEvent* event)
{
    int effect = iconviews::dragprotocol::offeredEffect(*event);
    const qint32 index = elementAt(event->position().toPoint());
    if (!ImageViewDrop::CanAcceptDrop(gbMultiDeleteMode, mbDragToAllowed, event->mimeData(), effect)) {
        event->ignore();
        return;
    }
    // Once per picture entered: the selection follows the pointer without a Click for
    // every pixel it moves.
    if (index > 0 && index != mlSelected)
        setSelectedIndex(index);
    event->acceptProposedAction();
}

void ImageView::viewportDrop(QDropEvent* event)
{
    int effect = iconviews::dragprotocol::offeredEffect(*event);
    if (!ImageViewDrop::bRaisesDrop(gbMultiDeleteMode, mbDragToAllowed, event->mimeData(), effect)) {
        event->ignore();
        return;
    }
    const QPointF at = event->position();
    const float x = float(at.x() * tppX());
    const float y = float(at.y() * tppY());
    emit OleDragDrop(
        event->mimeData(), &effect, vbButtons(event->buttons()), vbkeys::shiftState(event->modifiers()), x, y);
    // Taken either way, so the drop does not travel on to the control's surface and reach
    // the host twice; the source learns what the host did from the action alone.
    event->setDropAction(iconviews::dragprotocol::dropActionFor(effect));
    event->accept();
}

void ImageView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void ImageView::dragMoveEvent(QDragMoveEvent* event)
{
    int effect = iconviews::dragprotocol::offeredEffect(*event);
    if (ImageViewDrop::CanAcceptDrop(gbMultiDeleteMode, mbDragToAllowed, event->mimeData(), effect))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ImageView::dropEvent(QDropEvent* event) { viewportDrop(event); }

// ---------------------------------------------------------------------------------------
// Painting

void ImageView::paintViewport(QPainter& p, const QRect& dirty) const
{
    const QPalette& pal = palette();
    p.fillRect(dirty, pal.color(QPalette::Window));
    auto toPx = [](const QRect& tw) {
        const int l = services::pixelsX(tw.left());
        const int t = services::pixelsY(tw.top());
        return QRect(
            l, t, services::pixelsX(tw.left() + tw.width()) - l, services::pixelsY(tw.top() + tw.height()) - t);
    };
    forEachInSight([&](qint32 i) {
        const Element& e = m_el[size_t(i)];
        if (e.labelVisible) {
            const QRect r = toPx(QRect(e.labelLeft, labelTop(i), e.labelWidth, e.labelHeight));
            if (r.intersects(dirty)) {
                QColor text = pal.color(QPalette::WindowText);
                if (e.look == LabelLook::SelectedFocus) {
                    p.fillRect(r, pal.color(QPalette::Highlight));
                    text = pal.color(QPalette::Base);
                } else if (e.look == LabelLook::SelectedNoFocus) {
                    text = pal.color(QPalette::Highlight);
                }
                if (e.look != LabelLook::Plain) {
                    p.setPen(pal.color(QPalette::WindowText));
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                }
                p.save();
                p.setClipRect(r.adjusted(1, 1, -1, -1));
                p.setPen(text);
                p.drawText(r.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, e.caption);
                p.restore();
            }
        }
        if (e.imageVisible) {
            const QRect r = toPx(QRect(e.left, imageTop(i), e.width, e.height));
            if (r.intersects(dirty)) {
                const QRect inner = r.adjusted(1, 1, -1, -1);
                if (!e.picture.isNull())
                    p.drawImage(inner, e.picture);
                if (e.raised3D) {
                    // Sunken: dark above and left, light below and right, two lines deep.
                    const QRect o = r.adjusted(0, 0, -1, -1);
                    p.setPen(pal.color(QPalette::Dark));
                    p.drawLine(o.topLeft(), o.topRight());
                    p.drawLine(o.topLeft(), o.bottomLeft());
                    p.setPen(pal.color(QPalette::Light));
                    p.drawLine(o.bottomLeft(), o.bottomRight());
                    p.drawLine(o.topRight(), o.bottomRight());
                    const QRect in = o.adjusted(1, 1, -1, -1);
                    p.setPen(pal.color(QPalette::Shadow));
                    p.drawLine(in.topLeft(), in.topRight());
                    p.drawLine(in.topLeft(), in.bottomLeft());
                    p.setPen(pal.color(QPalette::Midlight));
                    p.drawLine(in.bottomLeft(), in.bottomRight());
                    p.drawLine(in.topRight(), in.bottomRight());
                } else {
                    p.setPen(pal.color(QPalette::WindowText));
                    p.drawRect(r.adjusted(0, 0, -1, -1));
                }
            }
        }
        return true;
    });
}
