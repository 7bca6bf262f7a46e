#include "mainwindow/frmMainStrips.h"

#include "buttonedit/core/globals.h"
#include "buttonedit/fraButtonInfo.h"
#include "services/core/globals.h"
#include "services/twipsgeometry.h"
#include "setspools/AppRegistry.h"
#include "setspools/AppStrip.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Design places in twips, relative to their frames.
constexpr int kSetFrameHeight = 795;
constexpr int kLabelLeft = 615;
constexpr int kLabelWidth = 1785;
constexpr int kSetRowTop = 255;
constexpr int kSetButton = 420;
constexpr int kPoolRowTop = 150;
constexpr int kPoolButtonWidth = 480;
constexpr int kPoolButtonHeight = 570;
constexpr int kPoolHeaderHeight = 735;
constexpr int kSearchLeft = 780;
constexpr int kSearchDesignWidth = 2400;
constexpr int kFindLeft = 90;

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text, const QString& tip = QString())
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::ClickFocus);
    return b;
}

void place(QWidget* w, int left, int top, int width, int height)
{
    services::placeTwips(w, left, top, std::max(0, width), std::max(0, height));
}

}  // namespace

frmMainStrips::frmMainStrips(QWidget* area) : QObject(area), mnFraSearchWidth(kSearchDesignWidth)
{
    fraSelectIconBarSet = new QGroupBox(QStringLiteral("IconBar Set"), area);
    fraSelectIconBarSet->setObjectName(QStringLiteral("fraSelectIconBarSet"));
    labChooseCC2App = new QLabel(QStringLiteral("Choose CC2 application to populate IconBars"), fraSelectIconBarSet);
    labChooseCC2App->setObjectName(QStringLiteral("labChooseCC2App"));
    labChooseCC2App->setWordWrap(true);
    labChooseCC2App->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label keeps its design width; a small font lets its three lines fit the frame.
    QFont small = labChooseCC2App->font();
    small.setPointSizeF(7);
    labChooseCC2App->setFont(small);
    place(labChooseCC2App, kLabelLeft, kSetRowTop + 15, kLabelWidth, kSetFrameHeight - kSetRowTop - 45);
    setStrip = new AppStrip(AppStrip::Kind::Set, fraSelectIconBarSet, QStringLiteral("frmMain"));
    setStrip->setTopTwips(kSetRowTop);
    setStrip->loadButton(51)->setToolTip(QStringLiteral("Clear All IconBars"));
    setStrip->loadButton(52)->setToolTip(QStringLiteral("Custom Set"));
    setStrip->button(52)->setText(QStringLiteral("C"));
    setStrip->button(51)->setText(QStringLiteral("X"));
    cmdSaveIconBarSet
        = pushButton(fraSelectIconBarSet, "cmdSaveIconBarSet", QStringLiteral("S"), QStringLiteral("Save Set"));
    cmdHelpIconBarSet
        = pushButton(fraSelectIconBarSet, "cmdHelpIconBarSet", QStringLiteral("?"), QStringLiteral("Set Help"));
    for (QWidget* w : {static_cast<QWidget*>(setStrip->button(52)), static_cast<QWidget*>(cmdSaveIconBarSet),
             static_cast<QWidget*>(cmdHelpIconBarSet), static_cast<QWidget*>(setStrip->button(51))})
        place(w, 0, kSetRowTop, kSetButton, kSetButton);

    fraPool = new QGroupBox(QStringLiteral("Icon Pool"), area);
    fraPool->setObjectName(QStringLiteral("fraPool"));
    cmdShowLabels = pushButton(fraPool, "cmdShowLabels", QStringLiteral("L"), QStringLiteral("Show Labels"));
    place(cmdShowLabels, 30, 270, 345, 405);
    cmdPoolSortOrder = pushButton(fraPool, "cmdPoolSortOrder", QStringLiteral("O"), QStringLiteral("Sort Order"));
    place(cmdPoolSortOrder, 390, 270, 345, 405);
    fraSearch = new QGroupBox(QStringLiteral("Find"), fraPool);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    txtFindPic = new QLineEdit(fraSearch);
    txtFindPic->setObjectName(QStringLiteral("txtFindPic"));
    cmdAddPoolIcons = pushButton(fraPool, "cmdAddPoolIcons", QStringLiteral("Add"), QStringLiteral("Add Icons"));
    cmdSavePool = pushButton(fraPool, "cmdSavePool", QStringLiteral("Save"), QStringLiteral("Save Pool"));
    m_header.fraSearchLeft = kSearchLeft;
    m_header.fraSearchWidth = mnFraSearchWidth;
    m_header.txtFindPicLeft = kFindLeft;
    m_header.cmdAddPoolIconsWidth = kPoolButtonWidth;
    m_header.cmdSavePoolWidth = kPoolButtonWidth;
    m_header.cmdAddPoolIconsLeft = kSearchLeft + mnFraSearchWidth + TPPx1;
    m_header.cmdSavePoolLeft = m_header.cmdAddPoolIconsLeft + kPoolButtonWidth + TPPx1;
    poolStrip = new AppStrip(AppStrip::Kind::Pool, fraPool, QStringLiteral("frmMain"));
    poolStrip->setTopTwips(kPoolRowTop);
    const std::pair<int, const char*> fixedPools[] = {{53, "DLL"}, {51, "ALL"}, {52, "CUST"}};
    for (const auto& [slot, caption] : fixedPools) {
        StripButton* b = poolStrip->loadButton(slot);
        b->setText(QString::fromLatin1(caption));
        place(b, 0, kPoolRowTop, kPoolButtonWidth, kPoolButtonHeight);
    }
}

frmMainStrips::~frmMainStrips() = default;

void frmMainStrips::SetupValidApps()
{
    const QList<appregistry::AppSlot> apps = appregistry::rebuildSlots();
    poolStrip->showApplications(apps);
    setStrip->showApplications(apps);
    SetupAppPools();
    SetupAppSets();
}

void frmMainStrips::SetupAppSets() { setStrip->SetupAppSets(kLabelLeft + kLabelWidth, m_customLeft); }

void frmMainStrips::SetupAppPools()
{
    m_header = poolStrip->SetupAppPools(m_dllLeft, mnFraSearchWidth, m_header);
    const stripgeometry::PoolHeader& h = m_header;
    // No events are let through between the steps: the layout runs inside the window's
    // resize, and a pending resize would start it again half way.
    place(fraSearch, h.fraSearchLeft, kPoolRowTop, h.fraSearchWidth, kPoolButtonHeight);
    place(txtFindPic, h.txtFindPicLeft, 210, h.txtFindPicWidth, 285);
    place(cmdAddPoolIcons, h.cmdAddPoolIconsLeft, kPoolRowTop, h.cmdAddPoolIconsWidth, kPoolButtonHeight);
    place(cmdSavePool, h.cmdSavePoolLeft, kPoolRowTop, h.cmdSavePoolWidth, kPoolButtonHeight);
}

void frmMainStrips::NextSetClick(int Index) { setStrip->NextClick(Index); }

void frmMainStrips::NextPoolClick(int Index) { poolStrip->NextClick(Index); }

void frmMainStrips::placeFrames(const QRect& middle)
{
    const int left = middle.left() + TPPx2;
    const int top = middle.top() + TPPx2;
    const int width = std::max(0, middle.width() - 4 * TPPx1);
    placeSetFrame(left, top, width);
    int poolTop = top + kSetFrameHeight + TPPx4;
    if (buttonInfo) {
        const int infoTop = top + kSetFrameHeight + TPPx3;
        const int infoHeight = fraButtonInfo::heightTwips(gbSplitCommandLines);
        place(buttonInfo, left, infoTop, width, infoHeight);
        poolTop = infoTop + infoHeight + TPPx4;
    }
    placePoolFrame(left, poolTop, width, std::max(kPoolHeaderHeight, middle.bottom() - poolTop - TPPx2));
}

void frmMainStrips::placeSetFrame(int left, int top, int width)
{
    // The right-hand group from the right, then the strip, then the slack the strip leaves
    // taken out of the frame.
    QWidget* const group[] = {setStrip->button(52), cmdSaveIconBarSet, cmdHelpIconBarSet, setStrip->button(51)};
    int groupLeft[4];
    groupLeft[3] = width - kSetButton - TPPx2;
    for (int i = 2; i >= 0; --i)
        groupLeft[i] = groupLeft[i + 1] - kSetButton - TPPx4;
    m_customLeft = groupLeft[0];
    setStrip->setShift(0);
    SetupAppSets();
    int frameWidth = width;
    const int slack = m_customLeft - (setStrip->windowLeftTwips() + setStrip->windowWidthTwips())
        - stripgeometry::kBoxWidth - TPPx5;
    if (setStrip->count() > 0 && slack > 0) {
        frameWidth -= slack;
        for (int& l : groupLeft)
            l -= slack;
        m_customLeft = groupLeft[0];
    }
    place(fraSelectIconBarSet, left, top, frameWidth, kSetFrameHeight);
    const int labelRight = kLabelLeft + kLabelWidth;
    for (int i = 0; i < 4; ++i) {
        place(group[i], groupLeft[i], kSetRowTop, kSetButton, kSetButton);
        group[i]->setVisible(labelRight < groupLeft[i]);
    }
    labChooseCC2App->setVisible(labelRight <= frameWidth);
}

void frmMainStrips::placePoolFrame(int left, int top, int width, int height)
{
    place(fraPool, left, top, width, height);
    // DLL, ALL and CUST from the right edge.
    const int custLeft = width - kPoolButtonWidth - TPPx2;
    const int allLeft = custLeft - kPoolButtonWidth - TPPx1;
    m_dllLeft = allLeft - kPoolButtonWidth - TPPx1;
    const std::pair<int, int> fixed[] = {{53, m_dllLeft}, {51, allLeft}, {52, custLeft}};
    for (const auto& [slot, l] : fixed) {
        StripButton* b = poolStrip->button(slot);
        place(b, l, kPoolRowTop, kPoolButtonWidth, kPoolButtonHeight);
        b->setVisible(l > 0);
    }
    poolStrip->setShift(0);
    SetupAppPools();
    const std::pair<QWidget*, int> header[] = {{cmdPoolSortOrder, 390 + 345}, {cmdShowLabels, 30 + 345},
        {fraSearch, m_header.fraSearchLeft + m_header.fraSearchWidth},
        {cmdAddPoolIcons, m_header.cmdAddPoolIconsLeft + m_header.cmdAddPoolIconsWidth},
        {cmdSavePool, m_header.cmdSavePoolLeft + m_header.cmdSavePoolWidth}};
    for (const auto& [w, right] : header)
        w->setVisible(right < m_dllLeft);
}
