// libFuzzer target of the script and menu-command list files (".qsc", ".qmf"): the input is
// a list file. No cell may hold a backtick or a line end, and the rows written out again
// must read back as the same rows (an empty Use cell written as "0").

#include "commands/core/ScriptList.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

scriptlist::ListRow normalised(scriptlist::ListRow row)
{
    if (row.cell(scriptlist::colUse).isEmpty())
        row.cell(scriptlist::colUse) = QStringLiteral("0");
    return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<scriptlist::ListRow> rows = scriptlist::parseListFile(bytes);
    QList<scriptlist::ListRow> expected;
    for (const scriptlist::ListRow& row : rows) {
        for (const QString& cell : row.cells)
            if (cell.contains(QLatin1Char('`')) || cell.contains(QLatin1Char('\r')) || cell.contains(QLatin1Char('\n')))
                abort();
        if (scriptlist::parseListLine(scriptlist::formatListLine(row)) != normalised(row))
            abort();
        expected.append(normalised(row));
    }
    if (scriptlist::parseListFile(scriptlist::listFileBytes(rows)) != expected)
        abort();
    return 0;
}
