#pragma once

#include "setspools/core/MenuFile.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the set writer puts in a menu file, without the bars' widgets or the picture
// library: the bars reach it through SetBars, the library and the host folder through
// WriterEnv.
namespace setwriter {

// The eight bars as the writer reads them. Places are 1-based, as the bars count them.
class SetBars
{
public:
    virtual ~SetBars() = default;
    virtual int buttonCount(int bar) const = 0;
    virtual QString buttonTag(int bar, int place) const = 0;
    // The host's name of the bar, for the over-full warning.
    virtual QString barName(int bar) const = 0;
};

struct WriterEnv {
    // Whether the host picture library holds a picture of that name. A library that cannot
    // be read answers false; telling the user once per save is the caller's.
    std::function<bool(const QString& bmp)> libraryHolds;
    // A path under the host folder in its stored "#" form (modFrmMain::sPutPound).
    std::function<QString(const QString& path)> putPound;
    // [PICS] CC2Icons: the host icon folder's name inside the host folder.
    QString iconsFolder = QStringLiteral("Icons");
};

// The bitmap field of a button's line: the library name when the button's picture is the
// library's (BMPPATH empty or a bare name, or the tag's DLL mark) and the library holds
// it; else BMPPATH, so a named picture file stays named even when the library has a
// picture of the same name; else the picture file of that name in the host icon folder.
QString bitmapField(const QString& tag, const WriterEnv& env);

// The button lines of the eight bars, bar by bar, at most 48 places of a bar; separators
// (an empty tag, or BMP exactly "Separator") are gaps in the numbering.
QStringList buttonLines(const SetBars& bars, const WriterEnv& env);

// The complete new file: the base's header lines, the button lines, the base's menu lines,
// every line ended by CR-LF. base null: "NONE", the button lines alone.
QByteArray setFileBytes(const menufile::MenuFile* base, const QStringList& buttonLines);

// The two work files of a target file name ("fcw32.mnu" -> "fcw32_TOP.mnu",
// "fcw32_BOT.mnu"; a name without "." gets "_TOP" and "_BOT" at its end).
QString workTopName(const QString& fileName);
QString workBottomName(const QString& fileName);

// The over-full warning for the bars holding more than 48 buttons; empty when none does.
QString overFullMessage(const SetBars& bars);

}  // namespace setwriter
