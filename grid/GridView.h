#pragma once

#include <QTableView>

class QAbstractButton;
class Spread;

// The grid on screen: a table view over a Spread's rows and selection. It paints only the
// rows in sight (fixed row heights, nothing sized to contents), so a list of tens of
// thousands of rows scrolls as smoothly as a short one. It follows the Spread's hidden
// columns, widths, top row, repainting switch and selection style, and reports the events
// the grid's owners handle, with 1-based columns and rows (row 0: the header row).
class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(Spread& spr, QWidget* parent = nullptr);

    Spread& spread() { return m_spr; }

    // Column widths are in the grid's character units: the width of a digit of the grid's
    // font. These are the one place they turn into pixels and twips.
    int unitsToPixels(double units) const;
    double pixelsToUnits(int pixels) const;
    double colWidthToTwips(double units) const;
    double twipsToColWidth(double twips) const;

    // The letter a key press types, or a null character: only a real letter counts (the
    // key's text, so function and keypad keys never jump).
    static QChar typedLetter(const QKeyEvent& event);

    // From now on the grid is as high as shows whole rows only, at least one, within
    // maxHeight pixels (its frame, header and scroll bar counted, as these come and go): a row
    // shown in part is scrolled into view a moment after it is pressed, which moves another
    // row under the pointer before a double-click's second press. 0 leaves the height to the
    // owner again.
    void showWholeRowsWithin(int maxHeight);

signals:
    void Click(int col, int row);
    void DblClick(int col, int row);
    void RightClick(int col, int row, const QPoint& globalPos);
    void KeyDown(int keyCode, int shift);
    void LetterTyped(QChar letter);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;

private:
    void applyMode(int mode);
    void applyColumns();
    void applyRowHeight();
    void scrollToTopRow(int row);
    void tellRowsInView();
    void fitWholeRows();

    Spread& m_spr;
    QAbstractButton* m_corner = nullptr;
    int m_wholeRowsWithin = 0;
};
