#pragma once

#include <QString>

// The left-click and right-click parts of a command ("{" right ";}" left) and their join.
// Stand-in until the panel's own command-part functions are merged.
namespace modFrmMain {

// "|CMENU" commands name the host's right-click menu files relative to the host folder,
// so every host folder prefix ("<host folder>\", any letter case) is removed from them.
QString sRemoveCC2PathFromMNC(const QString& s);
QString sGetRightClickCommandPart(const QString& s);
QString sGetLeftClickCommandPart(const QString& s);
// The command the two boxes make: left alone when right is empty, else "{" right ";}" left.
QString sJoinCommandParts(const QString& left, const QString& right);

}  // namespace modFrmMain
