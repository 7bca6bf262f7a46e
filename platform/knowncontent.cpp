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

void forgetRememberedContentForTests() { known().clear(); }

namespace detail {

bool contentRemembered(const QString& nativeTarget) { return known().contains(nativeTarget); }

void contentWritten(const QString& nativeTarget, const QByteArray& hash) { known().insert(nativeTarget, hash); }

}  // namespace detail

}  // namespace plat
