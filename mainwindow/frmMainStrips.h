#pragma once

#include "setspools/AppRegistry.h"
#include "setspools/core/stripgeometry.h"

#include <QObject>
#include <QRect>

class AppStrip;
class fraButtonInfo;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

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
    // the pool strip and the set strip; the applications, in slot order.
    QList<appregistry::AppSlot> SetupValidApps();
    // The home layouts of the two strips at their frames' present places.
    void SetupAppSets();
    void SetupAppPools();
    void NextSetClick(int Index);
    void NextPoolClick(int Index);

    // The home layouts for the frame layout's places of the Custom Set button and the DLL
    // button; keepCustomLeft records where the Custom Set button went after the slack.
    void layOutSetStrip(int customLeft);
    void keepCustomLeft(int customLeft) { m_customLeft = customLeft; }
    void layOutPoolStrip(int dllLeft);
    // The pool header as the last layout left it.
    const stripgeometry::PoolHeader& poolHeader() const { return m_header; }

private:
    // The present places in twips of what the strips' layouts read and move.
    int m_customLeft = 0;
    int m_dllLeft = 0;
    stripgeometry::PoolHeader m_header;
};
