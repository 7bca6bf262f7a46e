#pragma once

#include <QObject>
#include <QRect>

#include <array>

class QLabel;
class QPushButton;
class QWidget;
class frmMain;

// The main window's icon bars at its edges: the docking (laid out by docking::dock and only
// applied here, in pixels), the bar name pictures with their toggle button on the set
// frame, and the alignment procedure that opens the alignment dialog.
class frmMainDock : public QObject
{
    Q_OBJECT
public:
    // area: the part of the window the bars dock in; setFrame: the frame holding the names
    // toggle.
    frmMainDock(frmMain& form, QWidget* area, QWidget* setFrame);
    ~frmMainDock() override;

    // "Toggle IconBar Names": its Tag is "WithNames" while the names are shown.
    QPushButton* cmdShowIconBarNames = nullptr;
    // The name pictures on the bar area, by the name's bar (bars 6 and 7 crossed).
    std::array<QLabel*, 8> picIconBarNames{};

    // Docks the bars by their codes in giBarAlign, gives every placed bar the visibility
    // bVisible and lays the frames out in the room left; nothing while the window is
    // minimised. Returns the bars placed on each side (left, top, right, bottom).
    void AlignBars(bool bVisible);
    // True: every placed bar shown; false: every bar hidden.
    void ShowIconBars(bool bVisible);

    void cmdShowIconBarNames_Click();
    // The frame layout's step: the names, while shown, follow the bars to their places.
    void placeBarNames();

    // "IconBar Alignment... [F2]": the names hidden, the alignment dialog shown modally, and
    // a set or pool click the dialog left queued dropped.
    void mnuAlignment_Click();

    // The bar area's least size: the least middle and that many bars docked across (left
    // and right) and along (top and bottom).
    void keepRoomFor(int barsAcross, int barsAlong);

private:
    // Step 3 of the docking: the button size from the settings, held to its range, given
    // to the bars and written back; returns bar 0's size in twips.
    QSize buttonSize();

    frmMain& m_form;
    QWidget* m_area;
    // Each bar's place in twips from the last docking.
    std::array<QRect, 8> m_barPlaces{};
};
