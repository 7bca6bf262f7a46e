#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The Button Info frame of the main window: the boxes that show the selected bar button or
// pool picture, the picture itself, the split switch and the Commands button, each at its
// design place in twips inside the frame; and the brief strip's three hidden boxes (key,
// index and whole tag), which belong to the strip under the pool view but are filled with
// the panel. The frame holds no logic: frmMainButtonInfo fills the boxes and handles
// their changes.
class fraButtonInfo : public QGroupBox
{
    Q_OBJECT
public:
    // briefStripParent: where the brief strip's boxes live (nullptr: inside this frame).
    explicit fraButtonInfo(QWidget* parent, QWidget* briefStripParent = nullptr);

    QLineEdit* txtPosition = nullptr;
    QLineEdit* txtIcon = nullptr;
    QLineEdit* txtTooltip = nullptr;
    QLineEdit* txtCommand = nullptr;
    QLineEdit* txtCommand2 = nullptr;
    QLabel* labPos = nullptr;
    QLabel* labIcon = nullptr;
    QLabel* labTooltip = nullptr;
    QLabel* labCommand = nullptr;
    QLabel* labCommand2 = nullptr;
    QLabel* imgInfo = nullptr;
    QPushButton* cmdSplitCommandLines = nullptr;
    QPushButton* chkCommands = nullptr;

    // The brief strip's boxes: hidden until the strip is shown.
    QLineEdit* txtKey = nullptr;
    QLineEdit* txtIdx = nullptr;
    QLineEdit* txtTag = nullptr;

    // The frame's height in twips for the split mode: two rows of boxes, or three.
    static int heightTwips(bool split);
    // The split button, the picture and the command boxes placed for the frame's present
    // width and the split mode (the rest keep their design places).
    void placeForSplit(bool split);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_split = false;
};
