#include "commands/core/MenuFragment.h"

#include "setspools/core/MenuFile.h"

#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/knowncontent.h"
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

namespace {

// The writers the fragment's writes are remembered as: what they left in the menu file, and
// what they kept of it in the backup folder.
constexpr QStringView kFragmentWriter = u"menu fragment";
constexpr QStringView kBackupWriter = u"menu fragment backup";

// Whether the file as it is now (old) goes into the backup before the write. There is one
// backup for each file name, which a set's save and its restore use too, so a fragment written
// again must not put over it what an earlier fragment write left: while the file holds just
// that, and the backup still holds what that write kept, the backup stays the file as it was
// before the fragment writes began. Nor is a file that holds this fragment alone kept, as the
// write puts it back whole (which a later run, remembering nothing, still tells). A missing
// backup is always made.
bool backupNeeded(const QString& winPath, const QByteArray& old, const QByteArray& fragment, const QString& backup)
{
    const plat::Result<QByteArray> kept = plat::readFile(backup);
    if (!kept)
        return true;
    if (old == fragment)
        return false;
    return !plat::writtenBy(kFragmentWriter, winPath, old) || !plat::writtenBy(kBackupWriter, backup, kept.value());
}

}  // namespace

plat::Status writeFragment(const QString& winPath, const QStringList& lines, bool replace, const QString& backupFolder)
{
    QByteArray fragment;
    for (const QString& l : lines) {
        fragment += plat::toCp1252(l);
        fragment += "\r\n";
    }
    QByteArray bytes = fragment;
    if (plat::pathExists(winPath)) {
        const plat::Result<QByteArray> old = plat::readFile(winPath);
        if (!old)
            return old.error();
        const qsizetype slash = winPath.lastIndexOf(QLatin1Char('\\'));
        const QString folder = backupFolder.endsWith(QLatin1Char('\\')) ? backupFolder : backupFolder + u'\\';
        const QString backup = folder + winPath.mid(slash + 1);
        if (backupNeeded(winPath, old.value(), fragment, backup)) {
            plat::Status kept = plat::createFolderPath(backupFolder);
            if (kept)
                kept = plat::copyFile(winPath, backup);
            if (!kept)
                return kept;
            plat::rememberWrittenBy(kBackupWriter, backup, old.value());
        }
        if (!replace) {
            bytes = old.value();
            if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
                bytes += "\r\n";
            bytes += fragment;
        }
    }
    const plat::Status written = plat::writeFileAtomic(winPath, bytes);
    if (written)
        plat::rememberWrittenBy(kFragmentWriter, winPath, bytes);
    return written;
}

}  // namespace menufragment
