#pragma once

#include "iconviews/IconBarModel.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class IconBar;

// A button or separator box of a bar, as the host holds it: it reads the tag, tooltip,
// picture and colour and can give the element the focus.
class IconBarObject
{
public:
    IconBarObject() = default;
    IconBarObject(IconBar* bar, qint16 index, bool separator) : m_bar(bar), m_index(index), m_separator(separator) { }

    // Whether the element is loaded (a separator box: whether it is loaded over its place).
    bool exists() const;
    qint16 Index() const { return m_index; }
    QString Tag() const;
    QString ToolTipText() const;
    QImage Picture() const;
    QColor BackColor() const;
    bool Visible() const;
    void SetFocus() const;
    IconButtonData data() const;

private:
    const IconBarElement* element() const;

    QPointer<IconBar> m_bar;
    qint16 m_index = 0;
    bool m_separator = false;
};

// The icon bar control: one bar of picture buttons that it paints itself (no widget per
// button), with its keyboard, mouse and drag handling. It holds its buttons in a model; the
// members the host and the other controls use are reached on the control itself, the rest
// through model(). Swapping the contents of two bars swaps their models.
class IconBar : public QWidget, private IconBarView
{
    Q_OBJECT
public:
    explicit IconBar(QWidget* parent = nullptr);
    ~IconBar() override;

    IconBarModel& model() { return *m_model; }
    const IconBarModel& model() const { return *m_model; }
    // Exchanges the buttons of this bar and another; each bar keeps its index, and the
    // buttons it now shows take that index in their POS codes.
    void swapModel(IconBar& other);

    // --- the model's members as the host and the other controls use them --------------
    int barIndex() const { return m_model->barIndex(); }
    IconBarHooks& hooks() { return m_model->hooks(); }
    const IconBarElement* element(int i) const { return m_model->element(i); }
    QImage pGetImgPic(qint32 n = 0) const { return m_model->pGetImgPic(n); }
    qint16 CurrentButton() const { return m_model->CurrentButton(); }
    void setCurrentButton(qint16 i) { m_model->setCurrentButton(i); }
    bool Changed() const { return m_model->Changed(); }
    void setChanged(bool b) { m_model->setChanged(b); }
    qint32 ButtonWidth() const { return m_model->ButtonWidth(); }
    qint32 ButtonHeight() const { return m_model->ButtonHeight(); }
    qint32 Alignment() const { return m_model->Alignment(); }
    void setAlignment(qint32 i) { m_model->setAlignment(i); }
    void setMaxButtons(qint16 i) { m_model->setMaxButtons(i); }
    qint16 ButtonCount() const { return m_model->ButtonCount(); }
    void AlignButtons() { m_model->AlignButtons(); }
    void AddIcon(const QString& idxPic, const QString& sTip, const QString& sTag, qint16* iPos = nullptr)
    {
        m_model->AddIcon(idxPic, sTip, sTag, iPos);
    }
    QString BarDragText() const { return m_model->BarDragText(); }
    int BarDragEffects(bool ctrlDrag) const { return m_model->BarDragEffects(ctrlDrag); }
    void CompleteBarDrag(qint16 index, int effect) { m_model->CompleteBarDrag(index, effect); }

    // The surface's look: border style (0 none, 1 fixed single), back colour, appearance
    // (0 flat, 1 3-D), docking inside the control and tooltip.
    qint32 BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(qint32 nStyle);
    QColor BackColor() const;
    void setBackColor(const QColor& nColor);
    // The background of the separator box at a place (an invalid colour: the button face).
    void setSeparatorBackColor(int place, const QColor& nColor);
    qint32 Appearance() const { return m_appearance; }
    void setAppearance(qint32 n);
    qint32 Align() const { return m_align; }
    void setAlign(qint32 nAlign) { m_align = nAlign; }
    QString ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString& text) { m_toolTipText = text; }
    bool Enabled() const { return isEnabled(); }
    QWidget* hWnd() { return this; }
    void Refresh() { repaint(); }

    IconBarObject GetButtonObject(qint16 idx) { return IconBarObject(this, idx, false); }
    IconBarObject GetSeparatorObject(qint16 idx) { return IconBarObject(this, idx, true); }
    bool InsertButtonObject(qint16 iPos, const IconBarObject& btn)
    {
        return m_model->InsertButtonObject(iPos, btn.data());
    }
    void SetButtonObject2OtherButton(qint16 iNew, const IconBarObject& oSource, bool bMove = false)
    {
        m_model->SetButtonObject2OtherButton(iNew, oSource.data(), bMove);
    }

    // The drag now starting began with Ctrl held alone.
    bool mbCtrlDrag = false;
    // Separator boxes that last took (miCurFocus) and took or lost (miPrevFocus) the focus.
    qint16 miPrevFocus = 0;
    qint16 miCurFocus = 0;

    // The element that holds the focus inside the bar (0: the surface or nothing).
    int focusedPlace() const { return m_focusPlace; }
    bool focusedSeparator() const { return m_focusSeparator; }
    // Gives the focus to the button or the separator box of a place, as the host and the
    // keys do; a place that does not exist is ignored.
    void focusElement(int place, bool separator);

    // The place under a point in pixels, and whether it is the separator box there.
    struct Hit {
        int place = 0;
        bool separator = false;
    };
    Hit hitTest(const QPoint& pos) const;
    // The rectangle in pixels of a place's button (separator false) or box.
    QRect elementRect(int place, bool separator) const;

    QSize sizeHint() const override;

signals:
    void Click();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void RightMouseDown(float& x, float& y);
    // After any change of what the bar holds (buttons placed, removed, cleared, put back,
    // a tag replaced), so that what shows one of its buttons elsewhere can look again.
    void contentsChanged();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void modelChanged() override;
    // The bar's window owns the questions.
    QWidget* questionOwner() const override;

    void HandleBarKey(qint16 index, qint16 keyCode, qint16 shift);
    void buttonGotFocus(int place);
    void separatorGotFocus(int place);
    void leaveElement();
    void separatorClick();
    void startBarDrag(int place, bool separator);
    // Whether the bar takes the drag passing over it: accepted as dragprotocol answers it,
    // or refused (a record from outside that it would refuse to write, on its way).
    bool takesDrag(QDropEvent* e);
    void applyResizeLayout();
    int borderWidth() const;
    QPointF twipsIn(const QRect& rect, const QPoint& pos) const;

    std::unique_ptr<IconBarModel> m_model;
    qint32 m_borderStyle = 1;
    qint32 m_appearance = 1;
    qint32 m_align = 0;
    QColor m_backColor;
    QString m_toolTipText;

    int m_focusPlace = 0;
    bool m_focusSeparator = false;
    bool m_settingFocus = false;
    bool m_inResize = false;

    // The element pressed with the mouse, for the pressed look, the drag start and the
    // separator box's click on release.
    Hit m_press;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QPoint m_pressPos;
    bool m_pressInside = false;
};
