#pragma once

#include <QString>

// File names the settings give for files inside a folder of the program (the master command
// list inside the command folder). A name that leads out of its folder would make the
// program read or write a file anywhere on the disk.
namespace services {

// True when the name stays inside the folder it is joined to: no drive, no leading "\" or
// "/", and no step of dots only (".." and the like) between either separator. An empty
// name stays inside (a copy then keeps the source's name).
bool staysInFolder(const QString& name);

// The file-name setting's value when it stays inside its folder; else the refusal is
// logged and the default comes back, as for a missing setting.
QString fileNameSetting(const QString& key, const QString& def, const QString& section);

}  // namespace services
