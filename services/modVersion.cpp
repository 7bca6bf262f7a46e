/*
 * Reads one string from a file's version resource. It checks the resource size, fetches the block,
 * takes the first language and code page from the translation table, and builds the StringFileInfo
 * path from them. A block without a usable table falls back to a text scan for ProductVersion.
 * Each failure shows a box or writes a log entry, and returns an empty string.
 */
#include "services/modVersion.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/modCC2Reg.h"
#include "services/modPrompt.h"
#include "services/core/modUtil_2.h"
#include "services/core/vbruntime.h"

#include "platform/versioninfo.h"

namespace modVersion {
namespace {

const QString kNoVersionInfo = QStringLiteral("No Version Info available!");
const QString kInfoFailed = QStringLiteral("GetFileVersionInfo failed");
const QString kQueryFailed = QStringLiteral("VerQueryValue (2) failed.");
const QString kVersionFailed = QStringLiteral("Get CC2 File Version Failed.");

constexpr int kMaxText = 255;

// This produces four upper-case hex digits with leading zeros: for example, 1033 gives "0409".
QString hex4(quint16 v) { return QString::number(v, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

// Versions written without a translation table: the low bytes of the whole block, the
// text after the first "ProductVersion" up to its first blank.
QString scanForProductVersion(const QByteArray& block, const QString& sFile)
{
    const QString text = modCC2Reg::sStripNulls(modCC2Reg::CvOctetStr2vStr_StripEveryOther(block));
    const QString after = modUtil_2::sGetTextAfterDelimiterFromLeft(text, QStringLiteral("ProductVersion"));
    const QString result = vb::trim(modUtil_2::sGetTextBeforeDelimiterFromLeft(after, QStringLiteral(" ")));
    msgHandler().LogMessageBrief(QStringLiteral("CC2 Version: ") + result + QStringLiteral(" at ") + sFile);
    return result;
}

}  // namespace

QString sGetFileVersion(const QString& sFile, const QString& vKey)
{
    // A size of zero or less stops here, before the block is fetched.
    if (plat::pe::fileVersionInfoSize(sFile) <= 0) {
        modPrompt::msgBox(kNoVersionInfo, modPrompt::vbExclamation, services::appInfo().title);
        return QString();
    }
    const plat::Result<QByteArray> block = plat::pe::fileVersionInfo(sFile);
    if (!block.ok()) {
        msgHandler().MessageAndLogBrief(kInfoFailed + vb::vbCrLf + vb::vbCrLf + sFile, modPrompt::vbCritical);
        return QString();
    }

    // A table too short to hold one language and code page counts as none.
    const std::optional<plat::pe::VersionValue> translation
        = plat::pe::verQueryValue(block.value(), QStringLiteral("\\VarFileInfo\\Translation"));
    if (!translation || translation->data.size() < 4)
        return scanForProductVersion(block.value(), sFile);

    const QByteArray& t = translation->data;
    // Each value is a little-endian 16-bit number: the bytes 09 04 give 0x0409.
    const quint16 language = quint16(quint8(t[0]) | quint8(t[1]) << 8);
    const quint16 codePage = quint16(quint8(t[2]) | quint8(t[3]) << 8);
    // For example, language 0x0409, code page 0x04B0 and vKey ProductVersion give
    // \StringFileInfo\040904B0\ProductVersion.
    const QString name
        = QStringLiteral("\\StringFileInfo\\") + hex4(language) + hex4(codePage) + QLatin1Char('\\') + vKey;
    const std::optional<plat::pe::VersionValue> value = plat::pe::verQueryValue(block.value(), name);
    if (!value) {
        msgHandler().LogMessageBrief(kQueryFailed + vb::vbCrLf + sFile);
        msgHandler().Message(kVersionFailed + vb::vbCrLf + vb::vbCrLf + sFile, modPrompt::vbCritical);
        return QString();
    }
    QString text = value->text();
    // The text is cut at the first NUL, and then to at most kMaxText characters.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
    return text.left(kMaxText);
}

}  // namespace modVersion
