/*
 * Builds the message window in code: a rich-text box, a strip of four tool buttons and a set of
 * hidden icon labels, each placed in twips through services::placeTwips. The constructor sets the
 * design size, makes the form the event filter of itself and of every child, and then calls
 * Form_Load. Each programmatic show runs Form_Activate, which recentres the window and lays out
 * the strip and the box again. CenterButtons decides which buttons to lay out from their Tag
 * property, not from their visibility, so buttons are shown and hidden through CmdVisible. Width
 * and Height hand back the last twips set while the pixel size still matches, so layout sums avoid
 * pixel rounding.
 */
#include "services/frmMessage.h"

#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/filetext.h"
#include "services/drawnart.h"
#include "services/frmAbout.h"
#include "services/core/globals.h"
#include "services/modUtilPos.h"
#include "services/core/modIniUtil.h"
#include "services/core/pathtext.h"
#include "services/modPrompt.h"
#include "services/rtf.h"
#include "services/twipsgeometry.h"
#include "services/core/vbkeys.h"

#include "platform/fileops.h"
#include "platform/screen.h"
#include "platform/textfile.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Design measurements, twips.
constexpr int kDesignWidth = 6090;
constexpr int kDesignHeight = 4905;
// Top-left corner of the rich-text box; CenterRtfBox keeps this corner and changes only the box's
// size.
constexpr int kRtfLeft = 90;
constexpr int kRtfTop = 105;
constexpr int kButtonSize = 360;
// The strip carries the buttons with a pixel above and below them.
int stripHeight() { return kButtonSize + 2 * TPPx1; }

// Tag values that CenterButtons compares; any Tag other than kVisible keeps a button out of the
// strip.
const QString kVisible = QStringLiteral("Visible");
const QString kInvisible = QStringLiteral("Invisible");
const char* const kTag = "Tag";

// Indices into cmdBtn, in the order the constructor creates the buttons. CenterButtons walks them
// from kSave down to kClose, so Save ends up leftmost.
constexpr int kClose = 0;
constexpr int kAbout = 1;
constexpr int kLog = 2;
constexpr int kSave = 3;

// Compares only the last three characters, ignoring case: "notes.TXT" passes and "notes.rtf" does
// not.
bool endsWithTxt(const QString& file) { return file.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0; }

}  // namespace

frmMessage::frmMessage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    rtfMain = new QTextEdit(this);
    rtfMain->setObjectName(QStringLiteral("rtfMain"));
    QFont text(QStringLiteral("Arial"), 10);
    // Metric twins of Arial first, so that tabbed columns line up where Arial is missing.
    text.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
        QStringLiteral("Helvetica")});
    rtfMain->setFont(text);
    // The rich-text box's default tab stops: every half inch.
    rtfMain->setTabStopDistance(720.0 / double(plat::twipsPerPixelX()));
    // The width and height given here last only until the first Form_Activate, when CenterRtfBox
    // resizes the box.
    services::placeTwips(rtfMain, kRtfLeft, kRtfTop, 5895, 4380);

    picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    static const char* const kTips[] = {"Close", "About", "Today's log", "Save"};
    // The icon leaves three pixels on each side inside the button's pixel size.
    const int iconSize = services::pixelsX(kButtonSize) - 6;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(picButtons);
        b->setObjectName(QStringLiteral("cmdBtn(%1)").arg(i));
        b->setToolTip(QString::fromLatin1(kTips[i]));
        b->setAutoRaise(false);
        // Every button starts at the strip's left edge, one pixel down; CenterButtons then spreads
        // out the visible ones.
        services::placeTwips(b, 0, TPPx1, kButtonSize, kButtonSize);
        b->setIconSize(QSize(iconSize, iconSize));
        // Each click carries its own index, which cmdBtn_Click switches on.
        connect(b, &QToolButton::clicked, this, [this, i] { cmdBtn_Click(i); });
        services::takesReturn(*b);
        cmdBtn.append(b);
    }
    cmdBtn[kClose]->setIcon(QIcon(art::buttonPicture(art::ButtonPicture::Close, iconSize)));
    cmdBtn[kLog]->setIcon(QIcon(art::buttonPicture(art::ButtonPicture::Log, iconSize)));
    cmdBtn[kSave]->setIcon(QIcon(art::buttonPicture(art::ButtonPicture::Save, iconSize)));
    // The About button shows a bold "?" instead of a picture. Starting at 15.75 points, the font
    // loses a quarter point at a time until its line height fits the button's pixel height less
    // two, stopping at 6 points.
    QFont question(QStringLiteral("Arial"));
    question.setPointSizeF(15.75);
    question.setBold(true);
    // A wide substitute font must still fit the small button.
    while (question.pointSizeF() > 6 && QFontMetrics(question).height() > services::pixelsY(kButtonSize) - 2)
        question.setPointSizeF(question.pointSizeF() - 0.25);
    cmdBtn[kAbout]->setFont(question);
    cmdBtn[kAbout]->setText(QStringLiteral("?"));

    // These labels are never shown; they only hold the pictures that FormIconPic copies into the
    // window icon.
    for (int i = 0; i < art::kMessageIconCount; ++i) {
        auto* pic = new QLabel(this);
        pic->setObjectName(QStringLiteral("picIcon(%1)").arg(i));
        pic->setPixmap(art::messageIcon(i));
        pic->hide();
        picIcon.append(pic);
    }

    // Goes through setWidth and setHeight so that the twips are also recorded for Width and
    // Height.
    setWidth(kDesignWidth);
    setHeight(kDesignHeight);

    services::setDefaultButton(*this);
    // The form sees every key before its controls do.
    installEventFilter(this);
    // Children are gathered only once, here, so a widget added later gets no filter.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* w : children)
        w->installEventFilter(this);

    Form_Load();
}

void frmMessage::Form_Load()
{
    FormCaption(QString());
    FormIconPic(6);
    // All four buttons start tagged Visible; callers hide them afterwards through CmdVisible.
    for (QToolButton* b : std::as_const(cmdBtn))
        b->setProperty(kTag, kVisible);
    // This centring uses the frame before the window is shown; Form_Activate centres it again once
    // it is shown.
    modUtilPos::CenterFormInWorkArea(*this);
}

void frmMessage::Form_Activate()
{
    // Each activation redoes the layout from the current Width, Height and Tags, so any changes
    // the caller made between creation and showing take effect.
    modUtilPos::CenterFormInWorkArea(*this);
    CenterButtons();
    CenterRtfBox();
}

void frmMessage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows the application makes itself run Form_Activate; a show that comes from the window
    // system does not.
    if (!event->spontaneous())
        Form_Activate();
}

plat::Status frmMessage::FormIconPic(qint16 index)
{
    // An index out of range returns the subscript error and leaves the icon as it was.
    if (index < 0 || index >= picIcon.size())
        return plat::VbError(plat::vbErrSubscript);
    setWindowIcon(QIcon(picIcon.at(index)->pixmap()));
    return {};
}

void frmMessage::FormCaption(const QString& caption) { setWindowTitle(caption); }

void frmMessage::FormRtf(const QString& text) { rtf::setText(*rtfMain->document(), text); }

plat::Status frmMessage::CmdVisible(int index, bool visible)
{
    if (index < 0 || index >= cmdBtn.size())
        return plat::VbError(plat::vbErrSubscript);
    cmdBtn[index]->setVisible(visible);
    // The Tag holds the wanted state even while the window is hidden, when isVisible() is false
    // for every child.
    cmdBtn[index]->setProperty(kTag, visible ? kVisible : kInvisible);
    return {};
}

// The size last set in twips while the window still has it; pixels would round it.
qint32 frmMessage::Width() const
{
    // Example: with 15 twips per pixel, 6095 twips become about 406 pixels, and 406 pixels
    // converted back would be 6090. So while width() is still that pixel count, the stored 6095 is
    // returned. After any other resize, the pixel width is converted instead.
    if (m_widthTwips >= 0 && services::pixelsX(m_widthTwips) == width())
        return m_widthTwips;
    return services::wholeTwipsX(width());
}

qint32 frmMessage::Height() const
{
    if (m_heightTwips >= 0 && services::pixelsY(m_heightTwips) == height())
        return m_heightTwips;
    return services::wholeTwipsY(height());
}

plat::Status frmMessage::setWidth(qint32 twips)
{
    // A negative size is refused with the invalid-property error, and the window keeps its size.
    if (twips < 0)
        return plat::VbError(plat::vbErrInvalidPropertyValue);
    // Clamped to Qt's widget maximum so that a huge twips value still gives a valid fixed width;
    // the twips are stored unclamped.
    setFixedWidth(qMin(services::pixelsX(twips), QWIDGETSIZE_MAX));
    m_widthTwips = twips;
    return {};
}

plat::Status frmMessage::setHeight(qint32 twips)
{
    if (twips < 0)
        return plat::VbError(plat::vbErrInvalidPropertyValue);
    setFixedHeight(qMin(services::pixelsY(twips), QWIDGETSIZE_MAX));
    m_heightTwips = twips;
    return {};
}

void frmMessage::CenterButtons()
{
    const int px1 = TPPx1;
    int x = 0;
    // Visible buttons are packed left to right, one pixel apart, so hidden buttons leave no gaps.
    for (int i = kSave; i >= kClose; --i) {
        QToolButton* b = cmdBtn.at(i);
        if (b->property(kTag).toString() != kVisible)
            continue;
        services::placeTwips(b, x, px1, kButtonSize, kButtonSize);
        x = x + kButtonSize + px1;
    }
    // Example: with all four buttons visible and one pixel as 15 twips, x ends at 4 × (360 + 15) =
    // 1500. The strip is then 1545 wide and its left edge is Width()/2 − 772.
    const int stripWidth = x + 3 * px1;
    const int left = Width() / 2 - stripWidth / 2;
    // The strip's bottom sits two pixels above the bottom of the window's inside.
    const int top = Height() - stripHeight() - 2 * px1;
    services::placeTwips(picButtons, left, top, stripWidth, stripHeight());
}

void frmMessage::CenterRtfBox()
{
    // The box's corner is converted back from pixels, so the box stays where it is and only its
    // size follows the window.
    const double left = services::twipsX(rtfMain->x());
    const double top = services::twipsY(rtfMain->y());
    // The box ends two pixels above the strip and seven pixels short of the right edge; a window
    // too small for that gives the box a zero size instead of a negative one.
    const double h = Height() - stripHeight() - top - 4 * TPPx1;
    const double w = Width() - left - 7 * TPPx1;
    services::placeTwips(rtfMain, left, top, qMax(0.0, w), qMax(0.0, h));
}

bool frmMessage::eventFilter(QObject* watched, QEvent* event)
{
    // A key that reaches any filtered widget goes to Form_KeyDown first; a key it handles is
    // consumed and never reaches the control.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(vbkeys::keyCode(*key), vbkeys::shiftState(key->modifiers())))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmMessage::Form_KeyDown(int KeyCode, int Shift)
{
    using namespace vbkeys;
    constexpr int kCtrlAlt = vbCtrlMask | vbAltMask;
    // Escape, or Alt+X, closes the window from any control. Every other shortcut needs exactly
    // Ctrl+Alt, with no Shift.
    if (KeyCode == vbKeyEscape || (KeyCode == 'X' && Shift == vbAltMask)) {
        close();
        return true;
    }
    if (Shift != kCtrlAlt)
        return false;
    switch (KeyCode) {  // letters have their ASCII codes
    case 'G':
        msgHandler().LoadLogFile();
        return true;
    case 'I':
        modIniUtil::LoadIniFile(QString());
        return true;
    case 'C':
        modUtilPos::CenterFormInWorkArea(*this);
        return true;
    case 'R':
        modUtilPos::MoveFormToScreenEdge(4, *this);
        return true;
    case 'L':
        modUtilPos::MoveFormToScreenEdge(3, *this);
        return true;
    case 'T':
        modUtilPos::MoveFormToScreenEdge(2, *this);
        return true;
    case 'B':
        modUtilPos::MoveFormToScreenEdge(1, *this);
        return true;
    default:
        return false;
    }
}

void frmMessage::cmdBtn_Click(int Index)
{
    switch (Index) {
    case kClose:
        close();
        break;
    case kAbout:
        ShowAbout();
        break;
    case kLog:
        msgHandler().LoadLogFile();
        break;
    case kSave:
        SaveMessage();
        break;
    default:
        break;
    }
}

void frmMessage::ShowAbout()
{
    // The About box lives on the stack with this window as its parent; it is shown modally and
    // destroyed on return.
    frmAbout about(this);
    modPrompt::showModal(about);
    // Back from the About box the window is active again.
    Form_Activate();
}

void frmMessage::SaveMessage()
{
    modPrompt::FileDialogCall call;
    call.save = true;
    call.caption = QStringLiteral("Save Message Contents");
    call.defaultExt = QStringLiteral("rtf");
    call.filter = QStringLiteral("Rich Text (*.rtf)|*.rtf|Text (*.txt)|*.txt");
    // A remembered name is offered again. A .txt name also moves Text to the front of the filter
    // and makes txt the default extension.
    if (!m_saveFilename.isEmpty()) {
        call.fileName = m_saveFilename;
        if (endsWithTxt(m_saveFilename)) {
            call.defaultExt = QStringLiteral("txt");
            call.filter = QStringLiteral("Text (*.txt)|*.txt|Rich Text (*.rtf)|*.rtf");
        }
    }
    const QString file = modPrompt::fileDialog(call, nullptr, this);
    // The path is remembered in the settings.
    if (file.isEmpty() || !pathtext::heldOrRefused(file, pathtext::Kind::File))
        return;
    const QTextDocument& doc = *rtfMain->document();
    QByteArray bytes;
    // The format follows the extension of the chosen path, not the filter that was selected.
    if (endsWithTxt(file)) {
        // A text file holds the code page's characters alone, as every other file the program
        // writes: written, a character it lacks would become "?" and a control character a
        // byte no one saw in the window. Rich text keeps every character.
        const filetext::Entry text = filetext::enterLines(rtf::plainText(doc));
        // If any character cannot be held, nothing is written and the user is pointed to Rich Text
        // instead.
        if (!text.refused.isEmpty()) {
            msgHandler().Message(filetext::refusalMessage(text.refused)
                    + QStringLiteral(" Saved as Rich Text (*.rtf), the text keeps it."),
                modPrompt::vbInformation, filetext::refusalTitle());
            return;
        }
        bytes = plat::toCp1252(text.text);
    } else {
        bytes = rtf::write(rtf::fromTextDocument(doc));
    }
    // A failed write leaves any earlier file whole and says so, instead of ending the program.
    const plat::Status written = plat::writeFileAtomic(file, bytes);
    if (!written) {
        msgHandler().ErrorHandler(written.error(), QStringLiteral("frmMessage.SaveMessage"), file);
        return;
    }
    // The name is remembered only after a successful write, so the next Save offers this name and
    // its type.
    m_saveFilename = file;
}
