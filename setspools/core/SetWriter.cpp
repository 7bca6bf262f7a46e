#include "setspools/core/SetWriter.h"

#include "services/core/ButtonTag.h"

namespace setwriter {
namespace {

const QString kSeparator = QStringLiteral("Separator");

bool endsWithPictureExtension(QStringView name)
{
    return name.endsWith(QLatin1String(".BMP"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".DIB"), Qt::CaseInsensitive);
}

// Whether BMPPATH names a picture file rather than a library picture: a folder, a drive,
// the host folder's "#" or "$", or a picture file's extension. The bar reads such a path
// from disk; a bare name can only be a resource name of the library (as the set reader
// and the library pool give it).
bool namesPictureFile(QStringView bmpPath)
{
    for (const QChar c : bmpPath) {
        if (c == u'\\' || c == u':' || c == u'#' || c == u'$')
            return true;
    }
    return endsWithPictureExtension(bmpPath);
}

// "fcw32.mnu" -> ("fcw32", ".mnu"); no "." -> (name, "").
std::pair<QString, QString> splitExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return {fileName, QString()};
    return {fileName.left(dot), fileName.mid(dot)};
}

}  // namespace

QString bitmapField(const QString& tag, const WriterEnv& env)
{
    const QString bmp = ButtonTag::valueIn(tag, u"BMP");
    const QString bmpPath = ButtonTag::valueIn(tag, u"BMPPATH");
    // A line that named a picture file keeps it even when the library has a picture of
    // the same name: the bar loads the file first, and writing the library name would
    // swap the user's picture for the library's at the next read. A named file that is
    // missing keeps its line too; it may come back, and the host shows for it what it
    // always showed.
    const bool libraryPicture = !namesPictureFile(bmpPath) || ButtonTag::storedValueIn(tag, u"DLL") == u"1";
    QString field;
    if (libraryPicture && env.libraryHolds && env.libraryHolds(bmp)) {
        field = bmp;
    } else {
        if (!bmpPath.isEmpty())
            field = bmpPath;
        else if (endsWithPictureExtension(bmp))
            field = u'#' + env.iconsFolder + u'\\' + bmp;
        else
            field = u'#' + env.iconsFolder + u'\\' + bmp + QLatin1String(".bmp");
    }
    return env.putPound ? env.putPound(field) : field;
}

QStringList buttonLines(const SetBars& bars, const WriterEnv& env)
{
    QStringList lines;
    for (int bar = 0; bar < menufile::kBarCount; ++bar) {
        const int count = std::min(bars.buttonCount(bar), menufile::kMaxBarButtons);
        for (int place = 1; place <= count; ++place) {
            const QString tag = bars.buttonTag(bar, place);
            if (tag.isEmpty() || ButtonTag::storedValueIn(tag, u"BMP") == kSeparator)
                continue;
            const QString tip = ButtonTag::valueIn(tag, u"TIP");
            const QString cmd = ButtonTag::valueIn(tag, u"CMD");
            lines.append(u'#' + QString::number(bar * 100 + place - 1) + u',' + bitmapField(tag, env)
                + QLatin1String(":[") + tip + u']' + cmd + u';');
        }
    }
    return lines;
}

QByteArray setFileBytes(const menufile::MenuFile* base, const QStringList& buttonLines)
{
    if (!base)
        return menufile::linesToBytes(buttonLines);
    return menufile::linesToBytes(base->topLines + buttonLines + base->bottomLines);
}

QString workTopName(const QString& fileName)
{
    const auto [name, ext] = splitExtension(fileName);
    return name + QLatin1String("_TOP") + ext;
}

QString workBottomName(const QString& fileName)
{
    const auto [name, ext] = splitExtension(fileName);
    return name + QLatin1String("_BOT") + ext;
}

QString overFullMessage(const SetBars& bars)
{
    QString list;
    for (int bar = 0; bar < menufile::kBarCount; ++bar) {
        const int count = bars.buttonCount(bar);
        if (count > menufile::kMaxBarButtons)
            list += u'#' + QString::number(bar) + u' ' + bars.barName(bar) + QLatin1String("\t has \t")
                + QString::number(count) + QLatin1String("\t icons\r\n");
    }
    if (list.isEmpty())
        return QString();
    const QString max = QString::number(menufile::kMaxBarButtons);
    return QLatin1String("The following IconBars have more than ") + max + QLatin1String(" items.\r\n")
        + QLatin1String("When saving an IconBar Set only the first ") + max + QLatin1String(" will be saved.\r\n")
        + QLatin1String("Other undesirable results may occur due to an over-full bar.\r\n")
        + QLatin1String("You have been warned.\r\n\r\n") + list;
}

}  // namespace setwriter
