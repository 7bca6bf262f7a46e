#pragma once

#include "setspools/AppRegistry.h"
#include "setspools/core/stripgeometry.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QToolButton>

#include <array>

// A button of an application strip's control array ("optIconBarSet(3)", "optIconPool(53)").
// Its pressed state belongs to the code that chooses: a click never toggles it nor sinks it,
// and the choice is made on the mouse press (mouseDown), as the host's option buttons did.
class StripButton : public QToolButton
{
    Q_OBJECT
public:
    StripButton(int index, QWidget* parent);

    int index() const { return m_index; }
    // The application's picture as it was given (the dialogs copy it from here).
    QImage picture() const { return m_picture; }
    void setPicture(const QImage& picture);

signals:
    void mouseDown(int index, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Space or Enter without a modifier chooses the button, as a press of the left mouse
    // button does; in a dialog only Space, Enter going on to the dialog's default button.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The style draws no focus on a tool button: the mark the painted views use.
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    bool choosingKey(int key) const;

    int m_index;
    QImage m_picture;
    // The choosing key whose press chose (0: none): only its release is taken.
    int m_choosingKey = 0;
};

// One paging arrow ("picNextSet(2)"): shows its picture file at its top-left, or draws a
// plain arrow when it has none. A click pages once; the second click of a double click pages
// once more.
class StripArrow : public QWidget
{
    Q_OBJECT
public:
    enum class Look { Design, Opaque, Hollow };

    StripArrow(int index, QWidget* parent);

    int index() const { return m_index; }
    bool pointsLeft() const { return m_index < 2; }
    Look look() const { return m_look; }
    // The picture file's name shown ("NextHollow.gif"), empty for the design glyph.
    QString pictureName() const { return m_name; }
    // A null picture draws the plain arrow of that look.
    void setLook(Look look, const QString& name, const QImage& picture);

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_index;
    Look m_look = Look::Design;
    QString m_name;
    QImage m_picture;
    bool m_releaseEndsDoubleClick = false;
};

// An application strip: the application buttons of slots 0 to count - 1 in a window that
// clips them, a box of two arrows at each end, and the fixed buttons (51 to 53) of the same
// control array, which the owner places. All its controls are children of the container,
// placed in twips relative to it; the geometry is stripgeometry's, this only applies it.
//
// Kind Set: "optIconBarSet", "picIconSetButtons", "picIconSetAdvance(0..1)",
// "picNextSet(0..3)", buttons 420 x 420. Kind Pool: "optIconPool", "picIconPoolButtons",
// "picIconPoolAdvance", "picNextPool", buttons 480 x 570 with the application's name.
class AppStrip : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Set, Pool };

    // formName starts the location texts of the strip's reports ("frmMain").
    AppStrip(Kind kind, QWidget* container, const QString& formName);
    ~AppStrip() override;

    Kind kind() const { return m_kind; }
    QString arrayName() const;

    // Element slot of the control array (0 to 50 applications, 51 to 53 fixed), or nullptr
    // while it is not loaded.
    StripButton* button(int slot) const;
    // Loads the element when it is not loaded yet; an application button goes into the
    // window, a fixed one into the container.
    StripButton* loadButton(int slot);
    // Every loaded element, in index order.
    QList<StripButton*> elements() const;

    // The number of application buttons in the row (giNumApps for the main window).
    int count() const { return m_row.count; }
    void setCount(int count);

    QWidget* window() const { return m_window; }
    QWidget* box(int i) const { return m_boxes.at(std::size_t(i)); }
    StripArrow* arrow(int i) const { return m_arrows.at(std::size_t(i)); }

    // The shift counter; the frame layout puts the row home by setting it to 0 before a
    // layout.
    int shift() const { return m_row.shift; }
    void setShift(int shift) { m_row.shift = shift; }
    int windowWidthTwips() const { return m_row.windowWidth; }
    int windowLeftTwips() const { return m_windowLeft; }
    int buttonWidthTwips() const { return m_row.buttonWidth; }
    int buttonLeftTwips(int i) const;

    // The top of the window and boxes in the container, in twips.
    void setTopTwips(int top);

    // The home layouts (the main window's set strip, its pool strip and header, a dialog's
    // strip). Nothing changes without applications.
    void SetupAppSets(int labelRight, int customLeft);
    stripgeometry::PoolHeader SetupAppPools(
        int dllLeft, int fraSearchDesignWidth, const stripgeometry::PoolHeader& header);
    void SetupDialogStrip(int customLeft);

    // Paging by arrow Index (0, 1 left; 2, 3 right), then the arrow pictures.
    void NextClick(int Index);
    // The arrow pictures for the row as it stands.
    void SetNextPics();

    // The registry's applications into slots 0 to n - 1 (the buttons of an earlier, longer
    // registry hidden): tooltip the menu file's full path, the picture (the host picture for
    // a null one), enabled when the file exists, and in the pool strip the name as caption.
    // Sets the count; the layout is the caller's.
    void showApplications(const QList<appregistry::AppSlot>& appSlots);

    // The dialogs' buttons: slots 0 to count - 1 with the source's pictures and enabled
    // state, the tooltip gsPoolFile(i); then the dialog's layout before customLeft.
    void copyButtonsFrom(const AppStrip& source, int count, int customLeft);

    // Presses the element Index (and gives it the focus), releases every other one.
    void selectOne(int Index);

    // Whether the application buttons are Tab stops (the main window's set strip), chosen
    // with Space or Enter (only Space in a dialog); otherwise only a click gives them the
    // focus.
    void setTabStops(bool on);

    // Where the arrow pictures come from (the program picture folder); reset for tests.
    static void clearPictureCache();

signals:
    // A mouse button went down on element slot.
    void buttonMouseDown(int slot, Qt::MouseButton button);

private:
    void placeButtons();
    void placeFrames();
    void applyPlace(const stripgeometry::StripPlace& place);
    void setArrowPicture(int arrow, bool hollow);
    QString location(const char* routine) const;
    QImage arrowFile(const QString& name);

    Kind m_kind;
    QPointer<QWidget> m_container;
    QString m_formName;
    QWidget* m_window;
    std::array<QWidget*, 2> m_boxes{};
    std::array<StripArrow*, 4> m_arrows{};
    QHash<int, StripButton*> m_buttons;
    stripgeometry::Row m_row;
    int m_top = 0;
    int m_windowLeft = 0;
    std::array<int, 2> m_boxLeft{};
    int m_buttonHeight = 0;
    bool m_tabStops = false;
    QSet<QString> m_loggedMissing;
};
