/*
 * A one-line text strip in tooltip colours with a Close button, stretched across the screen's
 * width next to a vertical taskbar. Esc and Return set tag to "27" and "13", Close sets it to "0",
 * and each of them hides the window instead of closing it. Form_Load centres the window to get its
 * top, and placeAcross places it once it is shown, when its frame is known. setTopTwips changes
 * that top and places the window again.
 */
#include "buttonedit/frmPopupText.h"

#include "platform/screen.h"
#include "services/defaultbutton.h"
#include "services/core/vbkeys.h"
#include "services/filetextbox.h"
#include "services/modUtilPos.h"
#include "services/placewatch.h"
#include "services/twipsgeometry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

constexpr double kHeightTwips = 360;

}  // namespace

frmPopupText::frmPopupText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPopupText"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    setFont(font);
    // The window and the box take the tooltip background, and the text takes the tooltip text
    // colour.
    QPalette pal = palette();
    const QColor infoBk = pal.color(QPalette::ToolTipBase);
    pal.setColor(QPalette::Window, infoBk);
    pal.setColor(QPalette::Base, infoBk);
    pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
    setPalette(pal);
    setAutoFillBackground(true);

    txtPopup = new QLineEdit(this);
    txtPopup->setObjectName(QStringLiteral("txtPopup"));
    txtPopup->setFrame(false);
    // It edits a command box or a command list cell: what it takes goes into a file line.
    filetext::guard(*txtPopup);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Given no button, so Return is left to Form_KeyDown.
    services::setDefaultButton(*this);
    // Esc and Enter are the strip's answers before the box sees them.
    txtPopup->installEventFilter(this);
    // Both children are filtered so that keys pressed in either reach Form_KeyDown.
    cmdClose->installEventFilter(this);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    Form_Load();
}

void frmPopupText::Form_Load()
{
    setFixedHeight(services::pixelsY(kHeightTwips));
    // Centring is done only to find the top that the later placement keeps.
    modUtilPos::CenterFormInWorkArea(*this, false, false, false, false);
    m_topTwips = modUtilPos::formRect(*this).top;
    // Placed again as it is shown, when its frame is known.
    placewatch::placeWhenShown(*this, [this] { placeAcross(); });
    placeControls();
}

void frmPopupText::placeAcross()
{
    qint32 barWidth = 0;
    qint32 barHeight = 0;
    const qint16 edge = modUtilPos::eGetPositionOfTaskBar(barWidth, barHeight);
    // Starts right of a taskbar on the left edge and otherwise at 0; the width is the screen width
    // less any vertical taskbar.
    const double left = edge == modUtilPos::edgeLeft ? barWidth : 0;
    const double width = services::twipsX(plat::screenGeometry().width()) - modUtilPos::nGetWidthOfVerticalTaskBar();
    // The width is the window's outer one: its frame's borders lie within it.
    setFixedWidth(std::max(1, services::pixelsX(width) - placewatch::frameSize(*this).width()));
    modUtilPos::moveForm(*this, left, m_topTwips);
}

void frmPopupText::setTopTwips(double top)
{
    m_topTwips = top;
    placewatch::placeWhenShown(*this, [this] { placeAcross(); });
}

void frmPopupText::placeControls()
{
    const int inner = width();
    const int button = cmdClose->sizeHint().width();
    // Close sits at the right edge, as wide as its size hint and as high as the strip; the box
    // fills the rest, never with a negative width.
    cmdClose->setGeometry(inner - button, 0, button, height());
    txtPopup->setGeometry(0, 0, std::max(0, inner - button), height());
}

void frmPopupText::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

// Returns true when the key was handled, so that callers consume it.
bool frmPopupText::Form_KeyDown(int keyCode)
{
    if (keyCode == vbkeys::vbKeyEscape) {
        closeWith("27");
        return true;
    }
    if (keyCode == vbkeys::vbKeyReturn) {
        closeWith("13");
        return true;
    }
    return false;
}

void frmPopupText::cmdClose_Click() { closeWith("0"); }

void frmPopupText::closeWith(const char* result)
{
    tag = QString::fromLatin1(result);
    // Hidden, not destroyed, so the window and its tag remain.
    hide();
}

bool frmPopupText::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses in the children are handled here; those on the window itself go to
    // keyPressEvent.
    if (event->type() == QEvent::KeyPress && Form_KeyDown(vbkeys::keyCode(*static_cast<QKeyEvent*>(event))))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmPopupText::keyPressEvent(QKeyEvent* event)
{
    if (!Form_KeyDown(vbkeys::keyCode(*event)))
        QDialog::keyPressEvent(event);
}
