#include "platform/processes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

namespace plat {
namespace {

// A stat file of /proc: "pid (name) state ppid ..."; the name may hold spaces and brackets,
// so the fields are counted from the last ")".
QList<QByteArray> statFields(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(' ');  // [0] is the state, field 3 of the file
}

bool ended(const QList<QByteArray>& fields) { return fields.isEmpty() || fields.at(0) == "Z" || fields.at(0) == "X"; }

}  // namespace

qint64 processStartTime(qint64 pid)
{
    if (pid <= 0)
        return 0;
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    const QList<QByteArray> f = statFields(proc + QStringLiteral("/stat"));
    if (f.size() <= 19)
        return 0;
    bool live = !ended(f);
    const QStringList threads = QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& t : threads)
        live = live || !ended(statFields(proc + QStringLiteral("/task/") + t + QStringLiteral("/stat")));
    return live ? f.at(19).toLongLong() : 0;  // field 22 of the file
}

}  // namespace plat
