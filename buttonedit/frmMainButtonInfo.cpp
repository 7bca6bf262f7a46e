#include "buttonedit/frmMainButtonInfo.h"

#include "buttonedit/ButtonInfoWindow.h"
#include "buttonedit/core/commandparts.h"
#include "buttonedit/core/globals.h"
#include "buttonedit/fraButtonInfo.h"

#include "grid/core/GridModel.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/focusmove.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/filetext.h"
#include "services/core/msgbox.h"
#include "services/filetextbox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

using buttoninfo::Boxes;
using buttoninfo::Selected;

namespace {

const QColor kLocked(224, 224, 224);
const QColor kDisabled(128, 128, 128);

// The editable look is the desktop's tooltip background, the colour the host's panel takes
// from the system for its edit boxes.
QColor editableColour() { return QToolTip::palette().color(QPalette::ToolTipBase); }

void paint(QLineEdit* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

void look(QLineEdit* box, const QColor& colour, bool locked)
{
    paint(box, colour);
    box->setReadOnly(locked);
}

QString field(const ButtonTag& tag, const char16_t* key) { return tag.value(QStringView(key)); }

// Sees every event of the program while a pool write is due.
class PoolEditWatch : public QObject
{
public:
    PoolEditWatch(QObject* parent, std::function<void(QObject*, QEvent*)> seen)
        : QObject(parent), m_seen(std::move(seen))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> m_seen;
};

// A key that edits the text where the caret is; any other (a command key, Enter, Tab, a
// shortcut) may start something that reads or replaces the pool.
bool isTyping(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Shift:
        return true;
    default:
        break;
    }
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

frmMainButtonInfo::frmMainButtonInfo(ButtonInfoWindow& window, fraButtonInfo& frame, QObject* parent)
    : QObject(parent), m_window(window), m_frame(frame), m_poolWriteTimer(new QTimer(this)),
      m_poolEditWatch(new PoolEditWatch(this, [this](QObject* watched, QEvent* event) {
          if (m_poolWritePending && leavesPoolEdit(watched, event))
              flushPoolWrite();
      }))
{
    m_poolWriteTimer->setSingleShot(true);
    m_poolWriteTimer->setInterval(kPoolWriteDelayMs);
    connect(m_poolWriteTimer, &QTimer::timeout, this, [this] { flushPoolWrite(); });
    for (QLineEdit* b : {m_frame.txtTooltip, m_frame.txtCommand, m_frame.txtCommand2})
        look(b, editableColour(), false);
    for (QLineEdit* b : {m_frame.txtPosition, m_frame.txtIcon, m_frame.txtKey, m_frame.txtIdx, m_frame.txtTag})
        look(b, kLocked, true);

    connect(m_frame.txtTooltip, &QLineEdit::textChanged, this, [this] { txtTooltip_Change(); });
    connect(m_frame.txtCommand, &QLineEdit::textChanged, this, [this] { txtCommand_Change(); });
    connect(m_frame.txtCommand2, &QLineEdit::textChanged, this, [this] { txtCommand2_Change(); });
    connect(m_frame.cmdSplitCommandLines, &QPushButton::clicked, this, [this] { ToggleSplitCommandLines(); });
    for (QLineEdit* b : {m_frame.txtTooltip, m_frame.txtCommand, m_frame.txtCommand2})
        b->installEventFilter(this);
    // What the tooltip and right-click parts of a line cannot hold (and the backtick, which
    // the command list the tooltip goes into reads as the end of its field) is taken out of
    // an entry as it enters, so that Ctrl+Z takes the entry back as any other. Both boxes
    // keep their cursor after the box: these characters come in the middle of a phrase, and
    // the keys typed on must not replace the whole tooltip or command.
    const auto takeOut = [](const buttoninfo::Refused& r) {
        return r.message.isEmpty() ? filetext::Refusal() : filetext::Refusal{r.message, r.title, true, r.clean};
    };
    // With nothing shown, nothing is stored: the tooltip is checked when the box is left.
    filetext::guard(*m_frame.txtTooltip, [this, takeOut](const QString& entry) {
        return m_selected == Selected::None ? filetext::Refusal() : takeOut(buttoninfo::refuseInTooltip(entry));
    });
    // A command goes into the master command list (the command scan reads it out of the
    // lines), whose fields the backtick separates: an entry holding one is refused whole, as
    // a cell of the command grid refuses it. The popup editor takes the box's rule.
    const auto backtick = [](const QString& entry) {
        const QString refusal = GridModel::refusalOf(entry, QStringLiteral("a command"));
        return refusal.isEmpty() ? filetext::Refusal() : filetext::Refusal{refusal, filetext::refusalTitle()};
    };
    filetext::guard(*m_frame.txtCommand, backtick);
    filetext::guard(*m_frame.txtCommand2, [takeOut, backtick](const QString& entry) {
        const filetext::Refusal refused = backtick(entry);
        return refused.message.isEmpty() ? takeOut(buttoninfo::refuseInRightClick(entry)) : refused;
    });
}

frmMainButtonInfo::~frmMainButtonInfo()
{
    // The window flushes at its close; what is left here has no window to write through.
    if (m_poolWritePending)
        qApp->removeEventFilter(m_poolEditWatch);
}

bool frmMainButtonInfo::showsBarButton() const { return !m_frame.txtPosition->text().isEmpty(); }

void frmMainButtonInfo::cc2IconBar_Click(int Index)
{
    flushPoolWrite();
    if (gbMultiDeleteCommitRunning)
        return;
    IconBar* bar = m_window.iconBar(Index);
    if (!bar)
        return;
    giCurIconBar = Index;
    if (bar->CurrentButton() > bar->ButtonCount())
        bar->setCurrentButton(bar->ButtonCount());
    // A bar read anew may still point before its first button: what it shows is its first.
    if (bar->CurrentButton() < 1 && bar->ButtonCount() > 0)
        bar->setCurrentButton(1);
    const qint16 cur = bar->CurrentButton();
    const QString ownTag = bar->GetButtonObject(cur).Tag();
    if (ownTag.isEmpty()) {
        // No button there: a panel still showing one of this bar's buttons shows one that
        // is gone.
        if (m_selected == Selected::IconBar && m_shownBar == Index)
            ClearIfItemGone();
        return;
    }
    const QString shown
        = ButtonTag(ownTag).value(u"KEY") == QLatin1String("Separator") ? bar->GetSeparatorObject(cur).Tag() : ownTag;

    mbSettingButtonInfo = true;
    m_selected = Selected::IconBar;
    m_selectedView = nullptr;
    m_shownBar = Index;
    m_shownPlace = cur;
    m_shownTag = bar->model().CurrentButtonTag();
    sPrepareAndSetButtonInfo(shown, QString::number(cur));
    mbSettingButtonInfo = false;

    SetButtonInfoEditable(true, ButtonTag(shown).value(u"BMP"), QString());
    showPicture(bar->pGetImgPic(cur));

    if (gbMultiDeleteMode && addToMultiDeleteList) {
        const ButtonTag current(bar->model().CurrentButtonTag());
        addToMultiDeleteList(
            buttoninfo::multiDeleteItemForBar(current.value(u"POS"), bar->model().CurrentButtonKey()), Index);
    }
}

void frmMainButtonInfo::ClearIfItemGone()
{
    if (!m_storing && m_selected != Selected::None && !stillShowsItem())
        ClearButtonInfo();
}

void frmMainButtonInfo::barContentsChanged(int Index)
{
    if (m_selected == Selected::IconBar && Index == m_shownBar)
        ClearIfItemGone();
}

void frmMainButtonInfo::PoolImageView_Click()
{
    flushPoolWrite();
    if (gbMultiDeleteCommitRunning)
        return;
    ImageView* view = m_window.poolImageView();
    if (!view)
        return;
    SelectImageViewItem(view, view->SelectedIndex());
    SetButtonInfoEditable(true, view->sGetImgBmp(), buttoninfo::poolTagFor(giCurPool));
    if (gbMultiDeleteMode && addToMultiDeleteList)
        addToMultiDeleteList(
            buttoninfo::multiDeleteItemForPicture(view->SelectedIndex(), view->sGetImgKey()), view->SelectedIndex());
}

void frmMainButtonInfo::ImageViewHolder_Click()
{
    flushPoolWrite();
    ImageView* view = m_window.imageViewHolder();
    if (!view)
        return;
    SelectImageViewItem(view, view->SelectedIndex());
    SetButtonInfoEditable(true, view->sGetImgBmp(), buttoninfo::poolTagFor(giCurPool));
}

void frmMainButtonInfo::SelectImageViewItem(ImageView* view, qint32 index)
{
    flushPoolWrite();
    if (!view)
        return;
    const QString tag = view->sGetImgTag(index);
    mbSettingButtonInfo = true;
    m_selected = view == m_window.poolImageView() ? Selected::PoolView : Selected::Holder;
    m_selectedView = view;
    m_shownBar = -1;
    // An index outside the view stands for its selected picture, which the edits change.
    m_shownPlace = index >= 1 && index <= view->ImageCount() ? index : view->SelectedIndex();
    m_shownTag = tag;
    sPrepareAndSetButtonInfo(tag, QString::number(index));
    mbSettingButtonInfo = false;
    showPicture(view->pGetImgPic(index));
}

void frmMainButtonInfo::sPrepareAndSetButtonInfo(const QString& sTag, const QString& sIdx)
{
    const ButtonTag tag(sTag);
    SetButtonInfoFields(
        field(tag, u"POS"), field(tag, u"BMP"), field(tag, u"TIP"), field(tag, u"CMD"), field(tag, u"KEY"), sTag, sIdx);
}

void frmMainButtonInfo::SetButtonInfoFields(const QString& position, const QString& icon, const QString& tooltip,
    const QString& command, const QString& key, const QString& tag, const QString& idx)
{
    m_frame.txtPosition->setText(position);
    m_frame.txtIcon->setText(icon);
    m_frame.txtTooltip->setText(tooltip);
    showCommand(buttoninfo::commandBoxesFor(command, gbSplitCommandLines, m_frame.txtCommand2->text()));
    m_frame.txtKey->setText(key);
    m_frame.txtTag->setText(tag);
    m_frame.txtIdx->setText(idx);
    applyBoxes(buttoninfo::boxesForIcon(icon));
}

void frmMainButtonInfo::SetButtonInfoEditable(bool bEnabled, const QString& sBmp, const QString& sPoolTag)
{
    const QColor fixed = bEnabled ? kLocked : kDisabled;
    paint(m_frame.txtPosition, fixed);
    paint(m_frame.txtIcon, fixed);
    applyBoxes(buttoninfo::boxesFor(bEnabled, m_selected, sBmp, sPoolTag));
}

void frmMainButtonInfo::applyBoxes(Boxes lookNow)
{
    m_boxes = lookNow;
    const QColor colour
        = lookNow == Boxes::Editable ? editableColour() : (lookNow == Boxes::Locked ? kLocked : kDisabled);
    for (QLineEdit* b : {m_frame.txtTooltip, m_frame.txtCommand, m_frame.txtCommand2})
        look(b, colour, lookNow != Boxes::Editable);
    // A command shown whole has no right-click part to edit apart.
    if (m_commandWhole && lookNow == Boxes::Editable)
        look(m_frame.txtCommand2, kLocked, true);
    m_frame.txtCommand2->setToolTip(m_commandWhole
            ? QStringLiteral("This command would not be the same taken apart and joined again, so the Command box "
                             "shows it whole.")
            : QString());
}

bool frmMainButtonInfo::splitShown() const { return gbSplitCommandLines && !m_commandWhole; }

bool frmMainButtonInfo::holdsOwnText(const QLineEdit* box) const
{
    return !(box == m_frame.txtCommand2 && m_commandWhole);
}

// The command's boxes as the program fills them: stored nowhere (mbSettingButtonInfo is the
// caller's).
void frmMainButtonInfo::showCommand(const buttoninfo::CommandBoxes& boxes)
{
    m_commandWhole = boxes.whole;
    m_frame.txtCommand->setText(boxes.command);
    m_frame.txtCommand2->setText(boxes.command2);
}

void frmMainButtonInfo::ClearButtonInfo()
{
    flushPoolWrite();
    m_selected = Selected::None;
    m_selectedView = nullptr;
    m_shownBar = -1;
    m_shownPlace = 0;
    m_shownTag.clear();
    if (m_commandWhole) {
        m_commandWhole = false;
        applyBoxes(m_boxes);
    }
    for (QLineEdit* b :
        {m_frame.txtPosition, m_frame.txtIcon, m_frame.txtTooltip, m_frame.txtCommand, m_frame.txtCommand2})
        b->clear();
    m_frame.imgInfo->clear();
}

void frmMainButtonInfo::showPicture(const QImage& picture)
{
    if (picture.isNull()) {
        m_frame.imgInfo->clear();
        return;
    }
    m_frame.imgInfo->setPixmap(
        QPixmap::fromImage(picture.scaled(m_frame.imgInfo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// --- editing ------------------------------------------------------------------------

void frmMainButtonInfo::txtTooltip_Change()
{
    if (mbSettingButtonInfo || m_selected == Selected::None)
        return;
    if (!bValidTooltip())
        return;
    storeField(QStringLiteral("TIP"), m_frame.txtTooltip->text(), "frmMain.txtTooltip_Change");
}

void frmMainButtonInfo::txtCommand_Change()
{
    if (mbSettingButtonInfo || m_selected == Selected::None)
        return;
    storeField(QStringLiteral("CMD"),
        buttoninfo::commandToStore(false, splitShown(), m_frame.txtCommand->text(), m_frame.txtCommand2->text()),
        "frmMain.txtCommand_Change");
}

void frmMainButtonInfo::txtCommand2_Change()
{
    if (mbSettingButtonInfo || m_selected == Selected::None)
        return;
    storeField(QStringLiteral("CMD"),
        buttoninfo::commandToStore(true, gbSplitCommandLines, m_frame.txtCommand->text(), m_frame.txtCommand2->text()),
        "frmMain.txtCommand2_Change");
}

bool frmMainButtonInfo::bValidTooltip()
{
    QLineEdit* box = m_frame.txtTooltip;
    // A tooltip read from a file keeps a backtick it holds (the command scan names such a
    // line and leaves it out), and the box's entries refuse one as they come; with nothing
    // shown, the box holds only what was typed, and that is checked as any entry is.
    const buttoninfo::Refused r = m_selected == Selected::None ? buttoninfo::refuseInTooltip(box->text())
                                                               : buttoninfo::refuseEndInTooltip(box->text());
    if (r.message.isEmpty())
        return true;
    // The character goes before the box shows: the box takes the keyboard, and the focus-out
    // check that runs then must find the clean text, not refuse the same character again.
    // The clean text runs the change handler again, which stores it.
    const int cursor = int(buttoninfo::keptBefore(box->text(), r.clean, box->cursorPosition()));
    box->setText(r.clean);
    msgHandler().Message(r.message, modPrompt::vbInformation, r.title);
    // Back where it was, nothing selected: the next key goes on the tooltip, not over it.
    box->setCursorPosition(cursor);
    box->setFocus();
    return false;
}

void frmMainButtonInfo::storeField(const QString& key, const QString& value, const char* location)
{
    const buttoninfo::EditTarget target = buttoninfo::editTarget(m_selected, giCurPool);
    if (target == buttoninfo::EditTarget::Nothing)
        return;
    if (!stillShowsItem()) {
        showItemAfresh();
        return;
    }
    if (target == buttoninfo::EditTarget::BarButton) {
        IconBar* bar = m_window.iconBar(giCurIconBar);
        ButtonTag tag(bar->model().CurrentButtonTag());
        tag.set(key, value);
        m_storing = true;
        const plat::Status st = bar->model().setCurrentButtonTag(tag.text());
        m_shownTag = bar->model().CurrentButtonTag();
        m_storing = false;
        if (!st.ok())
            msgHandler().ErrorHandler(st.error(), QString::fromLatin1(location));
        // What the bar shows under the pointer follows the edit.
        else if (key == QLatin1String("TIP"))
            bar->model().setCurrentButtonToolTip(value);
        bar->setChanged(true);
    } else {
        ImageView* view = m_selectedView.data();
        ButtonTag tag(view->CurrentImageTag());
        tag.set(key, value);
        view->setCurrentImageTag(tag.text());
        m_shownTag = view->CurrentImageTag();
        schedulePoolWrite();
    }
    if (m_window.briefStripVisible())
        m_frame.txtTag->setText(m_shownTag);
}

void frmMainButtonInfo::schedulePoolWrite()
{
    if (!m_poolWritePending) {
        m_poolWritePending = true;
        // Presses and command keys anywhere in the program are seen before they act.
        qApp->installEventFilter(m_poolEditWatch);
    }
    m_pendingPool = giCurPool;
    m_pendingView = m_selectedView;
    m_pendingPlace = m_shownPlace;
    m_pendingTag = m_shownTag;
    m_poolWriteTimer->start();
}

bool frmMainButtonInfo::flushPoolWrite()
{
    if (!m_poolWritePending)
        return true;
    m_poolWritePending = false;
    m_poolWriteTimer->stop();
    qApp->removeEventFilter(m_poolEditWatch);
    // The file is written from the view: only while the view still holds the pool and the
    // picture as edited. A view emptied or read anew would otherwise be written over the
    // file the edit belongs to.
    ImageView* view = m_pendingView.data();
    if (!view || giCurPool != m_pendingPool || m_pendingPlace < 1 || m_pendingPlace > view->ImageCount()
        || view->sGetImgTag(m_pendingPlace) != m_pendingTag) {
        msgHandler().LogMessage(QStringLiteral("frmMain.SaveCurrentPool: the pool view changed before an edit of ")
            + m_pendingTag + QStringLiteral(" was written; not written"));
        return false;
    }
    return m_window.saveCurrentPool();
}

bool frmMainButtonInfo::leavesPoolEdit(QObject* watched, QEvent* event) const
{
    // Only a widget's own event counts: the window's copy of it comes first, before Qt
    // knows which widget it is for.
    if (!watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press that takes no focus (the pool strip's buttons) still moves the user on.
        return watched != m_frame.txtTooltip && watched != m_frame.txtCommand && watched != m_frame.txtCommand2;
    case QEvent::KeyPress:
        return !isTyping(*static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool frmMainButtonInfo::editReachesShownItem()
{
    if (m_selected == Selected::None || stillShowsItem())
        return true;
    showItemAfresh();
    return false;
}

bool frmMainButtonInfo::stillShowsItem()
{
    if (m_selected == Selected::IconBar) {
        IconBar* bar = m_window.iconBar(m_shownBar);
        return bar && giCurIconBar == m_shownBar && bar->CurrentButton() == m_shownPlace && m_shownPlace >= 1
            && m_shownPlace <= bar->ButtonCount() && bar->model().CurrentButtonTag() == m_shownTag;
    }
    ImageView* view = m_selectedView.data();
    return view && view->SelectedIndex() == m_shownPlace && m_shownPlace >= 1 && m_shownPlace <= view->ImageCount()
        && view->CurrentImageTag() == m_shownTag;
}

void frmMainButtonInfo::showItemAfresh()
{
    if (m_selected == Selected::IconBar) {
        IconBar* bar = m_window.iconBar(m_shownBar);
        if (bar && bar->ButtonCount() > 0) {
            cc2IconBar_Click(m_shownBar);
            return;
        }
    } else if (m_selected == Selected::PoolView && m_selectedView && m_selectedView->SelectedIndex() >= 1) {
        PoolImageView_Click();
        return;
    } else if (m_selected == Selected::Holder && m_selectedView && m_selectedView->SelectedIndex() >= 1) {
        ImageViewHolder_Click();
        return;
    }
    ClearButtonInfo();
}

// --- split mode -----------------------------------------------------------------------

void frmMainButtonInfo::ToggleSplitCommandLines()
{
    gbSplitCommandLines = !gbSplitCommandLines;
    modIniUtil::WriteToIni(QStringLiteral("SplitCommandLines"),
        gbSplitCommandLines ? QStringLiteral("True") : QStringLiteral("False"), QStringLiteral("MAIN"));
    QPushButton* button = m_frame.cmdSplitCommandLines;
    button->setText(gbSplitCommandLines ? QStringLiteral("<-- Split") : QStringLiteral("Split -->"));
    button->setToolTip(gbSplitCommandLines ? QStringLiteral("Combine Left- and Right-Click Commands")
                                           : QStringLiteral("Split Left- and Right-Click Commands"));
    m_frame.placeForSplit(gbSplitCommandLines);

    // Switching only changes what is shown: the tag keeps its command byte for byte, also
    // one that its two parts would not give back ("pre{r;}post").
    const bool wasSetting = mbSettingButtonInfo;
    mbSettingButtonInfo = true;
    if (m_selected != Selected::None && stillShowsItem()) {
        showCommand(buttoninfo::commandBoxesFor(
            ButtonTag(m_shownTag).value(u"CMD"), gbSplitCommandLines, m_frame.txtCommand2->text()));
    } else if (gbSplitCommandLines) {
        showCommand(buttoninfo::commandBoxesFor(m_frame.txtCommand->text(), true, QString()));
    } else {
        m_commandWhole = false;
        if (!m_frame.txtCommand2->text().isEmpty())
            m_frame.txtCommand->setText(
                QLatin1Char('{') + m_frame.txtCommand2->text() + QLatin1String(";}") + m_frame.txtCommand->text());
    }
    applyBoxes(m_boxes);
    mbSettingButtonInfo = wasSetting;

    if (!m_window.loading())
        m_window.alignBars();
}

void frmMainButtonInfo::RestoreSplitCommandLines()
{
    const QString stored = modIniUtil::sGetStringFromIni(
        QStringLiteral("SplitCommandLines"), QStringLiteral("False"), QStringLiteral("MAIN"));
    // A text that is no Boolean leaves split mode off.
    const bool on = stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    gbSplitCommandLines = !on;
    m_frame.cmdSplitCommandLines->click();
}

bool frmMainButtonInfo::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The bar or view may have changed under the panel since it was filled (a set read
        // anew, bars swapped, a picture removed): show what is there before the user types.
        if (m_selected != Selected::None && !stillShowsItem())
            showItemAfresh();
        break;
    case QEvent::FocusOut: {
        // The tooltip is checked when the focus goes to another control; not when the window
        // only lends the keyboard to a box, another window or a popup menu (the box keeps the
        // window's focus, and the refusal's own box would otherwise be checked for again).
        if (box == m_frame.txtTooltip && focusmove::leavesTheControl(*static_cast<QFocusEvent*>(event)))
            bValidTooltip();
        flushPoolWrite();
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (box != m_frame.txtTooltip && key->key() == Qt::Key_F2
            && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier) {
            // A command shown whole has no right-click part of its own to edit.
            if (showPopupCommand && holdsOwnText(box))
                showPopupCommand(box);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
