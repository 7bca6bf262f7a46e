#include "commands/core/MenuFragment.h"

#include "setspools/core/MenuFile.h"

#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/textfile.h"

namespace menufragment {

using scriptlist::ListRow;

QString itemCommand(const ListRow& row)
{
    const QString path = vb::trim(row.cell(scriptlist::colScriptPath));
    if (!path.isEmpty())
        return QStringLiteral("|ScriptM ") + path;
    return vb::trim(row.cell(scriptlist::colName));
}

QStringList fragmentLines(const QList<ListRow>& rows)
{
    QStringList out;
    QString lastMenu;
    QString lastSubMenu;
    QString lastSep;
    for (const ListRow& row : rows) {
        const QString menu = vb::trim(row.cell(scriptlist::colMainMenu));
        // The carried-over menu starts empty, so a first row without a main menu writes no
        // menu line.
        if (menu != lastMenu)
            out.append(menu + QLatin1Char(':'));
        lastMenu = menu;
        if (!row.ticked())
            continue;
        const QString subMenu = vb::trim(row.cell(scriptlist::colSubMenu));
        if (!subMenu.isEmpty() && subMenu != lastSubMenu) {
            if (lastSep == QLatin1String("1"))
                out.append(QString::fromLatin1(kSeparatorLine));
            out.append(subMenu + QStringLiteral(">:"));
        }
        QString label = vb::trim(row.cell(scriptlist::colDescription));
        if (label.isEmpty())
            label = vb::trim(row.cell(scriptlist::colName));
        out.append((subMenu.isEmpty() ? QString() : QStringLiteral(" ")) + label + QLatin1Char(':') + itemCommand(row)
            + QLatin1Char(';'));
        lastSubMenu = subMenu;
        lastSep = row.cell(scriptlist::colSep);
    }
    return out;
}

NameCell firstUnwrittenName(const QList<ListRow>& rows)
{
    for (int r = 0; r < int(rows.size()); ++r) {
        const ListRow& row = rows.at(r);
        QList<int> cols{scriptlist::colMainMenu};
        if (row.ticked()) {
            cols << scriptlist::colSubMenu;
            cols << (vb::trim(row.cell(scriptlist::colDescription)).isEmpty() ? scriptlist::colName
                                                                              : scriptlist::colDescription);
        }
        if (row.ticked())
            cols << scriptlist::colScriptPath;
        for (const int col : cols) {
            if (!cellRefusal(col, vb::trim(row.cell(col))).isEmpty())
                return {r + 1, col};
        }
    }
    return {};
}

QString cellRefusal(int col, QStringView text)
{
    return col == scriptlist::colScriptPath ? menufile::itemCommandRefusal(text) : menufile::menuNameRefusal(text);
}

plat::Status writeFragment(const QString& winPath, const QStringList& lines, bool replace, const QString& backupFolder)
{
    QByteArray bytes;
    const bool exists = plat::pathExists(winPath);
    if (exists) {
        const plat::Result<QByteArray> old = plat::readFile(winPath);
        if (!old)
            return old.error();
        plat::Status kept = plat::createFolderPath(backupFolder);
        if (kept) {
            const qsizetype slash = winPath.lastIndexOf(QLatin1Char('\\'));
            const QString name = winPath.mid(slash + 1);
            const QString folder = backupFolder.endsWith(QLatin1Char('\\')) ? backupFolder : backupFolder + u'\\';
            kept = plat::copyFile(winPath, folder + name);
        }
        if (!kept)
            return kept;
        if (!replace) {
            bytes = old.value();
            if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
                bytes += "\r\n";
        }
    }
    for (const QString& l : lines) {
        bytes += plat::toCp1252(l);
        bytes += "\r\n";
    }
    return plat::writeFileAtomic(winPath, bytes);
}

}  // namespace menufragment
