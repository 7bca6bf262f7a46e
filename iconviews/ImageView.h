#pragma once

#include "iconviews/core/ImageViewModel.h"
#include "iconviews/core/imagelayout.h"
#include "iconviews/shownpictures.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QMimeData;
class QScrollBar;
class ImageViewPort;

// The image view control: a scrolling grid of small pictures, each with a name label to
// its right and a button tag. The pictures are records painted by the viewport
// ("picPoolView"), not widgets, so a pool of 50,000 pictures costs no more windows than
// one of ten; only the rows in sight hold decoded pictures.
//
// Element 0 is the template: its size is the size of every new image, its tag is the
// template tag and it is the scratch slot of SwapImages. Element i (1 to ImageCount)
// shows picture i. Positions and sizes are twips; a pixel is the screen's twips per pixel,
// read at each use. Indexes are 32-bit, so a view holds far more than the 32,767 pictures
// of a 16-bit control array.
class ImageView : public QWidget
{
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    static inline const QString& kTemplateTag = ImageViewModel::kTemplateTag;

    // --- public members, as the host uses them ---
    void ClearAllImages();
    void InitScrollBar();
    void VisibleScrollBar(bool bVisible);
    // For a view whose host keeps the scroll bar hidden for good (the holder): the bar
    // never shows again, its rows are still reached by the wheel, and the pictures take the
    // width it would have covered rather than leave it blank.
    void KeepScrollBarHidden(bool bHidden);
    // The viewport, where a window handle would be used.
    QWidget* hWnd() const;
    bool DragToAllowed() const { return mbDragToAllowed; }
    void setDragToAllowed(bool b) { mbDragToAllowed = b; }
    qint32 ImageSizeH() const;
    void setImageSizeH(qint32 n);
    qint32 ImageSizeV() const;
    void setImageSizeV(qint32 n);
    qint32 SpaceV() const;
    void setSpaceV(qint32 n);
    qint32 SpaceH() const;
    void setSpaceH(qint32 n);
    bool Enabled() const { return isEnabled(); }
    // "ImageView": the host tells an image view from an icon bar by it.
    QString Name() const { return QStringLiteral("ImageView"); }
    bool bShowLabels() const { return m_grid.labels; }
    // Only stores the flag; ShowLabels lays the grid out again.
    void setbShowLabels(bool b) { m_grid.labels = b; }
    QString BitmapDll() const { return msBitmapDll; }
    void setBitmapDll(const QString& s) { msBitmapDll = s; }
    // The host icon folder the main window hands every view; kept for it, the view itself
    // finds pictures by their path and the library only.
    QString IconDir() const { return msIconDir; }
    void setIconDir(const QString& s) { msIconDir = s; }
    QString CurrentImageTag() const;
    void setCurrentImageTag(const QString& sTag);
    qint32 SelectedIndex() const { return mlSelected; }
    void setSelectedIndex(qint32 n);
    qint32 ImageCount() const { return m_model.count(); }
    // Twips; 0 while the scroll bar is hidden.
    qint32 ScrollBarWidth() const;

    // n outside 1 to ImageCount means the selected picture (the template when none).
    QString sGetImgTip(qint32 n = 0) const;
    QString sGetImgCmd(qint32 n = 0) const;
    QString sGetImgKey(qint32 n = 0) const;
    QString sGetImgBmp(qint32 n = 0) const;
    QString sGetImgMissing(qint32 n = 0) const;
    QString sGetImgPath(qint32 n = 0) const;
    QString sGetImgTag(qint32 n = 0) const;
    QString SetImgTag(const QString& sTag, qint32 n = 0);
    QImage pGetImgPic(qint32 n = 0) const;

    void UnSelectAll();
    void ResizeControl();
    void ResetFocus();
    void LoadImagePicture(qint32 iIdx);
    void RemoveIcon(qint32 nIdx);
    void SwapImages(qint32 n1, qint32 n2);
    void ReverseImageList();
    void Quicksort();
    void BubbleSort(qint32 nMin, qint32 nMax, bool bDescending);
    void RotavexScroll(qint16 iRotationAmount);
    bool bFindImage(const QString& sKey);
    // eType: -1 first character of the key, 0 the key contains s (a Like pattern), 1 equal.
    qint32 nSearch(const QString& s, qint32 eType, qint32 nStart);
    void HideAllLabels();
    void HideVisibleImages(bool bUnload);
    void ShowVisibleImages();
    void UnloadNonVisibleImages();
    void ResizeAllImages();
    void LoadAndShowVisibleImages();
    void SetLargeChangeToViewableRows();
    void SetMaxToViewableRows();
    void ShowLabels(bool bShowLabels);
    bool bAddIcon(const QString& sBmpPath, const QString& sTip, const QString& sCmd, const QString& sKey,
        const QString& sBmp, bool bSelect = false, bool bSorted = false);
    // A picture to add, as bAddIcon takes it.
    struct NewIcon {
        QString bmpPath, tip, cmd, key, bmp;
    };
    // Adds the pictures in order as bAddIcon, neither selecting nor sorting, would add them
    // one at a time: the same records, the same messages in the same order. Returns how
    // many were added.
    qint32 AddIcons(const std::vector<NewIcon>& icons);
    // Adds the pictures' records without looking at their files: for a reader that checks
    // the files itself, those in sight first (IndexesInSight), then the rest while the
    // user looks, refusing the too-large ones with RefuseTooLarge.
    void AddIconsUnchecked(const std::vector<NewIcon>& icons);
    // The pictures the grid has in sight at its present scroll, first to last, without
    // loading them.
    QList<qint32> IndexesInSight() const;
    // The too-large message for a picture file (true when size is over the limit): the
    // message once for each picture of the view made from that file, and those pictures
    // taken out of the view. How many were taken out goes to removed.
    bool RefuseTooLarge(const QString& expanded, qint64 size, qint32* removed = nullptr);

    // The view has the keyboard focus; the host saves it around a relayout of its window
    // and then calls ResetFocus.
    bool mbHasFocus = false;

    // The drag's data for picture Index: the drag text as plain text; AllowedEffects 20.
    // Nothing in multi-delete mode (false).
    bool StartImageDrag(qint32 Index, QMimeData& Data, int& AllowedEffects) const;

    // --- what the grid looks like, for the host's tests and the painting ---
    using LabelLook = ImageLabelLook;
    struct ElementState {
        QRect image;  // twips, in the viewport
        QRect label;
        bool imageVisible = false;
        bool labelVisible = false;
        bool raised3D = false;
        LabelLook look = LabelLook::Plain;
        QString caption;
        bool hasPicture = false;
    };
    ElementState element(qint32 i) const;
    qint32 Columns() const { return mlColumns; }
    qint32 Rows() const { return mlRows; }
    qint32 LastScrollValue() const { return mlLastScrollValue; }
    bool bDescending() const { return mbDescending; }
    bool bScrollBarShown() const { return mbScrollBarShown; }
    qint32 LabelWidth() const { return m_grid.labelWidth; }
    qint32 CellWidthLabels() const { return imagelayout::cellWidthLabels(m_grid); }
    qint32 CellWidth() const { return imagelayout::cellWidthBare(m_grid); }
    QList<qint32> VisibleList() const { return QList<qint32>(mlVisible.begin(), mlVisible.end()); }
    // Pictures decoded and held right now (the placeholders count too).
    qint32 DecodedCount() const;
    QScrollBar* scrollBar() const { return m_scbVert; }
    // The records behind the grid.
    const ImageViewModel& model() const { return m_model; }

    // Picture files read by the views of the process so far, for tests that see a file is
    // not read again for a picture already shown.
    static quint64 pictureFileReads();
    // Library pictures drawn from the host picture library by the views so far, likewise.
    static quint64 libraryPictureDecodes();

    // Tests run drags without the platform's drag loop: the runner gets the data and the
    // allowed effects and returns the effect the target handed back.
    using DragRunner = std::function<int(QMimeData* data, int allowedEffects)>;
    static void setDragRunnerForTests(DragRunner runner);

signals:
    void Click();
    void KeyDown(int KeyCode, int Shift);
    void RightMouseDown(int Index, float x, float y);
    // Effect comes in as offered (20 or 10); the host sets what it did (2, 1 or 0).
    // FromOutside: the drag comes from outside this run of the program
    // (dragprotocol::fromOutside). A host that refuses the drop with a box sets *Refused:
    // nothing is handed back, and a program that dragged the text keeps it.
    void OleDragDrop(
        const QMimeData* Data, int* Effect, int Button, int Shift, float x, float y, bool FromOutside, bool* Refused);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class ImageViewPort;

    void InitView();
    // Selection (private members of the control).
    void SelectImage(qint32 a);
    void SetImageHighlight(bool on, qint32 index);
    void SetLabelFocusLook(bool bFocus);
    void EnsureVisible(qint32 a);
    void scbVert_Change(int value);
    void QuickSortImages(qint32 count, bool bDescending);
    // Adding pictures: the too-large message (true when the file is refused), the width
    // a new picture's place is found in, and the new record after the last.
    bool refusedAsTooLarge(const QString& expanded, qint64 size);
    qint32 addingWidthTw() const;
    void appendIcon(const QString& sBmpPath, const QString& sTip, const QString& sCmd, const QString& sKey,
        const QString& sBmp, qint32 usable);

    // Event handlers of the viewport.
    void controlKeyDown(int KeyCode, int Shift);
    void viewportGotFocus();
    void viewportLostFocus();
    void viewportMouseDown(Qt::MouseButton button, const QPoint& pos);
    void viewportMouseMove(Qt::MouseButtons buttons, const QPoint& pos);
    void viewportDragOver(QDragMoveEvent* event);
    // Whether the view takes the drag passing over target (the view or its viewport).
    bool takesDragOver(QDragMoveEvent* event, QWidget* target);
    void viewportDrop(QDropEvent* event);
    void paintViewport(QPainter& p, const QRect& dirty) const;

    // Geometry helpers.
    double controlHeightTw() const;
    double viewportHeightTw() const;
    double viewportWidthTw() const;
    qint32 pitch() const { return imagelayout::pitch(m_grid); }
    qint32 scrollBarLeftTw() const;
    // The element (image or label) under a viewport point, or 0.
    qint32 elementAt(const QPoint& pos, QPoint* within = nullptr) const;
    // Walks the elements whose rows may intersect the viewport, as LoadAndShowVisibleImages
    // walks them (rows above skipped a whole row at a time, stopping below the viewport).
    void forEachInSight(const std::function<bool(qint32)>& fn) const;

    QString field(qint32 n, const QString& key) const;
    qint32 accessorIndex(qint32 n) const;

    QWidget* m_picPoolView = nullptr;  // an ImageViewPort
    QScrollBar* m_scbVert = nullptr;
    QImage m_Picture1;  // scratch target of library pictures

    ImageViewModel m_model;
    imagelayout::Grid m_grid;

    qint32 mlSelected = 0;
    qint32 mlRows = 0;
    qint32 mlColumns = 0;
    qint32 mlLastScrollValue = 0;
    bool mbDescending = false;
    bool mbDragToAllowed = true;
    bool mbScrolling = false;
    bool mbScrollBarShown = false;
    bool mbScrollBarKeptHidden = false;
    std::vector<qint32> mlVisible;
    qint32 mlPicWidthPx = 16;
    qint32 mlPicHeightPx = 16;
    QString msBitmapDll;
    QString msIconDir;

    // The decoded pictures of the records shown, for the next layout.
    ShownPictures m_shown;

    // The element a left press landed on, for the drag that a move starts.
    qint32 m_pressIndex = 0;
    QPoint m_pressPos;
    qint32 m_lastDragOverIndex = 0;
};
