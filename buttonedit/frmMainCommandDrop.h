#pragma once

#include "buttonedit/core/commanddrop.h"

#include <QObject>

#include <functional>

class QLineEdit;
class QWidget;
class frmMainButtonInfo;

// The Button Info panel as a drop target: rows of the command builder's grids (carried in
// the command-row format) dropped on one of its three boxes go into that box, dropped
// anywhere else on the panel fill the whole button; the trash dropped on a box empties it.
// While a row is dragged over the panel it shows where the text will land. The boxes'
// change handlers store what lands in them.
class frmMainCommandDrop : public QObject
{
    Q_OBJECT
public:
    frmMainCommandDrop(frmMainButtonInfo& panel, QObject* parent = nullptr);
    ~frmMainCommandDrop() override;

    // Nothing is loaded (pool cleared, no set): drops are refused. Left empty: never.
    std::function<bool()> nothingLoaded;
    // The drop mode and "Drag Category" as the command builder has them; left empty they
    // are read from [CMDBLDR] CB_Overwrite and CB_DragCat.
    std::function<commanddrop::Mode()> dropMode;
    std::function<bool()> dragCategory;

    // frmMain.fraButtonInfo_DragDrop for a row dropped on target; whether the row was taken
    // (a refused row changes no box).
    bool fraButtonInfo_DragDrop(const commandrow::Row& row, commanddrop::Target target);

    // The highlight colours: a box or the panel a row will land on, a box the trash will
    // empty.
    static QColor dropHighlight();
    static QColor trashHighlight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool refused() const;
    commanddrop::Target targetOf(QObject* watched) const;
    QLineEdit* boxOf(QObject* watched) const;
    void showFeedback(commanddrop::Target target);
    void restoreFeedback();
    bool trashEvent(QLineEdit* box, QEvent* event);
    void setPanelColour(const QColor& colour);

    frmMainButtonInfo& m_panel;
    QList<QWidget*> m_panelLabels;
    // The box the trash now highlights, nullptr when none.
    QLineEdit* m_trashBox = nullptr;
};
