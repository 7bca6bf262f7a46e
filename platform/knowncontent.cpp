#include "platform/knowncontent.h"

#include "platform/fileops.h"
#include "platform/fileops_p.h"
#include "platform/winpath.h"

#include <QCryptographicHash>
#include <QHash>

namespace plat {
namespace {

// By the file a write would replace (links followed), so that two spellings of one file
// share their entry.
QHash<QString, QByteArray>& known()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* files = new QHash<QString, QByteArray>;
    return *files;
}

// By writer, then by file as above.
QHash<QString, QHash<QString, QByteArray>>& writers()
{
    // Never destroyed, as above.
    static auto* files = new QHash<QString, QHash<QString, QByteArray>>;
    return *files;
}

QString keyOf(const QString& winPath)
{
    const Result<QString> native = detail::nativeOf(winPath);
    return native ? detail::writeTarget(native.value()) : QString();
}

QByteArray hashOf(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, detail::kContentHash); }

}  // namespace

void rememberContent(const QString& winPath, const QByteArray& bytes)
{
    const QString key = keyOf(winPath);
    if (!key.isEmpty())
        known().insert(key, hashOf(bytes));
}

ContentSince contentSinceRemembered(const QString& winPath)
{
    const QString key = keyOf(winPath);
    const auto it = known().constFind(key);
    if (key.isEmpty() || it == known().constEnd())
        return ContentSince::Unknown;
    const Result<QByteArray> now = readRegularFile(winPath, kMaxTextFileBytes);
    if (!now)
        return ContentSince::Gone;
    return hashOf(now.value()) == it.value() ? ContentSince::Same : ContentSince::Changed;
}

void rememberWrittenBy(QStringView writer, const QString& winPath, const QByteArray& bytes)
{
    const QString key = keyOf(winPath);
    if (!key.isEmpty())
        writers()[writer.toString()].insert(key, hashOf(bytes));
}

bool writtenBy(QStringView writer, const QString& winPath, const QByteArray& bytesNow)
{
    const QString key = keyOf(winPath);
    const auto files = writers().constFind(writer.toString());
    if (key.isEmpty() || files == writers().constEnd())
        return false;
    const auto it = files->constFind(key);
    return it != files->constEnd() && it.value() == hashOf(bytesNow);
}

void forgetRememberedContentForTests()
{
    known().clear();
    writers().clear();
}

namespace detail {

bool contentRemembered(const QString& nativeTarget) { return known().contains(nativeTarget); }

void contentWritten(const QString& nativeTarget, const QByteArray& hash) { known().insert(nativeTarget, hash); }

}  // namespace detail

}  // namespace plat
