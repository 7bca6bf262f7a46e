#pragma once

#include "mainwindow/core/framelayout.h"
#include "commands/core/narrowbuilder.h"

#include <QObject>
#include <QPointer>

#include <functional>

class frmMainCommands;
class frmMainStrips;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The frame layout of the main window (frmMain.CenterFrames): after each docking pass it
// places the set frame, the Button Info frame and the pool frame in the space the bars
// leave, with their controls, from framelayout::centerFrames. It owns the controls that
// belong to the layout alone: the line across the top, the exit button and the two trash
// pictures. The frames of other concerns are handed to it (the Button Info frame through
// the strips' controller); one that does not exist yet is left out, and a missing command
// builder counts as hidden.
class frmMainFrames : public QObject
{
    Q_OBJECT
public:
    // The command builder frame, owned by the command builder.
    struct Builder {
        QPointer<QWidget> fraCommands;
        // Whether it shows in its wide form.
        std::function<bool()> wide;
        // Re-applies the wide layout (frmMain.WideViewCmdBldr with its caption flag False
        // and its force flag True).
        std::function<void()> wideViewCmdBldr;
        // Applies the inside of the narrow form.
        std::function<void(const narrowbuilder::Layout&)> applyNarrow;
        // What the narrow form reads of the builder's grids besides its frame's size.
        std::function<narrowbuilder::Input()> narrowInput;
    };

    frmMainFrames(QWidget* area, frmMainStrips& strips, QWidget* poolView, QWidget* form);
    ~frmMainFrames() override;

    QFrame* lineTop;
    // The divider line under the pool header.
    QFrame* linPool;
    QPushButton* cmdExit;
    QLabel* picTrash0;
    QLabel* picTrash1;

    void setBuilder(const Builder& builder) { m_builder = builder; }
    // The holder view and the Pools help button at the right end of the pool header.
    void setHolder(QWidget* ImageViewHolder, QWidget* cmdHelpIconPool)
    {
        m_holder = ImageViewHolder;
        m_helpIconPool = cmdHelpIconPool;
    }
    // The command builder's panel and its two forms.
    void attachBuilder(frmMainCommands& commands);
    QWidget* builderFrame() const { return m_builder.fraCommands; }
    // The names toggle of the set frame (its Tag "WithNames" while the names are shown), and
    // what shows the bar names again at the bars' new places.
    void setNamesToggle(QWidget* cmdShowIconBarNames, std::function<void()> replace);
    // Runs after each pass has placed the pool view, for what sits under it (the brief
    // strip of the properties views takes its room back).
    std::function<void()> poolViewPlaced;

    // The layout pass. barThickness is every docked bar's thickness in twips.
    void CenterFrames(int iLeftBars, int iTopBars, int iRightBars, int iBottomBars, int barThickness, bool loading);

    // The last pass's places, for tests and the benchmark.
    const framelayout::Layout& lastLayout() const { return m_last; }

private:
    framelayout::Input input(
        int iLeftBars, int iTopBars, int iRightBars, int iBottomBars, int barThickness, bool loading) const;
    void apply(const framelayout::Layout& out);
    void applyButtonInfo(const framelayout::Layout& out);
    void layOutBuilder(const framelayout::Layout& out);

    QWidget* m_area;
    frmMainStrips& m_strips;
    QPointer<QWidget> m_poolView;
    QWidget* m_form;
    Builder m_builder;
    QPointer<QWidget> m_names;
    std::function<void()> m_replaceNames;
    QPointer<QWidget> m_holder;
    QPointer<QWidget> m_helpIconPool;
    bool m_wideRelayoutRunning = false;
    framelayout::Layout m_last;
};
