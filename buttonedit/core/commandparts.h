#pragma once

#include <QString>
#include <QStringView>

// A button's command: a left-click command alone (no "{"), or "{" + right-click command +
// ";}" + left-click command. The host reads the right-click part only from that form, so
// the panel shows and edits the two parts separately and joins them back.
//
// The host resolves its right-click menu files ("|CMENU System\Doors.mnc") relative to its
// own folder, so a reference that names the folder in full is written without it.
namespace modFrmMain {

// The command without the host folder prefix (hostFolder + "\", any letter case) when it
// references a right-click menu file ("|CMENU" in any case); otherwise unchanged.
QString sRemoveCC2PathFromMNC(const QString& sCommand, const QString& hostFolder);
// The same with the host folder of the running program (gsCC2Path).
QString sRemoveCC2PathFromMNC(const QString& sCommand);

// The right-click part: between the first "{" and the first "}" after it, trimmed, with one
// trailing ";" removed and the host folder prefix removed; empty without "{".
QString sGetRightClickCommandPart(const QString& sCommand, const QString& hostFolder);
QString sGetRightClickCommandPart(const QString& sCommand);
// The left-click part: the command itself without "{"; else what follows its last "}".
QString sGetLeftClickCommandPart(const QString& sCommand);

// The command made from the left-click and right-click boxes: L alone when R is empty,
// else "{" + R + ";}" + L; neither is trimmed. The host folder prefix is removed.
QString JoinCommandParts(const QString& left, const QString& right, const QString& hostFolder);
QString JoinCommandParts(const QString& left, const QString& right);

// Whether the command's two parts, joined again, give the command back: only then can the
// panel show and store it as two parts. The host folder prefix, which a join removes on
// purpose, is no difference. "{|CMENU System\Draw.mnc;}PATH" splits back; "pre{r;}post",
// "{r}l" and "{r;}a{}b" do not (their parts would lose "pre", gain a ";" or lose "a{}").
bool bSplitsBack(const QString& sCommand, const QString& hostFolder);
bool bSplitsBack(const QString& sCommand);

// A right-click part cannot hold "{" or "}": the part is read from after the command's first
// "{" up to the first "}" after it, so a "}" typed into it would end it there and the rest
// would be read as the left-click command. The first of them in the part (empty: none),
// and the box that refuses it.
QString firstBrace(QStringView part);
QString braceRefusal(const QString& brace);
QString braceRefusalTitle();

}  // namespace modFrmMain
