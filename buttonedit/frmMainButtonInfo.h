#pragma once

#include "buttonedit/core/panelrules.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ButtonInfoWindow;
class IconBar;
class ImageView;
class QLineEdit;
class QKeyEvent;
class QTimer;
class fraButtonInfo;

// The Button Info panel's behaviour: what a click on a bar button or a picture shows, the
// lock rule, the edit handlers that store the boxes into the selected item's tag, and the
// split mode of the command box. The frame's widgets are fraButtonInfo's; the window is
// reached through ButtonInfoWindow. Location texts stay "frmMain.X", the procedures being
// the main form's.
class frmMainButtonInfo : public QObject
{
    Q_OBJECT
public:
    frmMainButtonInfo(ButtonInfoWindow& window, fraButtonInfo& frame, QObject* parent = nullptr);
    ~frmMainButtonInfo() override;

    fraButtonInfo& frame() const { return m_frame; }

    // The selection: none, a bar (giCurIconBar), the pool view or the holder view.
    buttoninfo::Selected selected() const { return m_selected; }
    // Whether the panel shows a bar button: its position box holds text.
    bool showsBarButton() const;

    void cc2IconBar_Click(int Index);
    // Empties the panel when the bar or view it shows no longer holds the item shown there
    // (cleared, read anew, swapped, removed, moved): an edit typed into it would otherwise
    // land on whatever now stands in that place. Whoever replaced the items shows one of
    // them again where that is wanted (the set reader does).
    void ClearIfItemGone();
    // What bar Index holds changed: ClearIfItemGone when the panel shows one of its buttons.
    void barContentsChanged(int Index);
    void PoolImageView_Click();
    void ImageViewHolder_Click();
    void SelectImageViewItem(ImageView* view, qint32 index);
    void sPrepareAndSetButtonInfo(const QString& sTag, const QString& sIdx);
    void SetButtonInfoFields(const QString& position, const QString& icon, const QString& tooltip,
        const QString& command, const QString& key, const QString& tag, const QString& idx);
    void SetButtonInfoEditable(bool bEnabled, const QString& sBmp, const QString& sPoolTag);
    void ClearButtonInfo();

    void txtTooltip_Change();
    void txtCommand_Change();
    void txtCommand2_Change();
    bool bValidTooltip();

    // The split switch (cmdSplitCommandLines' Click); the window's start-up restores the
    // stored mode through it (RestoreSplitCommandLines).
    void ToggleSplitCommandLines();
    void RestoreSplitCommandLines();

    // Shift+F2 in a command box: the popup editor for that box. Left empty, the key does
    // nothing.
    std::function<void(QLineEdit* box)> showPopupCommand;
    // Multi-delete's list (frmMultiDelete.AddToList): the item text and its index.
    std::function<void(const QString& item, qint32 index)> addToMultiDeleteList;

    // Whether an edit made now reaches the item the panel shows. When the bar or view no
    // longer holds it there, the panel is shown afresh (or emptied) and the answer is false:
    // what the user meant for one item must not land on another.
    bool editReachesShownItem();

    // The boxes' look now: what a test and the popup editor read.
    buttoninfo::Boxes boxes() const { return m_boxes; }
    // In split mode, whether the command box shows the command whole because its parts would
    // not join back into it; the right-click box is then empty and takes nothing.
    bool commandShownWhole() const { return m_commandWhole; }
    // Whether the command boxes show the command as its two parts: split mode on and the
    // command not shown whole. An edit is then the two boxes joined, else the command box.
    bool splitShown() const;
    // Whether box shows a text of its own: all three do but the right-click box of a command
    // shown whole, which stays empty and locked whatever the panel's look.
    bool holdsOwnText(const QLineEdit* box) const;

    // An edit of a pool picture is in the view at once; the pool's file, which a big pool
    // makes costly to rewrite, is written once typing pauses for kPoolWriteDelayMs, and at
    // once when the user leaves the box (the focus goes, a press or a command key
    // elsewhere), selects another item, or the window closes (flushPoolWrite). False when
    // the write failed (reported).
    static constexpr int kPoolWriteDelayMs = 500;
    bool flushPoolWrite();
    bool poolWritePending() const { return m_poolWritePending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyBoxes(buttoninfo::Boxes look);
    void showCommand(const buttoninfo::CommandBoxes& boxes);
    void storeField(const QString& key, const QString& value, const char* location);
    // Whether the selected control still holds the item the panel shows; a bar that was
    // cleared, swapped or read anew, or a view whose selection moved, does not, and the
    // panel is then shown afresh (or emptied) instead of the edit landing elsewhere.
    bool stillShowsItem();
    void showItemAfresh();
    void showPicture(const QImage& picture);
    void schedulePoolWrite();
    // Whether the event takes the user away from the box a pool edit was typed into.
    bool leavesPoolEdit(QObject* watched, QEvent* event) const;

    ButtonInfoWindow& m_window;
    fraButtonInfo& m_frame;
    buttoninfo::Selected m_selected = buttoninfo::Selected::None;
    QPointer<ImageView> m_selectedView;
    bool mbSettingButtonInfo = false;
    // True while an edit is stored into the item shown, which changes it on purpose.
    bool m_storing = false;
    buttoninfo::Boxes m_boxes = buttoninfo::Boxes::Editable;
    bool m_commandWhole = false;
    // The item shown: its bar (or view index) and place, and its tag as last shown or
    // stored.
    int m_shownBar = -1;
    qint32 m_shownPlace = 0;
    QString m_shownTag;
    // The pool write still due: the pool, the view and the picture's place and tag as
    // stored, so that it is made only while the view still holds that pool.
    QTimer* m_poolWriteTimer;
    QObject* m_poolEditWatch;
    bool m_poolWritePending = false;
    qint16 m_pendingPool = -1;
    QPointer<ImageView> m_pendingView;
    qint32 m_pendingPlace = 0;
    QString m_pendingTag;
};
