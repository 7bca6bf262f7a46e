/*
 * Reads the host's ToolDir registry value under the current user, pads it with zeros to
 * kToolDirSize bytes, and turns the byte at a bar's word into an alignment code. A failed read
 * returns an empty array with bFailed set. reportReadFailure shows its box at most once per
 * CIconBarRegRead but logs every time. sGetSubKeyValue reports a bad index through the message
 * handler and returns an empty string, which maps to code 0.
 */
#include "services/modCC2Reg.h"

#include "services/core/CMessageHandler.h"
#include "services/modPrompt.h"

#include "platform/registry.h"
#include "platform/textfile.h"

#include <array>

namespace modCC2Reg {
namespace {

const QString kHostKey = QStringLiteral("SOFTWARE\\EvolutionComputing\\CampaignCartographer");
const QString kToolDir = QStringLiteral("ToolDir");

const QString kMsgNoKey = QStringLiteral("Can't retrieve registry settings for CC2 IconBars");
const QString kLogNoKey
    = QStringLiteral("Can't retrieve SOFTWARE\\EvolutionComputing\\CampaignCartographer GetToolDirByteArray()");
const QString kMsgNoValue = QStringLiteral("Can't retrieve registry subkey settings for CC2 IconBars");
const QString kLogNoValue = QStringLiteral(
    "Can't retrieve SOFTWARE\\EvolutionComputing\\CampaignCartographer subkey ToolDir GetToolDirByteArray()");

// The host keeps each bar's docking in a 32-bit word of the value; bars 2 and 3 are
// crossed and word 8 is never read.
constexpr std::array<qint16, 8> kBarWord = {4, 5, 7, 6, 9, 10, 11, 12};

// With no operation the box appears on every call; with one, bBoxShown suppresses later boxes,
// while the log line is still written each time.
void reportReadFailure(const QString& box, const QString& log, CIconBarRegRead* operation)
{
    if (!operation || !operation->bBoxShown)
        msgHandler().Message(box, modPrompt::vbCritical);
    if (operation)
        operation->bBoxShown = true;
    msgHandler().LogMessage(log);
}

// Host codes "0" to "3" become 1 to 4; any other text, such as a byte of 4 or more, becomes 0.
qint32 alignmentOfHostCode(const QString& code)
{
    if (code == QLatin1String("0"))
        return 1;
    if (code == QLatin1String("1"))
        return 2;
    if (code == QLatin1String("2"))
        return 3;
    if (code == QLatin1String("3"))
        return 4;
    return 0;
}

qint32 iconBarRegValue(int iBar, CIconBarRegRead* operation)
{
    bool bFailed = true;
    const QByteArray bytes = GetToolDirByteArray(bFailed, operation);
    if (bFailed)
        return 0;
    return nIconBarAlignmentOf(bytes, iBar);
}

}  // namespace

qint32 nIconBarAlignmentOf(const QByteArray& toolDir, int iBar)
{
    if (iBar < 0 || iBar >= int(kBarWord.size()))
        return 0;
    // Example: bar 2 maps to word 7, which is the byte at index 4 × (7 − 1) = 24.
    return alignmentOfHostCode(sGetSubKeyValue(toolDir, kBarWord[std::size_t(iBar)]));
}

qint32 nGetIconBarRegValue(int iBar) { return iconBarRegValue(iBar, nullptr); }

qint32 nGetIconBarRegValue(int iBar, CIconBarRegRead& operation) { return iconBarRegValue(iBar, &operation); }

QByteArray GetToolDirByteArray(bool& bFailed) { return GetToolDirByteArray(bFailed, nullptr); }

QByteArray GetToolDirByteArray(bool& bFailed, CIconBarRegRead* operation)
{
    bFailed = true;
    using plat::registry::Root;
    if (!plat::registry::keyExists(Root::CurrentUser, kHostKey)) {
        reportReadFailure(kMsgNoKey, kLogNoKey, operation);
        return QByteArray();
    }
    const plat::Result<plat::registry::Value> value = plat::registry::readValue(Root::CurrentUser, kHostKey, kToolDir);
    // A value longer than the buffer counts as unreadable instead of being cut short.
    if (!value.ok() || value.value().bytes.size() > kToolDirSize) {
        reportReadFailure(kMsgNoValue, kLogNoValue, operation);
        return QByteArray();
    }
    // Past the stored end the bytes stay zero, so a word beyond a short value reads as "0".
    QByteArray result(kToolDirSize, '\0');
    const QByteArray& stored = value.value().bytes;
    std::copy(stored.cbegin(), stored.cend(), result.begin());
    bFailed = false;
    return result;
}

QString sGetSubKeyValue(const QByteArray& bytes, qint16 n)
{
    // The index is computed in 32 bits. One outside the 16-bit range is reported as overflow, and
    // one inside it but outside the array as a subscript error. Example: n = 1 gives index 0, and
    // n = 0 gives −4.
    const qint32 index = 4 * (qint32(n) - 1);
    if (index < -32768 || index > 32767) {
        msgHandler().ErrorHandler(plat::VbError(plat::vbErrOverflow), QStringLiteral("modCC2Reg.sGetSubKeyValue()"));
        return QString();
    }
    if (index < 0 || index >= bytes.size()) {
        msgHandler().ErrorHandler(plat::VbError(plat::vbErrSubscript), QStringLiteral("modCC2Reg.sGetSubKeyValue()"));
        return QString();
    }
    // The byte is read unsigned, so 200 gives "200" and not a negative number.
    return QString::number(quint8(bytes.at(index)));
}

qint16 nSwapBar67(qint16 iBar)
{
    if (iBar == 6)
        return 7;
    if (iBar == 7)
        return 6;
    return iBar;
}

QString CvOctetStr2vStr_StripEveryOther(const QByteArray& bytes)
{
    QByteArray low;
    low.reserve((bytes.size() + 1) / 2);
    // Takes bytes 0, 2, 4 and so on; a final byte at an even index is kept.
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        low += bytes.at(i);
    return plat::fromCp1252(low);
}

QString sStripNulls(const QString& text)
{
    QString out = text;
    out.remove(QChar(0));
    return out;
}

}  // namespace modCC2Reg
