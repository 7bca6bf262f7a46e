#pragma once

#include <QFrame>
#include <QList>

class GridView;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class Spread;

// The command builder panel of the main window: the borderless frame inside the pool frame
// with its three grids, the drop options, the row buttons, the find strips and the Util,
// Scan, Modifiers and right-click menu frames. Every control carries its name as objectName
// and sits at its design size; the narrow and wide layouts place them, the controller
// (frmMainCommands) handles them.
class fraCommands : public QFrame
{
    Q_OBJECT
public:
    fraCommands(Spread& commands, Spread& mnc, Spread& modifiers, QWidget* parent = nullptr);

    QPushButton* cmdOpenCmdBldr = nullptr;
    QProgressBar* pbCmdBldrProgress = nullptr;
    QFrame* fraDragOptions = nullptr;
    QList<QRadioButton*> optDragOption;
    QCheckBox* chkDragCat = nullptr;
    QPushButton* cmdClearCmd = nullptr;
    QPushButton* cmdDeleteCmd = nullptr;
    QPushButton* cmdAddCmd = nullptr;
    GridView* sprCommands = nullptr;

    QFrame* picFindCmd = nullptr;
    QPushButton* cmdFindCommand = nullptr;
    QLineEdit* txtFindCommand = nullptr;
    QPushButton* cmdFilterCommand = nullptr;
    QFrame* picFindTip = nullptr;
    QPushButton* cmdFindTooltip = nullptr;
    QLineEdit* txtFindTooltip = nullptr;
    QPushButton* cmdFilterTooltip = nullptr;
    QFrame* picFindCat = nullptr;
    QPushButton* cmdFindCat = nullptr;
    QComboBox* cbFindCat = nullptr;
    QPushButton* cmdFilterCat = nullptr;
    QPushButton* cmdHelpCmdBldr = nullptr;

    QGroupBox* fraUtil = nullptr;
    QPushButton* cmdShowAllCommands = nullptr;
    QPushButton* cmdShowUserCommands = nullptr;
    QPushButton* cmdShowNonUserCommands = nullptr;
    QPushButton* cmdExclusionList = nullptr;
    QPushButton* cmdMenuFragment = nullptr;

    QGroupBox* fraModifiers = nullptr;
    GridView* sprModifiers = nullptr;
    QGroupBox* fraMNC = nullptr;
    GridView* sprMNC = nullptr;
    QGroupBox* fraScan = nullptr;
    QList<QPushButton*> cmdScan;

    // What the command scan hides while its progress bar stands in their place.
    QList<QWidget*> progressControls() const;
};
