#include "iconviews/frmZoomPoolImageSize.h"

#include "iconviews/dialogparts.h"

#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/focusmove.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modPrompt.h"
#include "services/core/mousepointer.h"
#include "services/twipsgeometry.h"
#include "services/core/vbkeys.h"
#include "services/core/vbruntime.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kPools = QStringLiteral("POOLS");
const QString kImageSize = QStringLiteral("ImageSize");
const QString kNotNumeric = QStringLiteral("Enter a positive numeric value!");
constexpr int kPresets[3] = {18, 21, 24};
const char* const kPresetCaptions[3] = {"Std", "Mid", "Max"};

// Right edges in twips of the widest option and of the size box.
constexpr int kOptionsRight = 1050 + 480;
constexpr int kSizeBoxRight = 1875 + 540;
constexpr int kSetRight = 1875 + 540;

// The picture of a preset: a small grid of pool pictures, denser for the smaller size.
QIcon presetPicture(int preset)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const int cell = 6 + 2 * preset;
    for (int y = 1; y + cell <= 24; y += cell + 1)
        for (int x = 1; x + cell <= 24; x += cell + 1) {
            p.fillRect(x, y, cell, cell, QColor(0, 0, 128));
            p.fillRect(x + 1, y + 1, cell - 2, cell - 2, QColor(192, 192, 255));
        }
    return QIcon(pm);
}

// The small picture that narrows the window: an arrow pointing left.
QImage narrowPicture(int side)
{
    QImage img(side, side, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    const QPolygonF arrow{
        QPointF(side * 0.15, side * 0.5), QPointF(side * 0.8, side * 0.15), QPointF(side * 0.8, side * 0.85)};
    p.drawPolygon(arrow);
    return img;
}

int twipsWidth(const QWidget& w) { return int(services::twipsX(w.width())); }

}  // namespace

frmZoomPoolImageSize::frmZoomPoolImageSize(ZoomPoolView& poolView, const ZoomPlacement& placement, QWidget* owner)
    : QWidget(owner), m_view(poolView)
{
    using services::placeTwips;
    dialogparts::makeToolWindow(*this, "frmZoomPoolImageSize", QStringLiteral("Zoom Pool Image"), 2430, 675, true);
    setAttribute(Qt::WA_DeleteOnClose);
    const int lefts[3] = {15, 555, 1050};
    const int widths[3] = {525, 480, 480};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QToolButton(this);
        o->setObjectName(QStringLiteral("optPoolIconZoom(%1)").arg(i));
        o->setText(QLatin1String(kPresetCaptions[i]));
        o->setIcon(presetPicture(i));
        o->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        o->setCheckable(true);
        placeTwips(o, lefts[i], 15, widths[i], 645);
        connect(o, &QToolButton::clicked, this, [this, i] { optPoolIconZoom_Click(i); });
        optPoolIconZoom[i] = o;
    }
    picNormalSize = dialogparts::pictureBox(this, QStringLiteral("picNormalSize"), false);
    placeTwips(picNormalSize, 1590, 225, 225, 225);
    picNormalSize->setPicture(narrowPicture(picNormalSize->width()));
    connect(picNormalSize, &dialogparts::PictureBox::clicked, this, [this] { picNormalSize_Click(); });
    cmdPoolIconSize = dialogparts::button(this, "cmdPoolIconSize", QStringLiteral("Set"));
    placeTwips(cmdPoolIconSize, 1875, 15, 540, 300);
    connect(cmdPoolIconSize, &QPushButton::clicked, this, [this] { cmdPoolIconSize_Click(); });
    txtPoolIconSize = new QLineEdit(this);
    txtPoolIconSize->setObjectName(QStringLiteral("txtPoolIconSize"));
    txtPoolIconSize->setAlignment(Qt::AlignCenter);
    placeTwips(txtPoolIconSize, 1875, 330, 540, 315);
    txtPoolIconSize->installEventFilter(this);
    connect(txtPoolIconSize, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            ValidateSizeText();
    });
    // No default button: "Set" takes Return only while it has the keyboard.
    services::setDefaultButton(*this);
    Form_Load(placement);
}

int frmZoomPoolImageSize::narrowWidthTwips() const { return kOptionsRight + TPPx1; }

void frmZoomPoolImageSize::Form_Load(const ZoomPlacement& placement)
{
    m_loading = true;
    // Every control in sight when it opens: the options, the picture that narrows the window
    // to them, "Set" and the size box, so a user finds the box for any other size. The
    // user may narrow it down to the options and widen it again, never change its height.
    setMinimumWidth(services::pixelsX(narrowWidthTwips()));
    setMaximumWidth(services::pixelsX(kSizeBoxRight));
    resize(services::pixelsX(kSizeBoxRight), height());
    UpdateTabStops();
    SyncZoomOptions();
    m_height = height();
    setFixedHeight(m_height);

    // Over the Button Info frame.
    const qint32 outerWidth = qint32(services::twipsX(frameGeometry().width()));
    const qint32 top = placement.mainWindow.top() + (placement.mainWindow.height() - placement.mainScaleHeight)
        + placement.buttonInfo.top() - TPPx5;
    const qint32 left
        = placement.mainWindow.left() + placement.buttonInfo.left() + placement.buttonInfo.width() / 2 - outerWidth / 2;
    move(services::pixelsX(left), services::pixelsY(top));
    raise();

    txtPoolIconSize->setText(QString::number(m_view.ImageSizeH()));
    m_loading = false;
}

void frmZoomPoolImageSize::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_loading)
        Form_Resize();
}

void frmZoomPoolImageSize::Form_Resize()
{
    m_resizing = true;
    // The limits set at load keep the width between the narrow and the widest state and
    // the height as it was.
    UpdateTabStops();
    m_resizing = false;
}

void frmZoomPoolImageSize::picNormalSize_Click()
{
    resize(services::pixelsX(narrowWidthTwips()), height());
    UpdateTabStops();
}

void frmZoomPoolImageSize::UpdateTabStops()
{
    picNormalSize->setFocusPolicy(Qt::NoFocus);
    const bool inside = kSetRight - 2 * TPPx5 <= twipsWidth(*this);
    const Qt::FocusPolicy policy = inside ? Qt::StrongFocus : Qt::ClickFocus;
    cmdPoolIconSize->setFocusPolicy(policy);
    txtPoolIconSize->setFocusPolicy(policy);
}

void frmZoomPoolImageSize::SyncZoomOptions()
{
    const QString size = modIniUtil::sGetStringFromIni(kImageSize, QStringLiteral("18"), kPools);
    optPoolIconZoom[0]->setChecked(size == QLatin1String("18"));
    optPoolIconZoom[1]->setChecked(size == QLatin1String("21"));
    optPoolIconZoom[2]->setChecked(size == QLatin1String("24"));
}

void frmZoomPoolImageSize::keyPressEvent(QKeyEvent* event)
{
    if (Form_KeyDown(vbkeys::keyCode(*event), vbkeys::shiftState(event->modifiers())))
        return;
    QWidget::keyPressEvent(event);
}

bool frmZoomPoolImageSize::Form_KeyDown(int KeyCode, int /*Shift*/)
{
    // F7 closes, not the F6 that opens it.
    if (KeyCode == vbkeys::vbKeyEscape || KeyCode == vbkeys::vbKeyF7) {
        close();
        return true;
    }
    return false;
}

bool frmZoomPoolImageSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPoolIconSize) {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(txtPoolIconSize, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (event->type() == QEvent::FocusOut && focusmove::leavesTheControl(*static_cast<QFocusEvent*>(event)))
            ValidateSizeText();
        else if (event->type() == QEvent::KeyPress) {
            // The window sees keys first, also while the size box has the focus.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (Form_KeyDown(vbkeys::keyCode(*key), vbkeys::shiftState(key->modifiers())))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmZoomPoolImageSize::ValidateSizeText()
{
    // The box itself loses the focus to the message box: one message at a time.
    if (m_validating || vb::isNumeric(txtPoolIconSize->text()))
        return true;
    m_validating = true;
    modPrompt::msgBox(kNotNumeric, modPrompt::vbCritical);
    txtPoolIconSize->selectAll();
    txtPoolIconSize->setFocus();
    m_validating = false;
    return false;
}

void frmZoomPoolImageSize::optPoolIconZoom_Click(int Index)
{
    if (m_loading || m_resizing || Index < 0 || Index > 2)
        return;
    txtPoolIconSize->setText(QString::number(kPresets[Index]));
    cmdPoolIconSize_Click();
}

void frmZoomPoolImageSize::cmdPoolIconSize_Click()
{
    m_view.setVisible(false);
    services::setHourglass(true);

    const QString text = txtPoolIconSize->text();
    if (text.isEmpty() || vb::val(text) < 1)
        txtPoolIconSize->setText(QString::number(m_view.ImageSizeH()));
    const qint32 space = m_view.bShowLabels() ? 1 : 3;
    m_view.setSpaceH(space);
    m_view.setSpaceV(space);
    // A text that only starts with a number is refused as typing it is, rather than
    // reported as a failed conversion; the pool keeps its size.
    if (ValidateSizeText()) {
        const double size = std::min<double>(vb::roundHalfEven(vb::val(txtPoolIconSize->text())), kMaxImageSize);
        m_view.setImageSizeH(qint32(size));
        m_view.setImageSizeV(qint32(size));
        if (size == kMaxImageSize)
            txtPoolIconSize->setText(QString::number(kMaxImageSize));
    }
    m_view.ResizeAllImages();
    m_view.LoadAndShowVisibleImages();
    m_view.ResizeControl();

    m_view.setVisible(true);
    services::restoreDefaultPointer();
    modIniUtil::WriteToIni(kImageSize, QString::number(m_view.ImageSizeH()), kPools);
    SyncZoomOptions();
}
