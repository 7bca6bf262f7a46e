/*
 * Builds the "Button Info" group box: labels and line edits for position, icon, tooltip, command
 * and right-click command, a picture label, a Split button and a checkable Commands button. Every
 * widget is placed in twips through services::placeTwips. The constructor puts each widget at its
 * design place and then calls placeForSplit(false). placeForSplit lays out the right-aligned parts
 * from the frame's current width and shows the right-click row only when split is on. heightTwips
 * gives the frame height for either layout. The key, index and tag boxes go on a separate strip
 * widget when one is given; otherwise they are created hidden in this frame.
 */
#include "buttonedit/fraButtonInfo.h"

#include "services/core/globals.h"
#include "services/twipsgeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

// Design places in twips, relative to the frame.
constexpr int kBoxHeight = 285;
// Row 1 sits 15 twips below the tooltip row, so the position and icon boxes and the tooltip box do
// not share a top.
constexpr int kRow1Top = 300;
constexpr int kTooltipTop = 285;
constexpr int kCommandTop = 630;
constexpr int kCommand2Top = 960;
constexpr int kBoxLeft = 810;
constexpr int kIconLeft = 2190;
constexpr int kTooltipLeft = 5445;
constexpr int kButtonWidth = 945;
constexpr int kButtonHeight = 330;
constexpr int kPicture = 285;

// Creates an unplaced line edit with an object name; the callers place it afterwards.
QLineEdit* box(QWidget* parent, const char* name)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Labels are right-aligned so that their text ends next to the box they name, and they are a fixed
// 210 twips high.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The labels keep their design widths, made for the host's small dialog font; the
    // same small size keeps their words whole.
    QFont small = l->font();
    small.setPointSizeF(7);
    l->setFont(small);
    services::placeTwips(l, left, top, width, 210);
    return l;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    // Widths worked out from a narrow frame can go negative, so each size is held at 0 or more.
    services::placeTwips(w, left, top, std::max(0, width), std::max(0, height));
}

// The buttons keep their design width, made for the host's smaller dialog font; in ours
// "Commands" ran past its edges. The font is made smaller, a quarter point at a time, until
// every caption keeps a pixel clear of its button's frame.
QFont captionFont(std::initializer_list<QPushButton*> buttons)
{
    // The starting size comes from the first button, so the list must not be empty.
    QFont f = (*buttons.begin())->font();
    const auto fits = [&buttons](const QFont& font) {
        const QFontMetrics m(font);
        for (const QPushButton* b : buttons) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            // The space measured is the style's content rect, not the whole button, so the frame
            // and padding are left out.
            const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            if (m.horizontalAdvance(b->text()) + 2 > room.width())
                return false;
        }
        return true;
    };
    // Shrinking stops once the size reaches 6 pt even if the captions still do not fit: from 8 pt
    // the loop runs at most 8 steps, through 7.75 and down to 6.0.
    while (f.pointSizeF() > 6 && !fits(f))
        f.setPointSizeF(f.pointSizeF() - 0.25);
    return f;
}

}  // namespace

fraButtonInfo::fraButtonInfo(QWidget* parent, QWidget* briefStripParent)
    : QGroupBox(QStringLiteral("Button Info (click any button to see the data it contains)"), parent)
{
    setObjectName(QStringLiteral("fraButtonInfo"));
    labPos = label(this, "labPos", QStringLiteral("Position"), 135, 330, 645);
    labIcon = label(this, "labIcon", QStringLiteral("Icon"), 1755, 330, 405);
    labTooltip = label(this, "labTooltip", QStringLiteral("Tooltip"), 4890, 315, 525);
    labCommand = label(this, "labCommand", QStringLiteral("Command"), 30, 660, 750);
    labCommand2 = label(this, "labCommand2", QStringLiteral("Right-Click"), 45, 990, 750);
    labCommand2->hide();

    txtPosition = box(this, "txtPosition");
    txtIcon = box(this, "txtIcon");
    txtTooltip = box(this, "txtTooltip");
    txtCommand = box(this, "txtCommand");
    txtCommand2 = box(this, "txtCommand2");
    txtCommand2->hide();
    // Width is 2190 - 435 - 810 = 945 twips, leaving room before the icon label at 1755.
    place(txtPosition, kBoxLeft, kRow1Top, kIconLeft - 435 - kBoxLeft, kBoxHeight);
    // Width is 4890 - 2190 = 2700, ending where the tooltip label starts.
    place(txtIcon, kIconLeft, kRow1Top, 4890 - kIconLeft, kBoxHeight);
    place(txtTooltip, kTooltipLeft, kTooltipTop, 2400, kBoxHeight);
    place(txtCommand, kBoxLeft, kCommandTop, 4000, kBoxHeight);
    place(txtCommand2, kBoxLeft, kCommand2Top, 4000, kBoxHeight);

    imgInfo = new QLabel(this);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setAlignment(Qt::AlignCenter);
    // A first place only; placeForSplit moves the picture next to the Split button.
    place(imgInfo, 0, 0, kPicture, kPicture);

    cmdSplitCommandLines = new QPushButton(QStringLiteral("Split -->"), this);
    cmdSplitCommandLines->setObjectName(QStringLiteral("cmdSplitCommandLines"));
    cmdSplitCommandLines->setToolTip(QStringLiteral("Split Left- and Right-Click Commands"));
    cmdSplitCommandLines->setFocusPolicy(Qt::ClickFocus);
    // This design place is replaced by placeForSplit, which right-aligns the button against the
    // frame's width.
    place(cmdSplitCommandLines, 0, kCommandTop - 30, kButtonWidth, kButtonHeight);

    chkCommands = new QPushButton(QStringLiteral("Commands"), this);
    chkCommands->setObjectName(QStringLiteral("chkCommands"));
    chkCommands->setToolTip(QStringLiteral("Command Lines List"));
    chkCommands->setCheckable(true);
    chkCommands->setFocusPolicy(Qt::ClickFocus);
    place(chkCommands, 0, kTooltipTop - 30, kButtonWidth, kButtonHeight);
    // The pair shares one font, so they read alike.
    const QFont buttonFont = captionFont({cmdSplitCommandLines, chkCommands});
    cmdSplitCommandLines->setFont(buttonFont);
    chkCommands->setFont(buttonFont);

    // With no strip parent, the key, index and tag boxes live in this frame and are hidden below.
    QWidget* strip = briefStripParent ? briefStripParent : this;
    txtKey = box(strip, "txtKey");
    txtIdx = box(strip, "txtIdx");
    txtTag = box(strip, "txtTag");
    // The tooltip and both command boxes stay editable; the other boxes only show data.
    for (QLineEdit* b : {txtPosition, txtIcon, txtKey, txtIdx, txtTag})
        b->setReadOnly(true);
    if (!briefStripParent) {
        txtKey->hide();
        txtIdx->hide();
        txtTag->hide();
    }
    // Lays out the width-dependent widgets once, in the unsplit state that matches txtCommand2
    // being hidden.
    placeForSplit(false);
}

int fraButtonInfo::heightTwips(bool split)
{
    // gap = 630 - 300 - 285 = 45 twips between rows. Without split the height is 2 × 285 + 45 =
    // 615, and with split it is 3 × 285 + 2 × 45 = 945, plus 24 × TPPx1 in both cases.
    const int gap = kCommandTop - kRow1Top - kBoxHeight;
    return (split ? 3 * kBoxHeight + 2 * gap : 2 * kBoxHeight + gap) + 24 * TPPx1;
}

void fraButtonInfo::placeForSplit(bool split)
{
    // The frame's current width in twips; every right-aligned place below is measured back from
    // it.
    const int w = int(services::twipsX(width()));
    const int splitLeft = w - kButtonWidth - TPPx5;
    // The Split button sits on the command row, or on the right-click row when split is on, raised
    // by TPPx2.
    const int splitTop = (split ? kCommand2Top : kCommandTop) - TPPx2;
    place(cmdSplitCommandLines, splitLeft, splitTop, kButtonWidth, kButtonHeight);
    const int imgLeft = splitLeft - kPicture - TPPx2;
    // The picture sits TPPx2 to the left of the Split button and is centred on its height: (330 -
    // 285) / 2 = 22 twips down.
    place(imgInfo, imgLeft, splitTop + (kButtonHeight - kPicture) / 2, kPicture, kPicture);
    // When split, the command box stretches to the right edge because the button and picture have
    // moved down a row; otherwise it stops short of the picture.
    const int commandWidth = split ? w - kBoxLeft - TPPx5 : imgLeft - kBoxLeft - TPPx2;
    place(txtCommand, kBoxLeft, kCommandTop, commandWidth, kBoxHeight);
    // When split, the right-click box takes the place beside the picture and button; otherwise it
    // gets the command's width while hidden.
    place(txtCommand2, kBoxLeft, kCommand2Top, split ? imgLeft - kBoxLeft - TPPx2 : commandWidth, kBoxHeight);
    txtCommand2->setVisible(split);
    labCommand2->setVisible(split);
    place(chkCommands, w - kButtonWidth - TPPx5, kTooltipTop - TPPx2, kButtonWidth, kButtonHeight);
    // The tooltip box fills from its left edge up to the Commands button, keeping a gap of TPPx3.
    place(txtTooltip, kTooltipLeft, kTooltipTop, w - kTooltipLeft - kButtonWidth - TPPx5 - TPPx3, kBoxHeight);
}
