#pragma once

#include <QIcon>

namespace files {

// The picture of the dialogs' help buttons: a question mark in a blue disc.
QIcon helpIcon();

}  // namespace files
