/*
 * Builds the brief strip that sits under the pool view, and opens the Button Properties window
 * from what the Button Info panel shows. fraKeyAndIndex lays out its labels and three locked boxes
 * in twips. attachPanel swaps in the panel's own key, index and tag boxes, so whatever the panel
 * fills appears in the strip. frmMainIconProps docks the strip over the bottom of the pool view,
 * shrinking the view by the strip's height plus 2, and grows the view back when the strip is
 * hidden; poolViewPlaced redoes the docking after the frame lays the view out again.
 */
#include "buttonedit/frmMainIconProps.h"

#include "buttonedit/core/globals.h"
#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "buttonedit/modFrmMainPopup.h"
#include "buttonedit/iconproperties.h"
#include "buttonedit/lockedbox.h"
#include "services/core/mousepointer.h"
#include "services/twipsgeometry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// Each box and label one line high.
constexpr double kLineTwips = 285;

// Places a caption 30 twips from the left and 520 wide at the given top; the key and tag captions
// use tops 75 and 390, the strip's two rows.
QLabel* label(QWidget* parent, const char* name, const char* caption, double top)
{
    auto* lab = new QLabel(QString::fromLatin1(caption), parent);
    lab->setObjectName(QString::fromLatin1(name));
    services::placeTwips(lab, 30, top, 520, kLineTwips);
    return lab;
}

}  // namespace

fraKeyAndIndex::fraKeyAndIndex(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraKeyAndIndex"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    services::placeTwips(this, 0, 0, 3675, 735);
    labKey = label(this, "labKey", "[Key]:", 75);
    labLine = label(this, "labLine", "[Tag]:", 390);
    labIdx = new QLabel(QStringLiteral("[Idx]:"), this);
    labIdx->setObjectName(QStringLiteral("labIdx"));
    services::placeTwips(labIdx, 2550, 75, 370, kLineTwips);
    txtKey = buttonedit::lockedLineEdit(this, "txtKey");
    txtIdx = buttonedit::lockedLineEdit(this, "txtIdx");
    txtTag = buttonedit::lockedLineEdit(this, "txtTag");
    placeBoxes();
    hide();
}

void fraKeyAndIndex::placeBoxes()
{
    services::placeTwips(txtKey, 555, 75, 1965, kLineTwips);
    services::placeTwips(txtIdx, 2925, 75, 660, kLineTwips);
    // The tag box runs from 555 twips to 60 short of the frame's right edge, never below zero: at
    // the starting width of 3675 twips it is 3060 wide.
    services::placeTwips(txtTag, 555, 390, std::max(0.0, services::twipsX(width()) - 555 - 60), kLineTwips);
}

void fraKeyAndIndex::useBoxes(QLineEdit* key, QLineEdit* idx, QLineEdit* tag)
{
    // The strip's own boxes are listed before the fields are reassigned, so they can be deleted
    // once the panel's boxes have taken their place.
    const QList<QLineEdit*> own{txtKey, txtIdx, txtTag};
    txtKey = key;
    txtIdx = idx;
    txtTag = tag;
    for (QLineEdit* box : {key, idx, tag}) {
        box->setParent(this);
        buttonedit::lockBox(box);
        box->show();
    }
    qDeleteAll(own);
    placeBoxes();
}

frmMainIconProps::frmMainIconProps(QWidget& fraPool, QWidget& poolView, QObject* parent)
    : QObject(parent), m_poolView(&poolView)
{
    strip = new fraKeyAndIndex(&fraPool);
}

bool frmMainIconProps::showUnderView(bool letEventsRun)
{
    QWidget& view = *m_poolView;
    const QRect v = view.geometry();
    // The view keeps its height less the strip's and a 2-pixel gap: a 300-pixel view under a
    // 49-pixel strip keeps 249. Below zero nothing is moved and the caller decides.
    const int h = v.height() - strip->height() - 2;
    if (h < 0)
        return false;
    // The strip covers the bottom of the view's rectangle, inset 2 pixels at each side and at the
    // bottom; the tag box then reaches to 4 pixels short of the strip's right edge.
    strip->setGeometry(v.left() + 2, v.top() + v.height() - strip->height() - 2, v.width() - 4, strip->height());
    strip->txtTag->resize(std::max(0, strip->width() - strip->txtTag->x() - 4), strip->txtTag->height());
    strip->show();
    // Events run between showing the strip and shrinking the view only when asked; poolViewPlaced,
    // called inside a resize, passes false.
    if (letEventsRun)
        QCoreApplication::processEvents();
    view.resize(v.width(), h);
    strip->raise();
    return true;
}

void frmMainIconProps::ToggleIconPropertiesBrief()
{
    if (!m_poolView || (wideCommandBuilderShown && wideCommandBuilderShown()))
        return;
    services::setHourglass(true);
    if (!strip->isHidden()) {
        strip->hide();
        QCoreApplication::processEvents();
        // Hiding gives back the height showUnderView took, the strip's height plus 2. The view is
        // checked again because the events just run may have destroyed it.
        if (m_poolView)
            m_poolView->resize(m_poolView->width(), m_poolView->height() + strip->height() + 2);
    } else {
        showUnderView(true);
    }
    services::restoreDefaultPointer();
}

void frmMainIconProps::poolViewPlaced()
{
    if (!m_poolView || strip->isHidden())
        return;
    // Inside the frame's resize no other event may run. A frame now too low for both gives
    // the view the room; F3 brings the strip back.
    if (!showUnderView(false))
        strip->hide();
}

void frmMainIconProps::attachPanel(fraButtonInfo& frame, frmMainButtonInfo& controller)
{
    strip->useBoxes(frame.txtKey, frame.txtIdx, frame.txtTag);
    controller.showPopupCommand = [](QLineEdit* box) {
        if (box)
            modFrmMain::ShowPopupCommand(*box);
    };
    // The frame is held through a QPointer, so once it is destroyed the function returns empty
    // fields. Split mode comes from gbSplitCommandLines, not from the panel's boxes.
    panelFields = [p = QPointer<fraButtonInfo>(&frame)] {
        IconPanelFields f;
        if (!p)
            return f;
        const fraButtonInfo& panel = *p;
        f.position = panel.txtPosition->text();
        f.icon = panel.txtIcon->text();
        f.tooltip = panel.txtTooltip->text();
        f.command = panel.txtCommand->text();
        f.rightClick = panel.txtCommand2->text();
        f.split = gbSplitCommandLines;
        f.key = panel.txtKey->text();
        f.idx = panel.txtIdx->text();
        f.tag = panel.txtTag->text();
        return f;
    };
}

void frmMainIconProps::ShowIconProperties()
{
    IconPanelFields f;
    if (panelFields) {
        f = panelFields();
    } else {
        f.key = strip->txtKey->text();
        f.idx = strip->txtIdx->text();
        f.tag = strip->txtTag->text();
    }
    iconprops::ShowIconProperties(f, m_poolView ? m_poolView->window() : nullptr);
}
