/*
 * Converts between menu-list rows and master-list lines: a command grid's category becomes the
 * main menu and sub menu, and a script row becomes a tooltip, "|ScriptM" command and category
 * line.
 */
#include "commands/core/ScriptMaster.h"

#include "services/core/vbruntime.h"

namespace scriptmaster {

using namespace scriptlist;

ListRow rowFromCommand(const QString& command, const QString& tooltip, const QString& category)
{
    ListRow row;
    row.cell(colUse) = QStringLiteral("1");
    row.cell(colName) = vb::trim(command);
    row.cell(colDescription) = vb::trim(tooltip);
    const QString cat = vb::trim(category);
    // Only the first colon splits: "A:B:C" gives main menu "A" and sub menu "B:C".
    const qsizetype colon = cat.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        row.cell(colMainMenu) = cat;
    } else {
        row.cell(colMainMenu) = cat.left(colon);
        row.cell(colSubMenu) = cat.mid(colon + 1);
    }
    return row;
}

QString masterLine(const ListRow& row)
{
    QString tooltip = vb::trim(row.cell(colDescription));
    if (tooltip.isEmpty())
        tooltip = vb::trim(row.cell(colName));
    const QString menu = vb::trim(row.cell(colMainMenu));
    const QString subMenu = vb::trim(row.cell(colSubMenu));
    QString category;
    // A sub menu without a main menu still gives ":Sub". The line ends in a backtick and carries
    // no user marker, e.g. "Trees`|ScriptM #\Sub\Trees`Plants`".
    if (!subMenu.isEmpty())
        category = menu + QLatin1Char(':') + subMenu;
    else if (!menu.isEmpty())
        category = menu;
    else
        category = QStringLiteral("none");
    return tooltip + QLatin1Char('`') + QStringLiteral("|ScriptM ") + vb::trim(row.cell(colScriptPath))
        + QLatin1Char('`') + category + QLatin1Char('`');
}

}  // namespace scriptmaster
