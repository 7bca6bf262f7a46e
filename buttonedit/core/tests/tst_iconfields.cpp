/*
 * Checks the menu line and the item command that iconprops builds from an icon's panel fields. The
 * expected lines start with "#position," when a position is set and with "_" when it is not, then
 * give the icon, the tooltip in brackets, the command and a closing ";". When split is on and the
 * right-click box is not empty, that box is wrapped as "{...;}" ahead of the command. When split
 * is off, the right-click box is ignored. init sets the host folder before each data row, and
 * cleanup resets the service globals so that no row sees another row's state.
 */
#include "buttonedit/core/iconfields.h"
#include "services/core/globals.h"

#include <QTest>

class tst_iconfields : public QObject
{
    Q_OBJECT
private slots:
    // The "split removes the host folder" row expects this folder to be stripped even though the
    // row spells it in lower case.
    void init() { gsCC2Path = QStringLiteral("C:\\CC2"); }
    void cleanup() { resetServiceGlobals(); }

    void menuLine_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("rightClick");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("itemCommand");

        QTest::newRow("bar button") << "204"
                                    << "|AR"
                                    << "" << false << "#204,ARC:[Arc]|AR;"
                                    << "|AR";
        QTest::newRow("pool picture has no position") << ""
                                                      << "|AR"
                                                      << "" << false << "_ARC:[Arc]|AR;"
                                                      << "|AR";
        // Split with an empty right-click box gives the same line as no split, with no empty
        // braces.
        QTest::newRow("split, empty right-click box") << "204"
                                                      << "|AR"
                                                      << "" << true << "#204,ARC:[Arc]|AR;"
                                                      << "|AR";
        QTest::newRow("split joins both boxes")
            << "7"
            << "CATALOG x"
            << "|CMENU System\\Doors.mnc" << true << "#7,ARC:[Arc]{|CMENU System\\Doors.mnc;}CATALOG x;"
            << "{|CMENU System\\Doors.mnc;}CATALOG x";
        // The host resolves right-click menu files from its own folder.
        QTest::newRow("split removes the host folder")
            << ""
            << "CATALOG x"
            << "|cmenu c:\\cc2\\System\\Doors.mnc" << true << "_ARC:[Arc]{|cmenu System\\Doors.mnc;}CATALOG x;"
            << "{|cmenu System\\Doors.mnc;}CATALOG x";
        // The hidden right-click box may still hold an earlier item's part.
        QTest::newRow("split off ignores the right-click box")
            << "204"
            << "{r;}C:\\CC2\\a |CMENU x"
            << "stale" << false << "#204,ARC:[Arc]{r;}C:\\CC2\\a |CMENU x;"
            << "{r;}C:\\CC2\\a |CMENU x";
        // An empty command still ends the line with ";" and gives an empty item command.
        QTest::newRow("empty command") << "1"
                                       << ""
                                       << "" << false << "#1,ARC:[Arc];"
                                       << "";
    }
    void menuLine()
    {
        QFETCH(QString, position);
        QFETCH(QString, command);
        QFETCH(QString, rightClick);
        QFETCH(bool, split);
        QFETCH(QString, line);
        QFETCH(QString, itemCommand);
        IconPanelFields f;
        f.position = position;
        f.icon = QStringLiteral("ARC");
        f.tooltip = QStringLiteral("Arc");
        f.command = command;
        f.rightClick = rightClick;
        f.split = split;
        // Both results come from the same fields, so the item command is the menu line's part
        // after the bracketed tooltip, without its final ";".
        QCOMPARE(iconprops::sRebuiltMenuLine(f), line);
        QCOMPARE(iconprops::sItemCommand(f), itemCommand);
    }
};

QTEST_GUILESS_MAIN(tst_iconfields)
#include "tst_iconfields.moc"
