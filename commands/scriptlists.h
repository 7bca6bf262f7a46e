#pragma once

#include <QStringList>
#include <QtGlobal>

class QAction;
class QAbstractButton;
class QWidget;
class Spread;
class frmScriptCommandsList;

// What the list windows need of the command builder: whether its command grid is shown
// (chkCommands ticked), the grid itself, and its reload after the master command list was
// rewritten. The builder registers itself; without it the grid counts as not shown.
class CommandGridSource
{
public:
    virtual ~CommandGridSource() = default;
    virtual bool commandsShown() const = 0;
    virtual const Spread* commandGrid() const = 0;
    virtual void ReloadCommandListKeepRow() = 0;
};

// Open windows of each mode, 0 to 2.
extern qint16 g_iScriptListFormCount;
extern qint16 g_iMenuListFormCount;

namespace scriptlists {

void setCommandGridSource(CommandGridSource* source);
CommandGridSource* commandGridSource();

// The openers: mnuScriptCommandsList (script mode) and the builder's cmdMenuFragment
// (menu mode). A third window of a mode is refused with a message (nullptr); the second
// goes to the top right corner of the work area.
frmScriptCommandsList* OpenList(bool bScript, QWidget* parent);

// The exit's turn at the open list windows: each one whose list is not saved asks its own
// close question, and closes on Yes. True when one stays open: the program then goes on.
bool bKeepsUnsavedLists();
// The open windows whose list is not saved, by caption, for an end that asks nothing.
QStringList unsavedLists();

// Enables the item or button and makes it open a window of the mode.
void connectOpener(QAction* item, QWidget* parent, bool bScript);
void connectOpener(QAbstractButton* button, QWidget* parent, bool bScript);

}  // namespace scriptlists
