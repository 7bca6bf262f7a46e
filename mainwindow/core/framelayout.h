#pragma once

#include "services/core/twipsplace.h"
#include "setspools/core/stripgeometry.h"

#include <QMap>
#include <QString>

// The frame layout of the main window: the set frame, the Button Info frame and the pool
// frame in the space the docked bars leave free and the controls inside them (the command
// builder's own layouts are the builder's, in commands/core). Everything is in twips; a child's place
// is relative to its frame. The layout is a plain function of its inputs, so the widgets
// only apply it and the tests check it without a window.
namespace framelayout {

using services::Place;

// The design sizes of the form's controls that the layout reads and never sets.
namespace design {
inline constexpr int kSetFrameHeight = 795;
inline constexpr int kExitSize = 600;
inline constexpr int kLabelLeft = 615;
inline constexpr int kLabelWidth = 1785;
inline constexpr int kSetRowTop = 255;
inline constexpr int kSetButton = 420;
inline constexpr int kNamesWidth = 615;
inline constexpr int kNamesTop = 120;
inline constexpr int kNamesHeight = 630;
inline constexpr int kTrashLeft = 90;
inline constexpr int kTrashTop = 225;
inline constexpr int kTrashSize = 480;
inline constexpr int kBoxHeight = 285;
inline constexpr int kPositionLeft = 810;
inline constexpr int kIconLeft = 2190;
inline constexpr int kTooltipLeft = 5445;
inline constexpr int kFirstRowTop = 300;
inline constexpr int kTooltipTop = 285;
inline constexpr int kCommandTop = 630;
inline constexpr int kCommand2Top = 960;
inline constexpr int kLabIcon[4] = {1755, 330, 405, 210};
inline constexpr int kLabTooltip[4] = {4890, 315, 525, 210};
inline constexpr int kSplitWidth = 945;
inline constexpr int kSplitHeight = 330;
inline constexpr int kCommandsWidth = 945;
inline constexpr int kCommandsHeight = 330;
inline constexpr int kInfoPicture = 285;
inline constexpr int kPoolRowTop = 150;
inline constexpr int kPoolRowHeight = 570;
inline constexpr int kPoolHelpWidth = 510;
inline constexpr int kHolderWidth = 1050;
inline constexpr int kFixedPoolWidth = 480;
inline constexpr int kShowLabels[4] = {30, 270, 345, 405};
inline constexpr int kSortOrder[4] = {390, 270, 345, 405};
inline constexpr int kPoolViewTop = 705;
}  // namespace design

// What the pass reads of the window, its bars and its strips.
struct Input {
    int leftBars = 0;
    int topBars = 0;
    int rightBars = 0;
    int bottomBars = 0;
    // Every docked bar is taken to be as thick as bar 0's smaller side.
    int barThickness = 0;
    // The form's outer width and its inner height.
    int formWidth = 0;
    int scaleHeight = 0;
    bool minimised = false;
    int statusBarHeight = 0;
    bool split = false;
    bool loading = false;
    bool namesShown = false;
    bool builderShown = false;
    bool builderWide = false;
    // Set while the pass itself re-applies the wide builder's layout.
    bool wideRelayoutRunning = false;
    stripgeometry::Pixels px;
    // The screen's twips per vertical pixel.
    int twipsPerPixelY = 15;

    // The set strip: its applications and the window's present place.
    int setCount = 0;
    int setButtonWidth = 420;
    int setWindowLeft = 0;
    int setWindowWidth = 0;
    // The pool strip and the header row it re-flows.
    int poolCount = 0;
    int poolButtonWidth = 480;
    int poolWindowLeft = 0;
    int fraSearchDesignWidth = 0;
    stripgeometry::PoolHeader poolHeader;

    // The present places of what a pass may leave alone.
    Place poolView;
    Place fraCommands;
    Place linPool;
};

// The places after a pass.
struct Layout {
    // A minimised window: nothing is placed, only the closing steps run.
    bool skipped = false;
    // The bar name pictures are to be shown again beside the bars' new places.
    bool replaceNames = false;
    // The wide command builder's layout is to be re-applied, once.
    bool reapplyWideBuilder = false;
    bool wideRelayoutRunning = false;
    // The inside of the builder is to be laid out in its narrow form (fraCommands holds its
    // place and size).
    bool layOutNarrowBuilder = false;

    Place lineTop;
    Place cmdExit;
    Place fraSelectIconBarSet;
    Place labChooseCC2App;
    Place picTrash1;
    Place optIconBarSet52;
    Place cmdSaveIconBarSet;
    Place cmdHelpIconBarSet;
    Place optIconBarSet51;
    Place picTrash0;
    Place cmdShowIconBarNames;
    // The set strip as laid out for the Custom Set button's first place.
    stripgeometry::StripPlace setStrip;
    int setStripCustomLeft = 0;

    Place fraButtonInfo;
    Place txtPosition;
    Place txtIcon;
    Place txtTooltip;
    Place txtCommand;
    Place txtCommand2;
    // Of the labels only these two hide; the others keep their design places.
    Place labIcon;
    Place labTooltip;
    Place cmdSplitCommandLines;
    Place chkCommands;
    Place imgInfo;

    Place fraPool;
    Place cmdHelpIconPool;
    Place ImageViewHolder;
    Place optIconPool53;
    Place optIconPool51;
    Place optIconPool52;
    stripgeometry::PoolPlace poolStrip;
    Place cmdShowLabels;
    Place cmdPoolSortOrder;
    Place fraSearch;
    Place cmdAddPoolIcons;
    Place cmdSavePool;
    Place PoolImageView;
    Place fraCommands;
    Place linPool;

    // Every place by its control's name, for checks and for a caller that applies them by name.
    QMap<QString, Place> places() const;
};

Layout centerFrames(const Input& in);

}  // namespace framelayout
