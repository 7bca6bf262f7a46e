// libFuzzer target of the settings reader and writer: the input is the settings file;
// every section and key its lines name is read as text (cut at the reading limit, and
// whole) and as a number, then a value is written under one of them and under a new key
// (a short value, or one past the reading limit). What was written must read back whole,
// every other value must read as before, and a cut read is the start of the whole value.

#include "platform/profile.h"
#include "platform/winpath.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxNames = 12;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString settingsFile() { return plat::toWindows(folder().filePath(QStringLiteral("Quorvane.ini"))); }

void putFile(const QByteArray& bytes)
{
    const QString path = folder().filePath(QStringLiteral("Quorvane.ini"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    f.write(bytes);
}

// Names a writer may use and a reader finds again: letters, digits, blanks inside.
bool plainName(const QString& s)
{
    if (s.isEmpty() || s.front().isSpace() || s.back().isSpace())
        return false;
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u' ' && c != u'_')
            return false;
    return true;
}

using Names = QList<QPair<QString, QString>>;  // section, key

// Every section with each key that follows it, as the lines name them (roughly: the
// reader decides what they are).
Names namesOf(const QByteArray& bytes)
{
    Names out;
    QString section;
    for (QByteArray line : bytes.split('\n')) {
        if (out.size() >= kMaxNames)
            break;
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.startsWith(u'[')) {
            const qsizetype close = text.indexOf(u']');
            section = text.mid(1, close < 0 ? -1 : close - 1);
            out.append({section, QStringLiteral("k")});
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (eq > 0)
            out.append({section, text.left(eq).trimmed()});
    }
    return out;
}

QList<plat::Result<QString>> readAll(const Names& names)
{
    QList<plat::Result<QString>> out;
    for (const auto& [section, key] : names) {
        const plat::Result<QString> cut
            = plat::profile::getString(settingsFile(), section, key, QStringLiteral("(default)"));
        const plat::Result<QString> whole
            = plat::profile::getWholeString(settingsFile(), section, key, QStringLiteral("(default)"));
        // The cut read is the whole value up to the reading limit, never another value.
        if (cut.ok() != whole.ok()
            || (cut.ok()
                && (!whole.value().startsWith(cut.value())
                    || (whole.value().size() <= plat::profile::kMaxValueLength && whole.value() != cut.value()))))
            abort();
        out.append(cut);
        (void)plat::profile::getInt(settingsFile(), section, key, -7);
    }
    return out;
}

bool sameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

void writeAndCheck(const Names& names, const QString& section, const QString& key, const QString& value)
{
    const QList<plat::Result<QString>> before = readAll(names);
    if (!plat::profile::writeString(settingsFile(), section, key, value).ok())
        return;
    const plat::Result<QString> back = plat::profile::getWholeString(settingsFile(), section, key, QString());
    if (!back.ok() || back.value() != value)
        abort();
    const QList<plat::Result<QString>> after = readAll(names);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (sameName(names[i].first, section) && sameName(names[i].second, key))
            continue;
        if (before[i].ok() != after[i].ok() || (before[i].ok() && before[i].value() != after[i].value()))
            abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!folder().isValid())
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    putFile(bytes);
    const Names names = namesOf(bytes);
    (void)readAll(names);
    for (const auto& [section, key] : names) {
        if (plainName(section) && plainName(key)) {
            writeAndCheck(names, section, key, QStringLiteral("fuzz value"));
            break;
        }
    }
    // A value past the reading limit, as a long list of names is, comes back whole.
    const QString list = QStringLiteral("addon_00.mnu*").repeated(30) + QStringLiteral("last.mnu");
    writeAndCheck(names, QStringLiteral("Fuzz Section"), QStringLiteral("Fuzz Key"),
        size % 2 ? list : QStringLiteral("fuzz value"));
    return 0;
}
