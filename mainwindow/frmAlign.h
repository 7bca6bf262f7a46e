#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Current View: ...": the view mode of the eight icon bars chosen by its option, and each
// bar's custom alignment set by clicking its picture, which steps the bar's code round
// hidden, left, top, right, bottom. Every choice re-docks the main window at once. Shown
// modally by the alignment procedure; closed by Close, Esc or F6, undoing nothing.
class frmAlign : public QDialog
{
    Q_OBJECT
public:
    explicit frmAlign(QWidget* parent = nullptr);
    ~frmAlign() override;

    QGroupBox* fraTop;
    QPushButton* optCC2Alignment;
    QPushButton* optShowLoadedAlignment;
    QPushButton* optShowAllAlignment;
    QPushButton* optHideAllAlignment;
    QPushButton* optCustomAlignment;
    QPushButton* optAsIsAlignment;
    QGroupBox* fraCustom;
    // By bar index.
    std::array<QToolButton*, 8> picAlign{};
    QPushButton* cmdSaveAsCustom;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;

    // The view text from [ALIGNMENT] View ("CC2", else the first letter upper-cased and the
    // rest lower-cased), shown in the caption.
    QString ShowCurrentView();
    // Each bar's picture from its code; a code outside 0-4 leaves the picture.
    void bLoadPicAlign();
    // Asks, then stores the eight codes as the custom alignment.
    void SaveAsCustomAlignment();
    void picAlign_Click(int Index);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void option_Click(QAbstractButton* option);

    QButtonGroup* m_options;
    // The picture of each code, hidden to bottom.
    std::array<QPixmap, 5> m_arrows;
    bool m_loading = false;
};
