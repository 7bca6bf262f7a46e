// libFuzzer target of the registry reader: the input is the registry file of both roots
// (so links may lead from one into the other), and every key its header lines name is
// looked up in both roots and both views, with the default value and the value names the
// input holds. Any input must read without a crash, a sanitizer report or a hang.

#include "platform/registry.h"
#include "platform/winpath.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Enough names to reach every path without spending the run on one input.
constexpr int kMaxKeys = 12;
constexpr int kMaxValues = 4;

QTemporaryDir& prefix()
{
    static QTemporaryDir dir;
    return dir;
}

// A new file renamed over the old one: a file rewritten in place within one tick of the
// clock, at the same size, could be taken for the one read before.
void putHive(const QString& name, const QByteArray& bytes)
{
    const QString path = prefix().filePath(name);
    QFile f(path + QStringLiteral(".new"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        abort();
    f.write(bytes);
    f.close();
    if (::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        abort();
}

// The text between open and close on lines that begin with open, as the reader would
// take it roughly: escapes are left, the reader folds and splits them itself.
QList<QString> names(const QByteArray& data, char open, char close, int max)
{
    QList<QString> out;
    for (const QByteArray& line : data.split('\n')) {
        if (out.size() >= max)
            break;
        if (!line.startsWith(open))
            continue;
        const qsizetype end = line.indexOf(close, 1);
        QByteArray name = line.mid(1, end < 0 ? -1 : end - 1);
        name.replace("\\\\", "\\");
        out.append(QString::fromUtf8(name));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!prefix().isValid())
        abort();
    plat::setWinePrefix(prefix().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace plat::registry;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    putHive(QStringLiteral("user.reg"), bytes);
    putHive(QStringLiteral("system.reg"), bytes);
    QList<QString> keys = names(bytes, '[', ']', kMaxKeys);
    keys.append(QStringLiteral("Software\\Classes\\FastCAD\\DefaultIcon"));
    keys.append(QString());
    QList<QString> values = names(bytes, '"', '"', kMaxValues);
    values.append(QString());
    for (const QString& key : std::as_const(keys)) {
        // The key as stored and, below "Software", as a 32-bit program names it.
        static const QLatin1String wow("Software\\Wow6432Node\\");
        QList<QString> forms{key};
        if (key.startsWith(wow, Qt::CaseInsensitive))
            forms.append(QStringLiteral("Software\\") + key.mid(wow.size()));
        for (const QString& form : std::as_const(forms)) {
            for (const Root root : {Root::CurrentUser, Root::LocalMachine}) {
                (void)keyExists(root, form);
                for (const QString& value : std::as_const(values)) {
                    (void)readValue(root, form, value);
                }
            }
        }
    }
    (void)indexedKeyChars(Root::CurrentUser);
    return 0;
}
