#include "mainwindow/frmMainFrames.h"

#include "mainwindow/frmMainStrips.h"

#include "buttonedit/core/globals.h"
#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "buttonedit/fraButtonInfo.h"
#include "iconviews/picturefile.h"
#include "platform/screen.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/twipsgeometry.h"
#include "setspools/AppStrip.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

using framelayout::Place;

// The window's frame borders lie outside its client area in Qt, while the layout counts
// the form's outer width: three pixels each side leave the frames two pixels from the bars
// on the right as on the left.
constexpr int kBorderPixels = 3;

void place(QWidget* w, const Place& p)
{
    if (!w)
        return;
    services::placeTwips(w, p.left, p.top, p.width, p.height);
    w->setVisible(p.visible);
}

// The trash picture, or a plain placeholder when it is missing; the missing file is
// logged once for the program's run, not at every window.
QPixmap trashPicture()
{
    static bool logged = false;
    const QString path = iconviews::appPicsFolder() + QStringLiteral("\\Trash.gif");
    const plat::Result<QImage> pic = iconviews::readPictureFile(path);
    if (pic)
        return QPixmap::fromImage(pic.value());
    if (!logged) {
        logged = true;
        msgHandler().LogMessageBrief(QStringLiteral("frmMain: picture not found: ") + path);
    }
    QPixmap blank(32, 32);
    blank.fill(Qt::lightGray);
    QPainter p(&blank);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, 31, 31);
    return blank;
}

QLabel* trash(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(trashPicture());
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(QStringLiteral("Trash"));
    return label;
}

}  // namespace

frmMainFrames::frmMainFrames(QWidget* area, frmMainStrips& strips, QWidget* poolView, QWidget* form)
    : QObject(area), m_area(area), m_strips(strips), m_poolView(poolView), m_form(form)
{
    lineTop = new QFrame(area);
    lineTop->setObjectName(QStringLiteral("lineTop"));
    lineTop->setFrameShape(QFrame::HLine);
    lineTop->setFrameShadow(QFrame::Sunken);
    lineTop->lower();

    linPool = new QFrame(strips.fraPool);
    linPool->setObjectName(QStringLiteral("linPool"));
    linPool->setFrameShape(QFrame::HLine);
    linPool->setFrameShadow(QFrame::Plain);

    cmdExit = new QPushButton(QStringLiteral("Exit"), area);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    cmdExit->setFocusPolicy(Qt::ClickFocus);
    // As the File menu's Exit: the window's close runs the question and the clean-up.
    connect(cmdExit, &QPushButton::clicked, form, &QWidget::close);

    picTrash1 = trash(strips.fraSelectIconBarSet, "picTrash(1)");
    picTrash0 = trash(strips.fraSelectIconBarSet, "picTrash(0)");
}

frmMainFrames::~frmMainFrames() = default;

void frmMainFrames::setNamesToggle(QWidget* cmdShowIconBarNames, std::function<void()> replace)
{
    m_names = cmdShowIconBarNames;
    m_replaceNames = std::move(replace);
}

void frmMainFrames::attachBuilder(frmMainCommands& commands)
{
    Builder b;
    b.fraCommands = commands.panel();
    b.wide = [&commands] { return commands.wide(); };
    b.wideViewCmdBldr = [&commands] { commands.WideViewCmdBldr(false, true); };
    b.applyNarrow = [&commands](const narrowbuilder::Layout& out) { commands.applyNarrow(out); };
    b.narrowInput = [&commands] { return commands.narrowInput(); };
    setBuilder(b);
}

framelayout::Input frmMainFrames::input(
    int iLeftBars, int iTopBars, int iRightBars, int iBottomBars, int barThickness, bool loading) const
{
    framelayout::Input in;
    in.leftBars = iLeftBars;
    in.topBars = iTopBars;
    in.rightBars = iRightBars;
    in.bottomBars = iBottomBars;
    in.barThickness = barThickness;
    in.formWidth = int(std::lround(services::twipsX(m_area->width() + 2 * kBorderPixels)));
    in.scaleHeight = int(std::lround(services::twipsY(m_area->height())));
    in.minimised = m_form->isMinimized();
    // The status bar lies below the area, outside what the layout fills.
    in.statusBarHeight = 0;
    in.split = gbSplitCommandLines;
    in.loading = loading;
    in.namesShown = m_names && m_names->property("Tag").toString() == QLatin1String("WithNames");
    in.builderShown = m_builder.fraCommands && !m_builder.fraCommands->isHidden();
    in.builderWide = in.builderShown && m_builder.wide && m_builder.wide();
    in.wideRelayoutRunning = m_wideRelayoutRunning;
    in.px = {TPPx1, TPPx2, TPPx3, TPPx4, TPPx5};
    in.twipsPerPixelY = int(std::lround(plat::twipsPerPixelY()));

    const AppStrip& set = *m_strips.setStrip;
    in.setCount = set.count();
    in.setButtonWidth = set.buttonWidthTwips() > 0 ? set.buttonWidthTwips() : framelayout::design::kSetButton;
    in.setWindowLeft = set.windowLeftTwips();
    in.setWindowWidth = set.windowWidthTwips();
    const AppStrip& pool = *m_strips.poolStrip;
    in.poolCount = pool.count();
    in.poolButtonWidth = pool.buttonWidthTwips() > 0 ? pool.buttonWidthTwips() : framelayout::design::kFixedPoolWidth;
    in.poolWindowLeft = pool.windowLeftTwips();
    in.fraSearchDesignWidth = m_strips.mnFraSearchWidth;
    in.poolHeader = m_strips.poolHeader();

    const auto present = [](const QWidget* w) {
        if (!w)
            return Place{};
        const QRect g = w->geometry();
        return Place{int(std::lround(services::twipsX(g.x()))), int(std::lround(services::twipsY(g.y()))),
            int(std::lround(services::twipsX(g.width()))), int(std::lround(services::twipsY(g.height()))),
            !w->isHidden()};
    };
    in.poolView = present(m_poolView);
    in.fraCommands = present(m_builder.fraCommands);
    in.linPool = m_last.linPool;
    return in;
}

void frmMainFrames::CenterFrames(
    int iLeftBars, int iTopBars, int iRightBars, int iBottomBars, int barThickness, bool loading)
{
    // The pool view takes no input while it moves. A pass that runs while a scan keeps the
    // window disabled (a resize, a zoom) leaves it disabled: the scan enables it at its end,
    // and closing the window half way through the scan stays refused.
    const bool poolViewEnabled = m_poolView && !m_poolView->testAttribute(Qt::WA_ForceDisabled);
    if (m_poolView)
        m_poolView->setEnabled(false);
    m_last = framelayout::centerFrames(input(iLeftBars, iTopBars, iRightBars, iBottomBars, barThickness, loading));
    if (!m_last.skipped)
        apply(m_last);
    m_strips.fraSearch->raise();
    if (m_poolView)
        m_poolView->setEnabled(poolViewEnabled);
}

void frmMainFrames::apply(const framelayout::Layout& out)
{
    place(lineTop, {out.lineTop.left, out.lineTop.top, out.lineTop.width, TPPx2});
    m_strips.setStrip->setShift(0);
    m_strips.poolStrip->setShift(0);
    if (out.replaceNames && m_replaceNames)
        m_replaceNames();

    place(m_strips.fraSelectIconBarSet, out.fraSelectIconBarSet);
    place(cmdExit, out.cmdExit);
    place(m_strips.labChooseCC2App, out.labChooseCC2App);
    place(picTrash1, out.picTrash1);
    // The strip is laid out for the group's first place; the group then moves by the
    // strip's slack, and the strip's next layout starts from where it went.
    m_strips.layOutSetStrip(out.setStripCustomLeft);
    m_strips.keepCustomLeft(out.optIconBarSet52.left);
    place(m_strips.setStrip->button(52), out.optIconBarSet52);
    place(m_strips.cmdSaveIconBarSet, out.cmdSaveIconBarSet);
    place(m_strips.cmdHelpIconBarSet, out.cmdHelpIconBarSet);
    place(m_strips.setStrip->button(51), out.optIconBarSet51);
    place(picTrash0, out.picTrash0);
    picTrash0->raise();
    place(m_names, out.cmdShowIconBarNames);

    applyButtonInfo(out);

    place(m_strips.fraPool, out.fraPool);
    place(m_helpIconPool, out.cmdHelpIconPool);
    if (m_holder)
        m_holder->raise();
    place(m_holder, out.ImageViewHolder);
    place(m_strips.poolStrip->button(53), out.optIconPool53);
    place(m_strips.poolStrip->button(51), out.optIconPool51);
    place(m_strips.poolStrip->button(52), out.optIconPool52);
    m_strips.layOutPoolStrip(out.optIconPool53.left);
    for (const auto& [w, p] : {std::pair<QWidget*, const Place&>{m_strips.cmdPoolSortOrder, out.cmdPoolSortOrder},
             {m_strips.cmdShowLabels, out.cmdShowLabels}, {m_strips.fraSearch, out.fraSearch},
             {m_strips.cmdAddPoolIcons, out.cmdAddPoolIcons}, {m_strips.cmdSavePool, out.cmdSavePool}})
        w->setVisible(p.visible);
    place(m_poolView, out.PoolImageView);
    if (poolViewPlaced)
        poolViewPlaced();
    layOutBuilder(out);
    // A line of one pixel, on the row under the header, clear of the view below it.
    place(linPool, {out.linPool.left, out.linPool.top, out.linPool.width, TPPx1, out.linPool.visible});
    linPool->raise();
}

void frmMainFrames::applyButtonInfo(const framelayout::Layout& out)
{
    fraButtonInfo* b = m_strips.buttonInfo;
    if (!b)
        return;
    // The frame re-places its split row on a resize; the layout's places follow it.
    place(b, out.fraButtonInfo);
    place(b->cmdSplitCommandLines, out.cmdSplitCommandLines);
    place(b->imgInfo, out.imgInfo);
    place(b->txtCommand, out.txtCommand);
    place(b->txtCommand2, out.txtCommand2);
    place(b->chkCommands, out.chkCommands);
    place(b->txtTooltip, out.txtTooltip);
    place(b->txtIcon, out.txtIcon);
    place(b->txtPosition, out.txtPosition);
    place(b->labTooltip, out.labTooltip);
    place(b->labIcon, out.labIcon);
}

void frmMainFrames::layOutBuilder(const framelayout::Layout& out)
{
    if (out.reapplyWideBuilder && m_builder.wideViewCmdBldr) {
        m_wideRelayoutRunning = true;
        m_builder.wideViewCmdBldr();
        m_wideRelayoutRunning = false;
        return;
    }
    m_wideRelayoutRunning = out.wideRelayoutRunning;
    if (!out.fraCommands.visible || out.reapplyWideBuilder)
        return;
    QWidget* frame = m_builder.fraCommands;
    if (!frame)
        return;
    place(frame, out.fraCommands);
    frame->raise();
    if (!out.layOutNarrowBuilder || !m_builder.applyNarrow)
        return;
    narrowbuilder::Input in = m_builder.narrowInput ? m_builder.narrowInput() : narrowbuilder::Input{};
    in.width = out.fraCommands.width;
    in.height = out.fraCommands.height;
    in.px = {TPPx1, TPPx2, TPPx3, TPPx4, TPPx5};
    m_builder.applyNarrow(narrowbuilder::layOut(in));
}
