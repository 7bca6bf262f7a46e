#pragma once

#include "setspools/core/stripgeometry.h"

#include <QObject>
#include <QRect>

class AppStrip;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class fraButtonInfo;

// The main window's two application strips with the frames that hold them: the set frame
// "fraSelectIconBarSet" (label, set strip, Custom Set, Save Set, Set Help, Clear All
// IconBars) and the header row of the pool frame "fraPool" (Show Labels, Sort Order, the
// search frame, Add Icons, Save Pool, the pool strip and its fixed buttons DLL, ALL and
// CUST). It rebuilds the applications from the registry and lays the strips out; what a
// click on a button does belongs to the set and pool selection, which listen to the strips'
// buttonMouseDown.
class frmMainStrips : public QObject
{
    Q_OBJECT
public:
    // The frames are made in area, the part of the window between the bars.
    explicit frmMainStrips(QWidget* area);
    ~frmMainStrips() override;

    QGroupBox* fraSelectIconBarSet;
    QLabel* labChooseCC2App;
    QPushButton* cmdSaveIconBarSet;
    QPushButton* cmdHelpIconBarSet;
    AppStrip* setStrip;

    QGroupBox* fraPool;
    QPushButton* cmdShowLabels;
    QPushButton* cmdPoolSortOrder;
    QGroupBox* fraSearch;
    QLineEdit* txtFindPic;
    QPushButton* cmdAddPoolIcons;
    QPushButton* cmdSavePool;
    AppStrip* poolStrip;

    // The Button Info frame between the two, once the window has made it.
    fraButtonInfo* buttonInfo = nullptr;

    // The design width of the search frame, taken once.
    int mnFraSearchWidth;

    // Rebuilds the slots from the registry (buttons, pictures, enabled state), then lays out
    // the pool strip and the set strip.
    void SetupValidApps();
    // The home layouts of the two strips at their frames' present places.
    void SetupAppSets();
    void SetupAppPools();
    void NextSetClick(int Index);
    void NextPoolClick(int Index);

    // Places the set frame and the pool frame in the free middle of the window (twips,
    // relative to the area), their fixed controls from the right, then the strips at home;
    // what no longer fits is hidden.
    void placeFrames(const QRect& middle);

private:
    void placeSetFrame(int left, int top, int width);
    void placePoolFrame(int left, int top, int width, int height);

    // The present places in twips of what the strips' layouts read and move.
    int m_setFrameWidth = 0;
    int m_customLeft = 0;
    int m_dllLeft = 0;
    stripgeometry::PoolHeader m_header;
};
