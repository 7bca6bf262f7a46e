#include "mainwindow/frmMainStrips.h"

#include "services/core/globals.h"
#include "services/modHelp.h"
#include "services/twipsgeometry.h"
#include "setspools/AppRegistry.h"
#include "setspools/AppStrip.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <cmath>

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

// Where a group box draws its title, relative to the box.
QRect titleRect(const QGroupBox* box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    // Wide enough that the title is not clipped, whatever size the box has yet.
    opt.rect = QRect(0, 0, 10000, 1000);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
}

// The search frame's design place leaves room for the pool frame's caption in the host's
// small font; in ours "Icon Pool" runs into the "Find" title beside it, both at the top.
// The search frame then starts as far right as keeps a pixel between the two.
int searchLeftTwips(const QGroupBox* fraPool, const QGroupBox* fraSearch)
{
    const int clear = titleRect(fraPool).right() + 2 - titleRect(fraSearch).left();
    return std::max(kSearchLeft, int(std::ceil(services::twipsX(clear))));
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
    cmdSaveIconBarSet = pushButton(
        fraSelectIconBarSet, "cmdSaveIconBarSet", QStringLiteral("S"), QStringLiteral("Save IconBar Set"));
    cmdHelpIconBarSet = pushButton(
        fraSelectIconBarSet, "cmdHelpIconBarSet", QStringLiteral("?"), QStringLiteral("IconBar Set Help "));
    connect(cmdHelpIconBarSet, &QPushButton::clicked, this,
        [] { modHelp::RunHelp(QStringLiteral("Set"), QStringLiteral("IconBar Set")); });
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
    m_header.fraSearchLeft = searchLeftTwips(fraPool, fraSearch);
    m_header.fraSearchWidth = mnFraSearchWidth;
    m_header.txtFindPicLeft = kFindLeft;
    m_header.cmdAddPoolIconsWidth = kPoolButtonWidth;
    m_header.cmdSavePoolWidth = kPoolButtonWidth;
    m_header.cmdAddPoolIconsLeft = m_header.fraSearchLeft + mnFraSearchWidth + TPPx1;
    m_header.cmdSavePoolLeft = m_header.cmdAddPoolIconsLeft + kPoolButtonWidth + TPPx1;
    poolStrip = new AppStrip(AppStrip::Kind::Pool, fraPool, QStringLiteral("frmMain"));
    poolStrip->setTopTwips(kPoolRowTop);
    // Until a pool is read into it, a fixed button's tooltip says what it holds; then the
    // pool reader puts the file there.
    struct FixedPool {
        int slot;
        const char* caption;
        const char* tip;
    };
    const FixedPool fixedPools[]
        = {{53, "DLL", "Internal Icons"}, {51, "ALL", "All Icons"}, {52, "CUST", "Custom Pool"}};
    for (const auto& [slot, caption, tip] : fixedPools) {
        StripButton* b = poolStrip->loadButton(slot);
        b->setText(QString::fromLatin1(caption));
        b->setToolTip(QString::fromLatin1(tip));
        place(b, 0, kPoolRowTop, kPoolButtonWidth, kPoolButtonHeight);
    }
}

frmMainStrips::~frmMainStrips() = default;

QList<appregistry::AppSlot> frmMainStrips::SetupValidApps()
{
    const QList<appregistry::AppSlot> apps = appregistry::rebuildSlots();
    poolStrip->showApplications(apps);
    setStrip->showApplications(apps);
    SetupAppPools();
    SetupAppSets();
    return apps;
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

void frmMainStrips::layOutSetStrip(int customLeft)
{
    m_customLeft = customLeft;
    setStrip->setShift(0);
    SetupAppSets();
}

void frmMainStrips::layOutPoolStrip(int dllLeft)
{
    m_dllLeft = dllLeft;
    poolStrip->setShift(0);
    SetupAppPools();
}
