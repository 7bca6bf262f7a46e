#pragma once

#include "keyboarddesk.h"
#include "scriptlistwindows.h"

#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "grid/GridView.h"
#include "grid/core/Spread.h"

// The program on the demo host with a command list of the test's own, for the command
// builder's grid; any script list window a test opens is closed at the end.
struct BuilderDesk : KeyboardDesk {
    static inline const QString kCommands = QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn");

    explicit BuilderDesk(const QByteArray& commandList)
        : KeyboardDesk([&commandList](const qvtest::ProgramFolder& folder) { folder.writeFile(kCommands, commandList); })
    {
    }
    ~BuilderDesk() { closeScriptListWindows(); }

    fraCommands* panel() const { return form->commands().panel(); }
    GridView* commandGrid() const { return panel()->sprCommands; }
    Spread& commands() const { return form->commands().sprCommands(); }

    // F5, as the user opens the command builder.
    void openBuilder() const
    {
        QLineEdit* box = child<QLineEdit>(QStringLiteral("txtFindPic"));
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_F5);
        QCoreApplication::processEvents();
        QVERIFY(form->commands().shown());
        QVERIFY(commandGrid()->isVisible());
    }

    // The place of a cell of the command grid, scrolled into view.
    QRect cell(int col, int row) const
    {
        const QModelIndex i = commands().model().index(row - 1, col - 1);
        commandGrid()->scrollTo(i);
        return commandGrid()->visualRect(i);
    }
};
