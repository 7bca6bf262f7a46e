/*
 * Reads the [APPS] registry of the settings file into a list of application entries and copies it
 * into the global slot tables, one slot per application in file order. parseRegistry does the
 * parsing, readRegistry adds the file read, and applyToSlotTables then writes slots 0 to 50. The
 * value splitters and the two mark finders restate how the settings readers cut a key's value, so
 * that Add Application can refuse a name they would misread. FillFixedSlotTables fills the bar
 * names and the fixed slots 51 to 53, which the registry never reaches.
 */
#include "setspools/core/appregistry.h"

#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/pictureline.h"

#include "platform/fileops.h"
#include "platform/profile.h"
#include "platform/textfile.h"

namespace appregistry {
namespace {

using plat::profile::trimBlanks;

// The section a header line opens, read as the profile functions read it; null for any
// other line.
QString sectionOf(const QString& trimmed)
{
    if (!trimmed.startsWith(u'['))
        return QString();
    // A header without "]" runs to the line's end, so "[APPS" still opens APPS.
    qsizetype end = trimmed.indexOf(u']');
    if (end < 0)
        end = trimmed.size();
    QString name = trimBlanks(trimmed.mid(1, end - 1));
    // "[]" must still count as a header, so a null name becomes an empty, non-null one.
    return name.isNull() ? QStringLiteral("") : name;
}

const QString kKeyPrefix = QStringLiteral("ICONPOOL");

}  // namespace

Registry parseRegistry(const QStringList& settingsLines, const QString& hostFolder)
{
    Registry out;
    bool inApps = false;
    bool appsSeen = false;
    for (const QString& line : settingsLines) {
        const QString t = trimBlanks(line);
        const QString section = sectionOf(t);
        if (!section.isNull()) {
            // Any header after the first [APPS] ends it; a later [APPS] is never entered because
            // appsSeen stays set.
            if (inApps)
                break;
            if (!appsSeen && section.compare(QLatin1String("APPS"), Qt::CaseInsensitive) == 0)
                inApps = appsSeen = true;
            continue;
        }
        if (!inApps || !t.startsWith(kKeyPrefix, Qt::CaseInsensitive))
            continue;
        // The last "=" splits the key, so "IconPoolA=b=c.mnu" names the application "A=b" with
        // menu file "c.mnu".
        const qsizetype eq = t.lastIndexOf(u'=');
        if (eq < 0 || out.apps.size() >= kMaxApps) {
            out.skipped << t;
            continue;
        }
        const QString value = t.mid(eq + 1);
        const qsizetype semi = value.indexOf(u';');
        AppEntry e;
        // For "IconPoolFCW=fcw32.mnu;x.bmp" the name is "FCW" and the menu file "fcw32.mnu";
        // fullPath joins it to the host folder with a backslash.
        e.name = t.mid(kKeyPrefix.size(), eq - kKeyPrefix.size());
        e.menuFile = semi >= 0 ? value.left(semi) : value;
        e.fullPath = hostFolder + u'\\' + e.menuFile;
        out.apps << e;
    }
    return out;
}

plat::Result<Registry> readRegistry(const QString& settingsFile, const QString& hostFolder)
{
    const plat::Result<QStringList> lines = plat::readTextLines(settingsFile, plat::kMaxSettingsFileBytes);
    if (!lines) {
        const int n = lines.error().number();
        // A missing file or folder yields an empty registry rather than an error; any other read
        // failure is passed on.
        if (n == plat::vbErrFileNotFound || n == plat::vbErrPathNotFound)
            return Registry();
        return lines.error();
    }
    return parseRegistry(lines.value(), hostFolder);
}

QString menuFileOfValue(const QString& value)
{
    const QString before = value.section(u';', 0, 0);
    // A value starting with ";" has an empty text before it, so the whole value, ";x.bmp", is
    // returned.
    return before.isEmpty() ? value : before;
}

QString picturePartOfValue(const QString& value)
{
    const qsizetype semi = value.indexOf(u';');
    // With no ";" the result is a null string.
    return semi < 0 ? QString() : value.mid(semi + 1);
}

namespace {

QString entryReads(QChar mark)
{
    const QString entries = QStringLiteral("the application entries of the settings file read \"") + mark;
    switch (mark.unicode()) {
    case u';':
        return entries + QStringLiteral("\" as the end of the menu file's name");
    case u'=':
        return entries + QStringLiteral("\" as the end of the application's name");
    case u' ':
    case u'\t':
        // Blanks get the settings value form's own wording; every other mark falls to the
        // host-folder wording.
        return modIniUtil::valueForm().reads(mark);
    default:
        return entries + QStringLiteral("\" as the CC2 folder");
    }
}

QString entryLeftOutHead()
{
    return QStringLiteral("Left out, as the application entries of the settings file read these characters as marks "
                          "of their own");
}

}  // namespace

namespace {

// The first of two places, -1 standing for none.
qsizetype firstOf(qsizetype a, qsizetype b) { return a < 0 || (b >= 0 && b < a) ? b : a; }

}  // namespace

// The lower of the first ";" or "=" and the place plat::profile::firstDroppedBlank reports,
// combined through firstOf.
qsizetype firstMarkInMenuFile(QStringView name)
{
    qsizetype mark = -1;
    for (qsizetype i = 0; i < name.size() && mark < 0; ++i) {
        if (name.at(i) == u';' || name.at(i) == u'=')
            mark = i;
    }
    return firstOf(mark, plat::profile::firstDroppedBlank(name));
}

qsizetype firstMarkInPicture(QStringView path)
{
    // The picture ends the value, so only its own end loses a blank.
    const qsizetype end = !path.isEmpty() && plat::profile::isBlank(path.back()) ? path.size() - 1 : -1;
    return firstOf(firstOf(path.indexOf(u'='), pictureline::firstHostFolderMark(path)), end);
}

const pathtext::LineForm& menuFileForm()
{
    // Built once on first use and returned by reference; both forms share the wording functions
    // and the blank test and differ only in the mark finder.
    static const pathtext::LineForm form{&firstMarkInMenuFile, &entryReads, &entryLeftOutHead, nullptr, &plat::profile::isBlank};
    return form;
}

const pathtext::LineForm& pictureForm()
{
    static const pathtext::LineForm form{&firstMarkInPicture, &entryReads, &entryLeftOutHead, nullptr, &plat::profile::isBlank};
    return form;
}

void applyToSlotTables(const Registry& registry)
{
    // Clamped so that slots 51 to 53 are never written even if a registry holds more entries.
    const int n = int(qMin<qsizetype>(registry.apps.size(), kMaxApps));
    giNumApps = qint16(n);
    for (int k = 0; k < kMaxApps; ++k) {
        const auto i = std::size_t(k);
        if (k < n) {
            const AppEntry& e = registry.apps.at(k);
            gsSetName[i] = e.name;
            gsPoolName[i] = e.name;
            gsPoolFile[i] = e.fullPath;
        } else {
            gsSetName[i].clear();
            gsPoolName[i].clear();
            gsPoolFile[i].clear();
        }
    }
}

}  // namespace appregistry

namespace modFrmMain {

void FillFixedSlotTables()
{
    gsBarName[0] = QStringLiteral("RightIconBar2");
    gsBarName[1] = QStringLiteral("RightIconBar1");
    gsBarName[2] = QStringLiteral("LeftIconBar2");
    gsBarName[3] = QStringLiteral("LeftIconBar1");
    gsBarName[4] = QStringLiteral("FileIconBar");
    gsBarName[5] = QStringLiteral("CustomIconBar2");
    // The host numbers these two the other way round.
    gsBarName[7] = QStringLiteral("CustomIconBar3");
    gsBarName[6] = QStringLiteral("CustomIconBar4");
    gsSetName[51] = QStringLiteral("NONE");
    gsSetName[52] = QStringLiteral("CUSTOM");
    gsPoolName[51] = QStringLiteral("ALL");
    gsPoolName[52] = QStringLiteral("CUSTOM");
    gsPoolName[53] = QStringLiteral("DLL");
    // Slot 52 of gsPoolFile is left untouched here.
    gsPoolFile[51] = modIniUtil::sGetStringFromIni(QStringLiteral("AllPics"), QString(), QStringLiteral("PICS"));
    gsPoolFile[53] = modIniUtil::sGetStringFromIni(QStringLiteral("DLLPool"), QString(), QStringLiteral("POOLS"));
}

}  // namespace modFrmMain
