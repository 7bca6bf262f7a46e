#pragma once

#include <QString>

// Web pages open in the desktop's browser.
namespace modUtilWeb {

// Opens the address (a web address, or a local page as a Windows path) in the default web
// browser. An empty address opens nothing and is only logged.
void LaunchWebsite(const QString& sAddress);

}  // namespace modUtilWeb
