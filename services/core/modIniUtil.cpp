/*
 * Reads, writes and deletes settings in INI files, using the settings file beside the executable
 * and section Main when none is given. CheckSettingsFile decides whether that file is set aside.
 * While it is, reads give trimmed defaults and writes and deletes do nothing, so its content
 * survives. CIniWrite objects form a stack of nested write operations through gCurrentWrite: every
 * failed WriteToIni is logged, but at most one box is shown per chain of operations. DeleteFromIni
 * rewrites the whole file without the key's lines, through a work copy when [MAIN] WorkDir is set.
 */
#include "services/core/modIniUtil.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/longsettings.h"
#include "services/core/msgbox.h"
#include "services/core/modUtil_2.h"
#include "services/core/modUtilFile.h"
#include "services/core/texteditor.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/profile.h"
#include "platform/textfile.h"
#include "platform/updatelock.h"

namespace modIniUtil {
namespace {

// Points to the innermost live CIniWrite; each one links to the one it replaced, so the chain runs
// outward to null.
CIniWrite* gCurrentWrite = nullptr;
bool gSetAside = false;

QString fileOrDefault(const QString& file) { return file.isEmpty() ? settingsFile() : file; }
QString sectionOrMain(const QString& section) { return section.isEmpty() ? QStringLiteral("Main") : section; }

// The settings file when this run has set it aside.
bool setAside(const QString& path)
{
    // Only the default settings file is ever protected; any other path is read and written as
    // usual.
    return gSetAside && path.compare(settingsFile(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Construction pushes and destruction pops, so operations must end in reverse order of creation,
// as scoped objects do.
CIniWrite::CIniWrite() : m_outer(gCurrentWrite) { gCurrentWrite = this; }
CIniWrite::~CIniWrite() { gCurrentWrite = m_outer; }
CIniWrite* CIniWrite::current() { return gCurrentWrite; }

bool CIniWrite::bBoxShown() const
{
    for (const CIniWrite* op = this; op; op = op->m_outer)
        if (op->m_boxShown)
            return true;
    return false;
}

// Returns true only when no operation in the chain has shown a box yet.
bool CIniWrite::bFirstFailure()
{
    const bool first = !bBoxShown();
    // The failure belongs to the operations around this one too: a later inner operation of
    // the same outer one shows no second box.
    for (CIniWrite* op = this; op; op = op->m_outer)
        op->m_boxShown = true;
    return first;
}

QString settingsFile()
{
    const services::AppInfo& a = services::appInfo();
    // Example: program folder C:\Q and executable name qv give C:\Q\qv.ini.
    return a.programFolder + QLatin1Char('\\') + a.exeName + QStringLiteral(".ini");
}

QString CheckSettingsFile()
{
    const QString reason = plat::profile::unreadableReason(settingsFile());
    // This is recomputed on every call, so a later check that finds the file readable clears the
    // set-aside state.
    gSetAside = !reason.isEmpty();
    return reason;
}

bool bSettingsFileSetAside() { return gSetAside; }

QString settingsSetAsideText(const QString& reason)
{
    return QStringLiteral("The settings file ") + settingsFile() + QStringLiteral(" cannot be read (") + reason
        + QStringLiteral("); default settings are used.");
}

void resetSettingsFileCheckForTests() { gSetAside = false; }

QString sGetStringFromIni(const QString& key, const QString& def, const QString& section, const QString& file)
{
    const QString path = fileOrDefault(file);
    const QString sec = sectionOrMain(section);
    const bool whole = longsettings::readWhole(sec, key);
    if (setAside(path))
        return vb::trim(whole ? def : def.left(plat::profile::kMaxValueLength));
    const plat::Result<QString> v
        = whole ? plat::profile::getWholeString(path, sec, key, def) : plat::profile::getString(path, sec, key, def);
    // On a failed read the user sees a critical box, the error is logged, and the caller gets an
    // empty string rather than the default.
    if (!v) {
        const QString msg = QStringLiteral("Failed to get ") + path + QLatin1Char('[') + sec
            + QStringLiteral("] information for ") + key;
        CMessageHandler& h = msgHandler();
        h.Message(msg, modPrompt::vbCritical);
        h.ErrorHandlerLog(v.error(), QStringLiteral("modIniUtil.sGetStringFromIni"), msg);
        return QString();
    }
    return vb::trim(v.value());
}

qint32 nGetLongFromIni(const QString& key, qint32 def, const QString& section, const QString& file)
{
    const QString path = fileOrDefault(file);
    const QString sec = sectionOrMain(section);
    if (setAside(path))
        return def;
    const plat::Result<qint32> v = plat::profile::getInt(path, sec, key, def);
    if (!v) {
        const QString msg = QStringLiteral("Failed to get ") + path + QLatin1Char('[') + sec
            + QStringLiteral("] information for ") + key;
        CMessageHandler& h = msgHandler();
        h.Message(msg, modPrompt::vbCritical);
        h.ErrorHandlerLog(v.error(), QStringLiteral("modIniUtil.nGetLongFromIni"), msg);
        // A failed read returns 0, not the default given.
        return 0;
    }
    return v.value();
}

bool WriteToIni(const QString& key, const QString& value, const QString& section, const QString& file)
{
    const QString path = fileOrDefault(file);
    const QString sec = sectionOrMain(section);
    // Nothing is written over a settings file that could not be read: it may hold the
    // user's settings still, and a write would replace it with the defaults.
    if (setAside(path))
        return false;
    const plat::Status s = plat::profile::writeString(path, sec, key, value);
    if (s)
        return true;
    const QString msg = QStringLiteral("Failed to set ") + path + QLatin1Char('[') + sec
        + QStringLiteral("] information: ") + vb::vbCrLf + QStringLiteral("SET ") + key + QStringLiteral(" to ") + value
        + QLatin1Char('.');
    CMessageHandler& h = msgHandler();
    CIniWrite* const operation = CIniWrite::current();
    // Outside any CIniWrite every failure shows its box; inside one, only the first failure along
    // the chain does.
    if (!operation || operation->bFirstFailure())
        h.Message(msg, modPrompt::vbCritical);
    h.ErrorHandlerLog(s.error(), QStringLiteral("modIniUtil.WriteToIni"), msg);
    return false;
}

void DeleteFromIni(const QString& key, const QString& section, const QString& file)
{
    const QString path = fileOrDefault(file);
    const QString location = QStringLiteral("modIniUtil.DeleteFromIni()");
    if (setAside(path))
        return;
    // No other process rewrites the file between this read and the write below.
    const plat::UpdateLock lock(path);

    // Keys with empty values are never deleted; nor is a key that is not there.
    if (sGetStringFromIni(key, QString(), section, path).isEmpty())
        return;

    // Lines are matched against this exactly after trimming, so the section name is compared with
    // its case, unlike the key.
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    const plat::Result<QStringList> read = plat::readTextLines(path, plat::kMaxSettingsFileBytes);
    // A missing path is reported with the path named; any other read error without it.
    if (!read) {
        msgHandler().ErrorHandler(
            read.error(), location, read.error().number() == plat::vbErrPathNotFound ? path : QString());
        return;
    }

    const QString upperKey = key.toUpper();
    QStringList out;
    const QStringList& lines = read.value();
    out.reserve(lines.size());
    // Every line is kept trimmed, so the rewritten file loses its indentation and trailing blanks.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = vb::trim(lines.at(i));
        out.append(line);
        if (line != header)
            continue;
        // Inside the section: drop the key's lines, up to and including the next header.
        while (++i < lines.size()) {
            const QString inner = vb::trim(lines.at(i));
            // Example: the line "Color = Red" gives the name COLOR, which matches the key "color",
            // so that line is dropped.
            const QString name
                = vb::trim(modUtil_2::sGetTextBeforeDelimiterFromLeft(inner, QStringLiteral("="))).toUpper();
            // Blank lines and other keys are kept; a key written more than once in the section
            // loses every copy.
            if (name.isEmpty() || name != upperKey)
                out.append(inner);
            // The header that ends the section has already been appended, and the outer loop's
            // increment steps past it.
            if (inner.startsWith(QLatin1Char('[')))
                break;
        }
    }

    // The settings file is replaced as a whole, never rewritten in place: a failure leaves
    // the old file untouched. With a work folder set, the work copy goes there first.
    const QString workDir = sGetStringFromIni(QStringLiteral("WorkDir"), QString(), QStringLiteral("MAIN"));
    plat::Status s;
    if (!workDir.isEmpty()) {
        // WorkDir is taken relative to the program folder.
        const QString folder = services::appInfo().programFolder + QLatin1Char('\\') + workDir;
        if (!modUtilFile::bFileExist(folder))
            s = plat::createFolder(folder);
        const QString work = folder + QStringLiteral("\\INI.WRK");
        if (s)
            s = plat::writeTextLines(work, out);
        if (s)
            s = plat::copyFile(work, path);
        // The work copy is deleted whether or not the steps before succeeded.
        plat::deleteFile(work);
    } else {
        s = plat::writeTextLines(path, out);
    }
    if (!s)
        msgHandler().ErrorHandler(
            s.error(), location, s.error().number() == plat::vbErrPathNotFound ? path : QString());
}

namespace {

// The mark is not used: this form reports only blanks that the file would drop.
QString valueReads(QChar)
{
    return QStringLiteral(
        "the settings file drops the blanks at the start and end of the values it keeps this name in");
}

QString valueLeftOutHead()
{
    return QStringLiteral(
        "Left out, as the settings file drops the blanks at the start and end of the values it keeps these names in");
}

}  // namespace

const pathtext::LineForm& valueForm()
{
    // Finds the first blank the settings file would drop and names it with the texts above.
    static const pathtext::LineForm form{
        &plat::profile::firstDroppedBlank, &valueReads, &valueLeftOutHead, nullptr, &plat::profile::isBlank};
    return form;
}

QString folderValue(const QString& folder)
{
    // Example: "C:\Data " becomes "C:\Data \", so the trailing blank is no longer at the end and
    // survives trimming; an empty folder stays empty.
    return !folder.isEmpty() && plat::profile::isBlank(folder.back()) ? folder + u'\\' : folder;
}

void LoadIniFile(const QString& file)
{
    // Hands the file to services::openTextFile with a description of it and this function's
    // location name.
    services::openTextFile(
        fileOrDefault(file), QStringLiteral("the settings file"), QStringLiteral("modIniUtil.LoadIniFile()"));
}

}  // namespace modIniUtil
