/*
 * Builds the command builder panel: a borderless frame holding three grids, the drop options, the
 * row buttons, three find strips and the Modifiers, right-click menu, Util and Scan group boxes.
 * Each control is created through small helpers that set its objectName and give it a design size
 * in twips. Many row controls start at the origin with only their width and height, which the
 * layouts replace. The three Spread models come from the caller and are only wrapped in GridViews
 * here; no signals are connected in this file.
 */
#include "commands/fraCommands.h"

#include "commands/builderpictures.h"
#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "commands/core/narrowbuilder.h"

#include "services/filetextbox.h"
#include "services/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

using namespace narrowbuilder::design;

// Design sizes the layouts never set, in twips.
constexpr int kButtonHeight = kDragCatHeight;
// Shared height of the Modifiers, right-click menu, Util and Scan group boxes; each grid inside
// them starts kFrameTitle down and ends 60 twips above the bottom.
constexpr int kFrameHeight = kMncHeight;
// Offset below a group box's top edge where its contents begin, clear of the title.
constexpr int kFrameTitle = 210;
// Design width of the Modifiers frame; its grid is inset 45 twips on each side, so it is 2310
// wide.
constexpr int kModifiersWidth = 2400;
// Height of each of the three stacked Util buttons, which touch with no gap between them.
constexpr int kUtilButton = 255;
// Height of each Scan button; with a 30-twip gap the three tops fall at 210, 555 and 900.
constexpr int kScanButtonHeight = 315;

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression; the name is read as Latin-1.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Qt::ClickFocus lets a click focus the button but leaves it out of the Tab chain, so Tab passes
// over every builder button.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

// Icon-only button: the caption is empty and the tooltip carries its meaning.
QPushButton* pictureButton(QWidget* parent, const char* name, builderpictures::Picture picture, const QString& tip)
{
    QPushButton* b = button(parent, name, QString(), tip);
    b->setIcon(builderpictures::picture(picture));
    return b;
}

// The model and its view get the same name. The view is built on the caller's Spread, so the
// Spread has to stay alive as long as the view does.
GridView* grid(Spread& spr, QWidget* parent, const char* name)
{
    spr.setObjectName(QString::fromLatin1(name));
    auto* g = named(new GridView(spr, parent), name);
    // Tab goes on to the window's next control, as it does from every other one; the arrow
    // keys move between the cells.
    g->setTabKeyNavigation(false);
    // A cell the user edits (the command grid's) is part of a line of the command list.
    filetext::guardEditors(*g);
    return g;
}

// A find strip: find button, box, filter button; the layouts size them.
QFrame* strip(QWidget* parent, const char* name)
{
    // Each strip is a 3000 by kFindHeight frame; its three children are positioned later, inside
    // it, by the layouts.
    auto* f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::NoFrame);
    services::placeTwips(f, 0, 0, 3000, kFindHeight);
    return f;
}

// All arguments are in twips.
void placeIn(QWidget* w, int left, int top, int width, int height)
{
    services::placeTwips(w, left, top, width, height);
}

}  // namespace

// The three Spreads are bound one each to the command, right-click menu and modifier grids.
fraCommands::fraCommands(Spread& commands, Spread& mnc, Spread& modifiers, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraCommands"));
    setFrameShape(QFrame::NoFrame);
    // The builder's many small controls take a smaller type, as its design sizes expect.
    QFont small = font();
    // Scales the inherited size, for example 10 pt to 8.5 pt; children created afterwards inherit
    // the smaller font.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);

    // The caption doubles as state: frmMainCommands::wide tests it for ">" and WideViewCmdBldr for
    // "<", so it starts narrow, at "<".
    cmdOpenCmdBldr = button(this, "cmdOpenCmdBldr", QStringLiteral("<"), QStringLiteral("Widen or narrow the builder"));
    placeIn(cmdOpenCmdBldr, 0, 0, kOpenWidth, kButtonHeight);

    fraDragOptions = named(new QFrame(this), "fraDragOptions");
    placeIn(fraDragOptions, 0, 0, kDragOptionsWidth, kDragOptionsHeight);
    // The position in this table is the drop mode number: connectPanel writes it to CB_Overwrite
    // when a button is clicked.
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } options[] = {{"optDragOption(0)", "Append", "Add cmd to right"}, {"optDragOption(1)", "Overwrite", "Replace cmd"},
        {"optDragOption(2)", "Prepend", "Add cmd to left"}};
    // Appended in table order, so optDragOption[i] is mode i whatever order the buttons are shown
    // in.
    for (const auto& o : options) {
        auto* r = named(new QRadioButton(QString::fromLatin1(o.caption), fraDragOptions), o.name);
        r->setToolTip(QString::fromLatin1(o.tip));
        r->setFocusPolicy(Qt::ClickFocus);
        optDragOption.append(r);
    }
    // Shown Overwrite, Append, Prepend from the left, each as wide as its caption asks of
    // the frame's design width.
    fraDragOptions->setStyleSheet(QStringLiteral("QRadioButton { spacing: 2px; }"));
    // Indices into optDragOption in on-screen order, left to right.
    const int order[] = {1, 0, 2};
    // Sum of the three size-hint widths in pixels; it is used only as the denominator of each
    // button's share.
    int wanted = 0;
    for (int i : order)
        wanted += optDragOption[i]->sizeHint().width();
    int left = 0;
    for (int i : order) {
        // Each button gets the part of the design width that its own hint is of the total. With
        // hints of 80, 60 and 70 px the first gets 80/210 of kDragOptionsWidth. Integer division
        // can leave a few twips unused at the right, and std::max keeps a zero total from dividing
        // by zero.
        const int width = kDragOptionsWidth * optDragOption[i]->sizeHint().width() / std::max(wanted, 1);
        placeIn(optDragOption[i], left, 0, width, kDragOptionsHeight);
        left += width;
    }
    // Append is the default until SetCommandListOptions applies the stored mode.
    optDragOption[0]->setChecked(true);

    chkDragCat = named(new QCheckBox(QStringLiteral("Drag Category"), this), "chkDragCat");
    chkDragCat->setToolTip(QStringLiteral("Drag category with cmd"));
    chkDragCat->setFocusPolicy(Qt::ClickFocus);
    placeIn(chkDragCat, 0, 0, 1400, kDragCatHeight);
    // The Ctrl-X in the tooltip is handled by the controller's KeyDown handler, not by this
    // button.
    cmdClearCmd = button(this, "cmdClearCmd", QStringLiteral("C"), QStringLiteral("Clear Row (ctrl-X)"));
    placeIn(cmdClearCmd, 0, 0, kClearWidth, kButtonHeight);
    cmdDeleteCmd = button(this, "cmdDeleteCmd", QStringLiteral("X"), QStringLiteral("Delete Row Permanently"));
    placeIn(cmdDeleteCmd, 0, 0, kDeleteAddWidth, kButtonHeight);
    cmdAddCmd = pictureButton(this, "cmdAddCmd", builderpictures::Add, QStringLiteral("Add New Command"));
    placeIn(cmdAddCmd, 0, 0, kDeleteAddWidth, kButtonHeight);

    sprCommands = grid(commands, this, "sprCommands");

    // Each strip parents its find button, its entry box and its filter button, so all three move
    // with the strip.
    picFindCmd = strip(this, "picFindCmd");
    cmdFindCommand = pictureButton(picFindCmd, "cmdFindCommand", builderpictures::Find, QStringLiteral("Find Command"));
    txtFindCommand = named(new QLineEdit(picFindCmd), "txtFindCommand");
    cmdFilterCommand
        = pictureButton(picFindCmd, "cmdFilterCommand", builderpictures::Filter, QStringLiteral("Filter by Command"));
    picFindTip = strip(this, "picFindTip");
    cmdFindTooltip = pictureButton(picFindTip, "cmdFindTooltip", builderpictures::Find, QStringLiteral("Find Tooltip"));
    txtFindTooltip = named(new QLineEdit(picFindTip), "txtFindTooltip");
    cmdFilterTooltip
        = pictureButton(picFindTip, "cmdFilterTooltip", builderpictures::Filter, QStringLiteral("Filter by Tooltip"));
    picFindCat = strip(this, "picFindCat");
    cmdFindCat = pictureButton(picFindCat, "cmdFindCat", builderpictures::Find, QStringLiteral("Find Category"));
    cbFindCat = named(new QComboBox(picFindCat), "cbFindCat");
    // The category box accepts typing for searches, but NoInsert keeps typed text from being added
    // to its list.
    cbFindCat->setEditable(true);
    cbFindCat->setInsertPolicy(QComboBox::NoInsert);
    cmdFilterCat
        = pictureButton(picFindCat, "cmdFilterCat", builderpictures::Filter, QStringLiteral("Filter by Category"));
    cmdHelpCmdBldr
        = pictureButton(this, "cmdHelpCmdBldr", builderpictures::Help, QStringLiteral("Command Builder Help "));
    placeIn(cmdHelpCmdBldr, 0, 0, kHelpWidth, kFindHeight);

    // Unlike the row controls, the group boxes lay out their own children here, using offsets
    // relative to each box.
    fraModifiers = named(new QGroupBox(QStringLiteral("Modifiers"), this), "fraModifiers");
    placeIn(fraModifiers, 0, 0, kModifiersWidth, kFrameHeight);
    sprModifiers = grid(modifiers, fraModifiers, "sprModifiers");
    // 45 twips in from the left and kFrameTitle down; 90 narrower than the frame and 270 shorter,
    // which leaves 60 below.
    placeIn(sprModifiers, 45, kFrameTitle, kModifiersWidth - 90, kFrameHeight - kFrameTitle - 60);

    fraMNC = named(
        new QGroupBox(QStringLiteral("Right-Click Context Menus (Dbl-Click or press Enter to edit)"), this), "fraMNC");
    placeIn(fraMNC, 0, 0, 3000, kFrameHeight);
    sprMNC = grid(mnc, fraMNC, "sprMNC");
    placeIn(sprMNC, 30, kFrameTitle, 2900, kFrameHeight - kFrameTitle - 60);
    sprMNC->showWholeRowsWithin(sprMNC->height());

    fraUtil = named(new QGroupBox(QStringLiteral("Util"), this), "fraUtil");
    placeIn(fraUtil, 0, 0, kUtilWidth, kFrameHeight);
    cmdShowAllCommands
        = button(fraUtil, "cmdShowAllCommands", QStringLiteral("All"), QStringLiteral("Show All Commands"));
    cmdShowUserCommands
        = button(fraUtil, "cmdShowUserCommands", QStringLiteral("User"), QStringLiteral("Show Only User Commands"));
    cmdShowNonUserCommands = button(
        fraUtil, "cmdShowNonUserCommands", QStringLiteral("Non-User"), QStringLiteral("Show Only Non-User Commands"));
    cmdExclusionList = pictureButton(
        fraUtil, "cmdExclusionList", builderpictures::ExclusionList, QStringLiteral("File Exclusion List"));
    cmdMenuFragment
        = pictureButton(fraUtil, "cmdMenuFragment", builderpictures::MenuFragment, QStringLiteral("Menu Fragment"));
    // Width of the Util buttons: the frame less a 30-twip margin on each side.
    const int inner = kUtilWidth - 60;
    placeIn(cmdShowAllCommands, 30, kFrameTitle, inner, kUtilButton);
    placeIn(cmdShowUserCommands, 30, kFrameTitle + kUtilButton, inner, kUtilButton);
    placeIn(cmdShowNonUserCommands, 30, kFrameTitle + 2 * kUtilButton, inner, kUtilButton);
    // The two picture buttons share one row, 30 twips below the stack; the second takes inner -
    // inner/2, so an odd width such as 1001 splits 500 and 501 and no twip is lost.
    placeIn(cmdExclusionList, 30, kFrameTitle + 3 * kUtilButton + 30, inner / 2, 300);
    placeIn(cmdMenuFragment, 30 + inner / 2, kFrameTitle + 3 * kUtilButton + 30, inner - inner / 2, 300);

    fraScan = named(new QGroupBox(QStringLiteral("Scan"), this), "fraScan");
    placeIn(fraScan, 0, 0, 1500, kFrameHeight);
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } scans[] = {{"cmdScan(0)", "New Cmds", "Add New Commands Only"},
        {"cmdScan(1)", "Replace Non-User", "Replace Non-User Commands"},
        {"cmdScan(2)", "Replace All", "Replace All Commands"}};
    // The loop index becomes both the "(i)" in the name and, through connectPanel, the scan mode
    // that is passed to bScanForCommands.
    for (int i = 0; i < 3; ++i) {
        QPushButton* b
            = button(fraScan, scans[i].name, QString::fromLatin1(scans[i].caption), QString::fromLatin1(scans[i].tip));
        // Each button steps down by its height plus 30 twips and is as wide as the 1500-twip frame
        // less kScanLeft on each side.
        placeIn(b, kScanLeft, kFrameTitle + i * (kScanButtonHeight + 30), 1500 - 2 * kScanLeft, kScanButtonHeight);
        cmdScan.append(b);
    }

    // Starts hidden; the builder scan bar shows it in place of progressControls while a scan runs.
    pbCmdBldrProgress = named(new QProgressBar(this), "pbCmdBldrProgress");
    pbCmdBldrProgress->setTextVisible(false);
    pbCmdBldrProgress->hide();
}

// These are the controls in the row above the command grid; the progress bar takes their place.
QList<QWidget*> fraCommands::progressControls() const
{
    return {cmdOpenCmdBldr, fraDragOptions, cmdClearCmd, cmdDeleteCmd, cmdAddCmd, chkDragCat};
}
