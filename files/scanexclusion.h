#pragma once

#include <QString>
#include <QStringList>

// [SCAN] ScanExclusionList: the bare names of the host menu files the scans leave out,
// joined by "*" ('a.mnu*b.mnu'), with no "*" before the first or after the last name.
namespace scanexclusion {

// The names of a value: the value trimmed as a whole, split at every "*", empty pieces
// dropped; each name keeps its own inner and outer blanks.
QStringList parse(const QString& value);
// The value of a list of names, in their order; "" for none.
QString join(const QStringList& names);

// A name cannot hold "*": it would be stored as two names. The box that refuses one.
bool holdsSeparator(const QString& name);
QString separatorRefusal();
QString separatorRefusalTitle();

// The value as written (read whole, however long it has grown).
QString readSetting();
void writeSetting(const QStringList& names);

}  // namespace scanexclusion
