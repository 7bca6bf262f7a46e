#pragma once

#include "commands/core/CommandList.h"

#include <QObject>
#include <QStringList>

class Spread;

// The command grid sprCommands over the master command list: loading it, writing a changed
// row back, adding, clearing and deleting rows. The columns are Usr (a check box), Command,
// Tooltip, Category and the hidden FileLine, the number of the file line that holds the
// row (empty for a row not written yet). The file keeps the tooltip first; the grid shows
// the command first. Deleting asks first while gbConfirmCommandListDeletes is on.
class CommandGrid : public QObject
{
    Q_OBJECT
public:
    enum Column { colUsr = 1, colCommand = 2, colTooltip = 3, colCategory = 4, colFileLine = 5 };

    explicit CommandGrid(Spread& sprCommands, QObject* parent = nullptr);

    // The entry of the category list that stands for the empty category.
    static QString blankCategory() { return QStringLiteral("BLANK: No Category"); }

    // Headers, the check-box column, column 5 hidden.
    void SetCommandGridOptions();

    void LoadCommandList();
    // The grid's Change handler: a user's edit of a cell.
    void sprCommands_Change(int col, int row);
    // fileLine 0: the row has no line yet.
    void ReplaceRowInFile(int row, int fileLine, bool bUser);
    void cmdAddCmd_Click();
    void cmdClearCmd_Click();
    void cmdDeleteCmd_Click();

    // The category list (cbFindCat): "BLANK: No Category" and each category once, the first
    // spelling met, sorted without regard to case.
    const QStringList& categories() const { return m_categories; }

    // Set when the Change handler refused a semicolon; the grid's click handling clears it.
    bool mbBadTooltipShown = false;

    // The row as the file would hold it.
    cmdlist::CommandLine rowLine(int row) const;

private:
    void writeRowCount();
    QString listPath() const;

    Spread& m_spr;
    QStringList m_categories;
};
