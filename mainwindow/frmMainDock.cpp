/*
 * Applies the docking computed by docking::dock to the main window's icon bars, turning its twip
 * rectangles into pixel geometry, and keeps a minimum size on the bar area so the middle frames
 * keep their room. AlignBars first settles the button size from the SETS settings, then docks,
 * places, aligns and raises the bars, records each placed rectangle in m_barPlaces, and finally
 * asks the form to lay out its frames. The names toggle keeps its state in its Tag property,
 * "NoNames" or "WithNames". When showing, it sets each name picture beside its bar's recorded
 * place, so the names rely on an earlier AlignBars. placeBarNames repeats the show step after a
 * relayout, and mnuAlignment_Click hides the names before the modal dialog opens.
 */
#include "mainwindow/frmMainDock.h"

#include "mainwindow/frmAlign.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainPools.h"
#include "mainwindow/frmMainSets.h"
#include "mainwindow/frmMainStrips.h"
#include "mainwindow/programpicture.h"
#include "mainwindow/core/docking.h"

#include "iconviews/IconBar.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modCC2Reg.h"
#include "services/modPrompt.h"
#include "services/twipsgeometry.h"
#include "setspools/SetSelection.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// The dynamic property name that holds the toggle's state string.
const char kTag[] = "Tag";
const QString kWithNames = QStringLiteral("WithNames");
const QString kNamesLocation = QStringLiteral("frmMain.cmdShowIconBarNames_Click");

// The least room the middle of the window keeps for its frames, whatever bars are docked
// around it, in twips (320 x 240 pixels on a 96-dpi screen).
constexpr int kLeastMiddleWidth = 4800;
constexpr int kLeastMiddleHeight = 3600;

QRect toPixels(const QRect& twips)
{
    // Each axis converts on its own scale: x and width horizontally, y and height vertically.
    return QRect(services::pixelsX(twips.x()), services::pixelsY(twips.y()), services::pixelsX(twips.width()),
        services::pixelsY(twips.height()));
}

}  // namespace

frmMainDock::frmMainDock(frmMain& form, QWidget* area, QWidget* setFrame) : QObject(area), m_form(form), m_area(area)
{
    cmdShowIconBarNames = new QPushButton(setFrame);
    cmdShowIconBarNames->setObjectName(QStringLiteral("cmdShowIconBarNames"));
    cmdShowIconBarNames->setToolTip(QStringLiteral("Toggle IconBar Names"));
    cmdShowIconBarNames->setFocusPolicy(Qt::ClickFocus);
    // Starts in the hidden state, showing the icon that offers to display the names.
    cmdShowIconBarNames->setProperty(kTag, QStringLiteral("NoNames"));
    cmdShowIconBarNames->setIcon(
        programPicture(QStringLiteral("IconBar_WithNames.bmp"), QSize(32, 32), kNamesLocation));
    cmdShowIconBarNames->setIconSize(QSize(32, 32));
    // 615 by 630 twips, which is 41 by 42 pixels at 15 twips per pixel.
    services::placeTwips(cmdShowIconBarNames, 0, 0, 615, 630);
    connect(cmdShowIconBarNames, &QPushButton::clicked, this, &frmMainDock::cmdShowIconBarNames_Click);
    // The name labels sit on the bar area and stay hidden until the toggle shows them.
    for (std::size_t i = 0; i < picIconBarNames.size(); ++i) {
        auto* box = new QLabel(area);
        box->setObjectName(QStringLiteral("picIconBarNames(%1)").arg(i));
        box->hide();
        picIconBarNames[i] = box;
    }
}

frmMainDock::~frmMainDock() = default;

QSize frmMainDock::buttonSize()
{
    const double tx = plat::twipsPerPixelX();
    const double ty = plat::twipsPerPixelY();
    IconBar* bar0 = m_form.cc2IconBar[0];
    const QString section = QStringLiteral("SETS");
    // buttonSide takes the stored text (default "24"), bar 0's current width and the
    // twips-per-pixel factor. Its result gives the width in twips, whether the setting must be
    // rewritten, and the text to write back.
    const docking::ButtonSide w = docking::buttonSide(
        modIniUtil::sGetStringFromIni(QStringLiteral("ButtonWidth"), QStringLiteral("24"), section),
        bar0->ButtonWidth(), tx);
    const docking::ButtonSide h = docking::buttonSide(
        modIniUtil::sGetStringFromIni(QStringLiteral("ButtonHeight"), QStringLiteral("24"), section),
        bar0->ButtonHeight(), ty);
    // Every bar is as thick as bar 0's buttons, so all of them take its size.
    for (IconBar* bar : std::as_const(m_form.cc2IconBar)) {
        if (bar->ButtonWidth() != w.twips)
            bar->model().setButtonWidth(w.twips);
        if (bar->ButtonHeight() != h.twips)
            bar->model().setButtonHeight(h.twips);
    }
    // Both keys are written when either one needs rewriting; the CIniWrite object lives across
    // both writes.
    if (w.rewrite || h.rewrite) {
        modIniUtil::CIniWrite operation;
        modIniUtil::WriteToIni(QStringLiteral("ButtonWidth"), w.settingText, section);
        modIniUtil::WriteToIni(QStringLiteral("ButtonHeight"), h.settingText, section);
    }
    return QSize(w.twips, h.twips);
}

void frmMainDock::AlignBars(bool bVisible)
{
    // While minimised nothing moves, and m_barPlaces keeps the previous docking.
    if (m_form.isMinimized())
        return;
    const QSize button = buttonSize();
    docking::Input in;
    // The bar area lies between the menu bar and the status bar, which take no part of it.
    in.width = services::wholeTwipsX(m_area->width());
    in.height = services::wholeTwipsY(m_area->height());
    in.buttonWidth = button.width();
    in.buttonHeight = button.height();
    std::copy(giBarAlign.begin(), giBarAlign.end(), in.codes.begin());
    // The docking works in whole twips, from the area's size, bar 0's button size and each bar's
    // code copied from giBarAlign.
    const docking::Result r = docking::dock(in);

    // A bar the docking did not place keeps its old geometry and m_barPlaces entry, but is hidden
    // whatever bVisible says.
    for (const int b : docking::kOrder) {
        IconBar* bar = m_form.cc2IconBar[b];
        const docking::BarPlace& place = r.bars[std::size_t(b)];
        bar->setAlignment(place.orientation);
        if (place.placed()) {
            m_barPlaces[std::size_t(b)] = place.rect;
            bar->setGeometry(toPixels(place.rect));
        }
        bar->setVisible(place.placed() && bVisible);
    }
    // Bar 7 ends on top of the others.
    for (IconBar* bar : std::as_const(m_form.cc2IconBar)) {
        bar->AlignButtons();
        bar->raise();
    }
    const docking::Counts& n = r.counts;
    // Bars on the left and right use up width, and bars on the top and bottom use up height.
    keepRoomFor(n.left + n.right, n.top + n.bottom);
    // The frame layout re-places the bar names among its steps.
    m_form.CenterFrames(n.left, n.top, n.right, n.bottom);
}

void frmMainDock::keepRoomFor(int barsAcross, int barsAlong)
{
    // Each docked bar costs one button plus kBarBorder twips across its thickness. For example,
    // with Tx = 400 and two bars across, the least width is 4800 + 800 = 5600 twips, about 373
    // pixels at 15 twips per pixel.
    const int Tx = m_form.cc2IconBar[0]->ButtonWidth() + docking::kBarBorder;
    const int Ty = m_form.cc2IconBar[0]->ButtonHeight() + docking::kBarBorder;
    // The window's layout turns this into the window's own minimum size, menu and status
    // bar included, so the bars never cover the middle and no bar is squeezed to nothing.
    const QSize least(
        services::pixelsX(kLeastMiddleWidth + barsAcross * Tx), services::pixelsY(kLeastMiddleHeight + barsAlong * Ty));
    // Set only when the size changed, which avoids a redundant setMinimumSize call on every
    // docking pass.
    if (m_area->minimumSize() != least)
        m_area->setMinimumSize(least);
}

void frmMainDock::ShowIconBars(bool bVisible)
{
    // Hiding hides every bar; showing skips bars whose Alignment is 0, so undocked bars stay
    // hidden.
    for (IconBar* bar : std::as_const(m_form.cc2IconBar)) {
        if (!bVisible)
            bar->hide();
        else if (bar->Alignment() != 0)
            bar->show();
    }
}

void frmMainDock::cmdShowIconBarNames_Click()
{
    // Already showing: hide every name, restore the "show" icon and mark the state "NoNames".
    if (cmdShowIconBarNames->property(kTag).toString() == kWithNames) {
        for (QLabel* box : picIconBarNames)
            box->hide();
        cmdShowIconBarNames->setIcon(
            programPicture(QStringLiteral("IconBar_WithNames.bmp"), QSize(32, 32), kNamesLocation));
        cmdShowIconBarNames->setProperty(kTag, QStringLiteral("NoNames"));
        cmdShowIconBarNames->update();
        return;
    }
    cmdShowIconBarNames->setIcon(programPicture(QStringLiteral("IconBar_NoNames.bmp"), QSize(32, 32), kNamesLocation));
    cmdShowIconBarNames->setProperty(kTag, kWithNames);
    cmdShowIconBarNames->update();
    for (int i = 0; i < docking::kBars; ++i) {
        // Name box k and its picture come from nSwapBar67(i), while its code and place come from
        // bar i itself.
        const int k = modCC2Reg::nSwapBar67(qint16(i));
        QLabel* box = picIconBarNames[std::size_t(k)];
        const int code = giBarAlign[std::size_t(i)];
        // Only codes 1 through 4 get a name picture; any other code hides the box.
        if (code < 1 || code > 4) {
            box->hide();
            continue;
        }
        const bool column = docking::isColumn(code);
        const QString file = (column ? QStringLiteral("NameVert_") : QStringLiteral("NameHoriz_"))
            + gsBarName[std::size_t(k)] + QStringLiteral(".bmp");
        // A column gets an 18 by 80 vertical picture, and a row gets an 80 by 18 horizontal one.
        box->setPixmap(programPicture(file, column ? QSize(18, 80) : QSize(80, 18), kNamesLocation));
        // The box takes the loaded picture's real size, which the placement below uses.
        box->resize(box->pixmap().size());
        box->raise();
        box->show();
        const QSize boxTwips(
            services::wholeTwipsX(box->width()), services::wholeTwipsY(box->height()));
        // The spot is worked out in twips from the bar's last docked rectangle, its code and the
        // box size, then turned into pixels.
        const QPoint at = docking::namePicturePlace(m_barPlaces[std::size_t(i)], code, boxTwips);
        box->move(services::pixelsX(at.x()), services::pixelsY(at.y()));
    }
}

void frmMainDock::placeBarNames()
{
    if (cmdShowIconBarNames->property(kTag).toString() != kWithNames)
        return;
    // Clearing the Tag sends the click down the show branch, which places the names again and sets
    // the Tag back to "WithNames".
    cmdShowIconBarNames->setProperty(kTag, QString());
    cmdShowIconBarNames_Click();
}

void frmMainDock::mnuAlignment_Click()
{
    // The names are hidden through the toggle itself, so its icon and Tag stay in step with the
    // hidden boxes.
    if (cmdShowIconBarNames->property(kTag).toString() == kWithNames)
        cmdShowIconBarNames_Click();
    {
        // The inner scope destroys the dialog before the pending events are processed.
        frmAlign dialog(&m_form);
        modPrompt::showModal(dialog);
    }
    // A set or pool button clicked while the dialog closed is not taken.
    SetSelection& sets = m_form.sets().selection();
    frmMainPools& pools = m_form.pools();
    sets.mbIconBarSet_Reload = false;
    pools.mbIconBarPool_Reload = false;
    // The reload flags are cleared before this call and set again only after it, so only the
    // events drained here are ignored.
    QCoreApplication::processEvents();
    sets.mbIconBarSet_Reload = true;
    pools.mbIconBarPool_Reload = true;
}
