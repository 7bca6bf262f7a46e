/*
 * Connects the pool frame's header widgets and the Pools menu to the window's pool view. The
 * search box selects the next picture that matches its text. The labels toggle switches labels and
 * picture spacing and stores the choice in [POOLS] ShowLabels. The sort button reverses the view's
 * list, and Delete in the view removes the selected picture. Each toggle keeps its current state
 * as a string in its button's "Tag" property, which the click handler reads to pick the opposite
 * state.
 */
#include "setspools/pooltools.h"

#include "setspools/PoolWindow.h"

#include "grid/core/likepattern.h"
#include "grid/core/modUtilSpread.h"
#include "iconviews/ImageView.h"
#include "iconviews/picturefile.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/mousepointer.h"
#include "services/core/vbkeys.h"
#include "services/modPrompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>
#include <QVariant>

namespace {

// Name of the dynamic property that holds each toggle's state: "Showing" or "Hidden" on the labels
// button, "Ascend" or "Descend" on the sort button.
const char kTag[] = "Tag";

// The button pictures are files of the program picture folder, read by name; a missing
// one leaves the button with its text.
void setButtonPicture(QAbstractButton* button, const QString& fileName, const QString& fallback)
{
    const plat::Result<QImage> pic
        = iconviews::readPictureFile(iconviews::appPicsFolder(QString()) + QLatin1Char('\\') + fileName);
    // With a picture, the text is cleared so only the icon shows; without one, any icon from an
    // earlier state is removed so the fallback text stands alone.
    if (pic) {
        button->setIcon(QIcon(QPixmap::fromImage(pic.value())));
        button->setText(QString());
    } else {
        button->setIcon(QIcon());
        button->setText(fallback);
    }
    button->update();
}

// The hourglass for a handler's length; the default pointer on every way out.
struct Hourglass {
    Hourglass() { services::setHourglass(true); }
    ~Hourglass() { services::restoreDefaultPointer(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

// The tools object is a child of the search box and is deleted with it. The starting state is
// labels shown and A-Z order, set through the same functions the clicks use.
PoolTools::PoolTools(PoolWindow& window, QLineEdit* findBox, QAbstractButton* labelsButton, QAbstractButton* sortButton,
    QMenu* poolsMenu)
    : QObject(findBox), txtFindPic(findBox), cmdShowLabels(labelsButton), cmdPoolSortOrder(sortButton), m_window(window)
{
    // The search button is a child of the search box, so it is drawn inside it; eventFilter keeps
    // it in place.
    cmdFindPic = new QToolButton(txtFindPic);
    cmdFindPic->setObjectName(QStringLiteral("cmdFindPic"));
    cmdFindPic->setText(QStringLiteral(">"));
    cmdFindPic->setToolTip(QStringLiteral("Find/Find Next"));
    // Without its own cursor, the button would take the text cursor of the box it sits in.
    cmdFindPic->setCursor(Qt::ArrowCursor);
    txtFindPic->installEventFilter(this);

    mnuShowLabels = new QAction(QStringLiteral("Hide &Labels"), this);
    mnuShowLabels->setObjectName(QStringLiteral("mnuShowLabels"));
    mnuPoolSortOrder = new QAction(QStringLiteral("&Order Z to A"), this);
    mnuPoolSortOrder->setObjectName(QStringLiteral("mnuPoolSortOrder"));
    mnuUnSelectAll = new QAction(QStringLiteral("&Un-Select All"), this);
    mnuUnSelectAll->setObjectName(QStringLiteral("mnuUnSelectAll"));
    if (poolsMenu)
        poolsMenu->addActions({mnuShowLabels, mnuPoolSortOrder, mnuUnSelectAll});

    connect(txtFindPic, &QLineEdit::textChanged, this, [this] { txtFindPic_Change(); });
    connect(cmdFindPic, &QToolButton::clicked, this, [this] { cmdFindPic_Click(); });
    connect(cmdShowLabels, &QAbstractButton::clicked, this, [this] { cmdShowLabels_Click(); });
    connect(cmdPoolSortOrder, &QAbstractButton::clicked, this, [this] { cmdPoolSortOrder_Click(); });
    // The menu items run the same handlers as the buttons, so both read and change the one Tag
    // state.
    connect(mnuShowLabels, &QAction::triggered, this, [this] { cmdShowLabels_Click(); });
    connect(mnuPoolSortOrder, &QAction::triggered, this, [this] { cmdPoolSortOrder_Click(); });
    connect(mnuUnSelectAll, &QAction::triggered, this, [this] { mnuUnSelectAll_Click(); });
    connect(&m_window.poolView(), &ImageView::KeyDown, this,
        [this](int KeyCode, int Shift) { PoolImageView_KeyDown(KeyCode, Shift); });

    cmdShowLabels->setProperty(kTag, QStringLiteral("Showing"));
    showLabelsState(true);
    LoadSortLabels(true);
}

bool PoolTools::eventFilter(QObject* watched, QEvent* event)
{
    // The search button keeps to the right end of the box, whatever width the strip's
    // layout gives the box.
    if (watched == txtFindPic && event->type() == QEvent::Resize) {
        // The button is a square as high as the box. A 200 by 22 box gets the button at x 178, 22
        // by 22, and a right text margin of 22, so text never runs under it.
        const int side = txtFindPic->height();
        cmdFindPic->setGeometry(txtFindPic->width() - side, 0, side, side);
        txtFindPic->setTextMargins(0, 0, side, 0);
    }
    return QObject::eventFilter(watched, event);
}

void PoolTools::setLabelsTag(bool showing)
{
    cmdShowLabels->setProperty(kTag, showing ? QStringLiteral("Showing") : QStringLiteral("Hidden"));
}

void PoolTools::findNext()
{
    ImageView& view = m_window.poolView();
    // The search starts at the picture after the selected one: with picture 5 selected, it begins
    // at 6. A result of 0 or less leaves the selection where it was.
    const qint32 n = view.nSearch(txtFindPic->text(), 0, view.SelectedIndex() + 1);
    if (n > 0)
        view.setSelectedIndex(n);
}

void PoolTools::txtFindPic_Change()
{
    // A pattern being typed is unfinished more often than wrong ("[" on the way to "[a-c]"),
    // so typing says nothing about it; it only finds nothing until it is whole.
    findNext();
    // Selecting scrolls the view; the typing goes on in the box.
    txtFindPic->setFocus(Qt::OtherFocusReason);
}

void PoolTools::cmdFindPic_Click()
{
    const QString text = txtFindPic->text();
    // Only the button checks the pattern. A non-empty invalid pattern shows the pattern message
    // and searches nothing; an empty text searches directly.
    if (!text.isEmpty() && !grid::LikePattern::contains(text).valid())
        modUtilSpread::ShowInvalidPattern(text);
    else
        findNext();
    cmdFindPic->setFocus(Qt::OtherFocusReason);
}

void PoolTools::showLabelsState(bool show)
{
    ImageView& view = m_window.poolView();
    // The picture shows the action a click would take: PoolNoLabel while labels are shown,
    // PoolLabel while they are hidden, and "L" when the file is missing.
    setButtonPicture(
        cmdShowLabels, show ? QStringLiteral("PoolNoLabel.ico") : QStringLiteral("PoolLabel.ico"), QStringLiteral("L"));
    mnuShowLabels->setText(show ? QStringLiteral("Hide &Labels") : QStringLiteral("Show &Labels"));
    cmdShowLabels->setToolTip(show ? QStringLiteral("Hide Labels") : QStringLiteral("Show Labels"));
    setLabelsTag(show);
    // Hidden labels widen the gaps between pictures from 1 to 3 in both directions.
    view.setSpaceH(show ? 1 : 3);
    view.setSpaceV(show ? 1 : 3);
    view.ShowLabels(show);
}

void PoolTools::cmdShowLabels_Click()
{
    ImageView& view = m_window.poolView();
    // While loading, the state and the INI are left untouched; only the selection is applied again
    // below.
    if (!mbLoading) {
        const Hourglass hourglass;
        // Any Tag other than "Showing" counts as hidden, so the click shows the labels.
        const bool show = cmdShowLabels->property(kTag).toString() != QLatin1String("Showing");
        showLabelsState(show);
        modIniUtil::WriteToIni(QStringLiteral("ShowLabels"), show ? QStringLiteral("True") : QStringLiteral("False"),
            QStringLiteral("POOLS"));
    }
    view.setSelectedIndex(view.SelectedIndex());
}

void PoolTools::LoadSortLabels(bool bAscend)
{
    cmdPoolSortOrder->setProperty(kTag, bAscend ? QStringLiteral("Ascend") : QStringLiteral("Descend"));
    setButtonPicture(cmdPoolSortOrder, bAscend ? QStringLiteral("Sort_A-Z.gif") : QStringLiteral("Sort_Z-A.gif"),
        bAscend ? QStringLiteral("A-Z") : QStringLiteral("Z-A"));
    // The item offers the order the button would give next.
    mnuPoolSortOrder->setText(bAscend ? QStringLiteral("&Order Z to A") : QStringLiteral("&Order A to Z"));
    cmdPoolSortOrder->setToolTip(bAscend ? QStringLiteral("Order Z to A") : QStringLiteral("Order A to Z"));
}

void PoolTools::cmdPoolSortOrder_Click()
{
    const Hourglass hourglass;
    // The new order is the opposite of the Tag: "Descend" gives ascending, and any other value
    // gives descending. The view's list is then reversed, not sorted.
    LoadSortLabels(cmdPoolSortOrder->property(kTag).toString() == QLatin1String("Descend"));
    m_window.poolView().ReverseImageList();
}

void PoolTools::mnuUnSelectAll_Click() { m_window.poolView().UnSelectAll(); }

void PoolTools::PoolImageView_KeyDown(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // Only the Delete key acts, and not while multi-delete mode is on.
    if (gbMultiDeleteMode || KeyCode != vbkeys::vbKeyDelete)
        return;
    ImageView& view = m_window.poolView();
    // Nothing happens with no selection (an index below 1) or when the selected item is a
    // separator, in any letter case.
    if (view.SelectedIndex() < 1 || view.sGetImgKey().toUpper() == QLatin1String("SEPARATOR"))
        return;
    // Only pools 51 and 52 may lose pictures this way; index -1 below removes the selected
    // picture.
    if (giCurPool != 51 && giCurPool != 52)
        return;
    pooltools::RemovePoolIcon(m_window, -1, false);
}

namespace pooltools {

void RemovePoolIcon(PoolWindow& w, qint32 nIdx, bool bQuiet)
{
    ImageView& view = w.poolView();
    // An empty pool returns at once, without a question or a save.
    if (view.ImageCount() == 0)
        return;
    // The question names the selected picture's key in capitals. Any answer but Yes leaves the
    // pool as it is.
    if (!bQuiet
        && modPrompt::msgBox(QStringLiteral("Remove ") + view.sGetImgKey().toUpper() + QStringLiteral("?"),
               modPrompt::vbYesNo + modPrompt::vbQuestion + modPrompt::vbSystemModal, QStringLiteral("Remove Icon"))
            != modPrompt::vbYes)
        return;
    view.RemoveIcon(nIdx);
    w.saveCurrentPool();
}

}  // namespace pooltools
