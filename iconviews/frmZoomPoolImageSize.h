#pragma once

#include <QRect>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace dialogparts {
class PictureBox;
}

// What the pool picture size dialog drives of the main window's pool view PoolImageView.
class ZoomPoolView
{
public:
    virtual ~ZoomPoolView() = default;
    virtual qint32 ImageSizeH() const = 0;
    virtual void setImageSizeH(qint32 n) = 0;
    virtual void setImageSizeV(qint32 n) = 0;
    virtual void setSpaceH(qint32 n) = 0;
    virtual void setSpaceV(qint32 n) = 0;
    virtual bool bShowLabels() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void ResizeAllImages() = 0;
    virtual void LoadAndShowVisibleImages() = 0;
    virtual void ResizeControl() = 0;
};

// The same members of any view that has them (the image view control).
template <class View> class ZoomPoolViewOf : public ZoomPoolView
{
public:
    explicit ZoomPoolViewOf(View& view) : m_view(view) { }
    qint32 ImageSizeH() const override { return m_view.ImageSizeH(); }
    void setImageSizeH(qint32 n) override { m_view.setImageSizeH(n); }
    void setImageSizeV(qint32 n) override { m_view.setImageSizeV(n); }
    void setSpaceH(qint32 n) override { m_view.setSpaceH(n); }
    void setSpaceV(qint32 n) override { m_view.setSpaceV(n); }
    bool bShowLabels() const override { return m_view.bShowLabels(); }
    void setVisible(bool visible) override { m_view.setVisible(visible); }
    void ResizeAllImages() override { m_view.ResizeAllImages(); }
    void LoadAndShowVisibleImages() override { m_view.LoadAndShowVisibleImages(); }
    void ResizeControl() override { m_view.ResizeControl(); }

private:
    View& m_view;
};

// Where the dialog places itself, in twips: the main window's outer rectangle and inner
// height (ScaleHeight), and the Button Info frame fraButtonInfo in its client area.
struct ZoomPlacement {
    QRect mainWindow;
    qint32 mainScaleHeight = 0;
    QRect buttonInfo;
};

// "Zoom Pool Image": the pool picture size, as three preset sizes (Std 18, Mid 21, Max 24)
// or, in the part the user uncovers by widening the window, any size with "Set". Applied
// at once to the pool view and stored as [POOLS] ImageSize. Modeless; deletes itself when
// closed.
class frmZoomPoolImageSize : public QWidget
{
    Q_OBJECT
public:
    // The largest size "Set" applies: a pool of 128-pixel pictures already holds few per row.
    static constexpr qint32 kMaxImageSize = 128;

    frmZoomPoolImageSize(ZoomPoolView& poolView, const ZoomPlacement& placement, QWidget* owner = nullptr);

    QToolButton* optPoolIconZoom[3] = {};
    dialogparts::PictureBox* picNormalSize = nullptr;
    QPushButton* cmdPoolIconSize = nullptr;
    QLineEdit* txtPoolIconSize = nullptr;

    void cmdPoolIconSize_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load(const ZoomPlacement& placement);
    void Form_Resize();
    void picNormalSize_Click();
    void UpdateTabStops();
    void SyncZoomOptions();
    bool Form_KeyDown(int KeyCode, int Shift);
    bool ValidateSizeText();
    void optPoolIconZoom_Click(int Index);
    int narrowWidthTwips() const;

    ZoomPoolView& m_view;
    bool m_loading = false;
    bool m_resizing = false;
    bool m_validating = false;
    int m_height = 0;
};
