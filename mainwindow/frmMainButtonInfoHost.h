#pragma once

#include "buttonedit/ButtonInfoWindow.h"

#include <QObject>

class fraButtonInfo;
class frmMain;
class frmMainButtonInfo;
class QWidget;

// The Button Info panel in the main window: makes the frame in the bar area and its
// controller, gives the controller the window (bars, pool view, quiet pool save), connects
// the bars' and views' Click, and restores the stored split mode while the window loads.
class frmMainButtonInfoHost : public QObject, public ButtonInfoWindow
{
    Q_OBJECT
public:
    frmMainButtonInfoHost(frmMain& form, QWidget* area);
    ~frmMainButtonInfoHost() override;

    frmMainButtonInfo& controller() const { return *m_controller; }
    fraButtonInfo& frame() const { return *m_frame; }

    // ButtonInfoWindow
    IconBar* iconBar(int index) override;
    ImageView* poolImageView() override;
    ImageView* imageViewHolder() override;
    bool saveCurrentPool() override;
    bool briefStripVisible() const override;
    bool loading() const override;
    void alignBars() override;

private:
    frmMain& m_form;
    fraButtonInfo* m_frame;
    frmMainButtonInfo* m_controller;
};
