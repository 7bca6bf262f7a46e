// libFuzzer target of the pool file's line and record code, the button tag and the pool
// view's exchanges: the input is a pool file (or a host menu file read as a pool). Every line
// that looks like a record must come out either as a picture or as a skipped record with its
// reason; a picture's line written back, and written from the tag the pool view gives it,
// must cut into the same fields wherever the line itself does; a "#" line must cut as the
// set reader cuts it; the picture name and path rules must stay inside the bitmap they are
// given; and the file's lines that the pool keeps as they stand, written from their tags,
// must give the file of those lines back byte for byte, and the same lines in key order once
// the view has sorted the pictures; and the lines the reader cannot cut, kept at a save, come
// back as they stand, each after the picture above it.

#include "iconviews/core/ImageViewModel.h"
#include "services/core/ButtonTag.h"
#include "services/core/pictureline.h"
#include "setspools/core/MenuFile.h"
#include "setspools/core/PoolFile.h"

#include "platform/textfile.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The lines of the bytes by an independent rule: CR-LF, LF or CR ends a line; a line end at
// the very end adds no empty line.
QList<QByteArray> byteLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

bool looksLikeRecord(const QByteArray& l)
{
    return !l.isEmpty() && (l.front() == '_' || l.front() == '#') && l.back() == ';';
}

bool sameFields(const poolfile::PoolRecord& a, const poolfile::PoolRecord& b)
{
    return a.bitmap == b.bitmap && a.tooltip == b.tooltip && a.command == b.command;
}

const QString kIcons = QStringLiteral("C:\\CC2\\Icons");

// The picture the pool view makes of a record, with a library that holds every name that
// may be one: a library picture by its name, else the picture file.
struct Picture {
    QString bmpPath;
    QString key;
    QString bmp;
};

Picture pictureOf(const poolfile::PoolRecord& r)
{
    if (poolfile::isInternalCandidate(r.bitmap))
        return {r.bitmap, r.bitmap, r.bitmap};
    const QString name = poolfile::pictureName(r.bitmap);
    return {poolfile::filePicturePath(r.bitmap, kIcons), name, name};
}

// The tag the pool view gives a picture it appends, in its field order: an empty tooltip
// shows the picture's name.
QString viewTag(const poolfile::PoolRecord& r, int index, bool library)
{
    const Picture p = pictureOf(r);
    ButtonTag tag;
    tag.append(u"IDX", QString::number(index)).append(u"KEY", p.key);
    tag.append(u"TIP", r.tooltip.isEmpty() ? p.bmp : r.tooltip).append(u"CMD", r.command);
    tag.append(u"ROW", QString::number(index / 4 + 1)).append(u"COL", QString::number(index % 4 + 1));
    tag.append(u"BMP", p.bmp).append(u"BMPPATH", p.bmpPath).append(u"DLL", library ? u"1" : u"0");
    return tag.take();
}

bool notSaved(const QString& bmp) { return bmp == QLatin1String("Separator") || bmp == QLatin1String("Missing"); }

void checkRecord(const poolfile::PoolRecord& r, const QString& line)
{
    if (!r.usable() || r.bitmap.isEmpty())
        abort();
    // A "#" line gives the fields the set reader cuts from it.
    if (line.front() == u'#') {
        const menufile::ButtonLine b = menufile::cutButtonLine(line);
        if (b.bitmap != r.bitmap || b.tooltip != r.tooltip || b.command != r.command)
            abort();
    }
    // The written line cuts back into the same fields while the bitmap holds no "[" or "]"
    // and the tooltip no "]".
    const QString written = poolfile::poolLine(r.bitmap, r.tooltip, r.command);
    const poolfile::PoolRecord back = poolfile::splitRecord(written);
    const bool separable = !r.bitmap.contains(u'[') && !r.bitmap.contains(u']') && !r.tooltip.contains(u']');
    if (separable && (!back.usable() || !sameFields(back, r)))
        abort();
    // A bitmap the picture rule holds is one the line gives back (no bracket), and the
    // reader names its picture by the file's own name: the rule leaves no mark the reader
    // would cut at.
    if (pictureline::firstMarkInPath(r.bitmap) < 0) {
        if (r.bitmap.contains(u'[') || r.bitmap.contains(u']'))
            abort();
        QString own = r.bitmap.mid(r.bitmap.lastIndexOf(u'\\') + 1);
        if (own.startsWith(u'#'))
            own.remove(0, 1);
        if (poolfile::hasPictureExtension(own))
            own.chop(4);
        if (poolfile::pictureName(r.bitmap) != own)
            abort();
    }
    // The line written from the picture's tag is the picture's path, tooltip and command,
    // whatever they hold.
    const Picture p = pictureOf(r);
    const QString tag = viewTag(r, 1, true);
    const QString fromTag = poolfile::lineFromTag(tag);
    if (notSaved(p.bmp) ? !fromTag.isEmpty()
                        : fromTag != poolfile::poolLine(p.bmpPath, r.tooltip.isEmpty() ? p.bmp : r.tooltip, r.command))
        abort();
    const ButtonTag read(tag);
    if (read.value(u"CMD") != r.command || read.value(u"KEY") != p.key || read.value(u"BMPPATH") != p.bmpPath)
        abort();

    // The name is a part of the bitmap; a path is the bitmap or a file of the icon folder.
    const QString name = poolfile::pictureName(r.bitmap);
    if (!r.bitmap.contains(name))
        abort();
    const QString icons = QStringLiteral("C:\\CC2\\Icons");
    const QString path = poolfile::filePicturePath(r.bitmap, icons);
    if (path != r.bitmap && path != icons + u'\\' + name + QStringLiteral(".bmp"))
        abort();
    if (path != r.bitmap
        && (r.bitmap.contains(u'\\') || r.bitmap.contains(u'#') || r.bitmap.contains(QLatin1String(".bmp"))))
        abort();
    if (poolfile::isInternalCandidate(r.bitmap) == (r.bitmap.size() > 4 && poolfile::hasPictureExtension(r.bitmap)))
        abort();
    const QString target = poolfile::quietSaveTarget(r.bitmap);
    if (target != r.bitmap && !target.endsWith(QLatin1String(".Pool")))
        abort();
}

}  // namespace

// Whether the pool keeps a record line as it stands: a "_" line written as the writer writes
// it, a tooltip of its own, a picture that is saved, and a bitmap the view keeps as it is (a
// library name, or a picture file in host-folder form).
bool keptAsItStands(const QString& line, const poolfile::PoolRecord& r)
{
    if (!r.usable() || !line.startsWith(u'_') || poolfile::poolLine(r.bitmap, r.tooltip, r.command) != line)
        return false;
    const Picture p = pictureOf(r);
    if (r.tooltip.isEmpty() || notSaved(p.bmp) || p.bmpPath != r.bitmap)
        return false;
    return poolfile::isInternalCandidate(r.bitmap) || r.bitmap.startsWith(u'#');
}

// The kept lines written from their pictures' tags give the file of those lines byte for
// byte; sorted by the view, the same lines in key order.
void checkFileOfKeptLines(const QList<QByteArray>& lines)
{
    QByteArray keptBytes;
    QStringList kept;
    QStringList tags;
    for (const QByteArray& l : lines) {
        const QString line = plat::fromCp1252(l);
        const poolfile::PoolRecord r = poolfile::splitRecord(line);
        if (!keptAsItStands(line, r))
            continue;
        keptBytes += l + "\r\n";
        kept << line;
        tags << viewTag(r, int(tags.size()) + 1, poolfile::isInternalCandidate(r.bitmap));
    }
    if (poolfile::poolFileBytes(tags) != keptBytes)
        abort();

    ImageViewModel view;
    for (const QString& tag : std::as_const(tags)) {
        view.appendFromTemplate();
        view.setTag(view.count(), tag);
    }
    view.quickSort(false);
    QStringList sorted;
    for (qint32 i = 1; i <= view.count(); ++i) {
        sorted << view.tag(i);
        if (i > 1 && view.key(i - 1) > view.key(i))
            abort();
    }
    QStringList written = plat::splitLines(plat::fromCp1252(poolfile::poolFileBytes(sorted)));
    written.sort();
    kept.sort();
    if (written != kept)
        abort();
}

// The lines the reader cannot cut, kept with the pictures' tags in file order: each comes
// back once, as it stands, and reads back as the same broken line; where
// every picture is kept as it stands under a key of its own, each goes back right after the
// picture above it, so the file of the record lines comes back byte for byte.
void checkUnreadLinesKept(const QList<QByteArray>& lines, const poolfile::PoolText& text)
{
    QStringList keys;
    QStringList tags;
    for (const poolfile::PoolRecord& r : text.records) {
        keys << pictureOf(r).key;
        tags << viewTag(r, int(tags.size()) + 1, poolfile::isInternalCandidate(r.bitmap));
    }
    poolfile::UnreadLines unread;
    unread.append(text, keys);
    if (unread.isEmpty() != text.brokenRecords.isEmpty())
        abort();
    const QByteArray file = unread.fileBytes(tags);
    // Each once, as it stands (a line after one of two pictures of one key may go after
    // the other, ahead of lines that stood above it).
    const auto texts = [](const poolfile::PoolText& t) {
        QStringList out;
        for (const poolfile::ReadLine& l : t.brokenRecords)
            out << l.text;
        out.sort();
        return out;
    };
    if (texts(poolfile::parsePool(file)) != texts(text))
        abort();

    QByteArray recordBytes;
    QSet<QString> seenKeys;
    bool whole = true;
    for (const QByteArray& l : lines) {
        if (!looksLikeRecord(l))
            continue;
        recordBytes += l + "\r\n";
        const QString line = plat::fromCp1252(l);
        const poolfile::PoolRecord r = poolfile::splitRecord(line);
        if (!r.usable())
            continue;
        const QString key = pictureOf(r).key.toUpper();
        whole = whole && keptAsItStands(line, r) && !seenKeys.contains(key);
        seenKeys.insert(key);
    }
    if (whole && file != recordBytes)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const poolfile::PoolText text = poolfile::parsePool(bytes);

    const QList<QByteArray> lines = byteLines(bytes);
    qsizetype recordLines = 0;
    for (const QByteArray& l : lines)
        if (looksLikeRecord(l))
            ++recordLines;
    if (text.records.size() + text.brokenRecords.size() != recordLines)
        abort();

    QStringList tags;
    for (const poolfile::PoolRecord& r : text.records)
        tags << viewTag(r, int(tags.size()) + 1, poolfile::isInternalCandidate(r.bitmap));
    for (const poolfile::ReadLine& l : text.brokenRecords) {
        if (l.lineNumber < 1 || l.lineNumber > lines.size() || !looksLikeRecord(lines[l.lineNumber - 1]))
            abort();
        switch (l.record.fault) {
        case poolfile::LineFault::NoOpeningBracket:
        case poolfile::LineFault::NoClosingBracket:
        case poolfile::LineFault::EmptyBitmap:
            break;
        default:
            abort();
        }
        if (poolfile::faultText(l.record.fault).isEmpty())
            abort();
    }
    // Each record line as read, and cut again from its own text.
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]);
        const poolfile::PoolRecord r = poolfile::splitRecord(line);
        if (looksLikeRecord(lines[i])
            != (r.fault != poolfile::LineFault::Blank && r.fault != poolfile::LineFault::NotARecord))
            abort();
        if (r.usable())
            checkRecord(r, line);
    }

    checkFileOfKeptLines(lines);
    checkUnreadLinesKept(lines, text);

    // The whole file written from the pictures' tags holds one record line for each picture
    // that is saved: no line is lost or made up.
    qsizetype saved = 0;
    for (const QString& tag : tags)
        if (!poolfile::lineFromTag(tag).isEmpty())
            ++saved;
    const poolfile::PoolText again = poolfile::parsePool(poolfile::poolFileBytes(tags));
    if (again.records.size() + again.brokenRecords.size() != saved)
        abort();
    return 0;
}
