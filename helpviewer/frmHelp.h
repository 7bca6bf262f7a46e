#pragma once

#include "grid/core/FilterEngine.h"
#include "grid/core/Spread.h"
#include "grid/frmFilterOptions.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class GridView;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class Rotavex;

namespace helpkeys {
class KeyPreview;
}

// The viewer's main window, "Lexovia": the topics of the help database in a grid, found,
// filtered, narrowed to related topics and sorted through the grid's find, filter and sort
// tool, and opened in the text or picture topic window.
class frmHelp : public QWidget, public FilterOptionsOwner
{
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);
    ~frmHelp() override;

    // The popup's words of a related list: cut at ";" from the left, an empty word between
    // two ";" kept, a ";" at the end adding nothing.
    static QStringList relatedWords(const QString& related);

    // State the start-up and the topic windows read and write.
    QString msTopic, msLastTopic;
    QString msRelated, msLastRelated;
    QString msFind, msLastFind, msFilter, msLastFilter;
    bool mbFoundTopic = true;
    // "SRC:PIC" or "SRC:RTF" while a topic window asks for its related view.
    QString Tag;

    Spread& spread() { return m_spr; }
    GridView* grid() const { return sprHelp; }
    frmFilterOptions* sortForm() const { return g_frmHelpSortForm; }
    QMenu* relatedMenu() const { return mnuRelatedTopics; }
    bool showAllColumns() const { return m_bShowAllCols; }

    void Form_Load();
    void LoadHelpTopics();
    void ShowHideColumns();
    void ToggleShowAllColumns();
    bool RefreshForm() override;
    QString caption() const override { return windowTitle(); }
    // By value: callers pass the window's own msLastRelated, which this changes on the way.
    void ExternalRelatedTopics(bool bExactFilter, QString sRelated);
    void ShowAll(bool bVisible);
    void RunBack();
    void RunFind(const QString& sFind);
    void FindTopic(bool bExact);

    void cmdFind_Click() { FindTopic(false); }
    void cmdFilter_Click();
    void cmdShowAll_Click();
    void cmdDisplay_Click();
    void cmdOptions_Click();
    void cmdClose_Click();
    void ShowRelatedOfCurrentRow();
    void mnuRelatedTopicsItem_Click(int index);

    void sprHelp_Click(int col, int row);
    void sprHelp_DblClick(int col, int row);
    void sprHelp_RightClick(int col, int row, const QPoint& globalPos);
    void sprHelp_KeyDown(int keyCode, int shift);
    void sprHelp_LetterTyped(QChar letter);
    void rvHelp_WheelRotate(qint16 iRotationAmount, QWidget* hWndRotatingOver);
    void Form_Resize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitVars();
    void SelectCurrentTopic(bool bScrollDown);
    void WriteRowCount();
    void FocusGrid();
    bool Form_KeyDown(int keyCode, int shift);
    void Form_Unload();
    QPushButton* button(const char* name, const QString& caption, const QString& tip, double left, double top,
        double width, double height, double pointSize);

    Spread m_spr;
    GridView* sprHelp = nullptr;
    QPushButton* cmdFilter = nullptr;
    QLineEdit* txtFilter = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdDisplay = nullptr;
    QPushButton* cmdShowAll = nullptr;
    QPushButton* cmdRelatedTopics = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdClose = nullptr;
    QTimer* timKeyDown = nullptr;
    Rotavex* rvHelp = nullptr;
    QMenu* mnuRelatedTopics = nullptr;
    QPointer<frmFilterOptions> g_frmHelpSortForm;
    helpkeys::KeyPreview* m_keys = nullptr;
    bool m_bShowAllCols = false;
    bool m_bKeyRepeat = false;
    int m_nFindStartRow = 0;
    bool m_bLoaded = false;
    bool m_bResizing = false;
};
