// libFuzzer target of the menu file reader, the button line cutter and the set writer's
// content: the input is a menu file. What the reader keeps must come back from the writer
// byte for byte (header lines first, then the button lines, then the menu lines; other "#"
// lines dropped; CR-LF line ends), a cut line must never give an index outside the bars, and
// a button written from a cut line must cut back into the same fields. The file is also read
// once from disk through the Windows-path reader.

#include "platform/winpath.h"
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

struct OneButton : setwriter::SetBars {
    int bar = 0;
    QStringList tags;
    int buttonCount(int b) const override { return b == bar ? int(tags.size()) : 0; }
    QString buttonTag(int b, int place) const override { return b == bar ? tags.at(place - 1) : QString(); }
    QString barName(int) const override { return QString(); }
};

// The picture name the set reader gives a bitmap field: the text after its last "#", then
// after its last "\", then without a .bmp or .dib extension.
QString pictureName(QString bitmap)
{
    if (const qsizetype hash = bitmap.lastIndexOf(u'#'); hash >= 0)
        bitmap = bitmap.mid(hash + 1);
    if (const qsizetype slash = bitmap.lastIndexOf(u'\\'); slash >= 0)
        bitmap = bitmap.mid(slash + 1);
    if (bitmap.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive)
        || bitmap.endsWith(QLatin1String(".DIB"), Qt::CaseInsensitive))
        bitmap.truncate(bitmap.lastIndexOf(u'.'));
    return bitmap;
}

// The one line the writer gives for a button of that tag at the cut line's place, with a
// library that holds every name, cut again.
menufile::ButtonLine writeOne(const menufile::ButtonLine& b, const QString& tag)
{
    OneButton bars;
    bars.bar = b.bar;
    bars.tags = QStringList(b.position + 1, QString());
    bars.tags.back() = tag;
    setwriter::WriterEnv env;
    env.libraryHolds = [](const QString&) { return true; };
    const QStringList written = setwriter::buttonLines(bars, env);
    if (written.size() != 1)
        abort();
    return menufile::cutButtonLine(written.front());
}

// A button line written from the fields of a cut one cuts back into the same fields, where
// the fields can be told apart in a tag and a line (nothing is escaped in either): from a
// tag of the bitmap as a library name, and from the tag the set reader builds, whose
// BMPPATH names the bitmap even when the library holds its picture name.
void checkWriteBack(const menufile::ButtonLine& b)
{
    if (!b.usable() || b.position >= menufile::kMaxBarButtons)
        return;
    for (const QString* v : {&b.bitmap, &b.tooltip})
        if (v->contains(u';') || v->contains(u':') || v->contains(u'[') || v->contains(u']') || v->contains(u'`'))
            return;
    if (b.command.contains(u'`') || b.command.contains(u':') || b.bitmap.isEmpty() || b.bitmap.contains(u','))
        return;
    const QString name = pictureName(b.bitmap);
    // A picture named "Separator" is a separator, which writes no line.
    if (name == QLatin1String("Separator"))
        return;
    const QString rest
        = QStringLiteral(";TIP:") + b.tooltip + QStringLiteral(";CMD:") + b.command + QStringLiteral("`");
    const QStringList tags{QStringLiteral("BMP:") + b.bitmap + rest,
        QStringLiteral("BMP:") + name + rest + QStringLiteral("BMPPATH:") + b.bitmap + QStringLiteral(";")};
    for (const QString& tag : tags) {
        const menufile::ButtonLine back = writeOne(b, tag);
        if (back.number != b.number || back.bitmap != b.bitmap || back.tooltip != b.tooltip
            || back.command != b.command)
            abort();
    }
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
