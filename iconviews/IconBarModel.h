#pragma once

#include "platform/vberror.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// One element of the bar: a picture button and the separator box that is laid over it
// while the button is a separator. Rectangles are in twips, relative to the bar surface's
// client area.
struct IconBarElement {
    bool loaded = false;
    QString toolTip;
    QImage picture;
    QImage downPicture;
    QString tag;
    bool visible = false;
    qint32 left = 0, top = 0, width = 0, height = 0;

    bool sepLoaded = false;
    bool sepVisible = false;
    QString sepTag;
    qint32 sepLeft = 0, sepTop = 0, sepWidth = 0, sepHeight = 0;
    // The separator box's background; invalid: the bar's button face.
    QColor sepBackColor;
};

// What a button object of another bar hands over when it is copied onto this one.
struct IconButtonData {
    QString toolTip;
    QImage picture;
    QString tag;
};

class QWidget;

// Everything a bar holds, as a plain value: a bar put back from it is the bar it was taken
// from (its buttons and pictures, sizes, capacity, marks and flags).
struct IconBarState {
    std::vector<IconBarElement> elements;
    bool changed = false;
    qint16 buttonCount = 0;
    qint16 currentButton = 0;
    qint16 maxButtons = 100;
    QString iconDir;
    QString bitmapDll;
    QString missingPics;
    qint16 iMissingPics = 0;
};

// What the bar needs of its host and cannot see itself: the pictures of other controls
// (a bar of the main window by its index, the pool view) and the two replace questions.
// The window that holds the bars installs the pictures; a replace question left empty
// takes the program's own of modFrmMain.
struct IconBarHooks {
    // The picture of element idx of the source named by SRC ("BAR" with the bar index in
    // bar, or "POOL"). Left empty, a bar knows only its own pictures.
    std::function<QImage(const QString& src, const QString& bar, const QString& idx)> sourcePicture;
    std::function<bool(const QString& oldCmd, const QString& newCmd, const QString& oldTip, const QString& newTip,
        const QImage& oldPic, const QImage& newPic)>
        askToReplaceText;
    std::function<bool(const QString& oldName, const QImage& oldPic, const QString& newName, const QImage& newPic)>
        askToReplacePic;
};

// The outcome of a drop on the bar: the effect handed back to the drag's source (2 asks a
// source bar to remove its button) and, when the drop went through, the place that takes
// the focus.
struct BarDropResult {
    int effect = 0;
    // Nothing was dropped at all, and the drop is refused as a whole (the source learns that
    // nothing was done): a drop during multi-delete, of data without a drag text, of a text
    // naming no picture, or of a record from outside that its check refused.
    bool refused = false;
    bool completed = false;  // the focus moves to focusPlace and Click is raised
    int focusPlace = 0;
    bool focusSeparator = false;
};

// What a model needs of the widget that shows it. A bar widget holds its model and
// registers itself here; a model without one (tests, the bar counts window) works alone.
class IconBarView
{
public:
    // Called after every change a member makes, so the view can repaint.
    virtual void modelChanged() = 0;
    // The window that owns the replace questions.
    virtual QWidget* questionOwner() const = 0;

protected:
    ~IconBarView() = default;
};

// One icon bar of the host: a row or column of picture buttons with their tags, kept as
// records. It knows nothing of menu files, pools or windows; the widget IconBar paints it
// and turns events into calls of these members.
class IconBarModel
{
public:
    IconBarModel();
    ~IconBarModel();

    IconBarModel(const IconBarModel&) = delete;
    IconBarModel& operator=(const IconBarModel&) = delete;

    // The bar's index in its host's array (0 to 8); POS codes are 100 x index + place - 1.
    int barIndex() const { return m_barIndex; }
    void setBarIndex(int index) { m_barIndex = index; }
    // The buttons now belong to the bar of another index: every place's POS follows it, so
    // a drop back onto the same place is still known as one.
    void moveToBar(int index);

    // The widget that shows the model, or none.
    IconBarView* view() const { return m_view; }
    void setView(IconBarView* view) { m_view = view; }

    IconBarHooks& hooks() { return m_hooks; }
    void setHooks(IconBarHooks hooks) { m_hooks = std::move(hooks); }

    // --- properties -------------------------------------------------------------------
    // The picture of button n; of the current button when n is out of 1..ButtonCount.
    QImage pGetImgPic(qint32 n = 0) const;
    QString CurrentButtonKey() const;
    QString CurrentButtonTag() const;
    // Replaces the tag of button CurrentButton (the template's with CurrentButton 0);
    // error 340 when that element does not exist.
    plat::Status setCurrentButtonTag(const QString& s);
    // The text shown while the pointer rests on button CurrentButton. A separator keeps
    // its own: the bar knows it by that text.
    void setCurrentButtonToolTip(const QString& s);
    qint16 CurrentButton() const { return m_currentButton; }
    void setCurrentButton(qint16 i) { m_currentButton = i; }
    bool Changed() const { return m_changed; }
    void setChanged(bool b) { m_changed = b; }
    // The size of buttons created from now on, in twips; a negative size is error 380.
    qint32 ButtonWidth() const { return m_el[0].width; }
    plat::Status setButtonWidth(qint32 n);
    qint32 ButtonHeight() const { return m_el[0].height; }
    plat::Status setButtonHeight(qint32 n);
    // Every button and separator box on the bar, and those created from now on, take the
    // size (twips) and are placed along the bar again; what they hold stays as it is. A
    // negative size is error 380 and changes nothing.
    plat::Status ResizeButtons(qint32 width, qint32 height);
    // The orientation code: 0 free, 1 bottom and 2 top (a row), 3 left and 4 right (a column).
    qint32 Alignment() const { return m_alignment; }
    void setAlignment(qint32 i) { m_alignment = i; }
    qint16 MaxButtons() const { return m_maxButtons; }
    void setMaxButtons(qint16 i) { m_maxButtons = i; }
    QString IconDir() const { return m_iconDir; }
    void setIconDir(const QString& s) { m_iconDir = s; }
    QString BitmapDll() const { return m_bitmapDll; }
    void setBitmapDll(const QString& s) { m_bitmapDll = s; }
    QString MissingPics() const { return m_missingPics; }
    void setMissingPics(const QString& s) { m_missingPics = s; }
    qint16 iMissingPics() const { return m_iMissingPics; }
    void setiMissingPics(qint16 i) { m_iMissingPics = i; }
    qint16 ButtonCount() const { return m_buttonCount; }

    // The whole bar as a value, and the bar put back as it was then (its view repaints).
    IconBarState state() const;
    void restoreState(const IconBarState& state);

    // --- layout and removal -----------------------------------------------------------
    void AlignButtons();
    void CleanUp();
    void Clear();
    void ClearButton(qint16 i);

    // --- filling ----------------------------------------------------------------------
    void SetButton2OtherButtonText(qint16 iNew, const QString& idxPicSrc, const QString& sTipSrc,
        const QString& sTagSrc, qint32 nLeft = 0, qint32 nHeight = 0);
    void SetButton2OtherButton(qint16 iNew, qint16 iSource, bool bMove = false);
    void SetButtonObject2OtherButton(qint16 iNew, const IconButtonData& oSource, bool bMove = false);
    // Appends a button; idxPic "Separator" (any case) makes a separator. iPos, when given,
    // receives the new place.
    void AddIcon(const QString& idxPic, const QString& sTip, const QString& sTag, qint16* iPos = nullptr);
    // Both return whether a button was put on the bar.
    bool InsertButtonObject(qint16 iPos, const IconButtonData& btn);
    bool InsertButton(qint16 iPos, const QString& idxPic, const QString& sTip, const QString& sTag);

    // --- drag and drop (the widget translates its events into these) ------------------
    // The drag text of the current button and the effects it offers (10 copy, 20 move).
    QString BarDragText() const;
    int BarDragEffects(bool ctrlDrag) const { return ctrlDrag ? 10 : 20; }
    // The effect while a drag text passes over the bar: 0 refuses it.
    static int CheckBarDragOver(const QString& text, bool hasText, int effect);
    // Whether the bar takes a drag that passes over it: only a drag text that names a
    // picture (an icon drag of this program; text from another program only when it is one)
    // and that CheckBarDragOver does not refuse. Anything else (text or a file from another
    // program, a command builder row, whose plain text is for other programs) gets the
    // no-drop feedback, though CheckBarDragOver leaves its effect as offered: its drop
    // could only stop, or add a button with no picture, and would tell a source that
    // offered a move that one was done.
    static bool AcceptsBarDrag(const QString& text, bool hasText);
    // A drop of the text (hasText false: the data held no text) on place i, or on the
    // surface (i is then ButtonCount + 1), with the offered effect and the shift state.
    // Refused (BarDropResult::refused) during multi-delete, for data without text and for
    // a text that names no picture (ButtonTag::namesPicture): the button it would insert
    // has no picture, and the set's file would name a picture file ".bmp". A text from
    // outside this run (fromOutside, dragprotocol::fromOutside) is checked as it enters
    // (foreignrecord::enter) for what the drop writes, and so is the path of a holder
    // picture the drop writes (the program made it; no file held it); a record the
    // check refuses, with its box, is refused as a whole and changes nothing. A record from
    // outside is a copy, even where its BAR and POS name this bar (another run's bar of the
    // same number): it is never taken for a button dropped on its own place, removes no
    // button here, and hands back a copy at most. Every caller says where the drag comes
    // from: a text from outside taken unchecked would reach the set's file.
    BarDropResult DropOnBar(
        qint16 i, const QString& text, bool hasText, int effect, int shift, bool onSurface, bool fromOutside);
    // After a drag that started at place index: the source removes it when handed back 2.
    void CompleteBarDrag(qint16 index, int effect);

    // --- layout in twips --------------------------------------------------------------
    // The resize handling: the control's new size for its current size (both in twips),
    // placing the buttons along the bar.
    QSize ResizeLayout(const QSize& controlTwips);
    void PositionButton(qint16 a);
    bool IsSeparatorLoaded(qint16 a) const;
    // Gives the separator box loaded at place i a background (invalid: the button face);
    // false when no box is loaded there.
    bool setSeparatorBackColor(int i, const QColor& color);
    // The element at place i (0 is the template), or nullptr when it is not loaded.
    const IconBarElement* element(int i) const;
    int elementSlots() const { return int(m_el.size()); }
    // Whether the button at place i is a separator: its tag's BMP or its tooltip reads
    // "Separator".
    bool isSeparatorPlace(int i) const;

    static QString barFullText(qint16 maxButtons, const QString& name, bool period);

private:
    // The picture of element idx of a drag's source as the bar alone sees it: only its
    // own buttons.
    QImage ownSourcePicture(const QString& src, const QString& bar, const QString& idx) const;
    void modelChanged();
    QWidget* questionOwner() const;
    IconBarElement* loadedElement(int i);
    IconBarElement& loadElement(int i);
    void unloadElement(int i);
    void unloadSeparator(int i);
    void ShowSeparator(qint16 a);
    void showSeparatorFor(int i);
    void MakeRoomAt(qint16 a);
    void setPos(int i);
    plat::Status setTemplateSize(qint32 IconBarElement::*side, qint32 n);
    QImage sourcePicture(const QString& src, const QString& bar, const QString& idx, const QString& unknownText,
        const QString& unknownTitle);
    bool askToReplaceText(const QString& oldCmd, const QString& newCmd, const QString& oldTip, const QString& newTip,
        const QImage& oldPic, const QImage& newPic);
    bool askToReplacePic(const QString& oldName, const QImage& oldPic, const QString& newName, const QImage& newPic);
    // The file, then (only when the file is not there) the library and icon folder; empty
    // picture when the path is empty. Unreadable: the file is there but holds no picture
    // that can be read.
    enum class Found { File, Library, IconFolder, Nothing, Unreadable };
    void noteMissing(const QString& bmpPath);
    Found loadButtonPicture(const QString& filePath, const QString& bmpPath, QImage& picture, bool& fromLibrary);

    int m_barIndex = 0;
    std::vector<IconBarElement> m_el;
    QImage m_picture1;  // scratch picture of the library loader
    bool m_changed = false;
    qint16 m_buttonCount = 0;
    qint16 m_currentButton = 0;
    qint16 m_maxButtons = 100;
    qint32 m_alignment = 0;
    QString m_iconDir;
    QString m_bitmapDll;
    QString m_missingPics;
    qint16 m_iMissingPics = 0;
    IconBarHooks m_hooks;
    IconBarView* m_view = nullptr;
};
