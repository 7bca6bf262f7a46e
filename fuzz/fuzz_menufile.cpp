// libFuzzer target of the menu file reader, the button line cutter, the button tag and the
// set writer's content: the input is a menu file. What the reader keeps must come back from
// the writer byte for byte (header lines first, then the button lines, then the menu lines;
// other "#" lines dropped; CR-LF line ends), a cut line must never give an index outside the
// bars, a button written from the tag of a cut line must cut back into the same fields, and
// the file's lines that the set reader keeps as they stand, placed on bars as the set reader
// places them and written from their tags, must give the file back byte for byte. The file
// is also read once from disk through the Windows-path reader.

#include "platform/winpath.h"
#include "services/core/ButtonTag.h"
#include "setspools/core/MenuFile.h"
#include "setspools/core/SetWriter.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <array>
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

// The file the writer must give for a base read from bytes and the given button lines.
QByteArray expectedFile(const QByteArray& bytes, const QByteArray& buttons)
{
    QByteArray top;
    QByteArray bottom;
    for (const QByteArray& l : byteLines(bytes)) {
        if (l.isEmpty() || l.front() != '#')
            bottom += l + "\r\n";
        else if (l.size() > 1 && l.back() == ':')
            top += l + "\r\n";
    }
    return top + buttons + bottom;
}

// Bars of tags, each place 1-based; an empty tag is a place without a button.
struct Bars : setwriter::SetBars {
    std::array<QStringList, menufile::kBarCount> tags;
    int buttonCount(int b) const override { return int(tags[size_t(b)].size()); }
    QString buttonTag(int b, int place) const override { return tags[size_t(b)].at(place - 1); }
    QString barName(int) const override { return QString(); }
};

bool hasPictureExtension(const QString& bitmap)
{
    return bitmap.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive)
        || bitmap.endsWith(QLatin1String(".DIB"), Qt::CaseInsensitive);
}

// The picture name the set reader gives a bitmap field: the text after its last "#", then
// after its last "\", then without a .bmp or .dib extension.
QString pictureName(QString bitmap)
{
    if (const qsizetype hash = bitmap.lastIndexOf(u'#'); hash >= 0)
        bitmap = bitmap.mid(hash + 1);
    if (const qsizetype slash = bitmap.lastIndexOf(u'\\'); slash >= 0)
        bitmap = bitmap.mid(slash + 1);
    if (hasPictureExtension(bitmap))
        bitmap.truncate(bitmap.lastIndexOf(u'.'));
    return bitmap;
}

// Whether a bitmap names a picture file, which the bar loads from disk and marks as no
// library picture: a folder, a drive, the host folder's "#" or "$", or a picture extension.
bool namesPictureFile(const QString& bitmap)
{
    for (const QChar c : bitmap)
        if (c == u'\\' || c == u':' || c == u'#' || c == u'$')
            return true;
    return hasPictureExtension(bitmap);
}

// The tag of a cut line once its bar holds it at its place, as the set reader builds it and
// the bar appends to it: a missing picture's mark now and then, the library mark, the index
// and the bar's own position number.
QString placedTag(const menufile::ButtonLine& b, bool missing)
{
    ButtonTag tag(menufile::readerTag(b, pictureName(b.bitmap), b.bitmap));
    if (missing)
        tag.append(u"MISSING", u"1");
    tag.append(u"DLL", namesPictureFile(b.bitmap) ? u"0" : u"1");
    tag.set(u"IDX", QString::number(b.position + 1));
    tag.set(u"POS", QString::number(b.number));
    return tag.take();
}

QString separatorTag(int place)
{
    ButtonTag tag;
    tag.append(u"KEY", u"Separator").append(u"BMP", u"Separator").append(u"IDX", QString::number(place));
    return tag.take();
}

// The one line the writer gives for a button of that tag at the cut line's place, with a
// library that holds every name, cut again.
menufile::ButtonLine writeOne(const menufile::ButtonLine& b, const QString& tag)
{
    Bars bars;
    bars.tags[size_t(b.bar)] = QStringList(b.position + 1, QString());
    bars.tags[size_t(b.bar)].back() = tag;
    setwriter::WriterEnv env;
    env.libraryHolds = [](const QString&) { return true; };
    const QStringList written = setwriter::buttonLines(bars, env);
    if (written.size() != 1)
        abort();
    return menufile::cutButtonLine(written.front());
}

// A button written from the tag of a cut line cuts back into the same fields, whatever its
// tooltip and command hold, wherever the line itself cuts back (a tooltip without "]", a
// bitmap without "[" or "]").
void checkWriteBack(const menufile::ButtonLine& b)
{
    if (!b.usable() || b.position >= menufile::kMaxBarButtons)
        return;
    if (b.bitmap.contains(u'[') || b.bitmap.contains(u']') || b.tooltip.contains(u']'))
        return;
    // A picture named "Separator" is a separator, which writes no line.
    if (pictureName(b.bitmap) == QLatin1String("Separator"))
        return;
    for (const bool missing : {false, true}) {
        const QString tag = placedTag(b, missing);
        const ButtonTag read(tag);
        if (read.value(u"TIP") != b.tooltip || read.value(u"CMD") != b.command || read.value(u"BMPPATH") != b.bitmap)
            abort();
        const menufile::ButtonLine back = writeOne(b, tag);
        if (back.number != b.number || back.bitmap != b.bitmap || back.tooltip != b.tooltip
            || back.command != b.command)
            abort();
    }
}

// Whether the set reader keeps a button line as it stands: usable, at a place a bar holds,
// written as the writer writes it (the number without leading zeros or blanks, fields that
// cut back), its picture no separator, and its bitmap in the form the reader keeps (a bare
// picture file name goes into the host icon folder).
bool keptAsItStands(const QString& line, const menufile::ButtonLine& b)
{
    if (!b.usable() || b.position >= menufile::kMaxBarButtons)
        return false;
    if (line
        != u'#' + QString::number(b.number) + u',' + b.bitmap + QStringLiteral(":[") + b.tooltip + u']' + b.command
            + u';')
        return false;
    if (pictureName(b.bitmap) == QLatin1String("Separator"))
        return false;
    return !hasPictureExtension(b.bitmap) || b.bitmap.startsWith(u'#');
}

// The file's button lines that the set reader keeps as they stand, in rising position
// order, placed on bars with separators in the gaps and written from their tags: the
// writer gives those lines, and the file gives them back with its other lines.
void checkFileOfKeptLines(const QByteArray& bytes, const menufile::MenuFile& f)
{
    Bars bars;
    QStringList kept;
    int last = -1;
    for (const QString& l : f.buttonLines) {
        const menufile::ButtonLine b = menufile::cutButtonLine(l);
        if (!keptAsItStands(l, b) || b.number <= last)
            continue;
        last = b.number;
        kept << l;
        QStringList& bar = bars.tags[size_t(b.bar)];
        while (bar.size() < b.position)
            bar << separatorTag(int(bar.size()) + 1);
        bar << placedTag(b, b.tooltip.size() % 2 == 1);
    }
    setwriter::WriterEnv env;
    env.libraryHolds = [](const QString&) { return true; };
    const QStringList written = setwriter::buttonLines(bars, env);
    if (written != kept)
        abort();
    if (setwriter::setFileBytes(&f, written) != expectedFile(bytes, menufile::linesToBytes(kept)))
        abort();
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const menufile::MenuFile f = menufile::parseMenuFile(bytes);

    for (const QString& l : f.topLines)
        if (menufile::classifyLine(l) != menufile::LineKind::BarHeader)
            abort();
    for (const QString& l : f.bottomLines)
        if (menufile::classifyLine(l) != menufile::LineKind::Menu)
            abort();

    QByteArray buttons;
    for (const QString& l : f.buttonLines) {
        if (menufile::classifyLine(l) != menufile::LineKind::Button)
            abort();
        const menufile::ButtonLine b = menufile::cutButtonLine(l);
        if (b.usable()
            && (b.bar < 0 || b.bar >= menufile::kBarCount || b.position < 0 || b.position > 99
                || b.number != b.bar * 100 + b.position))
            abort();
        checkWriteBack(b);
        buttons += menufile::linesToBytes({l});
    }

    checkFileOfKeptLines(bytes, f);

    // Kept lines, and the button lines as read, come back byte for byte.
    const QByteArray written = setwriter::setFileBytes(&f, f.buttonLines);
    if (written != expectedFile(bytes, buttons))
        abort();
    // What was written reads back into the same parts.
    const menufile::MenuFile again = menufile::parseMenuFile(written);
    if (again.topLines != f.topLines || again.buttonLines != f.buttonLines || again.bottomLines != f.bottomLines
        || again.droppedLines != 0)
        abort();

    // The same file from disk, through its Windows path.
    const QString path = folder().filePath(QStringLiteral("Fuzz.mnu"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        out.write(bytes);
    }
    const auto read = menufile::readMenuFile(plat::toWindows(path));
    if (!read.ok() || read.value().topLines != f.topLines || read.value().buttonLines != f.buttonLines
        || read.value().bottomLines != f.bottomLines)
        abort();
    return 0;
}
