#include "iconviews/frmBarInfo.h"

#include "iconviews/IconBarModel.h"
#include "iconviews/dialogparts.h"

#include "services/core/globals.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"
#include "services/core/vbkeys.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kWidth = 1050;
constexpr double kHeight = 2400;
constexpr double kFontPoints = 9.75;
// The two columns: the bar numbers at the left, the counts from kCountLeft on.
constexpr double kNumberWidth = 435;
constexpr double kCountLeft = 420;
constexpr double kCountWidth = 600;
constexpr double kRowTops[8] = {315, 540, 765, 990, 1245, 1470, 1695, 1920};
// Lines under the header, between bars 3 and 4, above and under the total.
constexpr double kLines[4] = {240, 1215, 2130, 2370};

// The picture box that fills the window and carries its rules.
class RuledBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        for (const double y : kLines) {
            const int py = services::pixelsY(y);
            p.drawLine(0, py, width(), py);
        }
    }
};

}  // namespace

frmBarInfo::frmBarInfo(const std::array<const IconBarModel*, 8>& bars, QWidget* parent) : QDialog(parent)
{
    using dialogparts::staticText;
    using services::placeTwips;
    // The design's columns were measured for the host's narrow dialog font; each is widened
    // to its longest text ("Total", "Buttons") at the form's font, so no text shrinks.
    const QFontMetrics metrics(dialogparts::arial(kFontPoints));
    const double margin = 2 * TPPx4;
    const double numberWidth
        = std::max(kNumberWidth, services::twipsX(metrics.horizontalAdvance(QStringLiteral("Total"))) + margin);
    const double countWidth
        = std::max(kCountWidth, services::twipsX(metrics.horizontalAdvance(QStringLiteral("Buttons"))) + margin);
    // The counts' boxes were lower than the numbers'; both take the numbers' height.
    const double textHeight = 240;
    const double countLeft = kCountLeft + (numberWidth - kNumberWidth);
    const double width = kWidth + (countLeft - kCountLeft) + (countWidth - kCountWidth);
    dialogparts::makeToolWindow(*this, "frmBarInfo", QString(), width, kHeight);
    picBarInfo = new RuledBox(this);
    picBarInfo->setObjectName(QStringLiteral("picBarInfo"));
    placeTwips(picBarInfo, 0, 0, width, kHeight);

    Label2 = staticText(picBarInfo, QStringLiteral("Label2"), QStringLiteral("Bar"), Qt::AlignHCenter, kFontPoints);
    placeTwips(Label2, 0, 30, numberWidth, textHeight);
    label3
        = staticText(picBarInfo, QStringLiteral("label3"), QStringLiteral("Buttons"), Qt::AlignHCenter, kFontPoints);
    placeTwips(label3, countLeft - 15, 30, countWidth, textHeight);
    for (int i = 0; i <= 8; ++i) {
        const double top = i < 8 ? kRowTops[i] : 2160;
        labBarNum[i] = staticText(
            picBarInfo, QStringLiteral("labBarNum(%1)").arg(i), QString(), Qt::AlignHCenter, kFontPoints);
        placeTwips(labBarNum[i], 0, top, numberWidth, textHeight);
        labNumButtons[i] = staticText(
            picBarInfo, QStringLiteral("labNumButtons(%1)").arg(i), QString(), Qt::AlignHCenter, kFontPoints);
        placeTwips(labNumButtons[i], countLeft, top, countWidth, textHeight);
    }
    labBarNum[8]->setText(QStringLiteral("Total"));

    const QList<QWidget*> clickable = findChildren<QWidget*>();
    for (QWidget* w : clickable)
        w->installEventFilter(this);
    installEventFilter(this);
    Form_Load(bars);
}

void frmBarInfo::Form_Load(const std::array<const IconBarModel*, 8>& bars)
{
    qint16 total = 0;
    for (int i = 0; i < 8; ++i) {
        labBarNum[i]->setText(QString::number(i));
        const qint16 count = bars[std::size_t(i)] ? bars[std::size_t(i)]->ButtonCount() : qint16(0);
        labNumButtons[i]->setText(QString::number(count));
        total = qint16(total + count);
    }
    labNumButtons[8]->setText(QString::number(total));
    for (QLabel* l : findChildren<QLabel*>())
        dialogparts::fitText(l);
    modUtilPos::CenterFormInWorkArea(*this);
}

bool frmBarInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Form_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmBarInfo::keyPressEvent(QKeyEvent* event)
{
    if (Form_KeyDown(vbkeys::keyCode(*event), vbkeys::shiftState(event->modifiers())))
        return;
    QDialog::keyPressEvent(event);
}

bool frmBarInfo::Form_KeyDown(int KeyCode, int /*Shift*/)
{
    // F11 opens the window and, seen here first, closes it again.
    if (KeyCode == vbkeys::vbKeyEscape || KeyCode == vbkeys::vbKeyF11) {
        done(QDialog::Rejected);
        return true;
    }
    return false;
}

void frmBarInfo::Form_Click() { done(QDialog::Rejected); }
