/*
 * Test fixture for the list windows. It writes a settings file with CmdDir, MasterCommandFile and
 * BackupDir, makes the Cmd and host folders, and zeroes both window counts so OpenList's limit of
 * two starts fresh. On destruction it closes every visible list window without its save question
 * and unregisters the grid source. Its helpers open a window filled with rows, find the grid and
 * buttons by object name, click cells by 1-based grid coordinates, and read a column.
 */
#pragma once

#include "commands/frmScriptCommandsList.h"
#include "grid/GridView.h"
#include "commands/scriptlists.h"

#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

// A program folder past its first list window, the host folder C:\CC2, answered prompts,
// and every list window closed at the end.
struct ListWindows {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;

    explicit ListWindows(const QByteArray& extraIni = QByteArray())
    {
        // extraIni is appended after the [MAIN] lines, so its keys land in [MAIN] unless it starts
        // its own section.
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[SCRIPTS]\r\nVirgin=0\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n[MAIN]\r\n"
            "BackupDir=Backup\r\n"
                + extraIni);
        pf.makeFolder(QStringLiteral("C:\\Quorvane\\Cmd"));
        pf.makeFolder(QStringLiteral("C:\\CC2"));
        gsCC2Path = QStringLiteral("C:\\CC2");
        g_iScriptListFormCount = 0;
        g_iMenuListFormCount = 0;
    }
    ~ListWindows()
    {
        // Clearing the change flag first keeps close() from asking its save question. Flushing the
        // posted deferred deletes makes sure the windows are gone before the next test.
        for (frmScriptCommandsList* w : windows()) {
            w->spread().setChangeMade(false);
            w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gsCC2Path.clear();
        scriptlists::setCommandGridSource(nullptr);
    }

    static QList<frmScriptCommandsList*> windows()
    {
        QList<frmScriptCommandsList*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<frmScriptCommandsList*>(w); f && f->isVisible())
                out << f;
        return out;
    }

    // A shown window of the mode, its grid filled with rows (Use, Name, Description, Main
    // Menu, Sub-Menu, Sep, Order, Script path).
    // The window belongs to parent, as the program's to its main window.
    frmScriptCommandsList* open(bool script, const QList<QStringList>& rows = {}, QWidget* parent = nullptr)
    {
        // Gives nullptr when OpenList refuses a third window of the mode, or when the window is
        // never exposed.
        frmScriptCommandsList* w = scriptlists::OpenList(script, parent);
        if (!w)
            return nullptr;
        Spread& s = w->spread();
        // MaxRows is set before the cells are filled. List index r, c goes to grid cell column
        // c+1, row r+1.
        s.setMaxRows(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                s.SetText(c + 1, r + 1, rows.at(r).at(c));
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        return w;
    }

    static GridView* grid(frmScriptCommandsList* w) { return w->findChild<GridView*>(QStringLiteral("sprCmds")); }
    static QPushButton* button(frmScriptCommandsList* w, const char* name)
    {
        return w->findChild<QPushButton*>(QLatin1String(name));
    }
    // Maps 1-based grid coordinates to model index (row-1, col-1), as sprCmds_Click does. The cell
    // is scrolled into view first so that its rectangle lies inside the viewport.
    static void clickCell(frmScriptCommandsList* w, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        GridView* g = grid(w);
        const QModelIndex i = g->model()->index(row - 1, col - 1);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), b, {}, g->visualRect(i).center());
    }
    static QStringList column(frmScriptCommandsList* w, int col)
    {
        QStringList out;
        for (int r = 1; r <= w->spread().MaxRows(); ++r)
            out << w->spread().GetText(col, r);
        return out;
    }
};
