#pragma once

#include <QColor>
#include <QObject>
#include <QList>
#include <QPoint>
#include <QPointer>

class IconBar;
class QAction;
class QMenu;
class RemoveWindow;
class frmMainButtonInfo;

// Removing one bar button or pool picture: the Delete key of the bars, the bar, pool and
// holder popups, and the trash (icons dropped on it; the trash dragged onto a bar clears
// the bar). The procedures keep the main form's names, and their location texts stay
// "frmMain.X".
class frmMainRemove : public QObject
{
    Q_OBJECT
public:
    frmMainRemove(RemoveWindow& window, frmMainButtonInfo& panel, QObject* parent = nullptr);
    ~frmMainRemove() override;

    // nBtn -1: the bar's current button; bQuiet: no question.
    void RemoveIconBarIcon(int nBar, int nBtn, bool bQuiet);
    void RemovePoolIcon(qint32 nIdx, bool bQuiet);
    void HighlightIconBar(int nBar, const QColor& nColor);

    // The popups (shown at the pointer, not waited for) and their items.
    QMenu* mnuRightClickIconBarMenu = nullptr;
    QAction* popmnuIconBarIconProperties = nullptr;
    QAction* popmnuRemoveIconFromIconBar = nullptr;
    QAction* popmnuIconBarIconExit = nullptr;
    QMenu* mnuRightClickPoolIconMenu = nullptr;
    QAction* popmnuIconProperties = nullptr;
    QAction* popmnuRemoveIconFromPool = nullptr;
    QAction* popmnuPoolIconExit = nullptr;

    void cc2IconBar_RightMouseDown(int Index);
    void PoolImageView_RightMouseDown();
    void ImageViewHolder_RightMouseDown();

    // The trash's colour on a bar it is dragged over, and the bar's at rest (an invalid
    // colour: the bar follows the palette).
    static QColor trashOverColour();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool trashEvent(QObject* trash, QEvent* event);
    bool barEvent(int bar, QEvent* event);
    void picTrash_OLEDragDrop(const QString& text, bool fromProgram);
    void cc2IconBar_DragDrop(int Index);
    void startTrashDrag(QWidget* trash);
    void showPopup(QMenu* menu);

    RemoveWindow& m_window;
    frmMainButtonInfo& m_panel;
    // The controls watched, taken once: the window's own destruction still sends them
    // events after the window has gone.
    QList<QPointer<QObject>> m_trashes;
    QList<QPointer<QObject>> m_bars;
    // The bar the trash is dragged over, -1 when none.
    int m_trashOverBar = -1;
    QPoint m_trashPress;
    QObject* m_pressedTrash = nullptr;
};
