// libFuzzer target of the pool file's line and record code: the input is a pool file (or a
// host menu file read as a pool). Every line that looks like a record must come out either as
// a picture or as a skipped record with its reason; a picture's line written back must cut
// into the same fields wherever the fields can be told apart (nothing is escaped); a "#" line
// must cut as the set reader cuts it; the picture name and path rules must stay inside the
// bitmap they are given.

#include "setspools/core/MenuFile.h"
#include "setspools/core/PoolFile.h"

#include <QByteArray>
#include <QList>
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

// Fields that a button tag keeps apart: no end mark and no field name start inside them.
bool tagSafe(const QString& v) { return !v.contains(u';') && !v.contains(u':') && !v.contains(u'`'); }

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
    if (separable && tagSafe(r.bitmap) && tagSafe(r.tooltip) && !r.command.contains(u'`') && !r.command.contains(u':')
        && r.bitmap != QLatin1String("Separator") && r.bitmap != QLatin1String("Missing")) {
        const QString tag = QStringLiteral("KEY:k;TIP:") + r.tooltip + QStringLiteral(";CMD:") + r.command
            + QStringLiteral("`BMP:") + r.bitmap + QStringLiteral(";BMPPATH:") + r.bitmap + QStringLiteral(";");
        if (poolfile::lineFromTag(tag) != written)
            abort();
    }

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
    for (const poolfile::PoolRecord& r : text.records) {
        tags << QStringLiteral("TIP:") + r.tooltip + QStringLiteral(";CMD:") + r.command + QStringLiteral("`BMP:")
                + r.bitmap + QStringLiteral(";BMPPATH:") + r.bitmap + QStringLiteral(";");
    }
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

    // The whole file written from the pictures' tags holds one record line for each picture
    // that is saved (a tag field may swallow another where nothing is escaped, but no line is
    // lost or made up).
    qsizetype saved = 0;
    for (const QString& tag : tags)
        if (!poolfile::lineFromTag(tag).isEmpty())
            ++saved;
    const poolfile::PoolText again = poolfile::parsePool(poolfile::poolFileBytes(tags));
    if (again.records.size() + again.brokenRecords.size() != saved)
        abort();
    return 0;
}
