/*
 * Sorts the lines of a host menu file into kinds by their first and last character alone, cuts
 * button lines into a bar, a position and picture fields, and builds the refusal texts for names
 * and script paths that would hold a mark of the menu lines. readMenuFile reads the bytes within
 * the text file limit. parseMenuFile decodes them and files each line through classifyLine into
 * the top, button or bottom list, or counts it as dropped. buttons() then cuts each kept button
 * line through cutButtonLine, and linesToBytes turns a list back into CR-LF bytes.
 */
#include "setspools/core/MenuFile.h"

#include "services/core/ButtonTag.h"
#include "services/core/filetext.h"
#include "services/core/modUtil_2.h"
#include "services/core/pictureline.h"

#include "platform/fileops.h"
#include "platform/textfile.h"
#include "services/core/vbruntime.h"

namespace menufile {

LineKind classifyLine(QStringView line)
{
    // An empty line is a menu line too, so blank lines of the menu survive in bottomLines.
    if (line.isEmpty() || line.front() != u'#')
        return LineKind::Menu;
    // A line of "#" alone ends in "#", which makes it neither a button nor a header.
    if (line.size() > 1 && line.back() == u';')
        return LineKind::Button;
    if (line.size() > 1 && line.back() == u':')
        return LineKind::BarHeader;
    // Reached by "#" alone and by any "#" line ending in neither ";" nor ":", such as "#note".
    return LineKind::OtherPound;
}

qsizetype firstMarkInMenuName(QStringView name)
{
    // The name is written trimmed of its blanks.
    qsizetype start = 0;
    // Only spaces are skipped, so "  #Map" gives 2, while a tab before the "#" leaves the "#" as a
    // plain character.
    while (start < name.size() && name.at(start) == u' ')
        ++start;
    // A "#" that is not the first non-blank character is not a mark, so the search falls through
    // to ":" and ";".
    if (start < name.size() && name.at(start) == u'#')
        return start;
    return firstMarkInItemCommand(name);
}

qsizetype firstMarkInItemCommand(QStringView command)
{
    // The first of either mark wins: "a;b:c" gives 1.
    for (qsizetype i = 0; i < command.size(); ++i) {
        if (command.at(i) == u':' || command.at(i) == u';')
            return i;
    }
    return -1;
}

namespace {

// How the menu lines read a mark, after the words naming what is written in them.
QString linesRead(const QString& what, QChar mark)
{
    // The opening quote is closed by each branch below, after the mark.
    const QString lines = QStringLiteral("the menu lines ") + what + QStringLiteral(" written in read \"") + mark;
    switch (mark.unicode()) {
    case u'#':
        return lines + QStringLiteral("\" at the start of a line as a line of the icon bars");
    case u':':
        return lines + QStringLiteral("\" as the end of a name");
    default:
        return lines + QStringLiteral("\" as the end of a command");
    }
}

}  // namespace

QString menuLinesRead(QChar mark) { return linesRead(QStringLiteral("this name is"), mark); }

QString menuLinesLeftOutHead()
{
    return QStringLiteral(
        "Left out, as the menu lines their names would be written in read these characters as marks of their own");
}

QString menuNameRefusal(QStringView name)
{
    const qsizetype at = firstMarkInMenuName(name);
    // An empty refusal tells the caller that the name may be used.
    if (at < 0)
        return QString();
    const QChar mark = name.at(at);
    // A "#" only comes back from firstMarkInMenuName at the start of the trimmed name, hence
    // "cannot start"; ":" and ";" are refused anywhere in it.
    return filetext::named(QString(mark))
        + (mark == u'#' ? QStringLiteral(" cannot start a menu's name: ")
                        : QStringLiteral(" cannot be used in a menu's name: "))
        + menuLinesRead(mark) + QLatin1Char('.');
}

QString itemCommandRefusal(QStringView command)
{
    const qsizetype at = firstMarkInItemCommand(command);
    if (at < 0)
        return QString();
    // Only ":" or ";" can be found here, so linesRead never takes its "#" branch for a command.
    const QChar mark = command.at(at);
    return filetext::named(QString(mark)) + QStringLiteral(" cannot be used in a script's path: ")
        + linesRead(QStringLiteral("it is"), mark) + QLatin1Char('.');
}

ButtonLine cutButtonLine(QStringView line)
{
    ButtonLine b;
    // The position text is whatever stands between the first "#" and the "," after it, blanks
    // included.
    b.positionText = modUtil_2::beforeFirst(modUtil_2::afterFirst(line, u'#'), u',').toString();

    bool ok = false;
    const double n = vb::toDouble(b.positionText, &ok);
    // Emptiness is tested before the conversion result, so a blank position is EmptyPosition even
    // though it also fails to read.
    if (b.positionText.trimmed().isEmpty()) {
        b.fault = ButtonFault::EmptyPosition;
    } else if (!ok) {
        b.fault = ButtonFault::NotANumber;
    } else {
        // A number that reads but lies outside the 16-bit range is NotInt16, and number goes back
        // to 0.
        b.number = vb::toInt16(n, &ok);
        if (!ok) {
            b.number = 0;
            b.fault = ButtonFault::NotInt16;
        } else {
            // Division and remainder round toward zero: 215 gives bar 2, position 15; 815 gives
            // bar 8, which is BarOutOfRange; -5 gives bar 0, position -5, which is
            // NegativePosition; -150 gives bar -1, which is BarOutOfRange.
            b.bar = b.number / 100;
            b.position = b.number % 100;
            if (b.number < 0)
                b.fault = b.bar < 0 ? ButtonFault::BarOutOfRange : ButtonFault::NegativePosition;
            else if (b.bar >= kBarCount)
                b.fault = ButtonFault::BarOutOfRange;
        }
    }

    // The picture fields are cut whatever the fault, starting after the first ",", or with -1 when
    // the line has none.
    const qsizetype comma = line.indexOf(u',');
    pictureline::Fields fields = pictureline::cut(line, comma < 0 ? -1 : comma + 1);
    b.bitmap = std::move(fields.bitmap);
    b.tooltip = std::move(fields.tooltip);
    b.command = std::move(fields.command);
    return b;
}

QString readerTag(const ButtonLine& line, const QString& name, const QString& bmpPath)
{
    ButtonTag tag;
    // The picture name is written twice, as BMP and as KEY, in the order the header lists.
    tag.append(u"POS", line.positionText).append(u"BAR", QString::number(line.bar)).append(u"BMP", name);
    tag.append(u"KEY", name).append(u"TIP", line.tooltip).append(u"CMD", line.command);
    tag.append(u"BMPPATH", bmpPath);
    return tag.take();
}

QList<ButtonLine> MenuFile::buttons() const
{
    QList<ButtonLine> out;
    out.reserve(buttonLines.size());
    // Faulty lines are cut and returned too, so callers must test usable() themselves.
    for (const QString& line : buttonLines)
        out.append(cutButtonLine(line));
    return out;
}

MenuFile parseMenuFile(const QByteArray& bytes)
{
    MenuFile f;
    // Windows-1252 decoding maps each byte to one character, which lets a kept line encode back to
    // the bytes it was read from.
    const QStringList lines = plat::splitLines(plat::fromCp1252(bytes));
    for (const QString& line : lines) {
        switch (classifyLine(line)) {
        case LineKind::Button:
            f.buttonLines.append(line);
            break;
        case LineKind::BarHeader:
            // Bar headers are gathered into topLines wherever they stood, so a writer can put them
            // back first.
            f.topLines.append(line);
            break;
        case LineKind::Menu:
            f.bottomLines.append(line);
            break;
        case LineKind::OtherPound:
            ++f.droppedLines;
            break;
        }
    }
    return f;
}

plat::Result<MenuFile> readMenuFile(const QString& winPath)
{
    const plat::Result<QByteArray> bytes = plat::readRegularFile(winPath, plat::kMaxTextFileBytes);
    // A read error is passed on as it is, and nothing is parsed.
    if (!bytes)
        return bytes.error();
    return parseMenuFile(bytes.value());
}

QByteArray linesToBytes(const QStringList& lines)
{
    QByteArray out;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString& line : lines) {
        out.append(plat::toCp1252(line));
        // The last line gets its CR-LF as well.
        out.append("\r\n", 2);
    }
    return out;
}

}  // namespace menufile
