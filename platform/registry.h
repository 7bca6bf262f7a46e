#pragma once

#include "platform/vberror.h"

#include <QByteArray>
#include <QString>

// The registry, read only, as Wine keeps it: HKEY_CURRENT_USER in user.reg and
// HKEY_LOCAL_MACHINE in system.reg of the Wine prefix (plat::winePrefix()). Key and value
// names compare without regard to case. The host may rewrite the files at any time; a read
// sees the file as it is now.
namespace plat::registry {

enum class Root { CurrentUser, LocalMachine };

struct Value {
    enum Type { String, Binary, DWord, Other } type = Other;
    // String: the text without its terminating NUL (plain and expandable strings, the
    // latter unexpanded, as the registry query returns them). Multi-strings (Other) keep
    // their NUL separators here.
    QString text;
    // The stored data: UTF-16LE with its terminator for strings, the raw bytes for
    // binary values, four little-endian bytes for a DWORD.
    QByteArray bytes;
    quint32 dword = 0;
    // The Windows value type (1 string, 2 expandable string, 3 binary, 4 DWORD, 7 multi-string...).
    quint32 rawType = 0;
};

// Error numbers: a missing file or key gives 76 ("Path not found"), a missing value 53
// ("File not found"), as a folder and a file in it would; a file that exists but cannot be
// read gives 75. The description names the key or value.
inline constexpr int kErrKeyMissing = vbErrPathNotFound;
inline constexpr int kErrValueMissing = vbErrFileNotFound;

// keyPath as Windows takes it: "SOFTWARE\EvolutionComputing\CampaignCartographer". A key
// exists also when only its subkeys are stored. Under HKEY_LOCAL_MACHINE a 64-bit prefix
// keeps a 32-bit program's "Software\..." keys below "Software\Wow6432Node"; that view is
// looked at first, as the host (a 32-bit program) sees it. Keys Wine stores as links
// (Wine's "#link" keys with a "SymbolicLinkValue") are followed in either view, the key
// opened included, so a link key shows its target's values and subkeys; a chain of links
// that runs too long or in a loop, or a link to nothing, is a missing key.
bool keyExists(Root root, const QString& keyPath);

// valueName "" is the key's default value ("@" in the file).
Result<Value> readValue(Root root, const QString& keyPath, const QString& valueName);

// The native file that holds the root.
QString hiveFile(Root root);

// How many characters of key names the index of the root's file holds (0 when the file
// cannot be read): tests check that it grows with the file and not faster.
qint64 indexedKeyChars(Root root);

}  // namespace plat::registry
