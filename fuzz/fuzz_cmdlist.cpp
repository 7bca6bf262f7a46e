// libFuzzer target of the master command list reader and its single-row writes: the input
// is a command list. Every line must split into fields without a backtick, a row's line must
// split back into the same row, and appending a row then deleting it again must leave the
// list's lines as they were (CR-LF line ends), with no work copy left behind.

#include "commands/core/CommandList.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

void checkRow(const cmdlist::CommandLine& row)
{
    const QChar tick = QLatin1Char('`');
    if (row.tooltip.contains(tick) || row.command.contains(tick) || row.category.contains(tick))
        abort();
    if (row.category == QLatin1String("none"))
        abort();
    if (cmdlist::parseLine(cmdlist::formatLine(row)) != row)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = plat::splitLines(plat::fromCp1252(bytes));
    for (const QString& l : lines)
        checkRow(cmdlist::parseLine(l));

    const QString native = folder().filePath(QStringLiteral("commands.qvn"));
    {
        QFile out(native);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        out.write(bytes);
    }
    const QString list = plat::toWindows(native);
    const auto read = cmdlist::readLines(list);
    if (!read.ok() || read.value() != lines)
        abort();

    // A row from the first line's fields, or a fixed one: appended, then deleted again.
    cmdlist::CommandLine row{QStringLiteral("Fuzz"), QStringLiteral("|FZ"), QString(), true};
    if (!lines.isEmpty()) {
        row = cmdlist::parseLine(lines.first());
        row.user = !row.user;
    }
    const auto added = cmdlist::replaceRow(list, row, 0);
    if (!added.ok() || added.value() != int(lines.size()) + 1)
        abort();
    const auto removed = cmdlist::deleteRow(list, row, added.value());
    if (!removed.ok() || removed.value() != added.value())
        abort();
    const auto after = cmdlist::readLines(list);
    if (!after.ok() || after.value() != lines)
        abort();
    if (QFileInfo::exists(folder().filePath(QStringLiteral("commands.wrk"))))
        abort();
    return 0;
}
