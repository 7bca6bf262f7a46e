/*
 * Reads and writes pool files, whose lines count as records by their first and last character and
 * are cut into a bitmap, a tooltip and a command, and writes pictures back as "_" lines built from
 * their button tags. parsePool keeps the usable records and lists the broken ones, each with the
 * count of usable records above it. UnreadLines gathers those lines over the files of one pool,
 * together with the files' upper-case keys. At a save, fileBytes puts each broken line back after
 * the nearest picture above it that is still written. Picture names, default picture paths, slot
 * files and the quiet-save target are also derived here.
 */
#include "setspools/core/PoolFile.h"

#include "setspools/core/MenuFile.h"

#include "services/core/ButtonTag.h"
#include "services/core/pictureline.h"

#include "platform/textfile.h"

#include <QHash>

#include <vector>

namespace poolfile {
namespace {

// Compared exactly, case included, against a tag's BMP; a picture with either name is never
// written to a pool file.
const QString kSeparator = QStringLiteral("Separator");
const QString kMissing = QStringLiteral("Missing");

}  // namespace

QString faultText(LineFault fault)
{
    switch (fault) {
    case LineFault::None:
        return QStringLiteral("a record");
    case LineFault::Blank:
        return QStringLiteral("a blank line");
    case LineFault::NotARecord:
        return QStringLiteral("not a record");
    case LineFault::NoOpeningBracket:
        return QStringLiteral("no \"[\" after the bitmap");
    case LineFault::NoClosingBracket:
        return QStringLiteral("no \"]\" after the first \"[\"");
    case LineFault::EmptyBitmap:
        return QStringLiteral("no bitmap");
    }
    return QString();
}

bool isRecordLine(QStringView line)
{
    // "_a:[b]c;" is a record, while "#ICON BARS FOLLOW:" (it ends in ":") and "_" alone (it ends
    // in "_") are not.
    return !line.isEmpty() && (line.front() == u'_' || line.front() == u'#') && line.back() == u';';
}

PoolRecord splitRecord(QStringView line)
{
    PoolRecord r;
    // Empty is tested first so that it reports Blank rather than NotARecord; parsePool never gets
    // here with one, because isRecordLine has already filtered it.
    if (line.isEmpty()) {
        r.fault = LineFault::Blank;
        return r;
    }
    if (!isRecordLine(line)) {
        r.fault = LineFault::NotARecord;
        return r;
    }
    qsizetype start = 1;
    // A "#" line's bitmap starts after its first ","; without a "," there is no start, so the line
    // has no bitmap.
    if (line.front() == u'#') {
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) {
            r.fault = LineFault::EmptyBitmap;
            return r;
        }
        start = comma + 1;
    }
    // The "[" must stand at or after the bitmap's start; a "[" only in the position part of a "#"
    // line does not count.
    if (line.indexOf(u'[', start) < 0) {
        r.fault = LineFault::NoOpeningBracket;
        return r;
    }
    // The "]" is looked for from the first "[" of the whole line, which on a "#" line may lie
    // before the comma.
    if (line.indexOf(u']', line.indexOf(u'[')) < 0) {
        r.fault = LineFault::NoClosingBracket;
        return r;
    }
    pictureline::Fields f = pictureline::cut(line, start);
    // A line such as "_:[tip]cmd;" passes the bracket checks but names no picture.
    if (f.bitmap.isEmpty()) {
        r.fault = LineFault::EmptyBitmap;
        return r;
    }
    r.bitmap = std::move(f.bitmap);
    r.tooltip = std::move(f.tooltip);
    r.command = std::move(f.command);
    return r;
}

QString poolLine(QStringView bitmap, QStringView tooltip, QStringView command)
{
    QString line;
    // The 5 counts the fixed characters "_", ":[", "]" and ";".
    line.reserve(bitmap.size() + tooltip.size() + command.size() + 5);
    line.append(u'_').append(bitmap).append(QLatin1String(":[")).append(tooltip).append(u']');
    line.append(command).append(u';');
    return line;
}

QString lineFromTag(const QString& tag)
{
    const QStringView bmp = ButtonTag::storedValueIn(tag, u"BMP");
    // BMP is compared as stored in the tag, so only these exact spellings are left out.
    if (bmp == kSeparator || bmp == kMissing)
        return QString();
    QString bitmap = ButtonTag::valueIn(tag, u"BMPPATH");
    // BMPPATH wins; when it is empty, the unescaped BMP name stands for the bitmap.
    if (bitmap.isEmpty())
        bitmap = ButtonTag::unescaped(bmp);
    return poolLine(bitmap, ButtonTag::valueIn(tag, u"TIP"), ButtonTag::valueIn(tag, u"CMD"));
}

QByteArray poolFileBytes(const QStringList& tags)
{
    QStringList lines;
    lines.reserve(tags.size());
    for (const QString& tag : tags) {
        QString line = lineFromTag(tag);
        // Separator and Missing tags give empty lines, so the file can hold fewer lines than there
        // are tags.
        if (!line.isEmpty())
            lines.append(std::move(line));
    }
    return menufile::linesToBytes(lines);
}

bool hasPictureExtension(QStringView bitmap)
{
    return bitmap.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive)
        || bitmap.endsWith(QLatin1String(".DIB"), Qt::CaseInsensitive);
}

// Four characters or fewer always count, so "#101" and even ".BMP" may be library pictures, while
// "tree.bmp" may not.
bool isInternalCandidate(QStringView bitmap) { return bitmap.size() <= 4 || !hasPictureExtension(bitmap); }

QString pictureName(QStringView bitmap)
{
    QStringView name = bitmap;
    // The "#" cut comes first, then the "\" cut: "#Icons\Tree.Bmp" becomes "Icons\Tree.Bmp", then
    // "Tree.Bmp", then "Tree".
    if (const qsizetype at = name.lastIndexOf(u'#'); at >= 0)
        name = name.mid(at + 1);
    if (const qsizetype at = name.lastIndexOf(u'\\'); at >= 0)
        name = name.mid(at + 1);
    // Only .BMP and .DIB are stripped; "Tree.png" stays "Tree.png".
    if (hasPictureExtension(name))
        name = name.left(name.lastIndexOf(u'.'));
    return name.toString();
}

QString filePicturePath(const QString& bitmap, const QString& iconDir)
{
    // The ".bmp" test is case-sensitive and matches anywhere in the text, so a bare "Tree.BMP"
    // becomes iconDir + "\Tree.bmp", and so does a bare "Tree".
    if (bitmap.contains(QLatin1String(".bmp")) || bitmap.contains(u'\\') || bitmap.contains(u'#'))
        return bitmap;
    return iconDir + u'\\' + pictureName(bitmap) + QLatin1String(".bmp");
}

PoolText parsePool(const QByteArray& bytes)
{
    PoolText out;
    const QStringList lines = plat::splitCp1252Lines(bytes);
    out.records.reserve(lines.size());
    // Every line is counted, skipped ones included, so lineNumber is the line's place in the file.
    int number = 0;
    for (const QString& line : lines) {
        ++number;
        // Lines that do not look like records (blanks, headers, menu lines) are dropped without
        // being listed.
        if (!isRecordLine(line))
            continue;
        PoolRecord r = splitRecord(line);
        if (r.usable())
            out.records.append(std::move(r));
        else
            out.brokenRecords.append(ReadLine{number, line, std::move(r), out.records.size()});
    }
    return out;
}

void UnreadLines::append(const PoolText& text, const QStringList& keys)
{
    if (text.brokenRecords.isEmpty())
        return;
    // The keys of a file without such lines are not needed: no line looks back into them.
    const qsizetype offset = m_keys.size();
    m_keys.reserve(offset + text.records.size());
    for (qsizetype i = 0; i < text.records.size(); ++i)
        m_keys.append(keys.value(i).toUpper());
    for (ReadLine line : text.brokenRecords) {
        // Shifted by the keys already held, so that it indexes the combined m_keys.
        line.recordsBefore += offset;
        m_lines.append(std::move(line));
    }
}

QByteArray UnreadLines::fileBytes(const QStringList& tags) const
{
    if (m_lines.isEmpty())
        return poolFileBytes(tags);
    QStringList written;
    written.reserve(tags.size());
    QHash<QString, qsizetype> lineOfKey;  // a key's first written line
    for (const QString& tag : tags) {
        QString line = lineFromTag(tag);
        if (line.isEmpty())
            continue;
        const QString key = ButtonTag::valueIn(tag, u"KEY").toUpper();
        // When a key appears more than once, its first written line is the anchor.
        if (!lineOfKey.contains(key))
            lineOfKey.insert(key, written.size());
        written.append(std::move(line));
    }
    // The written line each place of the files comes after: that of the nearest record
    // above it that the pool still holds, -1 for the top.
    std::vector<qsizetype> anchorAt(size_t(m_keys.size()) + 1, -1);
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        anchorAt[size_t(i) + 1] = lineOfKey.value(m_keys.at(i), anchorAt[size_t(i)]);
    QList<QStringList> after(written.size());
    QStringList top;
    for (const ReadLine& line : m_lines) {
        const qsizetype anchor = anchorAt[size_t(line.recordsBefore)];
        (anchor < 0 ? top : after[anchor]).append(line.text);
    }
    // The unanchored lines come first, then each written line followed by the kept lines anchored
    // to it, in their read order.
    QStringList lines = std::move(top);
    lines.reserve(written.size() + m_lines.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        lines.append(written.at(i));
        lines.append(after.at(i));
    }
    return menufile::linesToBytes(lines);
}

QString appMenuFile(const QString& entry)
{
    const qsizetype semi = entry.indexOf(u';');
    // With no ";", or with ";" first, the whole entry is the file: "X.mnu;1" gives "X.mnu", and
    // ";abc" stays ";abc".
    if (semi <= 0)
        return entry;
    return entry.left(semi);
}

bool takesDrops(int slot) { return slot == kAllPool || slot == kCustomPool; }

SlotFile slotFile(int slot, const SlotSettings& s)
{
    SlotFile f;
    const QString pools = s.programFolder + u'\\' + s.customPoolDirDefault + u'\\';
    switch (slot) {
    case kAllPool:
        f.path = pools + s.allPics;
        break;
    case kCustomPool:
        f.path = s.customFile;
        break;
    case kDllPool:
        f.path = pools + s.dllPool;
        break;
    default:
        // Application slots, and any number not named above, take the menu file in the host
        // folder.
        f.path = s.hostFolder + u'\\' + appMenuFile(s.appEntry);
        break;
    }
    return f;
}

QString quietSaveTarget(const QString& poolFile)
{
    const qsizetype dot = poolFile.lastIndexOf(u'.');
    // Only an extension equal to "MNU", in any case, is redirected: "Set.mnu" gives "Set.Pool",
    // and a path without a "." stays as it is.
    if (dot < 0 || poolFile.mid(dot + 1).compare(QLatin1String("MNU"), Qt::CaseInsensitive) != 0)
        return poolFile;
    return poolFile.left(dot) + QLatin1String(".Pool");
}

QString fileNameOf(const QString& path)
{
    // Only "\" separates folders here; a "/" is left in the name.
    const qsizetype slash = path.lastIndexOf(u'\\');
    return slash < 0 ? path : path.mid(slash + 1);
}

}  // namespace poolfile
